#include "platform/x11/X11Window.h"

#include "platform/x11/Xcb.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform::x11 {

using xcb::answered;
using xcb::atom;
using xcb::connection;
using xcb::rootOf;

namespace {

// Whether the window's property, a list of atoms, holds the atom.
bool listHolds(xcb_connection_t* c, xcb_window_t window, xcb_atom_t list, xcb_atom_t wanted) {
    xcb_generic_error_t* error = nullptr;
    xcb_get_property_reply_t* reply = answered(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, list, XCB_ATOM_ATOM, 0, 4096), &error),
        error, "GetProperty of an atom list");
    bool found = false;
    if (reply && reply->format == 32) {
        const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        for (int i = 0; i < count && !found; ++i)
            found = atoms[i] == wanted;
    }
    std::free(reply);
    return found;
}

// Whether the running window manager lists the atom in _NET_SUPPORTED.
bool supported(xcb_connection_t* c, xcb_atom_t wanted) {
    return listHolds(c, rootOf(c), atom(c, "_NET_SUPPORTED"), wanted);
}

} // namespace

bool available() {
    return connection() != nullptr;
}

void offerCloseOnly(QWidget& window, bool movable) {
    xcb_connection_t* c = connection();
    if (!c)
        return;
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
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), motif, motif, 32, 5, hints);
    xcb_flush(c);
}

void skipTaskBar(QWidget& window) {
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skip = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    xcb_change_property(c, XCB_PROP_MODE_APPEND, xcb_window_t(window.winId()), state, XCB_ATOM_ATOM, 32, 1,
                        &skip);
    xcb_flush(c);
}

namespace {

void requestActive(xcb_connection_t* c, xcb_window_t window) {
    enum : std::uint32_t { fromPager = 2 };
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(c, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = fromPager;
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
}

// Whether no window has the keyboard: where another has it, the user went on to it in the meantime,
// and asking again would take it back.
bool focusOnNone(xcb_connection_t* c) {
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!reply)
        return false;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    return focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT || focus == rootOf(c);
}

// Asks once the window shows, as a window manager passes over the request for a window it has not
// taken on yet; and once more where neither it nor any other window has the focus a moment later:
// mutter under Wayland now and then gives the focus to none, as it may for a window whose surface
// Xwayland has not yet tied to it.
class Activation final : public QObject {
public:
    static constexpr QLatin1String name{"klikotop-activation"};

    explicit Activation(QWindow& window) : QObject(&window), window_(window) {
        setObjectName(name);
        if (window.isExposed())
            ask();
        else
            window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Expose && window_.isExposed()) {
            window_.removeEventFilter(this);
            ask();
        }
        return false;
    }

private:
    void ask() {
        if (xcb_connection_t* c = connection())
            requestActive(c, xcb_window_t(window_.winId()));
        constexpr int lookAgainMs = 250;
        QTimer::singleShot(lookAgainMs, this, [this] {
            xcb_connection_t* c = connection();
            if (c && window_.isExposed() && QGuiApplication::focusWindow() != &window_ && focusOnNone(c))
                requestActive(c, xcb_window_t(window_.winId()));
            deleteLater();
        });
    }

    QWindow& window_;
};

} // namespace

void activate(QWidget& window) {
    if (!connection() || !window.windowHandle())
        return;
    QWindow& handle = *window.windowHandle();
    // Found by its name: a class without Q_OBJECT cannot be looked for by its type in Qt 6.8.
    if (!handle.findChild<QObject*>(Activation::name, Qt::FindDirectChildrenOnly))
        new Activation(handle);
}

void unshade(QWidget& window) {
    xcb_connection_t* c = connection();
    if (!c || !window.testAttribute(Qt::WA_WState_Created))
        return;
    xcb::removeStates(c, xcb_window_t(window.winId()), "_NET_WM_STATE_SHADED", "_NET_WM_STATE_HIDDEN");
}

