/*
 * Notices when a window's frame extents fall to zero although its Motif hints still ask for
 * decorations, and writes those hints twice to get the frame back: first without decorations, then
 * as they were. handle() defers to look(), which writes the bare hints, stores the wanted ones in
 * hints_ and calls probe(). The ConfigureNotify for the probe window then makes handle() write the
 * stored hints. While hints_ is not empty, a rewrite is under way and look() starts no other.
 */
#include "platform/desktop/x11/FrameReturn.h"

#include "platform/desktop/x11/ManagedWindow.h"
#include "platform/desktop/x11/Session.h"
#include "platform/desktop/x11/Xcb.h"

#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace platform::desktop::x11 {

using xcb::values;

namespace {

enum : std::uint32_t { hintsDecorations = 1u << 1 };
// flags, functions, decorations, input mode, status
constexpr std::uint32_t motifLength = 5;

// A window the window manager lets go, unmapped, loses its frame with it.
bool viewable(xcb_connection_t* c, xcb_window_t window) {
    const xcb::Reply<xcb_get_window_attributes_reply_t> a = xcb::attributes(c, window);
    return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

} // namespace

FrameReturn::FrameReturn(QWidget& window, ManagedWindow& owner, Session& session)
    : window_(&window), owner_(owner), session_(session) {}

FrameReturn::~FrameReturn() {
    // Not where the connection has gone already, with the program's end.
    if (xcb_connection_t* c = xcb::connection(); c && probe_) {
        owner_.stopListening(probe_);
        xcb_destroy_window(c, probe_);
        xcb_flush(c);
    }
}

void FrameReturn::handle(const xcb_generic_event_t* event) {
    if (!window_ || !window_->internalWinId() || lookDue_)
        return;
    const xcb_atom_t motif = session_.atoms().motifHints;
    // The probe's answer: the width must match the latest one asked for, so the answer to an
    // earlier probe does not count.
    if ((event->response_type & 0x7f) == XCB_CONFIGURE_NOTIFY && !hints_.empty() &&
        reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window == probe_ &&
        reinterpret_cast<const xcb_configure_notify_event_t*>(event)->width == probeWidth_) {
        xcb_connection_t* c = session_.connection();
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window_->internalWinId()), motif, motif,
                            32, motifLength, hints_.data());
        xcb_flush(c);
        hints_.clear();
        return;
    }
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return;
    const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
    // Extents taken away altogether come with a window the window manager lets go.
    if (notify->atom == session_.ewmh()->_NET_FRAME_EXTENTS && notify->state == XCB_PROPERTY_NEW_VALUE &&
        notify->window == xcb_window_t(window_->internalWinId())) {
        lookDue_ = true;
        // With the widget as context the call is dropped if the widget dies first; the weak
        // pointer covers this object going first.
        QTimer::singleShot(0, window_, [this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired())
                look();
        });
    }
}

void FrameReturn::look() {
    lookDue_ = false;
    xcb_connection_t* c = session_.connection();
    if (!window_ || !window_->internalWinId())
        return;
    const auto id = xcb_window_t(window_->internalWinId());
    xcb_ewmh_connection_t* ewmh = session_.ewmh();
    const xcb::Reply<xcb_get_property_reply_t> told = xcb::property(c, xcb_ewmh_get_frame_extents(ewmh, id));
    xcb_ewmh_get_extents_reply_t extents{};
    if (!told || !xcb_ewmh_get_frame_extents_from_reply(&extents, told.get()))
        return;
    // One side that is not zero is enough to count as a frame, such as a title bar alone.
    if (extents.left || extents.right || extents.top || extents.bottom) {
        framed_ = true;
        return;
    }
    // Only a frame taken away from a window that had one, once: a window manager that never draws
    // one, or will not draw it again, is not asked over and over. A full screen has no frame on
    // purpose, and is WindowKeeper's to undo.
    const xcb::Reply<xcb_get_property_reply_t> stated = xcb::property(c, xcb_ewmh_get_wm_state(ewmh, id));
    xcb_ewmh_get_atoms_reply_t states{};
    const bool fullScreen = stated && xcb_ewmh_get_atoms_from_reply(&states, stated.get()) &&
                            std::find(states.atoms, states.atoms + states.atoms_len,
                                      ewmh->_NET_WM_STATE_FULLSCREEN) != states.atoms + states.atoms_len;
    const xcb_atom_t motif = session_.atoms().motifHints;
    const std::optional<std::vector<std::uint32_t>> hints = values(c, id, motif, motif, motifLength);
    // Flags 2 with decorations 1 asks for a frame; flags 2 with decorations 0 asks for none, and
    // flags 0 leaves the decorations word without meaning.
    const bool asksForFrame =
        hints && hints->size() == motifLength && ((*hints)[0] & hintsDecorations) && (*hints)[2] != 0;
    if (!framed_ || fullScreen || !asksForFrame || !hints_.empty() || !viewable(c, id))
        return;
    // Cleared before the rewrite, so the zero extents that the bare hints may bring do not start
    // another. Extents that come back set it again, and a later loss is then handled afresh.
    framed_ = false;
    qCWarning(lcDesktop) << "the window manager took the frame away from the window" << window_->windowTitle()
                         << "- its Motif hints are written again to have it back";
    std::vector<std::uint32_t> bare = *hints;
    // The flag stays set, so this says "no decorations" outright: {2, 0, 1, 0, 0} is written as
    // {2, 0, 0, 0, 0}, while hints_ keeps the first form.
    bare[2] = 0;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, motif, motif, 32, motifLength, bare.data());
    hints_ = *hints;
    probe();
}

void FrameReturn::probe() {
    xcb_connection_t* c = session_.connection();
    if (!probe_) {
        probe_ = xcb_generate_id(c);
        const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        // Input-only and not mapped here, so it does not show. It is not override-redirect, so a
        // window manager that redirects the root's children receives its resize as a
        // ConfigureRequest, queued behind the PropertyNotify for the bare hints.
        xcb_create_window(c, XCB_COPY_FROM_PARENT, probe_, session_.root(), -10, -10, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
        owner_.listen(probe_);
    }
    // Runs from 1 to 50 and round again (49 gives 50, 50 gives 1), so it differs from the width
    // before: a resize to the same size would bring no ConfigureNotify from the server.
    probeWidth_ = std::uint16_t(probeWidth_ % 50 + 1);
    const std::uint32_t width = probeWidth_;
    xcb_configure_window(c, probe_, XCB_CONFIG_WINDOW_WIDTH, &width);
    xcb_flush(c);
}

} // namespace platform::desktop::x11
