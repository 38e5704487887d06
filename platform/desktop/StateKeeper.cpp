#include "platform/desktop/StateKeeper.h"

#include "platform/desktop/WindowManager.h"

#include <QEvent>
#include <QTimer>

namespace platform::desktop {

StateKeeper::StateKeeper(QWidget& window, WindowManager& windowManager)
    : QObject(&window), window_(&window), windowManager_(windowManager) {
    window.installEventFilter(this);
}

bool StateKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        const bool wrongState =
            event->type() == QEvent::WindowStateChange &&
            (window_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
        if (wrongState && !restoring_) {
            // After the change has been handled to its end, not inside it.
            restoring_ = true;
            QTimer::singleShot(0, this, [this] { restore(); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void StateKeeper::restore() {
    restoring_ = false;
    if (window_ && window_->windowState() != Qt::WindowNoState) {
        // Asked of the window manager first: one that brings a minimised window back when the
        // toolkit maps it again may leave it marked hidden for good (and pagers and task bars show
        // it minimised); asked to take the mark away, it brings it back unmarked.
        windowManager_.restoring(*window_);
        window_->showNormal();
        window_->activateWindow();
    }
}

} // namespace platform::desktop
