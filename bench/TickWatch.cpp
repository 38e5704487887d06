/*
 * Infers the game's timer ticks from the show and hide events of its widgets. notify hands each
 * event to seen before Qt delivers it; seen logs the tick, and notify corrects a turn tick's end
 * when the outermost delivery returns. Until watch has supplied the form, only message boxes are
 * acted on.
 */
#include "TickWatch.h"

#include "Clock.h"

#include "game/testing/TestingForm1.h"

#include <QAbstractButton>
#include <QMessageBox>

void TickWatch::watch(const TestingForm1& form) {
    form_ = &form;
    start_ = form.Command1;
    for (std::size_t i = 0; i < faces_.size(); ++i)
        faces_[i] = form.Image1[i];
}

bool TickWatch::notify(QObject* receiver, QEvent* event) {
    seen(receiver, event);
    ++depth_;
    const bool done = QApplication::notify(receiver, event);
    --depth_;
    // A placing tick starts the animation afresh before its handler ends; noted so, a later frame
    // is judged early only against a start no earlier than the real one.
    if (depth_ == 0 && turnInDelivery_) {
        // The hide event is delivered inside the timer's own delivery, at depth 1 or deeper; depth
        // 0 means that the handler has returned.
        log_.setLastEnd(Form1::turnInterval, nowMs());
        turnInDelivery_ = false;
    }
    return done;
}

void TickWatch::seen(QObject* receiver, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Show && type != QEvent::Hide)
        return;
    if (type == QEvent::Show)
        if (auto* box = qobject_cast<QMessageBox*>(receiver)) {
            // Queued so that the click comes after the box has finished showing; with box as
            // context, the call is dropped if the box is destroyed first.
            QMetaObject::invokeMethod(
                box,
                [box] {
                    if (QAbstractButton* no = box->button(QMessageBox::No))
                        no->click();
                },
                Qt::QueuedConnection);
            return;
        }
    if (!form_)
        return;
    const double at = nowMs();
    // The negative start value lets only the first hiding count.
    if (type == QEvent::Hide && receiver == start_ && startHiddenAt_ < 0)
        startHiddenAt_ = at;
    // Once lastTurn_ has caught up, further pictures hidden or shown in the same turn add no
    // second turn tick.
    if (form_->TurnCount > lastTurn_ &&
        (receiver == faces_[0] || receiver == faces_[1] || receiver == faces_[2])) {
        lastTurn_ = form_->TurnCount;
        log_.add({Form1::turnInterval, at, at});
        turnInDelivery_ = true;
    }
    if (type == QEvent::Show && (receiver == faces_[0] || receiver == faces_[1]))
        log_.add({Form1::animationInterval, at, at});
}
