#include "platform/x11/WindowKeeper.h"

#include "platform/x11/ForeignStates.h"
#include "platform/x11/FrameReturn.h"
#include "platform/x11/WindowWatch.h"
#include "platform/x11/X11Window.h"

#include <QAbstractNativeEventFilter>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

WindowKeeper::WindowKeeper(QWidget* window, bool holdPlace) : QObject(window), window_(window) {
    window->installEventFilter(this);
    if (x11::available()) {
        new x11::WindowWatch(*window);
        foreignStates_ = std::make_unique<x11::ForeignStates>(*window);
        frameReturn_ = std::make_unique<x11::FrameReturn>(*window);
    }
    if (holdPlace)
        unroller_ = x11::keepUnrolled(*window);
}

WindowKeeper::~WindowKeeper() = default;

bool WindowKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        const bool wrongState =
            event->type() == QEvent::WindowStateChange &&
            (window_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        if (wrongState && !restoring_) {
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
        // Asked of the window manager first: fvwm brings a minimised window back as well when Qt
        // maps it again, but then leaves it marked hidden for good (and pagers and task bars show it
        // minimised); asked to take the mark away, it brings it back unmarked.
        x11::unshade(*window_);
        window_->showNormal();
        window_->activateWindow();
    }
}

} // namespace platform
