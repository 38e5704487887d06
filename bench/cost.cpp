// The cost of the real program: CPU time and wake-ups while it waits before Start, and over one
// whole game from the press of Start to the result question on the screen. Every thread counts.

#include "Child.h"
#include "Clock.h"
#include "FirstPaint.h"
#include "Report.h"
#include "ThreadUsage.h"
#include "XClient.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace {

// Lets time pass, taking in the X events and sampling the program's threads.
void idle(XClient& x, ThreadUsage& usage, double ms) {
    const double until = nowMs() + ms;
    for (double now = nowMs(); now < until; now = nowMs()) {
        usage.sample();
        while (x.next(std::min(until, now + 250))) {
        }
    }
    usage.sample();
}

// Waits of the program's threads that ended because their time ran out, as strace sees them.
int timedOutWaits(pid_t pid, double ms, const std::string& log) {
    Child strace({"/usr/bin/strace", "-f", "-qq", "-o", log, "-e",
                  "trace=poll,ppoll,select,pselect6,epoll_wait,epoll_pwait,nanosleep,clock_nanosleep,futex",
                  "-p", std::to_string(pid)});
    usleep(useconds_t(ms * 1000));
    strace.finish(true);
    std::ifstream in(log);
    int count = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find("(Timeout)") != std::string::npos || line.find("ETIMEDOUT") != std::string::npos)
            ++count;
    return count;
}

std::string seconds(double ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", ms / 1000);
    return text;
}

// The Start button's middle in the window, in pixels at 15 twips a pixel.
constexpr XClient::Point startButton{(6195 + 2940 / 2) / 15, (3840 + 1335 / 2) / 15};

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s GAME WAIT_SECONDS STRACE_SECONDS STRACE_LOG\n", argv[0]);
        return 2;
    }
    const double waitMs = std::atof(argv[2]) * 1000;
    const double straceMs = std::atof(argv[3]) * 1000;
    try {
        XClient x;
        FirstPaint watch(x);
        Child game({argv[1]});
        const auto window = watch.wait(std::uint32_t(game.pid()), game.startedAt() + 20000);
        if (!window)
            throw std::runtime_error("the game window was not painted");
        ThreadUsage usage(game.pid());
        idle(x, usage, 1000);

        const ThreadUsage::Totals w0 = usage.totals();
        const double w0At = nowMs();
        idle(x, usage, waitMs);
        const ThreadUsage::Totals w1 = usage.totals();
        const double waited = nowMs() - w0At;
        const int timeouts = timedOutWaits(game.pid(), straceMs, argv[4]);

        x.moveTo(x.toRoot(window->window, startButton));
        x.sync();
        idle(x, usage, 100);
        const ThreadUsage::Totals g0 = usage.totals();
        const double startAt = nowMs();
        x.press(1);
        x.release(1);
        std::optional<FirstPaint::Shown> box;
        while (!box && nowMs() < startAt + 100000) {
            usage.sample();
            box = watch.wait(std::uint32_t(game.pid()), nowMs() + 250);
        }
        usage.sample();
        const ThreadUsage::Totals g1 = usage.totals();
        const double played = nowMs() - startAt;
        if (!box)
            throw std::runtime_error("no result question came");
        game.finish(true);

        const double waitCpu = 100 * (w1.cpuMs - w0.cpuMs) / waited;
        const double gameCpu = 100 * (g1.cpuMs - g0.cpuMs) / played;
        const double gameWake = 1000 * double(g1.wakeups - g0.wakeups) / played;
        const std::string waitedFor =
            " (" + seconds(waited) + " in " + std::to_string(w1.threads) + " threads)";
        const std::string playedFor =
            " (" + seconds(played) + " in " + std::to_string(g1.threads) + " threads)";
        Report::row("waiting before Start: CPU" + waitedFor, waitCpu, "% of a core", 4);
        // A thread's last wake, the one in which it ends, is not always seen: an ended thread counts too.
        const long waitWakes = w1.wakeups - w0.wakeups + (w1.ended - w0.ended);
        Report::row("waiting before Start: wake-ups" + waitedFor + ": " + std::to_string(waitWakes) +
                        " in all; " + std::to_string(w1.ended - w0.ended) + " threads ended",
                    1000 * double(waitWakes) / waited, "/s", 2, "0", waitWakes == 0);
        Report::text("waiting before Start: waits ended by a time-out (strace over " + seconds(straceMs) +
                         " more)",
                     std::to_string(timeouts), "0: no timer wake-ups", timeouts == 0);
        Report::row("whole game from Start to the result question: CPU" + playedFor, gameCpu, "% of a core",
                    4, "≤ 0.2 %", gameCpu <= 0.2);
        Report::row("whole game: wake-ups" + playedFor, gameWake, "/s", 2);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_cost: %s\n", e.what());
        return 1;
    }
    return 0;
}
