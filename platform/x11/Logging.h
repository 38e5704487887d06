#pragma once

#include <QLoggingCategory>

namespace platform::x11 {

// The window-manager glue's warnings: a line wherever the X server or the window manager does not
// answer as asked, and the window makes do without.
Q_DECLARE_LOGGING_CATEGORY(lcX11)

} // namespace platform::x11
