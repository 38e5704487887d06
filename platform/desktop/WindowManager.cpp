#include "platform/desktop/WindowManager.h"

#include "platform/desktop/Compositor.h"
#include "platform/desktop/NoWindowManager.h"
#include "platform/desktop/x11/X11WindowManager.h"

#include <QGuiApplication>

namespace platform::desktop {

std::unique_ptr<WindowManager> WindowManager::forThisSession() {
    // Asked once, here: every window of the run is handled by the one chosen.
    if (std::unique_ptr<WindowManager> x11 = x11::X11WindowManager::ifRunning())
        return x11;
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return std::make_unique<Compositor>();
    return std::make_unique<NoWindowManager>();
}

} // namespace platform::desktop
