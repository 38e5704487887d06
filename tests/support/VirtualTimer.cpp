#include "VirtualTimer.h"

#include "VirtualPlatform.h"

VirtualTimer::VirtualTimer(VirtualPlatform& platform) : platform_(platform) {
    platform_.addTimer(this);
}

VirtualTimer::~VirtualTimer() {
    platform_.removeTimer(this);
}

void VirtualTimer::setInterval(int ms) {
    interval_ = ms;
    if (enabled_)
        platform_.schedule(this);
}

void VirtualTimer::setEnabled(bool on) {
    enabled_ = on && !platform_.ended() && interval_ > 0;
    if (enabled_)
        platform_.schedule(this); // a start, also of a running timer, counts its interval afresh
}

void VirtualTimer::tick() {
    ++ticks_;
    // The next tick is due one interval after this one was, before the handler can stop the timer.
    due_ += interval_;
    sequence_ = platform_.nextSequence_++;
    if (handler_)
        platform_.dispatch(handler_);
}
