#include "platform/desktop/x11/FrameFit.h"

#include "platform/desktop/x11/ManagedWindow.h"
#include "platform/desktop/x11/Session.h"
#include "platform/desktop/x11/Xcb.h"

#include <QTimer>
#include <QWidget>

#include <xcb/xcb_icccm.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace platform::desktop::x11 {

using xcb::Reply;

namespace {

// Rounds of refitting before the window manager is left to have its way.
constexpr int maxRounds = 5;
// How long a request may go unanswered before the frame is looked at again all the same: a window
// manager that refuses a request should say so with a ConfigureNotify, and some say nothing.
constexpr int answerMs = 250;
// How long a fitted window's frame must have stood still before it is put back: a window manager
// moving it by the pointer changes it at every motion, and is left to end the move first.
constexpr int quietMs = 100;

// The window's ancestor that is a child of the root: the window manager's frame, or the window itself.
xcb_window_t topLevel(xcb_connection_t* c, xcb_window_t root, xcb_window_t window) {
    xcb_window_t w = window;
    for (int depth = 0; depth < 16; ++depth) {
        const Reply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
        if (!tree)
            return w;
        const xcb_window_t parent = tree->parent;
        if (parent == root || parent == XCB_WINDOW_NONE)
            return w;
        w = parent;
    }
    return w;
}

// A window's rectangle on the screen, its border outside it.
std::optional<QRect> onScreen(xcb_connection_t* c, xcb_window_t root, xcb_window_t window) {
    const Reply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    const Reply<xcb_translate_coordinates_reply_t> t(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, root, 0, 0), nullptr));
    if (g && t)
        return QRect(t->dst_x, t->dst_y, g->width, g->height);
    return std::nullopt;
}

// Whether the window's _NET_WM_STATE holds either maximised state.
bool maximised(Session& session, xcb_window_t window) {
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(session.connection(), xcb_ewmh_get_wm_state(session.ewmh(), window), nullptr));
    xcb_ewmh_get_atoms_reply_t states{};
    if (!reply || !xcb_ewmh_get_atoms_from_reply(&states, reply.get()))
        return false;
    const xcb_ewmh_connection_t& a = *session.ewmh();
    return std::any_of(states.atoms, states.atoms + states.atoms_len, [&a](xcb_atom_t s) {
        return s == a._NET_WM_STATE_MAXIMIZED_VERT || s == a._NET_WM_STATE_MAXIMIZED_HORZ;
    });
}

// The window as the window manager has it now, in screen pixels; nothing while it is not mapped.
std::optional<FrameFit::Seen> seenNow(Session& session, xcb_window_t window) {
    xcb_connection_t* c = session.connection();
    const xcb_window_t root = session.root();
    const Reply<xcb_get_window_attributes_reply_t> a(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr));
    if (!a || a->map_state != XCB_MAP_STATE_VIEWABLE)
        return std::nullopt;
    const std::optional<QRect> inner = onScreen(c, root, window);
    if (!inner)
        return std::nullopt;
    FrameFit::Seen s{*inner, {}, false};
    // The frame as the window manager publishes it, else its frame window, which may carry invisible
    // borders for resizing round the frame that shows.
    const Reply<xcb_get_property_reply_t> extents(
        xcb_get_property_reply(c, xcb_ewmh_get_frame_extents(session.ewmh(), window), nullptr));
    if (xcb_ewmh_get_extents_reply_t e{}; extents && xcb_ewmh_get_frame_extents_from_reply(&e, extents.get()))
        s.frame = QMargins(int(e.left), int(e.top), int(e.right), int(e.bottom));
    else if (const xcb_window_t frame = topLevel(c, root, window); frame != window) {
        const Reply<xcb_get_geometry_reply_t> g(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr));
        const std::optional<QRect> f = onScreen(c, root, frame);
        if (g && f) {
            const QRect outer =
                f->adjusted(-g->border_width, -g->border_width, g->border_width, g->border_width);
            s.frame = QMargins(inner->left() - outer.left(), inner->top() - outer.top(),
                               outer.right() - inner->right(), outer.bottom() - inner->bottom());
        }
        // The window not within its frame: the window manager is still putting it there (as a
        // compositor's Xwayland may show it for a moment as it comes again). Looked at once it has.
        if (s.frame.left() < 0 || s.frame.top() < 0 || s.frame.right() < 0 || s.frame.bottom() < 0)
            return std::nullopt;
    }
    s.maximised = maximised(session, window);
    return s;
}

// Whether a pointer button is down.
bool buttonHeld(xcb_connection_t* c, xcb_window_t root) {
    const Reply<xcb_query_pointer_reply_t> p(xcb_query_pointer_reply(c, xcb_query_pointer(c, root), nullptr));
    return p && (p->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 | XCB_BUTTON_MASK_4 |
                            XCB_BUTTON_MASK_5));
}

