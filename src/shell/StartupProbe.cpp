#include "shell/StartupProbe.h"

#include "platform/Forms.h"
#include "session/Windows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace shell {

namespace {

bool isMainWindow(const QObject* watched) {
    const platform::Form* main = platform::Forms::find(windows::Form1);
    return main != nullptr && main->windowHandle() == watched;
}

bool switchedOn(const char* variable) {
    return qgetenv(variable) == "1";
}

// Answers the box as soon as its own event loop runs, with the button Enter would press.
void answerAtOnce(QMessageBox* box) {
    StartupProbe::report(QStringLiteral("message box \"%1\": %2")
                             .arg(box->windowTitle(), box->text())
                             .replace(QLatin1Char('\n'), QLatin1Char(' ')));
    QTimer::singleShot(0, box, [box] {
        if (QPushButton* button = box->defaultButton())
            button->click();
        else
            box->reject();
    });
}

} // namespace

StartupProbe* StartupProbe::installIfRequested() {
    auto* application = QCoreApplication::instance();
    const bool quitWhenShown = switchedOn(environmentVariable);
    const bool unattended = switchedOn(unattendedVariable);
    if (application == nullptr || !(quitWhenShown || unattended))
        return nullptr;
    // owned by the application
    return new StartupProbe(application, quitWhenShown, unattended);
}

void StartupProbe::report(const QString& line) {
    if (!switchedOn(unattendedVariable))
        return;
    std::fprintf(stderr, "%s%s\n", unattendedPrefix, qPrintable(line));
    std::fflush(stderr);
}

StartupProbe::StartupProbe(QObject* application, bool quitWhenShown, bool unattended)
    : QObject(application), quitWhenShown_(quitWhenShown), unattended_(unattended) {
    // Expose events go to the platform window, not to the widget, so the probe listens
    // application-wide until the main window's first one (and, unattended, for every
    // message box).
    application->installEventFilter(this);
}

bool StartupProbe::eventFilter(QObject* watched, QEvent* event) {
    if (unattended_ && event->type() == QEvent::Show) {
        if (auto* box = qobject_cast<QMessageBox*>(watched))
            answerAtOnce(box);
        return false;
    }
    if (fired_ || event->type() != QEvent::Expose || !isMainWindow(watched))
        return false;
    // The window is already marked exposed when its expose event is filtered.
    if (const auto* window = qobject_cast<const QWindow*>(watched); !window->isExposed())
        return false;
    fired_ = true;
    report(QStringLiteral("shown Form1"));
    if (!unattended_)
        QCoreApplication::instance()->removeEventFilter(this);
    if (quitWhenShown_) {
        // Queued, so that the expose event is handled (the window painted) before the end.
        QTimer::singleShot(0, this, [] { platform::Forms::endProgram(); });
    }
    return false;
}

} // namespace shell
