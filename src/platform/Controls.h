#pragma once

#include <QAbstractSpinBox>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QString>
#include <QTextEdit>
#include <QWidget>

#include <type_traits>
#include <utility>

namespace platform {

// Creates a control owned by its window and named as the window's design names it
// (cmdPrevQ, lblClock, ...), so that handlers and tests find it by that name. The
// arguments are the control's own constructor arguments before its parent.
//
// A label shows its text as plain text: a label left to guess would show a name such as
// "<b>x</b>" in bold, or load the picture an <img> tag names. Links have their own control.
template <class Control, class... Args>
Control* namedControl(QWidget* owner, const char* name, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., owner); // owned by owner
    control->setObjectName(QString::fromLatin1(name));
    if constexpr (std::is_base_of_v<QLabel, Control>)
        control->setTextFormat(Qt::PlainText);
    return control;
}

// Makes a control's text bold, at the point size given (0 keeps its size).
inline void setBold(QWidget& control, qreal pointSize = 0) {
    QFont font = control.font();
    font.setBold(true);
    if (pointSize > 0)
        font.setPointSizeF(pointSize);
    control.setFont(font);
}

// Sets the colour of a control's text.
inline void setTextColour(QWidget& control, const QColor& colour) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, colour);
    control.setPalette(palette);
}

// Whether a control takes what is typed into it as text (an editable line or text box, a
// spin box, an editable combo box): a window's own keys leave such a control alone.
inline bool takesTyping(const QWidget* control) {
    if (const auto* line = qobject_cast<const QLineEdit*>(control))
        return !line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(control))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(control))
        return !rich->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(control))
        return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->isEditable();
    return false;
}

} // namespace platform
