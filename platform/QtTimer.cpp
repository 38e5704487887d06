/*
 * Passes a QTimer's timeouts to the handler through the platform's dispatch, and stays registered
 * with the platform from construction to destruction.
 */
#include "platform/QtTimer.h"

#include "platform/QtPlatform.h"

namespace platform {

QtTimer::QtTimer(QtPlatform& platform) : platform_(platform) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (handler_)
            platform_.dispatch(handler_);
    });
    platform_.addTimer(this);
}

QtTimer::~QtTimer() {
    platform_.removeTimer(this);
}

void QtTimer::setInterval(int ms) {
    timer_.setInterval(ms);
}

void QtTimer::setEnabled(bool on) {
    // Once the program has ended, a request to start stops the timer instead.
    if (on && !platform_.ended())
        timer_.start();
    else
        timer_.stop();
}

} // namespace platform
