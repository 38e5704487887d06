#pragma once

#include <QLoggingCategory>

namespace platform::desktop {

// The desktop room's warnings: a line wherever the screen, the X server or the window manager does
// not answer as asked, and the window makes do without.
Q_DECLARE_LOGGING_CATEGORY(lcDesktop)

} // namespace platform::desktop
