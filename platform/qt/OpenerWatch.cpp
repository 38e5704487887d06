#include "platform/qt/OpenerWatch.h"

#include "platform/qt/Logging.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {

namespace {

Browser::Failure failureOf(int status) {
    if (!WIFEXITED(status))
        return Browser::Failure::Broke;
    switch (WEXITSTATUS(status)) {
    case 3:
        return Browser::Failure::NoOpener;
    case 124:
        return Browser::Failure::TimedOut;
    default:
        return Browser::Failure::Broke;
    }
}

} // namespace

OpenerWatch::OpenerWatch(pid_t pid, QByteArray address, std::chrono::milliseconds handOver, bool poll,
                         QObject& reports, std::function<void(Browser::Failure)> report)
    : QObject(QCoreApplication::instance()), pid_(pid), address_(std::move(address)), handOver_(handOver),
      reports_(&reports), report_(std::move(report)) {
    started_.start();
#if defined(__linux__) && defined(SYS_pidfd_open)
    if (!poll)
        pidfd_ = int(syscall(SYS_pidfd_open, pid_, 0)); // close-on-exec, as every pidfd
#endif
    if (pidfd_ >= 0) {
        notifier_ = new QSocketNotifier(pidfd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &OpenerWatch::look);
    } else {
        poll_ = new QTimer(this);
        connect(poll_, &QTimer::timeout, this, &OpenerWatch::look);
        poll_->start(100);
    }
}

OpenerWatch::~OpenerWatch() {
    delete notifier_; // before its descriptor goes
    if (pidfd_ >= 0)
        close(pidfd_);
}

void OpenerWatch::look() {
    int status = 0;
    pid_t done = -1;
    do
        done = waitpid(pid_, &status, WNOHANG);
    while (done < 0 && errno == EINTR);
    if (done == 0)
        return; // still running
    if (done < 0) {
        // Reaped by someone else: what became of it is not known, so it is no failure.
        qCWarning(lcQt, "the opener of %s (process %d) could not be watched: %s", address_.constData(),
                  int(pid_), std::strerror(errno));
    } else if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && !started_.hasExpired(handOver_.count())) {
        if (WIFEXITED(status))
            qCWarning(lcQt, "xdg-open could not open %s: it ended with status %d", address_.constData(),
                      WEXITSTATUS(status));
        else
            qCWarning(lcQt, "xdg-open could not open %s: it was ended by signal %d", address_.constData(),
                      WTERMSIG(status));
        // On the event loop, not inside this wake-up: the report shows a box and waits in it.
        if (reports_)
            QMetaObject::invokeMethod(
                reports_, [report = report_, failure = failureOf(status)] { report(failure); },
                Qt::QueuedConnection);
    }
    // No more wake-ups; the watch goes once this one is over.
    if (notifier_)
        notifier_->setEnabled(false);
    if (poll_)
        poll_->stop();
    deleteLater();
}

} // namespace platform
