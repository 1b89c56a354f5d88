#include "question/QuestionWidgets.h"

#include <QMouseEvent>
#include <QPlainTextEdit>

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
    auto* box = new QPlainTextEdit(parent); // owned by its window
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

} // namespace question
