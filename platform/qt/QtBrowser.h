#pragma once

#include "platform/Browser.h"

#include <QObject>
#include <chrono>

namespace platform {

class Run;

// Opens addresses with the desktop's opener: xdg-open as found on PATH (the package depends on
// xdg-utils), started without a shell, the address its one argument, in a session of its own, its
// standard input the null device and SIGPIPE back at its default. Its exit is watched on the event
// loop (a pidfd, or a look every 100 ms where the kernel has none), never waited for: the game goes
// on. An opener that ends with a status other than 0, or by a signal, within the hand-over time has
// failed; one still running then has handed the address over to a browser that it runs in its place,
// and whatever it does afterwards is no failure. Every opener is reaped when it ends, whether or not
// its browser object still lives; one still running at the program's end is left to run, not ended.
class QtBrowser final : public Browser {
public:
    static constexpr std::chrono::milliseconds handOverTime{10000};

    struct Options {
        std::chrono::milliseconds handOver = handOverTime;
        // Look for the opener's exit every 100 ms, as where the kernel gives no pidfd (for tests).
        bool poll = false;
    };

    explicit QtBrowser(Run& run) : QtBrowser(run, Options()) {}
    QtBrowser(Run& run, Options options);

    std::optional<Failure> navigate(const QString& url, int flags,
                                    std::function<void(Failure)> failed) override;

private:
    Run& run_;
    Options options_;
    // The openers' failures are reported to it: they go with it.
    QObject reports_;
};

} // namespace platform
