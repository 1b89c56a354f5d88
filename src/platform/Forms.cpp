#include "platform/Forms.h"

#include "platform/Desktop.h"
#include "platform/ModalScope.h"

#include <QHash>
#include <QPointer>

#include <map>
#include <optional>

namespace platform::Forms {
namespace {

struct Registry {
    std::map<QString, Factory> factories;
    std::optional<FormId> mainWindow;
    // Forms by name; a form that was unloaded or discarded has been removed.
    std::map<QString, QPointer<Form>> forms;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

// Removes the form from the registry and deletes it once control is back in the
// event loop, so a form may unload itself from its own handler. While a box is open its
// own event loop runs beneath us, above whatever handler asked: the form's load or
// handler may be that one. So a box of the form closes first, and the form is deleted
// only once every box then open has returned, whoever it belongs to.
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

void registerForm(FormId id, Factory factory) {
    registry().factories[id.name()] = std::move(factory);
}

bool isRegistered(FormId id) {
    return registry().factories.count(id.name()) != 0;
}

void setMainWindow(FormId id) {
    registry().mainWindow = id;
}

FormId mainWindow() {
    return registry().mainWindow.value_or(FormId(""));
}

Form* find(FormId id) {
    const auto& forms = registry().forms;
    const auto it = forms.find(id.name());
    return it == forms.end() ? nullptr : it->second.data();
}

Form* load(FormId id) {
    if (Form* existing = find(id))
        return existing;
    const QString name = id.name();
    const auto factory = registry().factories.find(name);
    if (factory == registry().factories.end())
        return nullptr;
    std::unique_ptr<Form> created = factory->second();
    Form* form = created.release(); // owned by the registry, deleted through drop()
    registry().forms[name] = form;
    form->runLoad();
    // A box of the load may have seen the form unloaded meanwhile: it is not to be used.
    return find(id) == form ? form : nullptr;
}

Form* show(FormId id) {
    Form* form = load(id);
    if (form == nullptr)
        return nullptr;
    form->show();
    form->raise();
    form->activateWindow();
    form->runFirstShown();
    return find(id) == form ? form : nullptr;
}

void hide(FormId id) {
    if (Form* form = find(id))
        form->hide();
}

void unload(FormId id) {
    if (Form* form = find(id))
        form->runUnload();
    drop(id.name());
}

bool isLoaded(FormId id) {
    return find(id) != nullptr;
}

QList<Form*> loadedForms() {
    QList<Form*> forms;
    for (const auto& [name, form] : registry().forms) {
        if (form)
            forms.append(form.data());
    }
    return forms;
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
