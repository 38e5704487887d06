/*
 * Rebuilds from strace's per-process logs which files a program wrote and which programs it
 * started. The constructor does the work: it loads the logs by process id, finds the root by its
 * first execve, then walks the process tree breadth first, a parent's whole log before its
 * children's. Each process carries a flag telling whether it already runs another program, and a
 * child inherits the flag as it stood when the child was made. Without logs or a root the walk
 * does not run and ok() is false.
 */
#include "StraceLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <deque>

namespace {

// openat(AT_FDCWD, "a", O_RDONLY) = 3 gives the name, the argument text and 3. Lines without a
// numeric result, such as signals and exits, do not match.
const QRegularExpression callForm(QStringLiteral("^(\\w+)\\((.*)\\)\\s+=\\s+(-?\\d+)"));
// An escaped quote does not end the string; the escapes stay in the captured text.
const QRegularExpression quoted(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\""));

QStringList quotedIn(const QString& text) {
    QStringList strings;
    for (auto it = quoted.globalMatch(text); it.hasNext();)
        strings << it.next().captured(1);
    return strings;
}

bool writes(const QString& call, const QString& args) {
    static const QStringList opens{QStringLiteral("open"), QStringLiteral("openat"),
                                   QStringLiteral("openat2")};
    static const QStringList changes{
        QStringLiteral("creat"),     QStringLiteral("mkdir"),    QStringLiteral("mkdirat"),
        QStringLiteral("rename"),    QStringLiteral("renameat"), QStringLiteral("renameat2"),
        QStringLiteral("unlink"),    QStringLiteral("unlinkat"), QStringLiteral("rmdir"),
        QStringLiteral("link"),      QStringLiteral("linkat"),   QStringLiteral("symlink"),
        QStringLiteral("symlinkat"), QStringLiteral("truncate"), QStringLiteral("chmod"),
        QStringLiteral("fchmodat")};
    // An open is judged by its flags alone: O_RDONLY with none of these is a read.
    if (opens.contains(call))
        return args.contains(QLatin1String("O_WRONLY")) || args.contains(QLatin1String("O_RDWR")) ||
               args.contains(QLatin1String("O_CREAT")) || args.contains(QLatin1String("O_TRUNC")) ||
               args.contains(QLatin1String("O_APPEND"));
    return changes.contains(call);
}

} // namespace

StraceLog::StraceLog(const QString& prefix, const QString& traced) {
    const QFileInfo base(prefix);
    QHash<qint64, QStringList> lines;
    const QStringList files =
        QDir(base.absolutePath()).entryList({base.fileName() + QStringLiteral(".*")}, QDir::Files);
    for (const QString& name : files) {
        QFile file(base.absolutePath() + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // A file named trace.1234 is filed under process 1234.
        lines.insert(name.section(QLatin1Char('.'), -1).toLongLong(),
                     QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    }
    if (lines.isEmpty())
        return;

    // The traced program is the process whose first call starts it.
    qint64 root = -1;
    // The closing quote in the pattern keeps /bin/a from matching /bin/ab.
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        if (!it.value().isEmpty() &&
            it.value().front().startsWith(QStringLiteral("execve(\"%1\"").arg(traced)))
            root = it.key();
    if (root < 0)
        return;

    struct Process {
        qint64 pid;
        qint64 parent;
        bool foreign; // another program's already
    };
    std::deque<Process> queue{{root, 0, false}};
    while (!queue.empty()) {
        auto [pid, parent, foreign] = queue.front();
        queue.pop_front();
        ++processes_;
        bool first = true;
        for (const QString& line : lines.value(pid)) {
            const QRegularExpressionMatch m = callForm.match(line);
            if (!m.hasMatch())
                continue;
            const QString call = m.captured(1);
            const QString args = m.captured(2);
            const qint64 result = m.captured(3).toLongLong();
            if ((call == QLatin1String("clone") || call == QLatin1String("clone3") ||
                 call == QLatin1String("fork") || call == QLatin1String("vfork")) &&
                result > 0) {
                queue.push_back({result, pid, foreign});
            } else if (call == QLatin1String("execve") || call == QLatin1String("execveat")) {
                // The root's first call is strace starting the program, so it is not recorded. If
                // process 100 makes 101 and 101's execve returns 0, the start gets pid 101 and
                // parent 100; a result of -1 goes to failed_ and leaves 101 unmarked.
                if (!(pid == root && first) && !foreign) {
                    const QStringList strings = quotedIn(args);
                    (result == 0 ? started_ : failed_)
                        .push_back({strings.value(0), strings.mid(1), pid, parent, result == 0});
                }
                // Set only from here on, so what the process wrote before its execve still counts.
                foreign = foreign || (result == 0 && !(pid == root && first));
            } else if (!foreign && result >= 0 && writes(call, args)) {
                // Takes every quoted argument, so a rename adds both the old and the new name.
                written_ << quotedIn(args);
            }
            first = false;
        }
    }
}

QString StraceLog::describe(const std::vector<Start>& starts) {
    QStringList lines;
    // The last three values go into one arg() call, so a %1 inside a program's argument is not
    // taken for a placeholder.
    for (const Start& s : starts)
        lines << QStringLiteral("process %1 (made by %2)%3: %4 %5")
                     .arg(s.pid)
                     .arg(s.parent)
                     .arg(s.done ? QString() : QStringLiteral(" failed"), s.program,
                          s.arguments.join(QLatin1Char(' ')));
    return lines.join(QLatin1Char('\n'));
}
