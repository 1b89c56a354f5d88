#include "platform/ModalScope.h"

#include "platform/Form.h"

#include <QDialog>

#include <algorithm>
#include <vector>

namespace platform {
namespace {

struct Scopes {
    // Open scopes, the innermost last.
    std::vector<ModalScope*> open;
    // Forms dropped while a box of theirs was open, waiting for it to return.
    std::vector<QPointer<Form>> awaitingDeletion;
};

Scopes& scopes() {
    static Scopes instance;
    return instance;
}

} // namespace

ModalScope::ModalScope(QWidget* parent)
    : owner_(parent == nullptr ? nullptr : qobject_cast<Form*>(parent->window())) {
    scopes().open.push_back(this);
}

ModalScope::~ModalScope() {
    auto& state = scopes();
    state.open.erase(std::remove(state.open.begin(), state.open.end(), this), state.open.end());
    if (owner_.isNull())
        return;
    const bool ownerHasBoxOpen =
        std::any_of(state.open.begin(), state.open.end(),
                    [this](const ModalScope* s) { return s->owner_ == owner_; });
    auto& waiting = state.awaitingDeletion;
    const auto entry = std::find(waiting.begin(), waiting.end(), owner_);
    if (ownerHasBoxOpen || entry == waiting.end())
        return;
    waiting.erase(entry);
    // The box is gone and control goes back to the loop that opened it: the form may go.
    owner_->deleteLater();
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
    bool boxOpen = false;
    for (ModalScope* scope : state.open) {
        if (scope->owner_ != &form)
            continue;
        boxOpen = true;
        scope->rejected_ = true;
        if (scope->dialog_)
            scope->dialog_->reject();
    }
    auto& waiting = state.awaitingDeletion;
    waiting.erase(std::remove(waiting.begin(), waiting.end(), nullptr), waiting.end());
    if (boxOpen && std::find(waiting.begin(), waiting.end(), &form) == waiting.end())
        waiting.emplace_back(&form);
    return boxOpen;
}

} // namespace platform
