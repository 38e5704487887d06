// One whole game of the real program on its real timers, in real time: every tick of the turn clock
// and of the animation against its ideal time, and the ending tick against 93 s after Start. A tick
// is timed when its handler is seen at work (TickWatch).
//
// Times that the program takes from inside are known here only within brackets: Start starts the
// timers between the click and the hiding of its button, and each placing tick restarts the
// animation inside its handler. Lateness is measured
// from the bracket's beginning (never understated); a tick counts as early only against the
// bracket's end (never falsely).

#include "Clock.h"
#include "Report.h"
#include "Samples.h"
#include "TickLog.h"
#include "TickWatch.h"

#include "app/Startup.h"
#include "game/testing/TestingForm1.h"
#include "help/Program.h"
#include "platform/qt/QtPlatform.h"

#include <QTimer>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int endingTick = 31;

struct Bracket {
    double begin;
    double end;
};

struct Figures {
    Samples turn, animation;
    double drift = NAN;
    double earliest = INFINITY;
};

Figures analyse(const TickLog& log, Bracket start, std::ofstream& raw) {
    Figures f;
    Bracket animationStart = start;
    int turns = 0;
    int frames = 0;
    if (raw)
        raw << "timer_ms,tick,at_ms,due_ms,late_ms,done_ms\n";
    for (const TickLog::Tick& t : log.ticks()) {
        Bracket from = start;
        int n = 0;
        if (t.interval == Form1::turnInterval) {
            n = ++turns;
        } else if (t.interval == Form1::animationInterval && turns < endingTick) {
            from = animationStart;
            n = ++frames;
        } else {
            continue;
        }
        const double late = t.begin - (from.begin + n * t.interval);
        f.earliest = std::min(f.earliest, t.begin - (from.end + n * t.interval));
        if (t.interval == Form1::turnInterval) {
            f.turn.add(late);
            if (n == endingTick)
                f.drift = t.begin - start.begin - endingTick * Form1::turnInterval;
            // A placing tick starts the animation afresh; the ending tick would have stopped it.
            animationStart = {t.begin, t.end};
            frames = 0;
        } else {
            f.animation.add(late);
        }
        if (raw)
            raw << t.interval << ',' << n << ',' << t.begin - start.begin << ','
                << from.begin + n * t.interval - start.begin << ',' << late << ',' << t.end - start.begin
                << '\n';
    }
    return f;
}

} // namespace

int main(int argc, char* argv[]) {
    TickLog log;
    TickWatch app(argc, argv, log);
    const QStringList args = QApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s LABEL [RAW.csv]\n", argv[0]);
        return 2;
    }
    const std::string label = args[1].toStdString();
    std::ofstream raw;
    if (args.size() > 2)
        raw.open(args[2].toStdString());

    klikotop::setUpApplication(app);
    platform::QtPlatform platform(program::name);
    TestingForm1 form(platform);
    app.watch(form);
    form.show();
    Bracket start{};
    // Start once the window has settled, as a pupil would.
    QTimer::singleShot(1000, &form, [&] {
        start.begin = nowMs();
        form.Command1->click();
        start.end = nowMs();
    });
    QApplication::exec();
    if (app.startHiddenAt() >= start.begin)
        start.end = app.startHiddenAt();

    const Figures f = analyse(log, start, raw);
    const std::string of = " " + label;
    Report::row("turn tick lateness" + of + ": median of " + std::to_string(f.turn.size()), f.turn.median(),
                "ms", 3, "≤ 1 ms", f.turn.median() <= 1.0);
    Report::row("turn tick lateness" + of + ": max", f.turn.max(), "ms", 3, "≤ 5 ms", f.turn.max() <= 5.0);
    Report::row("drift of tick 31 from 93.000 s" + of, f.drift, "ms", 3, "≤ 5 ms", std::fabs(f.drift) <= 5.0);
    Report::row("animation tick lateness" + of + ": median of " + std::to_string(f.animation.size()),
                f.animation.median(), "ms", 3);
    Report::row("animation tick lateness" + of + ": max", f.animation.max(), "ms", 3);
    Report::row("earliest tick" + of + " (lateness of the least late)", f.earliest, "ms", 3,
                "≥ 0: none early", f.earliest >= 0);
    return f.turn.size() == endingTick ? 0 : 1;
}
