#pragma once

#include <QPointer>

class QDialog;
class QWidget;

namespace platform {

class Form;

// The life of one message or input box. A box runs an event loop of its own, in which
// anything may happen, the unloading of any window included (the exam clock ends the exam
// under the box). Deleting a window there could delete the box beneath its own loop, or
// the window whose load or handler asked, which resumes once the box returns, whoever
// owns the box. So every box runs inside a scope: a form unloaded while any scope is open
// has its own boxes closed and is deleted only once every box then open has returned.
class ModalScope {
public:
    // The box belongs to the form that is the window of `parent`; a box without a parent
    // asked while a form loads belongs to that form.
    explicit ModalScope(QWidget* parent);
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;

    // Runs the dialog as this scope's box, to be closed (rejected) if its form goes first.
    int exec(QDialog& dialog);

    // The scope of the box opened last and still open; nullptr when none is.
    static ModalScope* innermost();

    // For Forms, as it drops a form: false when no box is open and the form may be
    // deleted now. Otherwise the form's own boxes are closed and the form is deleted once
    // the last box open now has returned.
    static bool postponeDeletion(Form& form);

private:
    QPointer<Form> owner_;
    QPointer<QDialog> dialog_;
    bool rejected_ = false;
};

} // namespace platform
