/*
 * Turns tick counts into clock readings: clockText splits seconds into hours, minutes and seconds,
 * and each step function adds one capped tick, then shows either the time counted or the allowance
 * minus it. countdownStep reads the allowance from the session afresh on every tick.
 */
#include "exam/ExamClock.h"

#include "data/ExamConstants.h"
#include "session/ExamSession.h"

#include <QLabel>

#include <limits>

namespace exam_clock {
namespace {

using exam_constants::kSecondsPerHour;
using exam_constants::kSecondsPerMinute;

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

void addTick(std::int16_t& ticks) {
    // The cap keeps the count from overflowing.
    if (ticks < std::numeric_limits<std::int16_t>::max())
        ++ticks;
}

} // namespace

QString clockText(int seconds) {
    const int hours = seconds / kSecondsPerHour;
    // For example, 5399 seconds gives 1 hour, 89 - 60 = 29 minutes and 5399 - 1740 - 3600 = 59
    // seconds, shown as 01:29:59.
    const int minutes = seconds / kSecondsPerMinute - kSecondsPerMinute * hours;
    const int rest = seconds - kSecondsPerMinute * minutes - kSecondsPerHour * hours;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') +
           twoDigits(rest);
}

void elapsedStep(std::int16_t& ticks, QLabel& lblClock) {
    addTick(ticks);
    lblClock.setText(clockText(ticks));
}

bool countdownStep(session::ExamSession& session, std::int16_t& ticks, QLabel& lblClock) {
    session.SetExamMinutes();
    const int allowance = session.ExamMinutes * kSecondsPerMinute;
    addTick(ticks);
    lblClock.setText(clockText(allowance - ticks));
    // True from the tick on which the count reaches the allowance, and on every tick after it.
    return ticks >= allowance;
}

} // namespace exam_clock
