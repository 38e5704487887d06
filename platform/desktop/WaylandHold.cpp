#include "platform/desktop/WaylandHold.h"

#include "platform/desktop/Logging.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

namespace platform::desktop {

WaylandHold::WaylandHold(QWidget& window) : QObject(&window), window_(window) {
    // A window of one fixed size cannot be maximised; the compositor gives it the work area's size.
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.installEventFilter(this);
    maximise();
}

bool WaylandHold::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
        !(window_.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))) {
        qCInfo(lcDesktop) << "the compositor let the window out of its maximised state; asking again";
        // Not from inside the state change itself: the compositor's configure is still being handled.
        QTimer::singleShot(0, this, [this] { maximise(); });
    }
    return QObject::eventFilter(watched, event);
}

void WaylandHold::maximise() {
    window_.setWindowState((window_.windowState() & ~(Qt::WindowMinimized | Qt::WindowFullScreen)) |
                           Qt::WindowMaximized);
}

} // namespace platform::desktop
