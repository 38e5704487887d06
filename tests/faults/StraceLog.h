#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <vector>

// What strace -ff saw a program do, one file per process: the files it wrote (opened for writing,
// made, renamed, removed, linked, truncated, changed the mode of) and the programs it started.
// A process that has started another program is that program from then on, and so are the
// processes it makes; what they do is theirs, not the traced program's.
class StraceLog {
public:
    struct Start {
        QString program;
        QStringList arguments;
        qint64 pid = 0;
        qint64 parent = 0; // the process that made it
        bool done = true;  // false: the start failed (no such program, not executable)
    };

    // prefix: the -o given to strace -ff; traced: the program that strace started.
    StraceLog(const QString& prefix, const QString& traced);

    bool ok() const { return processes_ > 0; }
    int processes() const { return processes_; }
    // Paths written by the traced program's own processes, as given to the calls.
    const QStringList& written() const { return written_; }
    // Programs started by the traced program's own processes, in the order of their process ids.
    const std::vector<Start>& started() const { return started_; }
    // Starts the traced program's own processes tried and failed: a program that is not installed
    // here may be on another machine.
    const std::vector<Start>& failedStarts() const { return failed_; }
    // One line a start, with its process and the process that made it, for a failure message.
    static QString describe(const std::vector<Start>& starts);

private:
    int processes_ = 0;
    QStringList written_;
    std::vector<Start> started_;
    std::vector<Start> failed_;
};
