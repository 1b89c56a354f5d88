#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <utility>

namespace platform {

// Creates a control owned by its window and named as the window's design names it
// (cmdPrevQ, lblClock, ...), so that handlers and tests find it by that name. The
// arguments are the control's own constructor arguments before its parent.
template <class Control, class... Args>
Control* namedControl(QWidget* owner, const char* name, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., owner); // owned by owner
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

// Sets the colour of a control's text.
inline void setTextColour(QWidget& control, const QColor& colour) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, colour);
    control.setPalette(palette);
}

} // namespace platform
