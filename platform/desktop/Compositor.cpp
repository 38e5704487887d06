#include "platform/desktop/Compositor.h"

#include "platform/desktop/WaylandHold.h"
#include "platform/desktop/x11/PointerSize.h"

namespace platform::desktop {

void Compositor::hold(QWidget& window) {
    new WaylandHold(window);
}

std::optional<int> Compositor::pointerSize() {
    return x11::namedPointerSize(nullptr);
}

} // namespace platform::desktop
