#pragma once

#include "platform/desktop/NoWindowManager.h"

namespace platform::desktop {

// A Wayland compositor: no program may place its windows or keep them from being moved, and nothing
// beyond what the toolkit asks can be told it. Only the game window is held, maximised, which the
// compositor does to exactly the work area (WaylandHold); every other request is the toolkit's own,
// and the compositor's to grant.
class Compositor final : public NoWindowManager {
public:
    bool holdsItself() const override { return true; }
    void hold(QWidget& window) override;
};

} // namespace platform::desktop
