#pragma once

#include "platform/TimerCore.h"

#include <cstdint>
#include <optional>

namespace platform {

// What the tests read of a timer that the program itself never asks: when its next tick falls due,
// and how many ticks it has brought, its passed-over ones included.
class TimerCoreProbe {
public:
    static std::optional<TimerCore::Time> due(const Timer& timer) { return TimerCore::due(timer); }
    static std::int64_t ticks(const Timer& timer) { return TimerCore::ticks(timer); }
};

} // namespace platform
