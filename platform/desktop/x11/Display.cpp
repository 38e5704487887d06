/*
 * Finds out whether an X display is needed and can be reached, from the environment and a trial
 * connection.
 */
#include "platform/desktop/x11/Display.h"

#include <xcb/xcb.h>

namespace platform::desktop::x11 {

std::optional<QString> missingDisplay() {
    // Only the first entry counts: "xcb;wayland" gives "xcb".
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(';'), 0, 0);
    if (!chosen.isEmpty() && !chosen.startsWith(QLatin1String("xcb")))
        return std::nullopt;
    if (chosen.isEmpty() && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return std::nullopt;
    if (displayAnswers())
        return std::nullopt;
    return qEnvironmentVariable("DISPLAY");
}

bool displayAnswers() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool connected = !xcb_connection_has_error(connection);
    // xcb_connect returns an object even on failure, and that must be released too.
    xcb_disconnect(connection);
    return connected;
}

} // namespace platform::desktop::x11
