#include "platform/qt/QtTimer.h"

#include "platform/qt/QtPlatform.h"

#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/timerfd.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <vector>

namespace platform {

namespace {

constexpr std::int64_t nsPerMs = 1'000'000;
constexpr std::int64_t nsPerS = 1'000'000'000;

// steady_clock is CLOCK_MONOTONIC on Linux, the clock the timerfd counts on.
std::int64_t monotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

#ifdef Q_OS_LINUX
QtTimer::QtTimer(QtPlatform& platform)
    : platform_(platform), fd_(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)),
      notifier_(std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read)) {
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] { expired(); });
    platform_.addTimer(this);
}

QtTimer::~QtTimer() {
    platform_.removeTimer(this);
    notifier_.reset();
    close(fd_);
}
#else
// Elsewhere Qt's precise timer wakes the loop, at worst a millisecond after the tick is due.
QtTimer::QtTimer(QtPlatform& platform) : platform_(platform) {
    wake_.setTimerType(Qt::PreciseTimer);
    wake_.setSingleShot(true);
    QObject::connect(&wake_, &QTimer::timeout, [this] { expired(); });
    platform_.addTimer(this);
}

QtTimer::~QtTimer() {
    platform_.removeTimer(this);
}
#endif

void QtTimer::setInterval(int ms) {
    interval_ = ms;
    if (running_)
        start();
}

void QtTimer::setEnabled(bool on) {
    if (on && !platform_.ended())
        start();
    else
        stop();
}

void QtTimer::start() {
    running_ = true;
    startedNs_ = monotonicNs();
    ticks_ = 0;
    dueNs_ = startedNs_ + interval_ * nsPerMs;
    arm(dueNs_);
}

void QtTimer::stop() {
    running_ = false;
    arm(0);
}

void QtTimer::arm(std::int64_t dueNs) {
#ifndef Q_OS_LINUX
    if (dueNs == 0) {
        wake_.stop();
        return;
    }
    const std::int64_t waitNs = std::max<std::int64_t>(0, dueNs - monotonicNs());
    wake_.start(int((waitNs + nsPerMs - 1) / nsPerMs));
#else
    itimerspec due{};
    due.it_value.tv_sec = time_t(dueNs / nsPerS);
    due.it_value.tv_nsec = long(dueNs % nsPerS);
    // Setting it anew, or to zero to disarm, also clears an expiry not yet read: a timer stopped or
    // started afresh brings no stale tick.
    timerfd_settime(fd_, TFD_TIMER_ABSTIME, &due, nullptr);
#endif
}

void QtTimer::advance(std::int64_t nowNs) {
#ifdef Q_OS_LINUX
    std::uint64_t expiries = 0;
    [[maybe_unused]] const ssize_t got = read(fd_, &expiries, sizeof expiries);
#endif
    // After a wait of more than an interval the count starts afresh from now, one tick for the
    // lot, as Qt's timers do.
    dueNs_ = startedNs_ + (++ticks_ + 1) * interval_ * nsPerMs;
    if (dueNs_ <= nowNs) {
        startedNs_ = nowNs;
        ticks_ = 0;
        dueNs_ = nowNs + interval_ * nsPerMs;
    }
    arm(dueNs_);
}

void QtTimer::expired() {
    QtPlatform& platform = platform_; // this timer may be gone after a handler
    const std::int64_t now = monotonicNs();
    std::vector<QtTimer*> done;
    for (;;) {
        QtTimer* first = nullptr;
        for (QtTimer* t : platform.timers())
            if (t->running_ && t->dueNs_ <= now && std::find(done.begin(), done.end(), t) == done.end() &&
                (!first || t->dueNs_ < first->dueNs_))
                first = t;
        if (!first)
            return;
        done.push_back(first);
        first->advance(now);
        // A tick that falls due while the timer's own handler waits in a message box is passed
        // over, as Qt passes over a timer whose handler is still running.
        if (!first->handler_ || first->dispatching_)
            continue;
        first->dispatching_ = true;
        platform.dispatch(first->handler_);
        first->dispatching_ = false;
    }
}

} // namespace platform
