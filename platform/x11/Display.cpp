/*
 * Probes the X server with a throwaway connection and turns a failure into a bilingual message,
 * unless the environment points Qt elsewhere.
 */
#include "platform/x11/Display.h"

#include <xcb/xcb.h>

namespace platform {

QString missingDisplay() {
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(';'), 0, 0);
    // Only the first entry of the list counts: "wayland;xcb" returns here, "xcb;wayland" goes on
    // to the probe.
    if (!chosen.isEmpty() && !chosen.startsWith(QLatin1String("xcb")))
        return {};
    if (chosen.isEmpty() && qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
        return {};
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool connected = !xcb_connection_has_error(connection);
    // A failed connection is not null and must be disconnected too, or its memory leaks.
    xcb_disconnect(connection);
    if (connected)
        return {};
    const QString display = qEnvironmentVariable("DISPLAY");
    return QStringLiteral("Кликотоп: нет экрана, на котором можно открыть окно игры (DISPLAY=%1).\n"
                          "Запустите игру в графическом сеансе.\n"
                          "Klikotop: cannot open the X display (DISPLAY=%1); start the game in a "
                          "graphical session.")
        .arg(display.isEmpty() ? QStringLiteral("не задан / not set") : display);
}

} // namespace platform
