#pragma once

#include <QPointer>

class QDialog;
class QWidget;

namespace platform {

class Form;

// The life of one message or input box. A box is a child of its window and runs an event
// loop of its own, in which anything may happen, the window's unloading included (the
// exam clock ends the exam under the box). Deleting the window there would delete the
// box beneath its own loop. So every box runs inside a scope that names the form it
// belongs to; a form unloaded while a scope of it is open has its boxes closed and is
// deleted only once the last of them has returned.
class ModalScope {
public:
    // The box belongs to the form that is the window of `parent`, if any.
    explicit ModalScope(QWidget* parent);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // Runs the dialog as this scope's box, to be closed (rejected) if its form goes first.
    int exec(QDialog& dialog);

    // The scope of the box opened last and still open; nullptr when none is.
    static ModalScope* innermost();

    // For Forms, as it drops a form: false when no box of the form is open and the form
    // may be deleted now. Otherwise the form's boxes are closed and the form is deleted
    // once the last of them has returned.
    static bool postponeDeletion(Form& form);

private:
    QPointer<Form> owner_;
    QPointer<QDialog> dialog_;
    bool rejected_ = false;
};

} // namespace platform
