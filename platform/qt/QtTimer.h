#pragma once

#include "platform/Timer.h"

#include <QSocketNotifier>
#include <QTimer>

#include <cstdint>
#include <memory>

namespace platform {

class QtPlatform;

// A timer whose ticks are due one interval after the last one was due, counted from its start, so
// the turn clock neither drifts nor fires early. Each tick is armed on the kernel's monotonic clock
// (a timerfd, on Linux) and wakes the event loop when it is due: Qt's own timers wake it only at the
// whole millisecond above, up to a millisecond late; other systems get that Qt timer. Ticks due together come
// in the order they fell due.
class QtTimer final : public Timer {
public:
    explicit QtTimer(QtPlatform& platform);
    ~QtTimer() override;

    void setInterval(int ms) override;
    int interval() const override { return interval_; }
    void setEnabled(bool on) override;
    bool enabled() const override { return running_; }

    void stop();

private:
    void start();
    void arm(std::int64_t dueNs);
    void expired();
    // Counts the tick due now and arms the next one.
    void advance(std::int64_t nowNs);

    QtPlatform& platform_;
#ifdef Q_OS_LINUX
    int fd_;
    std::unique_ptr<QSocketNotifier> notifier_;
#else
    QTimer wake_;
#endif
    int interval_ = 0;
    bool running_ = false;
    bool dispatching_ = false;
    std::int64_t startedNs_ = 0;
    std::int64_t ticks_ = 0;
    std::int64_t dueNs_ = 0;
};

} // namespace platform
