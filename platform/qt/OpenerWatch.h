#pragma once

#include "platform/Browser.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>
#include <sys/types.h>

class QSocketNotifier;
class QTimer;

namespace platform {

// One started opener, from its start to its end: it reaps it when it ends, and posts `report` to
// `reports` when it failed (a status other than 0, or a signal) within the hand-over time, with what
// its end tells of the failure: xdg-open's status 3 says it found no tool to open the address with,
// 124 (timeout's, as a wrapper round the browser uses) that it gave up waiting, any other that it
// could not open it. It belongs to the application, not to the browser, so that an opener whose
// browser object has gone (and `reports` with it) is still reaped; it goes with the application,
// leaving an opener still running to run on. It wakes on a pidfd, or, where the kernel has none or
// `poll` asks for it, looks every 100 ms.
class OpenerWatch final : public QObject {
public:
    OpenerWatch(pid_t pid, QByteArray address, std::chrono::milliseconds handOver, bool poll,
                QObject& reports, std::function<void(Browser::Failure)> report);
    ~OpenerWatch() override;

private:
    void look();

    pid_t pid_;
    QByteArray address_;
    std::chrono::milliseconds handOver_;
    QElapsedTimer started_;
    QPointer<QObject> reports_;
    std::function<void(Browser::Failure)> report_;
    int pidfd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* poll_ = nullptr;
};

} // namespace platform
