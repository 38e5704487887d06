#pragma once

#include "platform/RuntimeError.h"

#include <functional>

namespace platform {

class Boxes;
class TimerCore;

// The program's run: every event handler runs through it, and it ends the program. What ending
// means is the same on every backend (the timers stop, the notices waiting are dropped, the status
// is kept); a backend adds only how a run-time error is reported and how its event loops quit.
class Run {
public:
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Ends the program at once; the call does not return.
    [[noreturn]] void end(int exitCode = 0) { throw ProgramEnd{exitCode}; }

    // Runs one event handler. A ProgramEnd or RuntimeError raised inside it stops here: an error is
    // reported, and the program ends. Every way in from the toolkit (a click, a press, a timer's
    // tick, the window's closing) must come through here: an exception that reached Qt's event loop
    // would end the program with std::terminate, and no report.
    void dispatch(const std::function<void()>& handler);

    bool ended() const { return ended_; }
    int exitCode() const { return exitCode_; }

protected:
    // The backend's timers and boxes, which the end stops; they need not be made yet.
    Run(TimerCore& timers, Boxes& boxes) : timers_(timers), boxes_(boxes) {}
    ~Run() = default;

    virtual void reportError(const RuntimeError& error) = 0;
    // After the end: quits the backend's event loops, if it has any.
    virtual void quit(int exitCode) = 0;

private:
    void endNow(int exitCode);

    TimerCore& timers_;
    Boxes& boxes_;
    bool ended_ = false;
    int exitCode_ = 0;
};

} // namespace platform
