#pragma once

#include <QPointer>

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;

namespace platform::desktop::x11 {

class ManagedWindow;
class Session;

// Gives the window its frame back when the window manager takes it away from the window on the
// screen (the frame's extents, _NET_FRAME_EXTENTS, going to nothing) while the window's Motif hints
// still ask for one. A window
// manager that reads those hints anew whenever they change, as it reads them for a window it has
// just taken, draws the frame again when they change from asking for none to asking for it: so they
// are written once bare, then once more as they were. It reads them when it comes to the change, not
// as they were at the change: the second writing waits until it has come to the first, which a
// request of a window it passes on to the X server in turn tells (a probe of the program's own,
// never mapped, resized), whose id the window's object listens to.
class FrameReturn final {
public:
    FrameReturn(QWidget& window, ManagedWindow& owner, Session& session);
    ~FrameReturn();

    // An X event about the window or the probe.
    void handle(const xcb_generic_event_t* event);

private:
    void look();
    void probe();

    QPointer<QWidget> window_;
    ManagedWindow& owner_;
    Session& session_;
    // The window manager has drawn a frame round the window since the frame was last asked back.
    bool framed_ = false;
    bool lookDue_ = false;
    // The hints to write again once the window manager has come to the bare ones.
    std::vector<std::uint32_t> hints_;
    xcb_window_t probe_ = 0;
    std::uint16_t probeWidth_ = 1;
    // Tells a look that is due whether the part is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace platform::desktop::x11
