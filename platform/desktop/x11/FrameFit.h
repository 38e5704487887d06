#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>

#include <xcb/xcb.h>

class QTimer;
class QWidget;

namespace platform::desktop::x11 {

class ManagedWindow;
class Session;

// Fits a window's outer frame, as the window manager really draws it, to where the program wants it.
// Before the window is mapped its frame is a guess: many window managers answer no request for the
// frame's extents, or answer late. Once the window is mapped, the frame that the window manager drew
// is read (_NET_FRAME_EXTENTS, else the frame window round the window) and the window is placed again
// until the frame stands where it should; a window held in place is put back in the same way
// whenever the window manager moves or resizes it, or maximises it. A window manager that keeps
// changing it is not fought: after a few rounds the fit stops and leaves a line in the log.
class FrameFit final : public QObject {
    Q_OBJECT
public:
    // The inner rectangle wanted for a frame of those margins, both in the screen's own pixels: the
    // toolkit's device-independent pixels, scaled and rounded, can miss the frame's place by one at
    // a scale other than 1.
    using Place = std::function<QRect(const QMargins& frame)>;

    // The window's part; hold puts it back after every change, not only after mapping.
    FrameFit(QWidget& window, ManagedWindow& owner, Session& session, bool hold);
    ~FrameFit() override;

    // Where the window is wanted from now on: fitted now if it is mapped, else once it is.
    void setPlace(Place place);

    // The window manager takes the window anew, as one it has never seen (it was withdrawn and
    // mapped again): every way of fitting it may be tried once more.
    void startAgain();

    // An X event about the window or its frame.
    void handle(const xcb_generic_event_t* event);

    struct Seen {
        QRect inner;
        QMargins frame;
        bool maximised = false;
    };
    // The window as the window manager has it now, in screen pixels; nothing while it is not mapped.
    static std::optional<Seen> seen(Session& session, QWidget& window);

private:
    void lookSoon();
    void look();
    void remap(xcb_window_t window, const QSize& smaller);
    void request(xcb_window_t window, const QRect& want, const QMargins& frame);
    void fixSize(xcb_window_t window, const QSize& size);
    QSize logical(const QSize& pixels) const;
    void setFrame(xcb_window_t frame);

    QPointer<QWidget> window_;
    ManagedWindow& owner_;
    Session& session_;
    bool hold_;
    Place place_;
    QTimer* look_;
    // Fits tried since the frame last stood where it should.
    int rounds_ = 0;
    // Where the window stood when it was last looked at.
    QRect lastSeen_;
    bool fitted_ = false;
    // The frame the window was fitted in: none, where the window manager had told none yet.
    QMargins fittedFrame_;
    bool gaveUp_ = false;
    // Asked once to take the maximised state away, and mapped once again for it.
    bool unmaximised_ = false;
    bool remapped_ = false;
    // A request is out, and the window manager's answer has not come yet.
    bool awaiting_ = false;
    // The frame window round the window, which the fit listens to.
    xcb_window_t frame_ = 0;
};

} // namespace platform::desktop::x11
