#pragma once

#include <QString>

#include <cstdint>

namespace session {
class ExamSession;
}

// The clocks of the exam, show-answer and review windows: each window counts its own
// timer ticks in a 16-bit count and shows hours, minutes and seconds.
namespace question::clock {

// Seconds as "hh:mm:ss", each part at least two digits, e.g. 01:29:59.
QString clockText(int seconds);

// What one tick makes of a window's count: the new count, the text to show, and for the
// countdown whether the time is up.
struct Reading {
    std::int16_t ticks = 0;
    QString text;
    bool timeUp = false;
};

// One tick of an elapsed-time clock: one more tick, and the time counted. The 16-bit count
// stops at its largest value, 32767 (09:06:07), instead of failing.
Reading elapsedStep(std::int16_t ticks);

// One tick of the exam countdown: sets the allowance (SetExamMinutes), one more tick, and
// the time left; up once the count reaches the allowance.
Reading countdownStep(session::ExamSession& session, std::int16_t ticks);

} // namespace question::clock
