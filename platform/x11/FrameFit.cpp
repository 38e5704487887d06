#include "platform/x11/FrameFit.h"

#include "platform/x11/Xcb.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <optional>
#include <vector>

namespace platform::x11 {

using xcb::atom;
using xcb::connection;
using xcb::rootOf;

namespace {

// Rounds of refitting before the window manager is left to have its way.
constexpr int maxRounds = 5;
// How long a request may go unanswered before the frame is looked at again all the same: a window
// manager that refuses a request should say so with a ConfigureNotify, and some say nothing.
constexpr int answerMs = 250;
// How long a fitted window's frame must have stood still before it is put back: a window manager
// moving it by the pointer changes it at every motion, and is left to end the move first.
constexpr int quietMs = 100;

// The 32-bit values of a property, as many as it holds up to count; empty when it is not there.
std::vector<std::uint32_t> values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                                  xcb_atom_t type, std::uint32_t count) {
    return xcb::values(c, window, property, type, count).value_or(std::vector<std::uint32_t>());
}

// The window's ancestor that is a child of the root: the window manager's frame, or the window itself.
xcb_window_t topLevel(xcb_connection_t* c, xcb_window_t window) {
    const xcb_window_t root = rootOf(c);
    xcb_window_t w = window;
    for (int depth = 0; depth < 16; ++depth) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
        if (!tree)
            return w;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (parent == root || parent == XCB_WINDOW_NONE)
            return w;
        w = parent;
    }
    return w;
}

// A window's rectangle on the screen, its border outside it.
std::optional<QRect> onScreen(xcb_connection_t* c, xcb_window_t window) {
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    xcb_translate_coordinates_reply_t* t =
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, rootOf(c), 0, 0), nullptr);
    std::optional<QRect> r;
    if (g && t)
        r = QRect(t->dst_x, t->dst_y, g->width, g->height);
    std::free(g);
    std::free(t);
    return r;
}

struct Seen {
    QRect inner;
    QMargins frame;
    bool maximised = false;
};

// The window as the window manager has it now, in screen pixels; nothing while it is not mapped.
std::optional<Seen> seen(xcb_connection_t* c, xcb_window_t window) {
    xcb_get_window_attributes_reply_t* a =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    const bool viewable = a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(a);
    if (!viewable)
        return std::nullopt;
    const std::optional<QRect> inner = onScreen(c, window);
    if (!inner)
        return std::nullopt;
    Seen s{*inner, {}, false};
    // The frame as the window manager publishes it (left, right, top, bottom), else its frame window,
    // which may carry invisible borders for resizing round the frame that shows.
    const std::vector<std::uint32_t> e =
        values(c, window, atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 4);
    if (e.size() == 4)
        s.frame = QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
    else if (const xcb_window_t frame = topLevel(c, window); frame != window) {
        xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, frame), nullptr);
        const std::optional<QRect> f = onScreen(c, frame);
        if (g && f) {
            const QRect outer =
                f->adjusted(-g->border_width, -g->border_width, g->border_width, g->border_width);
            s.frame = QMargins(inner->left() - outer.left(), inner->top() - outer.top(),
                               outer.right() - inner->right(), outer.bottom() - inner->bottom());
        }
        std::free(g);
        // The window not within its frame: the window manager is still putting it there (KWin 6
        // under Wayland shows it so for a moment as it comes again). Looked at once it has.
        if (s.frame.left() < 0 || s.frame.top() < 0 || s.frame.right() < 0 || s.frame.bottom() < 0)
            return std::nullopt;
    }
    const xcb_atom_t vert = atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horz = atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    for (std::uint32_t state : values(c, window, atom(c, "_NET_WM_STATE"), XCB_ATOM_ATOM, 64))
        s.maximised = s.maximised || state == vert || state == horz;
    return s;
}

// Whether a pointer button is down.
bool buttonHeld(xcb_connection_t* c) {
    xcb_query_pointer_reply_t* p = xcb_query_pointer_reply(c, xcb_query_pointer(c, rootOf(c)), nullptr);
    const bool held = p && (p->mask & (XCB_BUTTON_MASK_1 | XCB_BUTTON_MASK_2 | XCB_BUTTON_MASK_3 |
                                       XCB_BUTTON_MASK_4 | XCB_BUTTON_MASK_5));
    std::free(p);
    return held;
}

} // namespace

