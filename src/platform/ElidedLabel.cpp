/*
 * Draws the label's text on one line, with line breaks turned into blanks, and elides it to the
 * width of the text area. Its size hints are capped at a few average characters, so a long text
 * never widens the layout. The tool tip shows the whole text only when the drawn text is cut.
 */
#include "platform/ElidedLabel.h"

#include "platform/PlainToolTip.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace platform {
namespace {

// The widest a label asks to be, in average characters; more room is taken when the
// layout has it to give.
constexpr int kPreferredCharacters = 50;
// The narrowest it can be squeezed to still shows the start of its text.
constexpr int kMinimumCharacters = 4;

} // namespace

ElidedLabel::ElidedLabel(QWidget* parent) : ElidedLabel(QString(), parent) {}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode) {
    elideMode_ = mode;
    update();
}

QString ElidedLabel::oneLine() const {
    QString line = text();
    for (QChar& c : line) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return line;
}

QRect ElidedLabel::textArea() const {
    // The text area is the contents rect shrunk by margin() on each side; surround() adds that
    // same room back into both size hints.
    return contentsRect().adjusted(margin(), margin(), -margin(), -margin());
}

QSize ElidedLabel::surround() const {
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right() + 2 * margin(),
            margins.top() + margins.bottom() + 2 * margin()};
}

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(oneLine(), elideMode_, textArea().width());
}

QSize ElidedLabel::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    // A short text asks for only its own width. With a 7-pixel average character, the request
    // stops at 350 pixels however long the text is.
    const int wanted = std::min(metrics.horizontalAdvance(oneLine()),
                                kPreferredCharacters * metrics.averageCharWidth());
    return QSize(wanted, metrics.height()) + surround();
}

QSize ElidedLabel::minimumSizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    // A text narrower than four average characters asks for just its width, so it is not cut even
    // at its minimum size.
    const int narrowest = std::min(metrics.horizontalAdvance(oneLine()),
                                   kMinimumCharacters * metrics.averageCharWidth());
    return QSize(narrowest, metrics.height()) + surround();
}

bool ElidedLabel::event(QEvent* event) {
    // A tool tip set on the label takes precedence. Otherwise the whole text is passed only when
    // the drawn text is elided.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        showPlainToolTip(*static_cast<QHelpEvent*>(event), this, isElided() ? text() : QString());
        return true;
    }
    return QLabel::event(event);
}

void ElidedLabel::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    drawFrame(&painter);
    const Qt::Alignment placement = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, textArea(), int(placement) | Qt::TextSingleLine, palette(),
                          isEnabled(), shownText(), foregroundRole());
}

} // namespace platform
