#include "platform/TimerCore.h"

#include "platform/Run.h"
#include "platform/Timer.h"

#include <algorithm>

namespace platform {

TimerCore::TimerCore(Run& run, Clock& clock) : run_(run), clock_(clock) {}

std::unique_ptr<Timer> TimerCore::createTimer() {
    return std::make_unique<Timer>(*this);
}

void TimerCore::add(Timer& timer) {
    timers_.push_back(&timer);
}

void TimerCore::remove(Timer& timer) {
    std::erase(timers_, &timer);
    if (timer.gone_)
        *timer.gone_ = true;
    // Not re-armed here, in a destructor, where a failing call could not be reported: a wake-up for
    // the timer's tick finds nothing due and arms the next one.
}

void TimerCore::start(Timer& timer) {
    timer.scheduled_ = timer.interval_ > 0;
    timer.due_ = clock_.now() + std::chrono::milliseconds(timer.interval_);
    timer.order_ = nextOrder_++;
    rearm();
}

void TimerCore::stop(Timer& timer) {
    timer.scheduled_ = false;
    rearm();
}

void TimerCore::stopAll() {
    stopped_ = true;
    for (Timer* timer : timers_) {
        timer->enabled_ = false;
        timer->scheduled_ = false;
    }
    armed_.reset();
}

Timer* TimerCore::first(Time now) const {
    Timer* first = nullptr;
    for (Timer* t : timers_)
        if (t->scheduled_ && t->due_ <= now &&
            (!first || t->due_ < first->due_ || (t->due_ == first->due_ && t->order_ < first->order_)))
            first = t;
    return first;
}

std::optional<TimerCore::Time> TimerCore::nextDue() const {
    std::optional<Time> next;
    for (const Timer* t : timers_)
        if (t->scheduled_ && (!next || t->due_ < *next))
            next = t->due_;
    return next;
}

void TimerCore::advance(Timer& timer, Time now) {
    ++timer.ticks_;
    const Time interval = std::chrono::milliseconds(timer.interval_);
    timer.due_ += interval;
    if (timer.due_ <= now)
        timer.due_ = now + interval;
    timer.order_ = nextOrder_++;
}

bool TimerCore::deliverNext(Time now) {
    Timer* timer = first(now);
    if (!timer)
        return false;
    // The next tick is counted before the handler can stop or restart the timer.
    advance(*timer, now);
    rearm();
    if (!timer->handler_ || timer->dispatching_)
        return true;
    timer->dispatching_ = true;
    bool gone = false;
    timer->gone_ = &gone;
    // A copy: the handler may destroy the timer, and with it the timer's own copy, while it runs.
    const std::function<void()> handler = timer->handler_;
    run_.dispatch(handler);
    if (!gone) {
        timer->dispatching_ = false;
        timer->gone_ = nullptr;
    }
    return true;
}

void TimerCore::deliverDue(Time now) {
    armed_.reset(); // the wake-up that brings this has come
    while (deliverNext(now)) {
    }
    rearm();
}

void TimerCore::rearm() {
    const std::optional<Time> next = nextDue();
    if (next == armed_)
        return;
    armed_ = next;
    clock_.wakeAt(next);
}

std::optional<TimerCore::Time> TimerCore::due(const Timer& timer) {
    return timer.scheduled_ ? std::optional(timer.due_) : std::nullopt;
}

std::int64_t TimerCore::ticks(const Timer& timer) {
    return timer.ticks_;
}

} // namespace platform
