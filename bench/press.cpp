// Press to angry face: a left press sent into the X server at the grinning face of the game, until
// the server holds the angry face's red where the press was, seen through DAMAGE and the pixel itself.

#include "Child.h"
#include "Clock.h"
#include "Report.h"
#include "Samples.h"
#include "XClient.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// Yellow passes the first test too, so the green limit tells the angry face from a grin frame:
// (255, 255, 0) fails at g < 60, (255, 0, 0) passes.
bool red(XClient::Rgb c) {
    return c.r > 200 && c.g < 60 && c.b < 60;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PRESSES PRESS_GAME [RAW.csv]\n", argv[0]);
        return 2;
    }
    const int presses = std::atoi(argv[1]);
    std::ofstream raw;
    if (argc > 3) {
        raw.open(argv[3]);
        raw << "press,ms\n";
    }
    // Rounds numbered below zero run in full but leave no sample and no miss: 10 presses make 30
    // rounds, from -20 to 9.
    constexpr int unmeasured = 20;
    try {
        XClient x;
        Child game({argv[2]}, true);
        Samples latency;
        int missed = 0;
        xcb_window_t watched = 0;
        for (int i = -unmeasured; i < presses; ++i) {
            std::istringstream ready(game.readLine());
            std::string word;
            unsigned long long window = 0;
            XClient::Point face{};
            if (!(ready >> word >> window >> face.x >> face.y) || word != "ready")
                throw std::runtime_error("the game did not say where the face is");
            // Zero at the start, so the first round sets the watch; later rounds set it again only
            // for a different window id.
            if (watched != window) {
                watched = xcb_window_t(window);
                x.watch(watched);
            }
            x.moveTo(x.toRoot(watched, face));
            x.sync();
            usleep(2000); // the program has taken the move; only the press is timed
            x.sync();
            // Empties the queue, so that damage from placing the face is not taken for the answer
            // to this press.
            while (x.pending()) {
            }

            const double pressedAt = nowMs();
            x.press(1);
            double paintedAt = -1;
            // The deadline stays 500 ms after the press, however many events come in between; past
            // it paintedAt is still negative and the round is a miss.
            while (XClient::Event e = x.next(pressedAt + 500)) {
                // Read before the pixel is fetched, so that asking the server for it stays out of
                // the latency.
                const double at = nowMs();
                if (x.isDamage(e.get()) &&
                    reinterpret_cast<const xcb_damage_notify_event_t*>(e.get())->drawable == watched &&
                    red(x.pixel(watched, face))) {
                    paintedAt = at;
                    break;
                }
            }
            // Released after a miss too, or the button would still be down at the next round's
            // press.
            x.release(1);
            if (i >= 0) {
                if (paintedAt < 0) {
                    ++missed;
                } else {
                    latency.add(paintedAt - pressedAt);
                    if (raw)
                        raw << i + 1 << ',' << paintedAt - pressedAt << '\n';
                }
            }
            // The last round asks for no further one; quit follows instead.
            if (i + 1 < presses)
                game.writeLine("next");
        }
        game.writeLine("quit");
        game.finish(false);

        const std::string of = " of " + std::to_string(latency.size());
        Report::row("press to angry face painted: median" + of, latency.median(), "ms", 3, "≤ 2 ms",
                    latency.median() <= 2.0);
        Report::row("press to angry face painted: 99th percentile", latency.quantile(0.99), "ms", 3);
        Report::row("press to angry face painted: max", latency.max(), "ms", 3, "≤ 8 ms",
                    latency.max() <= 8.0);
        Report::text("presses that found no face", std::to_string(missed), "0", missed == 0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_press: %s\n", e.what());
        return 1;
    }
    return 0;
}
