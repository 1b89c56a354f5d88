/*
 * Wraps a coarse QTimer whose timeout re-emits tick; each setter stores its value and calls apply,
 * which runs the timer only while the ticker is running and manual mode is off.
 */
#include "platform/Ticker.h"

namespace platform {
namespace {
bool manualTicks = false;
}

Ticker::Ticker(QObject* parent) : QObject(parent) {
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, &Ticker::tick);
}

Ticker::~Ticker() = default;

void Ticker::setInterval(int milliseconds) {
    interval_ = milliseconds;
    apply();
}

void Ticker::setEnabled(bool enabled) {
    enabled_ = enabled;
    apply();
}

bool Ticker::fire() {
    if (!isRunning())
        return false;
    // Emitted directly, so in manual mode, where the timer never runs, tests still get a tick
    // whenever the ticker is running.
    Q_EMIT tick();
    return true;
}

void Ticker::setManual(bool manual) {
    manualTicks = manual;
}

bool Ticker::isManual() {
    return manualTicks;
}

void Ticker::apply() {
    if (isRunning() && !manualTicks) {
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

} // namespace platform
