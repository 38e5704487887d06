#pragma once

#include <QByteArray>
#include <optional>

struct xcb_connection_t;

namespace platform::desktop::x11 {

// The pointer's size in pixels that the desktop names for the X cursor themes, where libXcursor
// looks for it: the XCURSOR_SIZE variable, else Xcursor.size among the X resources (the root
// window's RESOURCE_MANAGER, which xrdb and the desktops' settings daemons write). Nothing where
// neither names a size above 0; the variable alone where there is no connection to the X server.
std::optional<int> namedPointerSize(xcb_connection_t* c);

// Xcursor.size (or Xcursor*size) in the text of X resources, one "name: value" a line.
std::optional<int> pointerSizeIn(const QByteArray& resources);

} // namespace platform::desktop::x11
