/*
 * A focusable widget draws its text underlined in the palette's link colour and, when clicked or
 * activated by a click key, passes its URL to the desktop for opening, but only for http or https
 * addresses that have a host. setText changes both the size hint and the painting, so it asks for
 * a new layout and a repaint. sizeHint and paintEvent use the same underlined font and kMargin, so
 * the measured text and the drawn text match. pressed_ joins the press and release handlers: a
 * release follows the link only after a left press on this widget.
 */
#include "platform/HyperLink.h"

#include "platform/Controls.h"
#include "platform/Desktop.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace platform {
namespace {

// Room around the text for the focus frame.
constexpr int kMargin = 2;

// The font is taken by value, so the widget's own font keeps no underline; only this copy is used
// for measuring and drawing.
QFont underlined(QFont font) {
    font.setUnderline(true);
    return font;
}

} // namespace

HyperLink::HyperLink(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
    // StrongFocus lets Tab or a click give the widget focus, which keyPressEvent needs before it
    // can see a click key.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

HyperLink::HyperLink(const QString& text, const QUrl& url, QWidget* parent) : HyperLink(parent) {
    setText(text);
    setUrl(url);
}

void HyperLink::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text);
    // sizeHint depends on the text, so layouts must be told to ask for it again.
    updateGeometry();
    update();
}

void HyperLink::setUrl(const QUrl& url) {
    url_ = url;
    setToolTip(url.toString());
}

bool HyperLink::isWebAddress(const QUrl& url) {
    // The scheme is lowered, so "HTTPS" passes too; a URL with no host fails.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool HyperLink::follow() {
    // A link's target comes from the program's own texts, but a browser would happily
    // run other schemes (file, javascript, custom handlers), so those are never passed on.
    if (!isWebAddress(url_))
        return false;
    return desktop().openUrl(url_);
}

QSize HyperLink::sizeHint() const {
    const QFontMetrics metrics(underlined(font()));
    // Example: text 60 px wide in a font 14 px high gives a hint of 64 by 18.
    return {metrics.horizontalAdvance(text_) + 2 * kMargin, metrics.height() + 2 * kMargin};
}

void HyperLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(underlined(font()));
    painter.setPen(palette().color(QPalette::Link));
    // Insetting the text by kMargin leaves space for the focus frame drawn below.
    const QRect area = rect().adjusted(kMargin, kMargin, -kMargin, -kMargin);
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text_);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.backgroundColor = palette().color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void HyperLink::mousePressEvent(QMouseEvent* event) {
    // Other buttons go to the base class, so their default handling still applies.
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    event->accept();
}

void HyperLink::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Like a button: the click counts only when the mouse is let go over the link.
    const bool clicked = pressed_ && rect().contains(event->position().toPoint());
    // The flag is cleared even when the release lands outside, so a later release without a new
    // press does nothing.
    pressed_ = false;
    event->accept();
    if (clicked)
        follow();
}

void HyperLink::keyPressEvent(QKeyEvent* event) {
    // A click key follows the link at once, with no press and release pairing.
    if (platform::isClickKey(*event)) {
        event->accept();
        follow();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace platform
