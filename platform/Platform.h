#pragma once

#include "platform/Boxes.h"
#include "platform/Browsers.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/RandomNumbers.h"
#include "platform/Run.h"
#include "platform/Screen.h"

namespace platform {

// Everything the windows need from the toolkit and the run time besides the widgets themselves, one
// small interface a concern: the clock and timers, random numbers, message boxes, the screen's
// figures, the desktop's handling of windows, browsers, and the run with its end. The program's
// backend is QtPlatform; the tests put a virtual-time backend in its place. A window is handed the
// lot, and hands each of its parts only the interfaces that part uses.
struct Platform {
    Clock& clock;
    RandomNumbers& random;
    Boxes& boxes;
    Screen& screen;
    Desktop& desktop;
    Browsers& browsers;
    Run& run;

    Platform(Clock& clock, RandomNumbers& random, Boxes& boxes, Screen& screen, Desktop& desktop,
             Browsers& browsers, Run& run)
        : clock(clock), random(random), boxes(boxes), screen(screen), desktop(desktop), browsers(browsers),
          run(run) {}
};

} // namespace platform
