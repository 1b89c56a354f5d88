/*
 * Turns a window's tick count into clock text: the elapsed clock shows the ticks counted, while
 * the countdown shows the allowance less the ticks and reports when time is up.
 */
#include "question/Clock.h"

#include "data/ExamConstants.h"
#include "session/ExamSession.h"

#include <limits>

namespace question::clock {
namespace {

using exam_constants::kSecondsPerHour;
using exam_constants::kSecondsPerMinute;

QString twoDigits(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

std::int16_t nextTick(std::int16_t ticks) {
    return ticks < std::numeric_limits<std::int16_t>::max()
               ? static_cast<std::int16_t>(ticks + 1)
               : ticks;
}

} // namespace

QString clockText(int seconds) {
    const int hours = seconds / kSecondsPerHour;
    // Whole minutes less those already in the hours; e.g. 5399 seconds gives 1 hour, 89 − 60 = 29
    // minutes and 59 seconds, shown as 01:29:59.
    const int minutes = seconds / kSecondsPerMinute - kSecondsPerMinute * hours;
    const int rest = seconds - kSecondsPerMinute * minutes - kSecondsPerHour * hours;
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes) + QLatin1Char(':') +
           twoDigits(rest);
}

Reading elapsedStep(std::int16_t ticks) {
    const std::int16_t counted = nextTick(ticks);
    return {counted, clockText(counted), false};
}

Reading countdownStep(session::ExamSession& session, std::int16_t ticks) {
    session.SetExamMinutes();
    const int allowance = session.ExamMinutes * kSecondsPerMinute;
    const std::int16_t counted = nextTick(ticks);
    // Time is up from the tick whose count reaches the allowance; e.g. with 90 minutes, tick 5400
    // shows 00:00:00 and reports time up.
    return {counted, clockText(allowance - counted), counted >= allowance};
}

} // namespace question::clock
