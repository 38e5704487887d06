/*
 * Gets the pointer's size from the X11 helper, passing null for X resources.
 */
#include "platform/desktop/NoWindowManager.h"

#include "platform/desktop/x11/PointerSize.h"

namespace platform::desktop {

std::optional<int> NoWindowManager::pointerSize() {
    return x11::namedPointerSize(nullptr);
}

} // namespace platform::desktop
