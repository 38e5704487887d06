#pragma once

#include <QRect>
#include <optional>
#include <vector>

namespace platform::x11 {

// The work area of each monitor of the screen (given in the screen's own pixels), in their order, as
// the desktop leaves it: GNOME's per-monitor work areas (_GTK_WORKAREAS_D<desktop>) where it
// publishes them, else each monitor less what the docks on _NET_CLIENT_LIST reserve on it
// (_NET_WM_STRUT_PARTIAL, or _NET_WM_STRUT). _NET_WORKAREA is no help with more than one monitor: it is
// one rectangle for the whole desktop. Nothing when the program is not on X11.
std::optional<std::vector<QRect>> monitorWorkAreaPixels(const std::vector<QRect>& monitors);

} // namespace platform::x11
