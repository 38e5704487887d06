#include "platform/qt/QtClock.h"

#include "platform/Platform.h"

#include <QTimer>

#include <algorithm>

namespace platform {

namespace {

// Wakes the event loop with Qt's precise timer: at worst a millisecond after the tick is due.
class PreciseTimerClock final : public QtClock {
public:
    PreciseTimerClock(Platform& platform, std::function<void()> woken) {
        wake_.setTimerType(Qt::PreciseTimer);
        wake_.setSingleShot(true);
        QObject::connect(&wake_, &QTimer::timeout,
                         [&platform, woken = std::move(woken)] { platform.dispatch(woken); });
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

std::unique_ptr<QtClock> QtClock::make(Platform& platform, std::function<void()> woken) {
    return std::make_unique<PreciseTimerClock>(platform, std::move(woken));
}

} // namespace platform
