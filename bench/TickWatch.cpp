#include "TickWatch.h"

#include "Clock.h"

#include <QTimer>

#include <algorithm>

bool TickWatch::notify(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::Timer)
        return QApplication::notify(receiver, event);
    const auto* timer = qobject_cast<QTimer*>(receiver);
    if (!timer || std::find(intervals_.begin(), intervals_.end(), timer->interval()) == intervals_.end())
        return QApplication::notify(receiver, event);

    const int interval = timer->interval();
    const double begin = nowMs();
    if (interval == stopInterval_ && ++stopCount_ == stopTick_) {
        log_.add({interval, begin, begin});
        QCoreApplication::exit(0);
        return true;
    }
    const bool done = QApplication::notify(receiver, event);
    log_.add({interval, begin, nowMs()});
    return done;
}
