#pragma once

#include <QString>

class QLabel;

namespace exam {

// The exam clock as each window that shows it presents it: the clock and its warning line
// in bold dark red, and the same descriptions for a screen reader in every window.
void presentClock(QLabel& caption, QLabel& clock, QLabel& line);

// One window's exam clock and the warnings beside it as the time runs low: with less than
// 10 minutes left, and again with less than 5, the clock takes a warning ground and a line
// beside it says so. Nothing is asked and nothing stops: the candidate reads it and goes on.
// The warning follows from the seconds left alone, so every window that shows the clock
// shows the same warning, whatever it missed while it was hidden.
//
// A screen reader hears the time itself ("Time left: 00:08:57") and the warning's words.
class ClockWarning {
public:
    ClockWarning(QLabel& clock, QLabel& line);

    // Shows a reading of the clock: its text and the seconds left.
    void show(const QString& reading, int secondsLeft);

private:
    void showStage(int stage);

    QLabel& clock_;
    QLabel& line_;
    int stage_ = 0;
};

} // namespace exam
