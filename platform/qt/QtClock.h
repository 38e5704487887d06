#pragma once

#include "platform/TimerCore.h"

#include <functional>
#include <memory>

namespace platform {

class Run;

// The Qt backend's clock for its timers: the steady clock, and a wake-up on the event loop when the
// next tick falls due. On Linux a timerfd wakes the loop at that very time, where Qt's own timers
// wake it only at the next whole millisecond; other systems get Qt's precise timer. A failing
// system call is raised as a run-time error.
class QtClock : public TimerCore::Clock {
public:
    // woken runs through the platform's dispatch, on the event loop.
    static std::unique_ptr<QtClock> make(Run& run, std::function<void()> woken);

    TimerCore::Time now() final;
};

} // namespace platform
