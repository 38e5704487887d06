/*
 * Joins the program to the window manager over Qt's own X connection. Qt's native events enter at
 * nativeEventFilter(), which finds the window each is about and hands it to the ManagedWindow
 * registered for that id, while root property changes go to every root listener. The calls on
 * widgets either write properties and send requests directly or go through managed(), which makes
 * a window's object on first use. The maps hold QPointers, since a ManagedWindow belongs to its
 * widget and can go before the session.
 */
#include "platform/desktop/x11/Session.h"

#include "platform/desktop/x11/FrameFit.h"
#include "platform/desktop/x11/ManagedWindow.h"
#include "platform/desktop/x11/MonitorWorkArea.h"
#include "platform/desktop/x11/PointerSize.h"
#include "platform/desktop/x11/Xcb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWidget>

#include <algorithm>

namespace platform::desktop::x11 {

std::unique_ptr<Session> Session::open() {
    xcb_connection_t* c = xcb::connection();
    // The constructor is private, which std::make_unique could not reach.
    return c ? std::unique_ptr<Session>(new Session(c)) : nullptr;
}

// The QApplication has to exist by now, as the filter is installed on it.
Session::Session(xcb_connection_t* c) : c_(c), atoms_(c), root_(xcb::rootOf(c)) {
    qApp->installNativeEventFilter(this);
}

// The loop runs over a copy because each deletion calls forget(), which erases from windows_
// itself. An object that went with its widget is null here, and deleting null does nothing.
Session::~Session() {
    if (qApp)
        qApp->removeNativeEventFilter(this);
    // The windows' objects go with the session that their parts talk through.
    for (auto& [window, managed] : std::map(windows_))
        delete managed.data();
}

ManagedWindow& Session::managed(QWidget& window) {
    QPointer<ManagedWindow>& managed = windows_[&window];
    // Null for a widget not seen before, and also where an earlier widget at the same address took
    // its object with it.
    if (!managed)
        managed = new ManagedWindow(window, *this);
    return *managed;
}

// An id has one owner: registering it again replaces the one before.
void Session::listen(xcb_window_t window, ManagedWindow& owner) {
    byId_[window] = &owner;
}

void Session::stopListening(xcb_window_t window) {
    byId_.erase(window);
}

void Session::listenToRoot(ManagedWindow& owner) {
    rootListeners_.push_back(&owner);
}

// Called from ~ManagedWindow, while the QPointers still equal the owner. Once they were cleared,
// the byId_ entries would match nothing and stay behind.
void Session::forget(ManagedWindow& owner) {
    std::erase_if(byId_, [&owner](const auto& entry) { return entry.second == &owner; });
    std::erase_if(rootListeners_, [&owner](const QPointer<ManagedWindow>& m) { return !m || m == &owner; });
    std::erase_if(windows_, [&owner](const auto& entry) { return !entry.second || entry.second == &owner; });
}

namespace {

// The window an event is about; 0 for one the glue does not look at.
xcb_window_t windowOf(const xcb_generic_event_t* event) {
    // The top bit marks an event sent by another client with SendEvent; without the mask a window
    // manager's synthetic ConfigureNotify, 0x96 instead of 0x16, would be missed. An X error has
    // type 0 and falls to the default.
    switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY:
        return reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window;
    case XCB_PROPERTY_NOTIFY:
        return reinterpret_cast<const xcb_property_notify_event_t*>(event)->window;
    case XCB_MAP_NOTIFY:
        return reinterpret_cast<const xcb_map_notify_event_t*>(event)->window;
    case XCB_UNMAP_NOTIFY:
        return reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window;
    case XCB_REPARENT_NOTIFY:
        return reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window;
    case XCB_DESTROY_NOTIFY:
        return reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window;
    default:
        return 0;
    }
}

} // namespace

// Returns false on every path, so Qt still gets each event after the parts have seen it.
bool Session::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    const xcb_window_t window = windowOf(event);
    if (!window)
        return false;
    if (window == root_ && (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
        // Copied because a listener may change the list while it handles the event; one deleted
        // meanwhile turns null in the copy and is passed over.
        for (const QPointer<ManagedWindow>& listener : std::vector(rootListeners_))
            if (listener)
                listener->handle(event);
        return false;
    }
    auto found = byId_.find(window);
    // A window Qt made anew without a word: its object follows it now.
    if (found == byId_.end()) {
        // follow() only compares ids held in the program, so an event about an unknown window
        // costs no round trip. The search is repeated after each change of id, and found stays at
        // the end if no window has taken this one.
        for (const auto& [widget, managed] : std::map(windows_))
            if (managed && managed->follow())
                found = byId_.find(window);
    }
    // The owner is copied out of the map, since handling the event may call stopListening() and
    // erase this very entry.
    if (found != byId_.end())
        if (const QPointer<ManagedWindow> owner = found->second)
            owner->handle(event);
    return false;
}

