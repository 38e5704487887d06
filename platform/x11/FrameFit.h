#pragma once

#include <QAbstractNativeEventFilter>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>

#include <cstdint>
#include <functional>
#include <optional>

class QTimer;
struct xcb_connection_t;
class QWidget;

namespace platform::x11 {

// Fits a window's outer frame, as the window manager really draws it, to where the program wants it.
// Before the window is mapped its frame is a guess: many window managers answer no request for the
// frame's extents, or answer late. Once the window is mapped, the frame that the window manager drew
// is read (_NET_FRAME_EXTENTS, else the frame window round the window) and the window is placed again
// until the frame stands where it should; a window held in place is put back in the same way
// whenever the window manager moves or resizes it, or maximises it. A window manager that keeps
// changing it is not fought: after a few rounds the fit stops and leaves a line in the log.
class FrameFit final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The inner rectangle wanted for a frame of those margins, both in the screen's own pixels: the
    // toolkit's device-independent pixels, scaled and rounded, can miss the frame's place by one at
    // a scale other than 1.
    using Place = std::function<QRect(const QMargins& frame)>;

    // Lives as long as the window; hold puts it back after every change, not only after mapping.
    FrameFit(QWidget& window, bool hold);
    ~FrameFit() override;

    // Where the window is wanted from now on: fitted now if it is mapped, else once it is.
    void setPlace(Place place);

    // The window manager takes the window anew, as one it has never seen (it was withdrawn and
    // mapped again): every way of fitting it may be tried once more.
    void startAgain();

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

    // The window's outer frame as the window manager has drawn it, in device-independent pixels;
    // nothing before it is mapped.
    static std::optional<QRect> outer(QWidget& window);
    // The same in the screen's pixels.
    static std::optional<QRect> outerPixels(QWidget& window);
    // The frame the window manager has drawn round the window, in the screen's pixels; nothing before
    // it is mapped.
    static std::optional<QMargins> frame(QWidget& window);

private:
    void lookSoon();
    void look();
    void unmaximise(xcb_connection_t* c, std::uint32_t window);
    void remap(xcb_connection_t* c, std::uint32_t window, const QSize& smaller);
    void request(xcb_connection_t* c, std::uint32_t window, const QRect& want, const QMargins& frame);
    void fixSize(xcb_connection_t* c, std::uint32_t window, const QSize& size);
    QSize logical(const QSize& pixels) const;

    QPointer<QWidget> window_;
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
    std::uint32_t frame_ = 0;
};

} // namespace platform::x11
