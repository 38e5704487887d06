#pragma once

#include <functional>

namespace platform {

// An interval timer as the form designer knows it: an interval, a running flag and a tick handler.
// Starting a stopped timer brings its first tick one whole interval later; starting a running one
// starts its interval afresh. Ticks come on the user-interface thread, one handler at a time.
class Timer {
public:
    virtual ~Timer() = default;

    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    virtual void setEnabled(bool on) = 0;
    virtual bool enabled() const = 0;

    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }

protected:
    std::function<void()> handler_;
};

} // namespace platform
