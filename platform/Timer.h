#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace platform {

class TimerCore;

// An interval timer as the form designer knows it: an interval in milliseconds, a running flag and
// a tick handler. Starting a stopped timer brings its first tick one whole interval later; starting
// a running one, or giving it a new interval, starts its interval afresh. An interval of 0 brings no
// tick, whatever the flag says. Ticks come on the user-interface thread, one handler at a time, by
// the rules of the backend's TimerCore.
class Timer {
public:
    explicit Timer(TimerCore& core);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void setInterval(int ms);
    int interval() const { return interval_; }
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }

private:
    friend class TimerCore;

    TimerCore& core_;
    std::function<void()> handler_;
    int interval_ = 0;
    bool enabled_ = false;

    // The core's bookkeeping.
    bool scheduled_ = false;   // a tick is due at due_
    bool dispatching_ = false; // the handler is at work, perhaps waiting in a message box
    bool* gone_ = nullptr;     // told when the timer goes while its handler is at work
    std::chrono::nanoseconds due_{};
    std::uint64_t order_ = 0; // when it was started or last ticked, among the core's timers
    std::int64_t ticks_ = 0;
};

} // namespace platform
