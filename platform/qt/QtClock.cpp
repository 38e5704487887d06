#include "platform/qt/QtClock.h"

namespace platform {

// steady_clock is CLOCK_MONOTONIC on Linux, the clock the timerfd counts on.
TimerCore::Time QtClock::now() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

} // namespace platform
