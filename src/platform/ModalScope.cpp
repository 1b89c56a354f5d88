#include "platform/ModalScope.h"

#include "platform/Form.h"

#include <QDialog>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

struct Scopes {
    // Open scopes, the innermost last. Each box runs inside the loop of the one before,
    // so they close in the reverse order.
    std::vector<ModalScope*> open;
    // Forms dropped while a box was open, waiting for the last box to return.
    std::vector<QPointer<Form>> awaitingDeletion;
};

Scopes& scopes() {
    static Scopes instance;
    return instance;
}

Form* ownerOf(QWidget* parent) {
    if (parent == nullptr)
        return Form::loading();
    return qobject_cast<Form*>(parent->window());
}

} // namespace

ModalScope::ModalScope(QWidget* parent) : owner_(ownerOf(parent)) {
    scopes().open.push_back(this);
}

ModalScope::~ModalScope() {
    auto& state = scopes();
    state.open.erase(std::remove(state.open.begin(), state.open.end(), this), state.open.end());
    if (!state.open.empty())
        return;
    // The outermost box is gone and control goes back to the handler that asked it, and
    // from there to the event loop: every form dropped meanwhile may go once it is there.
    std::vector<QPointer<Form>> waiting;
    waiting.swap(state.awaitingDeletion);
    for (const QPointer<Form>& form : waiting) {
        if (form)
            form->deleteLater();
    }
}

int ModalScope::exec(QDialog& dialog) {
    if (rejected_)
        return QDialog::Rejected;
    dialog_ = &dialog;
    return dialog.exec();
}

ModalScope* ModalScope::innermost() {
    const auto& open = scopes().open;
    return open.empty() ? nullptr : open.back();
}

bool ModalScope::postponeDeletion(Form& form) {
    auto& state = scopes();
    if (state.open.empty())
        return false;
    for (ModalScope* scope : state.open) {
        if (scope->owner_ != &form)
            continue;
        scope->rejected_ = true;
        if (scope->dialog_)
            scope->dialog_->reject();
    }
    auto& waiting = state.awaitingDeletion;
    if (std::find(waiting.begin(), waiting.end(), &form) == waiting.end())
        waiting.emplace_back(&form);
    return true;
}

} // namespace platform
