#include "platform/qt/QtClock.h"

#include "platform/Run.h"
#include "platform/RuntimeError.h"
#include "platform/qt/Logging.h"

#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

// Wakes the event loop through a timerfd on CLOCK_MONOTONIC, armed at the absolute due time.
class TimerfdClock final : public QtClock {
public:
    TimerfdClock(Run& run, std::function<void()> woken) : run_(run), woken_(std::move(woken)) {}

    ~TimerfdClock() override {
        notifier_.reset();
        if (fd_ >= 0)
            close(fd_);
    }

    void wakeAt(std::optional<TimerCore::Time> due) override {
        if (fd_ < 0 && !due)
            return;
        if (fd_ < 0)
            open();
        itimerspec wake{}; // all zero disarms it
        if (due) {
            const auto seconds = std::chrono::floor<std::chrono::seconds>(*due);
            wake.it_value.tv_sec = time_t(seconds.count());
            wake.it_value.tv_nsec = long((*due - seconds).count());
        }
        // Setting it anew, or disarming it, also clears an expiry not yet read: a timer stopped or
        // started afresh brings no stale wake-up.
        if (timerfd_settime(fd_, TFD_TIMER_ABSTIME, &wake, nullptr) != 0)
            fail("timerfd_settime");
    }

private:
    // Made at the first wake-up asked for, which comes from inside a handler, so that a failure is
    // reported as any run-time error is.
    void open() {
        fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd_ < 0)
            fail("timerfd_create");
        notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
        QObject::connect(notifier_.get(), &QSocketNotifier::activated,
                         [this] { run_.dispatch([this] { expired(); }); });
    }

    void expired() {
        std::uint64_t expiries = 0;
        // Nothing to read when the timerfd was set anew since it woke the loop.
        if (read(fd_, &expiries, sizeof expiries) < 0 && errno != EAGAIN)
            fail("read of the timerfd");
        woken_();
    }

    [[noreturn]] static void fail(const char* call) {
        const int error = errno;
        // Formatted, not streamed: in the sanitizer build the check of the stream's type opens a pipe,
        // and there may be no file descriptor left.
        qCWarning(lcQt, "%s failed: %s - the timers cannot go on", call, std::strerror(error));
        throw RuntimeError{RuntimeError::internalError,
                           QStringLiteral("Внутренняя ошибка (%1: %2)")
                               .arg(QLatin1String(call), QString::fromLocal8Bit(std::strerror(error)))};
    }

    Run& run_;
    std::function<void()> woken_;
    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
};

} // namespace

std::unique_ptr<QtClock> QtClock::make(Run& run, std::function<void()> woken) {
    return std::make_unique<TimerfdClock>(run, std::move(woken));
}

} // namespace platform
