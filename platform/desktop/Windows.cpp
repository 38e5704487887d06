#include "platform/desktop/Windows.h"

#include "platform/Twips.h"
#include "platform/UsableArea.h"
#include "platform/desktop/Logging.h"
#include "platform/desktop/ScreenPixels.h"
#include "platform/desktop/StateKeeper.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace platform::desktop {

Windows::Windows(std::unique_ptr<WindowManager> windowManager)
    : windowManager_(std::move(windowManager)), monitors_(*windowManager_) {}

Windows::~Windows() = default;

void Windows::start(QCoreApplication& app) {
    windowManager_->start(app);
}

WorkArea Windows::workArea() {
    const QScreen* screen = monitors_.game();
    if (!screen) {
        qCWarning(lcDesktop) << "no screen; the work area is empty";
        return {};
    }
    const QRect reported = monitors_.reported(*screen);
    const WorkArea area = usableArea(reported, screen->geometry());
    if (area != workAreaOf(reported))
        qCWarning(lcDesktop) << "the desktop's work area" << reported
                             << "is empty or absurd; the game window covers" << screen->geometry()
                             << "instead";
    return area;
}

float Windows::twipsPerPixelX() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return float(twipsPerPixel(screen ? screen->logicalDotsPerInchX() : standardDotsPerInch));
}

float Windows::twipsPerPixelY() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return float(twipsPerPixel(screen ? screen->logicalDotsPerInchY() : standardDotsPerInch));
}

std::optional<int> Windows::pointerSize() {
    return windowManager_->pointerSize();
}

// The frame the window manager puts around a window, in the screen's pixels: read off a shown
// window, asked for before.
std::optional<QMargins> Windows::frameOf(QWidget& window, const ScreenPixels& pixels) {
    if (const std::optional<QMargins> drawn = windowManager_->drawnFrame(window); drawn && !drawn->isNull())
        return drawn;
    if (window.isVisible() && window.frameGeometry() != window.geometry())
        return pixels.device(QMargins(window.geometry().left() - window.frameGeometry().left(),
                                      window.geometry().top() - window.frameGeometry().top(),
                                      window.frameGeometry().right() - window.geometry().right(),
                                      window.frameGeometry().bottom() - window.geometry().bottom()));
    return windowManager_->promisedFrame(window);
}

