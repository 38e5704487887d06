#pragma once

#include <vector>

// The ticks of the game's timers, in the order they came, on the monotonic clock: when each
// handler was seen at work, and by when it had surely finished.
class TickLog {
public:
    struct Tick {
        int interval;
        double begin;
        double end;
    };

    TickLog() { ticks_.reserve(16384); } // a game has about 400; keeps allocation off the ticks
    void add(const Tick& tick) { ticks_.push_back(tick); }
    // The end of the latest tick of the timer of this interval.
    void setLastEnd(int interval, double end) {
        for (auto t = ticks_.rbegin(); t != ticks_.rend(); ++t)
            if (t->interval == interval) {
                t->end = end;
                return;
            }
    }
    const std::vector<Tick>& ticks() const { return ticks_; }

private:
    std::vector<Tick> ticks_;
};
