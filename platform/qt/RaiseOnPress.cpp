#include "platform/qt/RaiseOnPress.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace platform {

namespace {

// Whether another of the program's ordinary windows is shown besides this one: boxes, tooltips and
// menus do not count, the window manager keeps them in front on its own.
bool anotherShown(const QWindow& pressed) {
    for (const QWindow* window : QGuiApplication::topLevelWindows())
        if (window != &pressed && window->isVisible() && window->type() == Qt::Window)
            return true;
    return false;
}

} // namespace

bool RaiseOnPress::eventFilter(QObject* watched, QEvent* event) {
    // The press reaches the top-level QWindow once, before Qt hands it on to the widgets (where it
    // would come by again at each parent it goes up to).
    if (event->type() == QEvent::MouseButtonPress && watched->isWindowType()) {
        auto* window = static_cast<QWindow*>(watched);
        if (window->type() == Qt::Window && !window->parent() && anotherShown(*window))
            window->raise();
    }
    return false;
}

} // namespace platform
