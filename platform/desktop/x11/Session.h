#pragma once

#include "platform/desktop/x11/Atoms.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace platform::desktop::x11 {

class ManagedWindow;

// The program on an X11 display: Qt's connection, the atoms, and one object for each window the
// glue looks after, which every X event about that window is handed to. It tells the window manager
// directly what Qt offers no call for.
class Session final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The inner rectangle wanted for a frame of those margins, both in the screen's own pixels (see
    // FrameFit).
    using Place = std::function<QRect(const QMargins& frame)>;

    // The session, where the program runs on an X11 display; else nothing.
    static std::unique_ptr<Session> open();
    ~Session() override;

    // Motif hints offering the user only the close function, and moving where the window may be
    // moved: no resize, minimise or maximise. Qt writes these hints itself with the move function
    // always on, so they go out after Qt's.
    void offerCloseOnly(QWidget& window, bool movable = false);
    // Marks a window not yet shown as one the task bar leaves out (_NET_WM_STATE_SKIP_TASKBAR). Qt
    // keeps the states it finds on the window when it maps it.
    void skipTaskBar(QWidget& window);
    // Asks the window manager to bring a shown window in front and give it the focus, as a pager or
    // a task bar asks (see Activation).
    void activate(QWidget& window);
    // Asks the window manager to unroll a window it has rolled up (shaded): a shaded window looks
    // minimised to Qt, and Qt's own restore does not unroll it.
    void unshade(QWidget& window);
    // The frame the window manager will put around the window, asked before the window is mapped
    // (_NET_REQUEST_FRAME_EXTENTS), in the screen's pixels; nothing when the window manager does not
    // answer in time.
    std::optional<QMargins> frameExtents(QWidget& window);

    // The window's outer frame as the window manager has drawn it, in the screen's pixels; nothing
    // before it is mapped.
    std::optional<QRect> outerPixels(QWidget& window);
    // The frame the window manager has drawn round the window, in the screen's pixels; nothing
    // before it is mapped.
    std::optional<QMargins> frame(QWidget& window);

    // Fits the window's frame as drawn to the place from now on (FrameFit): once it is mapped, or now.
    void fitPlace(QWidget& window, Place place);
    // Holds the window at the place it is fitted to, whenever the window manager moves it.
    void holdPlace(QWidget& window);
    // Keeps the window from being taken away by another program, its states the window manager's
    // own asked back and its frame given back (WindowWatch, ForeignStates, FrameReturn); a window
    // held in place is also unrolled whenever it is rolled up.
    void keep(QWidget& window, bool holdPlace);
    // Keeps _NET_WM_WINDOW_TYPE off the window (UntypedWindow).
    void untype(QWidget& window);

    // The whole screen (the root window) in its own pixels, which the toolkit's figures are rounded
    // from at a scale other than 1.
    std::optional<QRect> screenPixels() const;
    // The work area of the current desktop in the screen's pixels, as the desktop keeps it
    // (_NET_WORKAREA), on the screen; nothing where the desktop keeps none.
    std::optional<QRect> workAreaPixels() const;
    // The work area of each monitor (see MonitorWorkArea).
    std::optional<std::vector<QRect>> monitorWorkAreaPixels(const std::vector<QRect>& monitors) const;
    // The pointer's size that the desktop names for the X cursor themes (see PointerSize).
    std::optional<int> namedPointerSize() const;

    // For the windows' parts.
    xcb_connection_t* connection() const { return c_; }
    const Atoms& atoms() const { return atoms_; }
    xcb_ewmh_connection_t* ewmh() const { return &atoms_.ewmh; }
    xcb_window_t root() const { return root_; }
    // Asks the window manager, as the application, to take two of the window's _NET_WM_STATE
    // states away; XCB_ATOM_NONE for a second that is not wanted.
    void removeStates(xcb_window_t window, xcb_atom_t first, xcb_atom_t second);
    // Events about the window go to its owner from now on: its own X window, its frame, a probe.
    void listen(xcb_window_t window, ManagedWindow& owner);
    void stopListening(xcb_window_t window);
    // Every property change of the root window goes to the owner as well.
    void listenToRoot(ManagedWindow& owner);
    // The owner has gone.
    void forget(ManagedWindow& owner);

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

private:
    explicit Session(xcb_connection_t* c);
    // The window's object, made the first time it is asked for.
    ManagedWindow& managed(QWidget& window);

    xcb_connection_t* c_;
    mutable Atoms atoms_;
    xcb_window_t root_;
    std::map<const QWidget*, QPointer<ManagedWindow>> windows_;
    std::map<xcb_window_t, QPointer<ManagedWindow>> byId_;
    std::vector<QPointer<ManagedWindow>> rootListeners_;
};

} // namespace platform::desktop::x11
