#pragma once

#include <QRect>
#include <optional>
#include <vector>

namespace platform::desktop::x11 {

class Session;

// The work area of each monitor of the screen (given in the screen's own pixels), in their order, as
// the desktop leaves it: the per-monitor work areas a desktop publishes (_GTK_WORKAREAS_D<desktop>)
// where it does, else each monitor less what the docks on _NET_CLIENT_LIST reserve on it
// (_NET_WM_STRUT_PARTIAL, or _NET_WM_STRUT). _NET_WORKAREA is no help with more than one monitor: it is
// one rectangle for the whole desktop.
std::optional<std::vector<QRect>> monitorWorkAreaPixels(const Session& session,
                                                        const std::vector<QRect>& monitors);

} // namespace platform::desktop::x11