FrameFit::FrameFit(QWidget& window, bool hold)
    : QObject(&window), window_(&window), hold_(hold), look_(new QTimer(this)) {
    look_->setSingleShot(true);
    connect(look_, &QTimer::timeout, this, [this] {
        awaiting_ = false;
        look();
    });
    qApp->installNativeEventFilter(this);
}

FrameFit::~FrameFit() {
    qApp->removeNativeEventFilter(this);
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
    frame_ = 0;
    setPlace(std::move(place_));
}

void FrameFit::lookSoon() {
    if (place_ && !awaiting_ && (hold_ || !fitted_))
        look_->start(fitted_ ? quietMs : 0);
}

bool FrameFit::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t" || !window_ || !place_ ||
        !window_->testAttribute(Qt::WA_WState_Created))
        return false;
    const auto id = xcb_window_t(window_->winId());
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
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
        if (fitted_ && !hold_ && fittedFrame_.isNull() && e->atom == atom(connection(), "_NET_FRAME_EXTENTS"))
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
            frame_ = 0;
            lookSoon();
        }
        break;
    default:
        break;
    }
    return false;
}

void FrameFit::look() {
    xcb_connection_t* c = connection();
    if (!c || !window_ || !place_ || awaiting_)
        return;
    const auto id = xcb_window_t(window_->winId());
    const std::optional<Seen> s = seen(c, id);
    if (!s)
        return;
    // Told of the frame's moves too: a window manager that moves the frame alone need not tell the
    // window.
    if (const xcb_window_t frame = topLevel(c, id); frame != id && frame != frame_) {
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, frame, XCB_CW_EVENT_MASK, &mask);
        frame_ = frame;
    }
    const QMargins m = s->frame;
    const QRect want = place_(m);
    const bool fixed = window_->minimumSize() == window_->maximumSize();
    if (s->inner == want && !s->maximised) {
        if (fixed)
            fixSize(c, id, want.size());
        rounds_ = 0;
        fitted_ = true;
        fittedFrame_ = m;
        return;
    }
    if (fitted_ && !hold_)
        return;
    // A button held down is a move or resize the window manager is still making: the window goes
    // back once it is let go.
    if (fitted_ && buttonHeld(c)) {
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
            qCWarning(lcX11).nospace()
                << "the window manager keeps the window at " << s->inner << " in a frame of " << m
                << ", not at " << want << "; left as it is after " << maxRounds << " rounds";
        gaveUp_ = true;
        return;
    }
    if (s->maximised && remapped_) {
        if (!gaveUp_)
            qCWarning(lcX11) << "the window manager keeps the window maximised; left so";
        gaveUp_ = true;
        return;
    }
    ++rounds_;
    if (s->maximised && !unmaximised_) {
        unmaximised_ = true;
        unmaximise(c, id);
    } else if (s->maximised) {
        remapped_ = true;
        // Kept maximised (xfwm4 maximises a window whose frame comes as large as the work area, and
        // then keeps it so, as the window offers no maximising): it comes again smaller by more than
        // any frame, and is given its size once it is mapped.
        remap(c, id, logical(want.size()).shrunkBy(QMargins(32, 32, 32, 32)).expandedTo(QSize(1, 1)));
        return;
    } else
        request(c, id, want, m);
    awaiting_ = true;
    look_->start(answerMs);
}

void FrameFit::remap(xcb_connection_t* c, std::uint32_t window, const QSize& smaller) {
    QWidget* w = window_;
    w->hide();
    // Qt maps a window again with the states it had, and those it finds on the window.
    w->setWindowState(w->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t vert = atom(c, "_NET_WM_STATE_MAXIMIZED_VERT");
    const xcb_atom_t horz = atom(c, "_NET_WM_STATE_MAXIMIZED_HORZ");
    std::vector<std::uint32_t> kept;
    for (std::uint32_t a : values(c, window, state, XCB_ATOM_ATOM, 64))
        if (a != vert && a != horz)
            kept.push_back(a);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                        std::uint32_t(kept.size()), kept.data());
    if (w->minimumSize() == w->maximumSize())
        w->setFixedSize(smaller);
    else
        w->resize(smaller);
    w->show();
}

