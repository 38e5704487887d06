#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Run;
class Timer;

// The tick rules of all the timers of one backend, kept once for the Qt backend and the virtual one:
// - a tick falls due one interval after the last one fell due, counted from the start, so the turn
//   clock neither drifts nor comes early;
// - after a wait longer than an interval (a handler that took long, a busy machine) the timer ticks
//   once and counts afresh from then, as Qt's timers do;
// - an interval of 0 brings no tick, as the form designer's timer control;
// - ticks due together come in the order they fell due, and those that fell due at one time in the
//   order their timers were started or last ticked;
// - a tick that falls due while its timer's own handler is still at work (waiting in a message box)
//   is passed over;
// - a handler may destroy its own timer or any other.
// Each handler runs through Run::dispatch. A backend supplies only its clock and a wake-up.
class TimerCore {
public:
    using Time = std::chrono::nanoseconds;

    class Clock {
    public:
        virtual ~Clock() = default;
        virtual Time now() = 0;
        // Calls deliverDue at the time or soon after; nothing when no timer runs.
        virtual void wakeAt(std::optional<Time> due) = 0;
    };

    TimerCore(Run& run, Clock& clock);
    TimerCore(const TimerCore&) = delete;
    TimerCore& operator=(const TimerCore&) = delete;

    std::unique_ptr<Timer> createTimer();

    // When the next tick falls due; nothing when no timer runs.
    std::optional<Time> nextDue() const;
    // Delivers the first tick due by now, if there is one, and says whether there was.
    bool deliverNext(Time now);
    // The wake-up has come: delivers every tick due by now, each timer's once at most (its next one
    // lies beyond now), and asks for the next wake-up.
    void deliverDue(Time now);

    // At the program's end: every timer stops, and none starts again. The wake-up is left as it is,
    // since the end must not fail; it finds nothing due.
    void stopAll();
    bool stopped() const { return stopped_; }

private:
    friend class Timer;
    // The tests read these through TimerCoreProbe (tests/support); the program has no use for them.
    friend class TimerCoreProbe;
    // When the timer's next tick falls due, and how many ticks it has brought.
    static std::optional<Time> due(const Timer& timer);
    static std::int64_t ticks(const Timer& timer);

    void add(Timer& timer);
    void remove(Timer& timer);
    void start(Timer& timer);
    void stop(Timer& timer);
    Timer* first(Time now) const;
    void advance(Timer& timer, Time now);
    void rearm();

    Run& run_;
    Clock& clock_;
    std::vector<Timer*> timers_;
    std::uint64_t nextOrder_ = 0;
    std::optional<Time> armed_;
    bool stopped_ = false;
};

} // namespace platform
