#include "question/QuestionWidgets.h"

#include "platform/Controls.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace question {

QFont questionFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Courier")});
    font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
    font.setFixedPitch(true);
    font.setPointSizeF(kTextPointSize);
    return font;
}

QFont sansFont(qreal pointSize) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(pointSize);
    return font;
}

QPlainTextEdit* textBox(QWidget* parent, const QString& objectName, const TextBoxLook& look) {
    // Owned by its window.
    QPlainTextEdit* box = look.fitsText ? new FittingTextBox(parent) : new QPlainTextEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(look.locked);
    box->setFont(look.font);
    box->setTabChangesFocus(look.tabMovesFocus);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    if (look.whiteGround) {
        QPalette colours = box->palette();
        colours.setColor(QPalette::Base, Qt::white);
        box->setPalette(colours);
    }
    return box;
}

namespace {

// Longer texts are not laid out to find their height: they need more than a screen anyway.
constexpr qsizetype kLongestFittedText = 4000;

} // namespace

FittingTextBox::FittingTextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void FittingTextBox::setPreferredHeight(int height) {
    if (height == preferredHeight_)
        return;
    preferredHeight_ = height;
    updateGeometry();
}

QSize FittingTextBox::sizeHint() const {
    QSize hint = QPlainTextEdit::sizeHint();
    if (preferredHeight_ >= 0)
        hint.setHeight(preferredHeight_);
    return hint;
}

namespace {

// The frame around the text. Asked of the frame itself: the viewport of a box resized while
// its window was hidden keeps its old height until the window shows again, and the
// difference would then be negative.
int heightAroundText(const QPlainTextEdit& box) {
    return box.height() - box.contentsRect().height();
}

} // namespace

int neededTextHeight(const QPlainTextEdit& box) {
    const QString text = box.toPlainText();
    const qreal margin = box.document()->documentMargin();
    // As the box lays its lines out: the viewport's width less the margins and the cursor.
    const qreal width = box.viewport()->width() - 2 * margin - 1;
    if (text.size() > kLongestFittedText || width <= 0)
        return QWIDGETSIZE_MAX;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    qreal height = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, box.font());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            height += line.height();
        }
        layout.endLayout();
    }
    // The box scrolls unless its last line ends a pixel short of the margin below.
    return static_cast<int>(std::ceil(height + 2 * margin)) + 2 + heightAroundText(box);
}

int textHeightOfLines(const QPlainTextEdit& box, int lines) {
    const qreal margin = box.document()->documentMargin();
    return static_cast<int>(
               std::ceil(lines * QFontMetricsF(box.font()).lineSpacing() + 2 * margin)) +
           heightAroundText(box);
}

ClickLabel::ClickLabel(const QString& objectName, QWidget* parent) : QLabel(parent) {
    setObjectName(objectName);
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    if (platform::isClickKey(*event)) {
        event->accept();
        Q_EMIT clicked();
        return;
    }
    QLabel::keyPressEvent(event);
}

} // namespace question