// The window's WM_NORMAL_HINTS; all nought where it has none.
xcb_size_hints_t sizeHints(xcb_connection_t* c, xcb_window_t window) {
    xcb_size_hints_t hints{};
    if (!xcb_icccm_get_wm_normal_hints_reply(c, xcb_icccm_get_wm_normal_hints(c, window), &hints, nullptr))
        hints = xcb_size_hints_t{};
    return hints;
}

} // namespace

FrameFit::FrameFit(QWidget& window, ManagedWindow& owner, Session& session, bool hold)
    : window_(&window), owner_(owner), session_(session), hold_(hold), look_(new QTimer(this)) {
    look_->setSingleShot(true);
    connect(look_, &QTimer::timeout, this, [this] {
        awaiting_ = false;
        look();
    });
}

FrameFit::~FrameFit() {
    setFrame(0);
}

void FrameFit::setFrame(xcb_window_t frame) {
    if (frame_)
        owner_.stopListening(frame_);
    frame_ = frame;
    owner_.listen(frame_);
}

void FrameFit::setPlace(Place place) {
    place_ = std::move(place);
    rounds_ = 0;
    fitted_ = false;
    gaveUp_ = false;
    lookSoon();
}

void FrameFit::startAgain() {
    unmaximised_ = false;
    remapped_ = false;
    setFrame(0);
    setPlace(std::move(place_));
}

void FrameFit::lookSoon() {
    if (place_ && !awaiting_ && (hold_ || !fitted_))
        look_->start(fitted_ ? quietMs : 0);
}

void FrameFit::handle(const xcb_generic_event_t* event) {
    if (!window_ || !place_ || !window_->testAttribute(Qt::WA_WState_Created))
        return;
    const auto id = xcb_window_t(window_->winId());
    switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
        if (e->window == id || (frame_ && e->window == frame_)) {
            // The window manager's answer, or a change of its own.
            awaiting_ = false;
            lookSoon();
        }
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* e = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (e->window != id)
            break;
        // Fitted before the window manager told its frame (one that tells it only once the window is
        // mapped, and may leave it untold for a while when the window comes again): fitted again in
        // the frame it tells, as the place was meant for the frame. Any later change is left alone.
        if (fitted_ && !hold_ && fittedFrame_.isNull() && e->atom == session_.ewmh()->_NET_FRAME_EXTENTS)
            fitted_ = false;
        lookSoon();
        break;
    }
    case XCB_MAP_NOTIFY:
        if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == id)
            lookSoon();
        break;
    case XCB_REPARENT_NOTIFY:
        if (reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window == id) {
            setFrame(0);
            lookSoon();
        }
        break;
    default:
        break;
    }
}

void FrameFit::look() {
    xcb_connection_t* c = session_.connection();
    if (!window_ || !place_ || awaiting_)
        return;
    const auto id = xcb_window_t(window_->winId());
    const std::optional<Seen> s = seenNow(session_, id);
    if (!s)
        return;
    // Told of the frame's moves too: a window manager that moves the frame alone need not tell the
    // window.
    if (const xcb_window_t frame = topLevel(c, session_.root(), id); frame != id && frame != frame_) {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, frame, XCB_CW_EVENT_MASK, &mask);
        setFrame(frame);
    }
    const QMargins m = s->frame;
    const QRect want = place_(m);
    const bool fixed = window_->minimumSize() == window_->maximumSize();
    if (s->inner == want && !s->maximised) {
        if (fixed)
            fixSize(id, want.size());
        rounds_ = 0;
        fitted_ = true;
        fittedFrame_ = m;
        return;
    }
    if (fitted_ && !hold_)
        return;
    // A button held down is a move or resize the window manager is still making: the window goes
    // back once it is let go.
    if (fitted_ && buttonHeld(c, session_.root())) {
        look_->start(quietMs);
        return;
    }
    // A new place, one the window manager gave it while the user moved it, say, starts the count
    // again; the same wrong place round after round is a window manager that will not be told.
    if (s->inner != lastSeen_) {
        rounds_ = 0;
        gaveUp_ = false;
    }
    lastSeen_ = s->inner;
    if (rounds_ >= maxRounds) {
        if (!gaveUp_)
            qCWarning(lcDesktop).nospace()
                << "the window manager keeps the window at " << s->inner << " in a frame of " << m
                << ", not at " << want << "; left as it is after " << maxRounds << " rounds";
        gaveUp_ = true;
        return;
    }
    if (s->maximised && remapped_) {
        if (!gaveUp_)
            qCWarning(lcDesktop) << "the window manager keeps the window maximised; left so";
        gaveUp_ = true;
        return;
    }
    ++rounds_;
    if (s->maximised && !unmaximised_) {
        unmaximised_ = true;
        session_.removeStates(id, session_.ewmh()->_NET_WM_STATE_MAXIMIZED_VERT,
                              session_.ewmh()->_NET_WM_STATE_MAXIMIZED_HORZ);
    } else if (s->maximised) {
        remapped_ = true;
        // Kept maximised (a window manager may maximise a window whose frame comes as large as the
        // work area, and then keep it so, as the window offers no maximising): it comes again smaller
        // by more than any frame, and is given its size once it is mapped.
        remap(id, logical(want.size()).shrunkBy(QMargins(32, 32, 32, 32)).expandedTo(QSize(1, 1)));
        return;
    } else
        request(id, want, m);
    awaiting_ = true;
    look_->start(answerMs);
}

