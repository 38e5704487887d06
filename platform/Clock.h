#pragma once

#include "platform/Timer.h"

#include <memory>

namespace platform {

// The run time's clock and its timers.
class Clock {
public:
    virtual ~Clock() = default;

    virtual std::unique_ptr<Timer> createTimer() = 0;
    // Seconds since midnight, with the fraction of a second.
    virtual float timer() = 0;
};

} // namespace platform
