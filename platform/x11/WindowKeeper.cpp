#include "platform/x11/WindowKeeper.h"

#include "platform/x11/X11Window.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

WindowKeeper::WindowKeeper(QWidget* window, bool holdPlace)
    : QObject(window), window_(window), holdPlace_(holdPlace) {
    window->installEventFilter(this);
    if (holdPlace)
        unroller_ = x11::keepUnrolled(*window);
}

WindowKeeper::~WindowKeeper() = default;

bool WindowKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        const bool wrongState =
            event->type() == QEvent::WindowStateChange &&
            (window_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        const bool moved = event->type() == QEvent::Move && holdPlace_ && place_ && window_->isVisible() &&
                           window_->geometry().topLeft() != place_->topLeft();
        if ((wrongState || moved) && !restoring_) {
            // After the change has been handled to its end, not inside it.
            restoring_ = true;
            QTimer::singleShot(0, window_, [this] { restore(); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void WindowKeeper::restore() {
    restoring_ = false;
    if (window_->windowState() != Qt::WindowNoState) {
        window_->showNormal();
        x11::unshade(*window_);
        window_->activateWindow();
    }
    if (holdPlace_ && place_ && window_->geometry() != *place_)
        window_->setGeometry(*place_);
}

} // namespace platform