namespace {

// The monitor a window's outer rectangle stands on: a window not yet shown is on the primary one for
// Qt, wherever it is to go.
const QScreen* screenOf(const QWidget& window, const QRect& outer) {
    if (const QScreen* at = QGuiApplication::screenAt(outer.center()))
        return at;
    const QScreen* screen = window.screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

} // namespace

void Windows::moveWindow(QWidget& window, float left, double top, double width, double height) {
    // The compositor sizes a window it holds maximised; a place asked for would only let it out.
    if (heldByCompositor_ && held_ == &window)
        return;
    const double fx = twipsPerPixelX();
    const double fy = twipsPerPixelY();
    const QRect outer(int(std::lround(left / fx)), int(std::lround(top / fy)), int(std::lround(width / fx)),
                      int(std::lround(height / fy)));
    // The window is fitted in the screen's own pixels, where an outer edge on the work area's edge
    // lands on it exactly at every scale.
    const ScreenPixels pixels(screenOf(window, outer), monitors_);
    const QRect outerPixels = pixels.device(outer);
    // Qt places and sizes a window by its inner area: the outer rectangle less the frame.
    const auto innerOf = [outerPixels](const QMargins& m) {
        return QRect(outerPixels.left() + m.left(), outerPixels.top() + m.top(),
                     std::max(1, outerPixels.width() - m.left() - m.right()),
                     std::max(1, outerPixels.height() - m.top() - m.bottom()));
    };

    // The frame as far as it is known before the window manager has drawn it; the fit puts right
    // what it got wrong once the window is mapped, and what Qt's rounding got wrong.
    const std::optional<QMargins> frame = frameOf(window, pixels);
    QRect inner = pixels.logical(innerOf(frame.value_or(QMargins())));
    inner.setSize(inner.size().expandedTo(QSize(1, 1)));
    if (window.minimumSize() == window.maximumSize())
        window.setFixedSize(inner.size());
    if (frame)
        window.setGeometry(inner);
    else {
        // Not knowing the frame, let the window manager put the frame itself at the place.
        window.resize(inner.size());
        window.move(outer.topLeft());
    }
    windowManager_->place(window, innerOf);
}

void Windows::fixWindowInPlace(QWidget& window) {
    held_ = &window;
    heldByCompositor_ = windowManager_->holdsItself();
    if (!heldByCompositor_) {
        window.setFixedSize(window.size());
        new StateKeeper(window, *windowManager_);
    }
    windowManager_->hold(window);
}

void Windows::centreWindow(QWidget& window) {
    const QScreen* screen = monitors_.game();
    if (!screen) {
        qCWarning(lcDesktop) << "no screen; the window stays where the window manager puts it";
        return;
    }
    const ScreenPixels pixels(screen, monitors_);
    const QRect area = pixels.device(screen->geometry());
    const QSize size = pixels.size(window.size());
    // Centred by its outer frame, in the screen's pixels.
    const auto innerOf = [area, size](const QMargins& m) {
        const QSize outer = size.grownBy(m);
        return QRect(QPoint(area.left() + (area.width() - outer.width()) / 2 + m.left(),
                            area.top() + (area.height() - outer.height()) / 2 + m.top()),
                     size);
    };
    const std::optional<QMargins> frame = frameOf(window, pixels);
    if (frame)
        window.setGeometry(QRect(pixels.logical(innerOf(*frame)).topLeft(), window.size()));
    else
        window.move(
            pixels.logical(innerOf(QMargins())).topLeft()); // the window manager puts the frame itself there
    windowManager_->place(window, innerOf);
}

void Windows::setWindowHeight(QWidget& window, double height) {
    // The top edge stays where the window manager has it.
    const QRectF outer = windowOuter(window);
    moveWindow(window, float(outer.left()), outer.top(), outer.width(), height);
}

QRectF Windows::windowOuter(QWidget& window) {
    // The frame as the window manager drew it, where it tells; else as Qt knows it.
    QRect outer = window.frameGeometry();
    if (const std::optional<QRect> drawn = windowManager_->outerPixels(window)) {
        const qreal ratio = window.devicePixelRatioF();
        outer = QRect(qRound(drawn->left() / ratio), qRound(drawn->top() / ratio),
                      qRound(drawn->width() / ratio), qRound(drawn->height() / ratio));
    }
    const double fx = twipsPerPixelX();
    const double fy = twipsPerPixelY();
    return QRectF(outer.left() * fx, outer.top() * fy, outer.width() * fx, outer.height() * fy);
}

void Windows::keepOffTaskBar(QWidget& window) {
    // Nothing would bring back a minimised window that has no task-bar button, and some window
    // managers offer minimise whatever the window's type says.
    new StateKeeper(window, *windowManager_);
    windowManager_->keepOffTaskBar(window);
}

void Windows::bringToFront(QWidget& window) {
    window.raise();
    window.activateWindow();
    // Qt asks as the program, which a window manager that prevents focus stealing refuses for a
    // window the user did not just click; as a pager it is done.
    windowManager_->activate(window);
}

void Windows::ownBox(QWidget& box) {
    // Back at once where a window manager minimises it all the same, as the game waits for it.
    new StateKeeper(box, *windowManager_);
    // Centred over its window by both frames as drawn, and whole on the screen. A window manager
    // that tells a box nothing of where it framed it tells it then, in its answer.
    windowManager_->ownBox(box, [this, box = QPointer<QWidget>(&box),
                                 owner = QPointer<QWidget>(box.parentWidget()),
                                 monitor = QPointer<QScreen>(monitors_.game())](const QMargins& m) {
        const QScreen* screen = monitor.data();
        const ScreenPixels pixels(screen, monitors_);
        const QSize size = box ? pixels.size(box->size()) : QSize();
        const QRect area = pixels.device(screen ? screen->geometry() : QRect());
        const QRect over =
            owner ? windowManager_->outerPixels(*owner).value_or(pixels.device(owner->frameGeometry()))
                  : area;
        QRect outer(QPoint(), size.grownBy(m));
        outer.moveCenter(over.center());
        outer.moveLeft(
            std::clamp(outer.left(), area.left(), std::max(area.left(), area.right() + 1 - outer.width())));
        outer.moveTop(
            std::clamp(outer.top(), area.top(), std::max(area.top(), area.bottom() + 1 - outer.height())));
        return QRect(outer.topLeft() + QPoint(m.left(), m.top()), size);
    });
}

} // namespace platform::desktop
