#pragma once

#include <QObject>

class QEvent;

namespace shell {

// Switches for tests and start-up timing, never for users; this is the only place that
// reads them. Each is on when its variable's value is exactly "1".
//
// CORVANTI_QUIT_WHEN_SHOWN: the program ends, the way Exam > Exit ends it, right after the
// main window Form1 was first exposed (and so painted). It prints nothing.
//
// CORVANTI_UNATTENDED: nobody sits at the screen. The program writes to standard error,
// one line each starting with unattendedPrefix, when the main window is first exposed
// ("shown Form1"), when it answers a message box, which it does at once with the box's
// default button ("message box \"<title>\": <text>"), and when a second start asks it to
// come forward ("brought to front: <window>").
class StartupProbe final : public QObject {
    Q_OBJECT
public:
    static constexpr const char* environmentVariable = "CORVANTI_QUIT_WHEN_SHOWN";
    static constexpr const char* unattendedVariable = "CORVANTI_UNATTENDED";
    static constexpr const char* unattendedPrefix = "[unattended] ";

    // Watches the application as the switches ask; with neither on, does nothing. The
    // probe belongs to the application; the result is nullptr when none was installed.
    static StartupProbe* installIfRequested();

    // Writes the line to standard error when the program runs unattended.
    static void report(const QString& line);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    StartupProbe(QObject* application, bool quitWhenShown, bool unattended);

    const bool quitWhenShown_;
    const bool unattended_;
    bool fired_ = false;
};

} // namespace shell
