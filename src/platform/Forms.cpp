#include "platform/Forms.h"

#include "platform/Desktop.h"
#include "platform/ModalScope.h"

#include <QHash>
#include <QPointer>

#include <map>

namespace platform::Forms {
namespace {

struct Registry {
    std::map<QString, Factory> factories;
    // Forms by name; a form that was unloaded or discarded has been removed.
    std::map<QString, QPointer<Form>> forms;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// Removes the form from the registry and deletes it once control is back in the
// event loop, so a form may unload itself from its own handler. A box of the form that
// is still open closes first, and the form is deleted only once the box has returned:
// the box is the form's child, and its own event loop is running beneath us.
void drop(const QString& name) {
    auto& forms = registry().forms;
    const auto it = forms.find(name);
    if (it == forms.end())
        return;
    const QPointer<Form> form = it->second;
    forms.erase(it);
    if (form) {
        form->hide();
        if (!ModalScope::postponeDeletion(*form))
            form->deleteLater();
    }
}

} // namespace

void registerForm(const QString& name, Factory factory) {
    registry().factories[name] = std::move(factory);
}

bool isRegistered(const QString& name) {
    return registry().factories.count(name) != 0;
}

Form* find(const QString& name) {
    const auto& forms = registry().forms;
    const auto it = forms.find(name);
    return it == forms.end() ? nullptr : it->second.data();
}

Form* load(const QString& name) {
    if (Form* existing = find(name))
        return existing;
    const auto factory = registry().factories.find(name);
    if (factory == registry().factories.end())
        return nullptr;
    std::unique_ptr<Form> created = factory->second();
    Form* form = created.release(); // owned by the registry, deleted through drop()
    registry().forms[name] = form;
    form->runLoad();
    return form;
}

Form* show(const QString& name) {
    Form* form = load(name);
    if (form == nullptr)
        return nullptr;
    form->show();
    form->raise();
    form->activateWindow();
    return form;
}

void hide(const QString& name) {
    if (Form* form = find(name))
        form->hide();
}

void unload(const QString& name) {
    if (Form* form = find(name))
        form->runUnload();
    drop(name);
}

void discard(const QString& name) {
    unload(name);
}

bool isLoaded(const QString& name) {
    return find(name) != nullptr;
}

QStringList loadedNames() {
    QStringList names;
    for (const auto& [name, form] : registry().forms) {
        if (form)
            names.append(name);
    }
    return names;
}

bool anyVisible() {
    for (const auto& [name, form] : registry().forms) {
        if (form && form->isVisible())
            return true;
    }
    return false;
}

void endProgram() {
    discardAll();
    desktop().quit();
}

void discardAll() {
    while (!registry().forms.empty())
        drop(registry().forms.begin()->first);
}

} // namespace platform::Forms
