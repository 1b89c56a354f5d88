#pragma once

#include "platform/Form.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

// The program's windows by name. Windows reach one another only through these
// operations, so each can be loaded, hidden, unloaded and discarded on its own.
namespace Forms {

using Factory = std::function<std::unique_ptr<Form>()>;

void registerForm(const QString& name, Factory factory);
bool isRegistered(const QString& name);

// The loaded form, or nullptr.
Form* find(const QString& name);
// The form, loading it first if needed (Initialize, Load, then its data views);
// nullptr when no such window exists.
Form* load(const QString& name);
// Loads if needed and shows the window in front.
Form* show(const QString& name);
void hide(const QString& name);
// Unloads the form: its data views close (writing pending changes), its timers stop
// and the next use builds it afresh.
void unload(const QString& name);
// Drops the form object; the next use starts from a fresh one.
void discard(const QString& name);
bool isLoaded(const QString& name);
QStringList loadedNames();
// True while any loaded form is visible.
bool anyVisible();

// Ends the program at once: no further handler of any window runs.
void endProgram();
// Drops every form without running their handlers (used at the end of the program and
// between tests). The objects are deleted once control is back in the event loop.
void discardAll();

template <class T> T* showAs(const QString& name) {
    return qobject_cast<T*>(show(name));
}
template <class T> T* findAs(const QString& name) {
    return qobject_cast<T*>(find(name));
}

} // namespace Forms
} // namespace platform
