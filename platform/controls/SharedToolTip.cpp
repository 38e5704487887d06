/*
 * Filters the events of the joined controls and carries one rest of the pointer across them. A
 * move with no button down starts the rest and the wake timer; when the timer fires, the control
 * under the pointer is sent a ToolTip event, which comes back through the filter to show(). A
 * Leave only marks a possible swap: an Enter at the same spot hands the rest to the new control,
 * and otherwise a queued call ends it.
 */
#include "platform/controls/SharedToolTip.h"

#include <QCursor>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QTimerEvent>
#include <QToolTip>

#include <algorithm>

namespace platform {

namespace {

// As long as the toolkit shows a tip of that length.
int displayTime(const QString& text) {
    // In milliseconds: up to 100 characters give 10000, and 150 give 10000 + 40 * 50 = 12000.
    return 10000 + 40 * std::max(0, int(text.size()) - 100);
}

int wakeDelay(const QWidget& control) {
    return control.style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, &control);
}

} // namespace

SharedToolTip::SharedToolTip(QObject* parent) : QObject(parent) {}

void SharedToolTip::add(QWidget* control) {
    control->setMouseTracking(true);
    control->installEventFilter(this);
    controls_.emplace_back(control);
}

QWidget* SharedToolTip::member(QObject* object) const {
    // A destroyed control leaves a null QPointer behind, which matches no watched object.
    for (const QPointer<QWidget>& control : controls_)
        if (control == object)
            return control;
    return nullptr;
}

bool SharedToolTip::eventFilter(QObject* watched, QEvent* event) {
    QWidget* control = member(watched);
    if (!control)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
        if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) {
            resting_ = true;
            under_ = control;
            restAt_ = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            restSince_.start();
            wake_.start(wakeDelay(*control), this);
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        resting_ = false;
        wake_.stop();
        break;
    case QEvent::Leave:
        // A leave that no enter of another control follows within this handler ends the rest.
        wake_.stop();
        if (resting_ && !swapping_) {
            swapping_ = true;
            // Queued, so it runs after the current handler is done; if an Enter has cleared
            // swapping_ by then, the rest is left alone.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (swapping_)
                        resting_ = false;
                    swapping_ = false;
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::Enter:
        // An Enter at another position means the pointer itself moved, so it does not carry the
        // rest over.
        if (swapping_ && resting_ && QCursor::pos() == restAt_) {
            swapping_ = false;
            restsOn(control);
        }
        break;
    case QEvent::ToolTip:
        show(control, static_cast<QHelpEvent*>(event)->globalPos());
        // Stops the event here, or the control would handle the same request as well.
        return true;
    default:
        break;
    }
    return false;
}

void SharedToolTip::restsOn(QWidget* control) {
    under_ = control;
    const QString text = control->toolTip();
    if (QToolTip::isVisible() && QToolTip::text() == text && !shownUntil_.hasExpired()) {
        // The tip stays where it is, now the new control's, until it would have gone anyway.
        QToolTip::showText(restAt_, text, control, QRect(), std::max(1, int(shownUntil_.remainingTime())));
        return;
    }
    // Time already rested counts: with a delay of 700 ms and 250 ms rested, 450 ms remain; a delay
    // already used up gives 0.
    wake_.start(std::max(0, wakeDelay(*control) - int(restSince_.elapsed())), this);
}

void SharedToolTip::show(QWidget* control, QPoint at) {
    const QString text = control->toolTip();
    if (text.isEmpty())
        return;
    const int time = displayTime(text);
    QToolTip::showText(at, text, control, QRect(), time);
    shownUntil_.setRemainingTime(time);
}

void SharedToolTip::timerEvent(QTimerEvent* event) {
    if (event->timerId() != wake_.timerId())
        return QObject::timerEvent(event);
    // A QBasicTimer repeats until stopped, and one rest should wake once.
    wake_.stop();
    // As the toolkit does: only over the active window, and only where the pointer still rests.
    if (!resting_ || !under_ || !under_->isVisible() || !under_->underMouse() || !under_->isActiveWindow() ||
        QCursor::pos() != restAt_)
        return;
    if (QToolTip::isVisible() && QToolTip::text() == under_->toolTip())
        return;
    QHelpEvent help(QEvent::ToolTip, under_->mapFromGlobal(restAt_), restAt_);
    QCoreApplication::sendEvent(under_, &help);
}

} // namespace platform