namespace {

class Unroller final : public QAbstractNativeEventFilter {
public:
    Unroller(xcb_connection_t* c, QWidget& window)
        : c_(c), window_(&window), state_(atom(c, "_NET_WM_STATE")),
          shaded_(atom(c, "_NET_WM_STATE_SHADED")) {
        qApp->installNativeEventFilter(this);
    }
    ~Unroller() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t" || !window_ || !window_->internalWinId())
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            return false;
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        // A state taken away holds no rolling up; and the X server takes every property away from a
        // window that is destroyed, where a look at what is left would find no window.
        if (notify->atom == state_ && notify->state == XCB_PROPERTY_NEW_VALUE &&
            notify->window == xcb_window_t(window_->internalWinId()) && shaded()) {
            QPointer<QWidget> window = window_;
            QTimer::singleShot(0, window_, [window] {
                if (window)
                    unshade(*window);
            });
        }
        return false;
    }

private:
    bool shaded() { return listHolds(c_, xcb_window_t(window_->internalWinId()), state_, shaded_); }

    xcb_connection_t* c_;
    QPointer<QWidget> window_;
    xcb_atom_t state_;
    xcb_atom_t shaded_;
};

} // namespace

std::unique_ptr<QAbstractNativeEventFilter> keepUnrolled(QWidget& window) {
    xcb_connection_t* c = connection();
    if (!c)
        return nullptr;
    return std::make_unique<Unroller>(c, window);
}

std::optional<QMargins> frameExtents(QWidget& window) {
    xcb_connection_t* c = connection();
    if (!c)
        return std::nullopt;
    const auto id = xcb_window_t(window.winId());
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (request == XCB_ATOM_NONE || extents == XCB_ATOM_NONE)
        return std::nullopt;
    if (!supported(c, request)) {
        qCWarning(lcX11) << "the window manager does not tell the frame it puts around a window before it"
                            " maps it; the window manager places the frame";
        return std::nullopt;
    }

    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, rootOf(c), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);

    // The window manager answers by setting the property; a short poll keeps the event queue Qt's.
    constexpr int answerWithinMs = 300;
    QElapsedTimer waited;
    waited.start();
    do {
        xcb_generic_error_t* error = nullptr;
        xcb_get_property_reply_t* reply = answered(
            xcb_get_property_reply(c, xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), &error),
            error, "GetProperty _NET_FRAME_EXTENTS");
        if (!reply)
            return std::nullopt;
        if (reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            // The property holds left, right, top, bottom.
            const QMargins m{int(v[0]), int(v[2]), int(v[1]), int(v[3])};
            std::free(reply);
            return m;
        }
        std::free(reply);
        // Window managers answer within a millisecond or so; each look is a round trip already.
        QThread::usleep(100);
    } while (waited.elapsed() < answerWithinMs);
    qCWarning(lcX11) << "the window manager did not tell the frame within" << answerWithinMs
                     << "ms; the window manager places the frame";
    return std::nullopt;
}

std::optional<QRect> screenPixels() {
    xcb_connection_t* c = connection();
    if (!c)
        return std::nullopt;
    xcb_generic_error_t* error = nullptr;
    xcb_get_geometry_reply_t* g = answered(xcb_get_geometry_reply(c, xcb_get_geometry(c, rootOf(c)), &error),
                                           error, "GetGeometry of the root");
    std::optional<QRect> r;
    if (g)
        r = QRect(0, 0, g->width, g->height);
    std::free(g);
    return r;
}

std::optional<QRect> workAreaPixels() {
    xcb_connection_t* c = connection();
    const std::optional<QRect> screen = screenPixels();
    if (!c || !screen)
        return std::nullopt;
    const auto cardinals = [c](const char* name, std::uint32_t count) {
        xcb_generic_error_t* error = nullptr;
        xcb_get_property_reply_t* reply = answered(
            xcb_get_property_reply(
                c, xcb_get_property(c, 0, rootOf(c), atom(c, name), XCB_ATOM_CARDINAL, 0, count), &error),
            error, name);
        std::vector<std::uint32_t> out;
        if (reply && reply->format == 32) {
            const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
            out.assign(v, v + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        return out;
    };
    const std::vector<std::uint32_t> current = cardinals("_NET_CURRENT_DESKTOP", 1);
    const std::uint32_t desktop = current.empty() ? 0 : current[0];
    // x, y, width and height of each desktop in turn.
    const std::vector<std::uint32_t> areas = cardinals("_NET_WORKAREA", 4 * (desktop + 1));
    const std::size_t at = areas.size() >= 4 * (desktop + 1) ? 4 * desktop : 0;
    if (areas.size() < at + 4)
        return std::nullopt;
    const QRect area{int(areas[at]), int(areas[at + 1]), int(areas[at + 2]), int(areas[at + 3])};
    return area & *screen;
}

} // namespace platform::x11
