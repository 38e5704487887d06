#include "platform/qt/PressRouter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace platform {

namespace {

QWidget* topLevelOf(const QWindow* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->windowHandle() == window)
            return w;
    return nullptr;
}

} // namespace

bool PressRouter::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
         type != QEvent::MouseButtonRelease) ||
        !watched->isWindowType())
        return false;
    QWidget* top = topLevelOf(static_cast<QWindow*>(watched));
    if (!top)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonRelease) {
        if (mouse->buttons() == Qt::NoButton)
            firstDown_.clear();
        return false;
    }
    if (type == QEvent::MouseButtonDblClick) {
        // The second press of a double click comes twice, as a press and then as a double click:
        // the double click goes where its press went.
        const bool pressSentOn = sentOn_ && mouse->timestamp() == sentAt_;
        sentOn_ = false;
        return pressSentOn;
    }
    QWidget* under = top->childAt(mouse->position().toPoint());
    if (!under)
        under = top;
    sentOn_ = false;
    if (mouse->buttons() == mouse->button() || under == firstDown_) {
        // Qt finds the widget under the pointer itself.
        firstDown_ = under;
        return false;
    }
    sentOn_ = true;
    sentAt_ = mouse->timestamp();
    QMouseEvent press(QEvent::MouseButtonPress, under->mapFrom(top, mouse->position()),
                      mouse->scenePosition(), mouse->globalPosition(), mouse->button(), mouse->buttons(),
                      mouse->modifiers(), mouse->pointingDevice());
    press.setTimestamp(mouse->timestamp());
    QApplication::sendEvent(under, &press);
    return true;
}

} // namespace platform
