/*
 * Holds a window by creating a WaylandHold, to which it keeps no pointer.
 */
#include "platform/desktop/Compositor.h"

#include "platform/desktop/WaylandHold.h"

namespace platform::desktop {

void Compositor::hold(QWidget& window) {
    new WaylandHold(window);
}

} // namespace platform::desktop
