#pragma once

#include <QObject>

class QEvent;

namespace shell {

// A switch for tests and start-up timing, never for users: with CORVANTI_QUIT_WHEN_SHOWN=1
// in the environment the program ends, the way Exam > Exit ends it, right after the main
// window Form1 was first exposed (and so painted). It prints nothing. This is the only
// place that reads the variable.
class StartupProbe final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* environmentVariable = "CORVANTI_QUIT_WHEN_SHOWN";

    // Watches the application for the main window's first exposure when the environment
    // asks for it (the variable's value is exactly "1"); otherwise does nothing. The probe
    // belongs to the application; the result is nullptr when none was installed.
    static StartupProbe* installIfRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit StartupProbe(QObject* application);

    bool fired_ = false;
};

} // namespace shell
