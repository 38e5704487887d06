#include "platform/WindowKeeper.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

bool WindowKeeper::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen))
            // After the state change has been handled to its end, not inside it.
            QTimer::singleShot(0, window, [window] {
                window->showNormal();
                window->activateWindow();
            });
    }
    return QObject::eventFilter(watched, event);
}

} // namespace platform
