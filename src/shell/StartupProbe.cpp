#include "shell/StartupProbe.h"

#include "platform/Forms.h"
#include "session/Windows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

namespace shell {

namespace {

bool isMainWindow(const QObject* watched) {
    const platform::Form* main = platform::Forms::find(windows::Form1);
    return main != nullptr && main->windowHandle() == watched;
}

} // namespace

StartupProbe* StartupProbe::installIfRequested() {
    auto* application = QCoreApplication::instance();
    if (application == nullptr || qgetenv(environmentVariable) != "1")
        return nullptr;
    return new StartupProbe(application); // owned by the application
}

StartupProbe::StartupProbe(QObject* application) : QObject(application) {
    // Expose events go to the platform window, not to the widget, so the probe listens
    // application-wide until the main window's first one.
    application->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
    if (fired_ || event->type() != QEvent::Expose || !isMainWindow(watched))
        return false;
    // The window is already marked exposed when its expose event is filtered.
    if (const auto* window = qobject_cast<const QWindow*>(watched); !window->isExposed())
        return false;
    fired_ = true;
    QCoreApplication::instance()->removeEventFilter(this);
    // Queued, so that the expose event is handled (the window painted) before the end.
    QTimer::singleShot(0, this, [] { platform::Forms::endProgram(); });
    return false;
}

} // namespace shell
