#pragma once

#include <QString>

#include <cstdint>

class QLabel;

namespace session {
class ExamSession;
}

// The clocks of the exam, show-answer and review windows: each window counts its own
// timer ticks in a 16-bit count and shows hours, minutes and seconds.
namespace exam_clock {

// Seconds as "hh:mm:ss", each part at least two digits, e.g. 01:29:59.
QString clockText(int seconds);

// One tick of an elapsed-time clock: adds one to ticks and shows the time counted.
// The 16-bit count stops at its largest value, 32767 (09:06:07), instead of failing.
void elapsedStep(std::int16_t& ticks, QLabel& lblClock);

// One tick of the exam countdown: sets the allowance (SetExamMinutes), adds one to
// ticks and shows the time left. Returns true when the time is up.
bool countdownStep(session::ExamSession& session, std::int16_t& ticks, QLabel& lblClock);

} // namespace exam_clock
