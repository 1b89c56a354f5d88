#pragma once

#include <QString>

class QLabel;

namespace exam {

// The exam clock as each window that shows it presents it: the clock and its warning line
// in bold dark red, and the same names for a screen reader in every window.
void presentClock(QLabel& caption, QLabel& clock, QLabel& line);

// The exam clock's warnings as the time runs low: at 10 minutes left and again at 5 the
// clock takes a warning look and a line beside it says how much time is left. Nothing is
// asked and nothing stops: the candidate reads it and goes on.
class ClockWarning {
public:
    ClockWarning(QLabel& clock, QLabel& line);

    // After each tick, with the seconds left.
    void update(int secondsLeft);
    // The line as shown now; empty before the first warning.
    QString text() const;

private:
    void showStage(int stage);

    QLabel& clock_;
    QLabel& line_;
    int stage_ = 0;
};

} // namespace exam
