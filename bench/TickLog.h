#pragma once

#include <vector>

// The ticks of the program's timers, in the order they came, on the monotonic clock: when each
// reached the event loop's delivery, and when its handler had finished.
class TickLog {
public:
    struct Tick {
        int interval;
        double begin;
        double end;
    };

    TickLog() { ticks_.reserve(16384); } // a game has about 400; keeps allocation off the ticks
    void add(const Tick& tick) { ticks_.push_back(tick); }
    const std::vector<Tick>& ticks() const { return ticks_; }

private:
    std::vector<Tick> ticks_;
};
