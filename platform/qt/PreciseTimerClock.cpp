#include "platform/qt/QtClock.h"

#include "platform/Run.h"

#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

// Wakes the event loop with Qt's precise timer: at worst a millisecond after the tick is due.
class PreciseTimerClock final : public QtClock {
public:
    PreciseTimerClock(Run& run, std::function<void()> woken) {
        wake_.setTimerType(Qt::PreciseTimer);
        wake_.setSingleShot(true);
        QObject::connect(&wake_, &QTimer::timeout, [&run, woken = std::move(woken)] { run.dispatch(woken); });
    }

    void wakeAt(std::optional<TimerCore::Time> due) override {
        if (!due) {
            wake_.stop();
            return;
        }
        // Qt counts whole milliseconds: rounded up, so that no tick comes early.
        const TimerCore::Time wait = std::max(TimerCore::Time(0), *due - now());
        wake_.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
    }

private:
    QTimer wake_;
};

} // namespace

std::unique_ptr<QtClock> QtClock::make(Run& run, std::function<void()> woken) {
    return std::make_unique<PreciseTimerClock>(run, std::move(woken));
}

} // namespace platform
