#pragma once

#include <QObject>
#include <QTimer>

namespace platform {

// The timer control of our windows: ticks every interval while enabled and the
// interval is above zero, whether its window is shown or hidden.
//
// Tests switch all tickers to manual mode and deliver ticks themselves, so a
// 90-minute countdown runs in milliseconds.
class Ticker final : public QObject {
    Q_OBJECT
public:
    explicit Ticker(QObject* parent = nullptr);
    ~Ticker() override;

    void setInterval(int milliseconds);
    int interval() const { return interval_; }
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    bool isRunning() const { return enabled_ && interval_ > 0; }

    // Delivers one tick now if the ticker is running; returns whether it did.
    bool fire();

    static void setManual(bool manual);
    static bool isManual();

Q_SIGNALS:
    void tick();

private:
    void apply();

    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
};

} // namespace platform
