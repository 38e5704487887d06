#pragma once

#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <vector>

namespace platform::desktop::x11 {

// What a dock reserves, as _NET_WM_STRUT_PARTIAL gives it: the thickness at the left, right, top and
// bottom edge of the whole screen, then the start and end of each strip along its edge (left_start_y,
// left_end_y, right_start_y, right_end_y, top_start_x, top_end_x, bottom_start_x, bottom_end_x).
using Strut = std::array<std::uint32_t, 12>;

// The strut of a dock that gives _NET_WM_STRUT alone (four thicknesses): its strips run along the
// whole edge.
Strut fullStrut(const std::array<std::uint32_t, 4>& edges, QSize screen);

// Each monitor's work area, in the order of the monitors: the monitor less what the struts reserve on
// it. A strut's thicknesses count from the whole screen's edge, so a dock on the inner edge of a
// monitor (the bottom of the upper one of two) reserves a strip that runs on through the monitors
// beyond it; it reserves on the monitor where its inner edge falls, across that monitor's part of
// its start to end range, and nothing on the monitors it covers whole.
std::vector<QRect> monitorWorkAreas(QSize screen, const std::vector<QRect>& monitors,
                                    const std::vector<Strut>& struts);

} // namespace platform::desktop::x11
