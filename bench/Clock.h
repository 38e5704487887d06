#pragma once

#include <ctime>

// Milliseconds on the monotonic clock, the clock Qt's timers and the X tools here all read.
inline double nowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
