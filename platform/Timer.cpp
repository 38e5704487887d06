/*
 * Holds the interval and the flag, and leaves the scheduling to the core it is registered with
 * while it lives.
 */
#include "platform/Timer.h"

#include "platform/TimerCore.h"

namespace platform {

Timer::Timer(TimerCore& core) : core_(core) {
    core_.add(*this);
}

Timer::~Timer() {
    core_.remove(*this);
}

void Timer::setInterval(int ms) {
    interval_ = ms;
    // Given 500 ms when 300 ms into a 1000 ms wait, a running timer ticks at 800 ms.
    if (enabled_)
        core_.start(*this);
}

void Timer::setEnabled(bool on) {
    enabled_ = on && !core_.stopped();
    if (enabled_)
        core_.start(*this);
    else
        core_.stop(*this);
}

} // namespace platform
