// Start-up of the game against the floor: from just before fork to the first window mapped and drawn
// into, seen from outside through the X server, and each program's peak resident memory. The runs
// alternate, so that both programs meet the same machine.

#include "Child.h"
#include "Clock.h"
#include "FirstPaint.h"
#include "Report.h"
#include "Samples.h"
#include "XClient.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

struct Run {
    double mappedMs;
    double paintedMs;
    double rssMiB;
};

Run once(const std::string& program) {
    XClient x;
    FirstPaint watch(x);
    Child child({program});
    const auto shown = watch.wait(std::uint32_t(child.pid()), child.startedAt() + 20000);
    if (!shown)
        throw std::runtime_error(program + ": no window was painted");
    // Peak memory counts the first seconds of a real start, not only the way to the first paint.
    const double settle = nowMs() + 500;
    while (x.next(settle)) {
    }
    const long rss = child.finish(true);
    return {shown->mappedAt - child.startedAt(), shown->paintedAt - child.startedAt(), double(rss) / 1024.0};
}

struct Figures {
    Samples mapped, painted, rss;
    void add(const Run& r) {
        mapped.add(r.mappedMs);
        painted.add(r.paintedMs);
        rss.add(r.rssMiB);
    }
};

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RUNS GAME FLOOR [RAW.csv]\n", argv[0]);
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    const std::string game = argv[2];
    const std::string floorProgram = argv[3];
    std::ofstream raw;
    if (argc > 4) {
        raw.open(argv[4]);
        raw << "run,program,mapped_ms,painted_ms,peak_rss_mib\n";
    }
    try {
        // Unmeasured: brings both programs and their libraries into the page cache.
        for (int i = 0; i < 2; ++i) {
            once(game);
            once(floorProgram);
        }
        Figures g, f;
        for (int i = 1; i <= runs; ++i) {
            for (const auto& [name, path, figures] :
                 {std::tuple{"game", game, &g}, std::tuple{"floor", floorProgram, &f}}) {
                usleep(100000); // the server tidies up after the last one
                const Run r = once(path);
                figures->add(r);
                if (raw)
                    raw << i << ',' << name << ',' << r.mappedMs << ',' << r.paintedMs << ',' << r.rssMiB
                        << '\n';
            }
        }
        const std::string of = " (median of " + std::to_string(runs) + ")";
        const double time = g.painted.median() / f.painted.median();
        const double memory = g.rss.median() / f.rss.median();
        Report::row("start-up to first paint: game" + of, g.painted.median(), "ms", 1);
        Report::row("start-up to first paint: floor" + of, f.painted.median(), "ms", 1);
        Report::row("start-up ratio game / floor", time, "", 3, "≤ 1.15", time <= 1.15);
        Report::row("peak RSS: game" + of, g.rss.median(), "MiB", 1);
        Report::row("peak RSS: floor" + of, f.rss.median(), "MiB", 1);
        Report::row("peak RSS ratio game / floor", memory, "", 3, "≤ 1.20", memory <= 1.20);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_startup: %s\n", e.what());
        return 1;
    }
    return 0;
}