void FrameFit::remap(xcb_window_t window, const QSize& smaller) {
    xcb_connection_t* c = session_.connection();
    QWidget* w = window_;
    w->hide();
    // Qt maps a window again with the states it had, and those it finds on the window.
    w->setWindowState(w->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    const xcb_ewmh_connection_t& a = *session_.ewmh();
    std::vector<xcb_atom_t> kept;
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_ewmh_get_wm_state(session_.ewmh(), window), nullptr));
    if (xcb_ewmh_get_atoms_reply_t states{}; reply && xcb_ewmh_get_atoms_from_reply(&states, reply.get()))
        std::copy_if(states.atoms, states.atoms + states.atoms_len, std::back_inserter(kept),
                     [&a](xcb_atom_t s) {
                         return s != a._NET_WM_STATE_MAXIMIZED_VERT && s != a._NET_WM_STATE_MAXIMIZED_HORZ;
                     });
    xcb_ewmh_set_wm_state(session_.ewmh(), window, std::uint32_t(kept.size()), kept.data());
    if (w->minimumSize() == w->maximumSize())
        w->setFixedSize(smaller);
    else
        w->resize(smaller);
    w->show();
}

QSize FrameFit::logical(const QSize& pixels) const {
    const qreal ratio = window_->devicePixelRatioF();
    return QSize(qRound(pixels.width() / ratio), qRound(pixels.height() / ratio));
}

void FrameFit::fixSize(xcb_window_t window, const QSize& size) {
    // Qt tells the window manager a fixed size in its device-independent pixels scaled and rounded,
    // and sizes growing in steps of the scale, which at a scale of 1.5 or 2 can miss the size wanted
    // by a pixel, and the window manager holds the window to them; the hints say the screen's own
    // pixels instead, in steps of one.
    xcb_connection_t* c = session_.connection();
    xcb_size_hints_t hints = sizeHints(c, window);
    const auto w = std::int32_t(size.width());
    const auto h = std::int32_t(size.height());
    const bool stepped = hints.flags & XCB_ICCCM_SIZE_HINT_P_RESIZE_INC;
    const bool steps =
        !stepped || (std::uint32_t(hints.width_inc) <= 1 && std::uint32_t(hints.height_inc) <= 1);
    if ((hints.flags & XCB_ICCCM_SIZE_HINT_P_MIN_SIZE) && (hints.flags & XCB_ICCCM_SIZE_HINT_P_MAX_SIZE) &&
        hints.min_width == w && hints.min_height == h && hints.max_width == w && hints.max_height == h &&
        steps)
        return;
    xcb_icccm_size_hints_set_min_size(&hints, w, h);
    xcb_icccm_size_hints_set_max_size(&hints, w, h);
    if (stepped)
        xcb_icccm_size_hints_set_resize_inc(&hints, 1, 1);
    xcb_icccm_set_wm_normal_hints(c, window, &hints);
}

void FrameFit::request(xcb_window_t window, const QRect& want, const QMargins& frame) {
    xcb_connection_t* c = session_.connection();
    // A window of fixed size is given its new size as its only size first, or the window manager
    // keeps the old one.
    if (window_->minimumSize() == window_->maximumSize()) {
        if (window_->minimumSize() != logical(want.size()))
            window_->setFixedSize(logical(want.size()));
        fixSize(window, want.size());
    }
    // The place is read by the window's gravity (ICCCM 4.1.2.3), which Qt sets: static, where it
    // is the inner area's corner, or north-west, where it is the frame's.
    const xcb_size_hints_t hints = sizeHints(c, window);
    const bool isStatic =
        (hints.flags & XCB_ICCCM_SIZE_HINT_P_WIN_GRAVITY) && hints.win_gravity == XCB_GRAVITY_STATIC;
    const QPoint corner = isStatic ? want.topLeft() : want.topLeft() - QPoint(frame.left(), frame.top());
    const std::uint32_t geometry[4] = {std::uint32_t(corner.x()), std::uint32_t(corner.y()),
                                       std::uint32_t(want.width()), std::uint32_t(want.height())};
    xcb_configure_window(c, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         geometry);
    xcb_flush(c);
}

std::optional<FrameFit::Seen> FrameFit::seen(Session& session, QWidget& window) {
    if (!window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    return seenNow(session, xcb_window_t(window.winId()));
}

} // namespace platform::desktop::x11
