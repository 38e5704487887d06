/*
 * At a window's first show, queues one rendering of its visible controls into pictures that are
 * thrown away at once; a property on the window keeps it from happening again.
 */
#include "platform/qt/FirstFrame.h"

#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace platform {

namespace {

const char* const drawnOnce = "platform.firstFrameDrawn";

} // namespace

bool FirstFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* window = static_cast<QWidget*>(watched);
    if (!window->isWindow() || window->windowType() == Qt::ToolTip || window->property(drawnOnce).toBool())
        return false;
    // Set now rather than in the timer, so that a second show before the timer fires queues
    // nothing.
    window->setProperty(drawnOnce, true);
    // Once the show has been handled to its end and the map request is out.
    QTimer::singleShot(0, window, [w = QPointer<QWidget>(window)] {
        if (w)
            drawControls(w);
    });
    return false;
}

void FirstFrame::drawControls(QWidget* window) {
    // render() draws a control's own children with it, so the direct children are enough.
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isWindow() || !control->isVisible() || control->size().isEmpty())
            continue;
        // An empty size, skipped above, would make a null image that cannot be painted on.
        QImage picture(control->size(), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        control->render(&picture);
    }
}

} // namespace platform