void FrameFit::unmaximise(xcb_connection_t* c, std::uint32_t window) {
    xcb::removeStates(c, window, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
}

QSize FrameFit::logical(const QSize& pixels) const {
    const qreal ratio = window_->devicePixelRatioF();
    return QSize(qRound(pixels.width() / ratio), qRound(pixels.height() / ratio));
}

void FrameFit::fixSize(xcb_connection_t* c, std::uint32_t window, const QSize& size) {
    // Qt tells the window manager a fixed size in its device-independent pixels scaled and rounded,
    // and sizes growing in steps of the scale, which at a scale of 1.5 or 2 can miss the size wanted
    // by a pixel, and the window manager holds the window to them; the hints say the screen's own
    // pixels instead, in steps of one.
    enum : std::uint32_t { minSizeFlag = 1u << 4, maxSizeFlag = 1u << 5, stepFlag = 1u << 6 };
    std::vector<std::uint32_t> hints =
        values(c, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 18);
    hints.resize(18, 0);
    const auto w = std::uint32_t(size.width());
    const auto h = std::uint32_t(size.height());
    const bool steps = !(hints[0] & stepFlag) || (hints[9] <= 1 && hints[10] <= 1);
    if ((hints[0] & minSizeFlag) && (hints[0] & maxSizeFlag) && hints[5] == w && hints[6] == h &&
        hints[7] == w && hints[8] == h && steps)
        return;
    hints[0] |= minSizeFlag | maxSizeFlag;
    hints[5] = hints[7] = w;
    hints[6] = hints[8] = h;
    if (hints[0] & stepFlag)
        hints[9] = hints[10] = 1;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        32, std::uint32_t(hints.size()), hints.data());
}

void FrameFit::request(xcb_connection_t* c, std::uint32_t window, const QRect& want, const QMargins& frame) {
    // A window of fixed size is given its new size as its only size first, or the window manager
    // keeps the old one.
    if (window_->minimumSize() == window_->maximumSize()) {
        if (window_->minimumSize() != logical(want.size()))
            window_->setFixedSize(logical(want.size()));
        fixSize(c, window, want.size());
    }
    // The place is read by the window's gravity (ICCCM 4.1.2.3), which Qt sets: static, where it
    // is the inner area's corner, or north-west, where it is the frame's.
    enum : std::uint32_t { gravityFlag = 1u << 9, staticGravity = 10 };
    const std::vector<std::uint32_t> hints =
        values(c, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 18);
    const bool isStatic = hints.size() == 18 && (hints[0] & gravityFlag) && hints[17] == staticGravity;
    const QPoint corner = isStatic ? want.topLeft() : want.topLeft() - QPoint(frame.left(), frame.top());
    const std::uint32_t geometry[4] = {std::uint32_t(corner.x()), std::uint32_t(corner.y()),
                                       std::uint32_t(want.width()), std::uint32_t(want.height())};
    xcb_configure_window(c, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                             XCB_CONFIG_WINDOW_HEIGHT,
                         geometry);
    xcb_flush(c);
}

namespace {

std::optional<Seen> seenNow(QWidget& window) {
    xcb_connection_t* c = connection();
    if (!c || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    return seen(c, xcb_window_t(window.winId()));
}

} // namespace

std::optional<QRect> FrameFit::outer(QWidget& window) {
    const std::optional<QRect> o = outerPixels(window);
    if (!o)
        return std::nullopt;
    const qreal ratio = window.devicePixelRatioF();
    return QRect(qRound(o->left() / ratio), qRound(o->top() / ratio), qRound(o->width() / ratio),
                 qRound(o->height() / ratio));
}

std::optional<QRect> FrameFit::outerPixels(QWidget& window) {
    const std::optional<Seen> s = seenNow(window);
    return s ? std::optional<QRect>(s->inner.marginsAdded(s->frame)) : std::nullopt;
}

std::optional<QMargins> FrameFit::frame(QWidget& window) {
    const std::optional<Seen> s = seenNow(window);
    return s ? std::optional<QMargins>(s->frame) : std::nullopt;
}

} // namespace platform::x11
