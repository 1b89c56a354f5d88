#pragma once

#include "platform/Form.h"
#include "platform/FormId.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace platform {

// The program's windows by id. Windows reach one another only through these operations,
// so each can be loaded, hidden and unloaded on its own.
namespace Forms {

using Factory = std::function<std::unique_ptr<Form>()>;

void registerForm(FormId id, Factory factory);
bool isRegistered(FormId id);

// The window that a task ends by showing again, and that comes back when a window closed
// by its frame leaves nothing of the program on screen.
void setMainWindow(FormId id);
FormId mainWindow();

// The loaded form, or nullptr.
Form* find(FormId id);
// The form, loading it first if needed (Initialize, Load, then its data views);
// nullptr when no such window exists, or when it was unloaded while it loaded (the
// exam clock running out under a box of its load).
Form* load(FormId id);
// Loads if needed and shows the window in front; the first showing after the load then
// runs the form's first-showing work. nullptr as for load, or when that work unloaded it.
Form* show(FormId id);
void hide(FormId id);
// Unloads the form: its data views close (writing pending changes), its timers stop
// and the object is dropped, so the next use builds a fresh one (unloading and
// discarding a window are one and the same here).
void unload(FormId id);
bool isLoaded(FormId id);
// Every loaded form.
QList<Form*> loadedForms();
// True while any loaded form is visible.
bool anyVisible();

// Ends the program at once: no further handler of any window runs.
void endProgram();
// Drops every form without running their handlers (used at the end of the program and
// between tests). The objects are deleted once control is back in the event loop.
void discardAll();

template <class T> T* showAs(FormId id) {
    return qobject_cast<T*>(show(id));
}
template <class T> T* findAs(FormId id) {
    return qobject_cast<T*>(find(id));
}

} // namespace Forms
} // namespace platform