void Session::offerCloseOnly(QWidget& window, bool movable) {
    // The first word says which of the others count: 1 + 2 = 3, functions and decorations.
    // Functions come to 32, or 36 with moving; decorations to 2 + 8 + 16 = 26. Input mode and
    // status have no flag set, so their zeros are not read.
    enum : std::uint32_t {
        hintsFunctions = 1u << 0,
        hintsDecorations = 1u << 1,
        funcMove = 1u << 2,
        funcClose = 1u << 5,
        decorBorder = 1u << 1,
        decorTitle = 1u << 3,
        decorMenu = 1u << 4,
    };
    // flags, functions, decorations, input mode, status
    const std::uint32_t hints[5] = {hintsFunctions | hintsDecorations, funcClose | (movable ? funcMove : 0u),
                                    decorBorder | decorTitle | decorMenu, 0, 0};
    const xcb_atom_t motif = atoms_.motifHints;
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), motif, motif, 32, 5, hints);
    // xcb only queues the request; without the flush it could wait until something else is sent.
    xcb_flush(c_);
}

void Session::skipTaskBar(QWidget& window) {
    const xcb_atom_t skip = atoms_.ewmh._NET_WM_STATE_SKIP_TASKBAR;
    // Appending leaves the states already on the window in place, where replacing would wipe them.
    xcb_change_property(c_, XCB_PROP_MODE_APPEND, xcb_window_t(window.winId()), atoms_.ewmh._NET_WM_STATE,
                        XCB_ATOM_ATOM, 32, 1, &skip);
    xcb_flush(c_);
}

void Session::activate(QWidget& window) {
    if (window.windowHandle())
        managed(window).activate();
}

void Session::unshade(QWidget& window) {
    // winId() would make an X window for a widget that has none, and such a window cannot be
    // shaded.
    if (!window.testAttribute(Qt::WA_WState_Created))
        return;
    removeStates(xcb_window_t(window.winId()), atoms_.ewmh._NET_WM_STATE_SHADED,
                 atoms_.ewmh._NET_WM_STATE_HIDDEN);
}

// Only a message to the window manager: the property stays as it is until the window manager acts
// on it.
void Session::removeStates(xcb_window_t window, xcb_atom_t first, xcb_atom_t second) {
    xcb_ewmh_request_change_wm_state(ewmh(), 0, window, XCB_EWMH_WM_STATE_REMOVE, first, second,
                                     XCB_EWMH_CLIENT_SOURCE_TYPE_NORMAL);
    xcb_flush(c_);
}

std::optional<QMargins> Session::frameExtents(QWidget& window) {
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t request = atoms_.ewmh._NET_REQUEST_FRAME_EXTENTS;
    if (request == XCB_ATOM_NONE || atoms_.ewmh._NET_FRAME_EXTENTS == XCB_ATOM_NONE)
        return std::nullopt;
    // Asked first so that a window manager without the request costs no wait for an answer that
    // will not come. The atoms point into this reply, which has to live through the search.
    const xcb::Reply<xcb_get_property_reply_t> supported =
        xcb::property(c_, xcb_ewmh_get_supported(ewmh(), 0), "GetProperty of an atom list");
    xcb_ewmh_get_atoms_reply_t atoms{};
    if (!supported || !xcb_ewmh_get_atoms_from_reply(&atoms, supported.get()) ||
        std::find(atoms.atoms, atoms.atoms + atoms.atoms_len, request) == atoms.atoms + atoms.atoms_len) {
        qCWarning(lcDesktop) << "the window manager does not tell the frame it puts around a window before it"
                                " maps it; the window manager places the frame";
        return std::nullopt;
    }

    xcb_ewmh_request_frame_extents(ewmh(), 0, id);
    xcb_flush(c_);

    // The window manager answers by setting the property; a short poll keeps the event queue Qt's.
    constexpr int answerWithinMs = 300;
    QElapsedTimer waited;
    waited.start();
    // Looks at least once, and blocks the calling thread for about 300 ms at worst. A failed read
    // ends the wait at once, while a property not yet set only leads to another look.
    do {
        const xcb::Reply<xcb_get_property_reply_t> reply =
            xcb::property(c_, xcb_ewmh_get_frame_extents(ewmh(), id), "GetProperty _NET_FRAME_EXTENTS");
        if (!reply)
            return std::nullopt;
        // The property runs left, right, top, bottom, but QMargins takes left, top, right, bottom:
        // 1, 1, 30, 1 becomes QMargins(1, 30, 1, 1).
        if (xcb_ewmh_get_extents_reply_t e{}; xcb_ewmh_get_frame_extents_from_reply(&e, reply.get()))
            return QMargins(int(e.left), int(e.top), int(e.right), int(e.bottom));
        // Window managers answer within a millisecond or so; each look is a round trip already.
        QThread::usleep(100);
    } while (waited.elapsed() < answerWithinMs);
    qCWarning(lcDesktop) << "the window manager did not tell the frame within" << answerWithinMs
                         << "ms; the window manager places the frame";
    return std::nullopt;
}

