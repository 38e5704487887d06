#include "platform/x11/WindowKeeper.h"

#include "platform/x11/Session.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

WindowKeeper::WindowKeeper(QWidget* window, bool holdPlace, x11::Session* x11)
    : QObject(window), window_(window), x11_(x11) {
    window->installEventFilter(this);
    if (x11)
        x11->keep(*window, holdPlace);
}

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
        // Asked of the window manager first: one may bring a minimised window back as well when Qt
        // maps it again, but then leave it marked hidden for good (and pagers and task bars show it
        // minimised); asked to take the mark away, it brings it back unmarked.
        if (x11_)
            x11_->unshade(*window_);
        window_->showNormal();
        window_->activateWindow();
    }
}

} // namespace platform
