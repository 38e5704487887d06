#pragma once

#include "platform/Boxes.h"
#include "platform/Browsers.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/RandomNumbers.h"
#include "platform/Run.h"
#include "platform/Screen.h"

#include <type_traits>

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

    // A backend that is all of them at once.
    template <class Backend>
    requires(!std::is_same_v<Backend, Platform>)
        Platform(Backend& backend) // NOLINT(google-explicit-constructor): a backend is its services
        : clock(backend), random(backend), boxes(backend), screen(backend), desktop(backend),
          browsers(backend), run(backend) {}
};

} // namespace platform