// An inner rectangle of 800x600 at 100,130 with a frame of 1 left, 30 top, 1 right and 1 bottom
// gives 802x631 at 99,100.
std::optional<QRect> Session::outerPixels(QWidget& window) {
    const std::optional<FrameFit::Seen> s = FrameFit::seen(*this, window);
    return s ? std::optional<QRect>(s->inner.marginsAdded(s->frame)) : std::nullopt;
}

std::optional<QMargins> Session::frame(QWidget& window) {
    const std::optional<FrameFit::Seen> s = FrameFit::seen(*this, window);
    return s ? std::optional<QMargins>(s->frame) : std::nullopt;
}

void Session::fitPlace(QWidget& window, Place place) {
    managed(window).fit(false).setPlace(std::move(place));
}

void Session::holdPlace(QWidget& window) {
    managed(window).fit(true);
}

// holdPlace only decides here whether the window gets an Unroller; the holding itself is asked for
// with holdPlace().
void Session::keep(QWidget& window, bool holdPlace) {
    managed(window).keep(holdPlace);
}

void Session::untype(QWidget& window) {
    managed(window).untype();
}

std::optional<QRect> Session::screenPixels() const {
    xcb_generic_error_t* error = nullptr;
    const xcb::Reply<xcb_get_geometry_reply_t> g = xcb::answered(
        xcb_get_geometry_reply(c_, xcb_get_geometry(c_, root_), &error), error, "GetGeometry of the root");
    return g ? std::optional<QRect>(QRect(0, 0, g->width, g->height)) : std::nullopt;
}

std::optional<QRect> Session::workAreaPixels() const {
    const std::optional<QRect> screen = screenPixels();
    if (!screen)
        return std::nullopt;
    const xcb::Reply<xcb_get_property_reply_t> current =
        xcb::property(c_, xcb_ewmh_get_current_desktop(ewmh(), 0), "_NET_CURRENT_DESKTOP");
    std::uint32_t desktop = 0;
    if (!current || !xcb_ewmh_get_current_desktop_from_reply(&desktop, current.get()))
        desktop = 0;
    const xcb::Reply<xcb_get_property_reply_t> areas =
        xcb::property(c_, xcb_ewmh_get_workarea(ewmh(), 0), "_NET_WORKAREA");
    // One rectangle for each desktop in turn; the first where the current one has none.
    xcb_ewmh_get_workarea_reply_t wa{};
    if (!areas || !xcb_ewmh_get_workarea_from_reply(&wa, areas.get()) || wa.workarea_len == 0)
        return std::nullopt;
    // With one rectangle published and desktop 2 current, the index falls back to 0 instead of
    // running past the end.
    const xcb_ewmh_geometry_t& a = wa.workarea[desktop < wa.workarea_len ? desktop : 0];
    // Cut to the screen: 1920x1100 at 0,32 on a 1920x1080 screen becomes 1920x1048.
    return QRect(int(a.x), int(a.y), int(a.width), int(a.height)) & *screen;
}

std::optional<std::vector<QRect>> Session::monitorWorkAreaPixels(const std::vector<QRect>& monitors) const {
    // The x11:: is needed: the bare name would find this member, not the free function.
    return x11::monitorWorkAreaPixels(*this, monitors);
}

std::optional<int> Session::namedPointerSize() const {
    return x11::namedPointerSize(c_);
}

} // namespace platform::desktop::x11
