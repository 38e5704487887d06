#include "app/Startup.h"
#include "help/Author.h"

#include "HelpLayout.h"
#include "StraceLog.h"
#include "XSession.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// A stand-in for the desktop's URL opener that only notes what it was handed.
bool writeOpener(const QString& bin, const QString& log) {
    QFile script(bin + QStringLiteral("/xdg-open"));
    if (!script.open(QIODevice::WriteOnly))
        return false;
    script.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$*\" >> '%1'\n").arg(log).toUtf8());
    script.close();
    return script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The child of strace that runs the program. strace first forks short-lived children of its own to
// learn what the kernel's tracing offers, so the first child may not be the one.
qint64 programUnder(qint64 strace) {
    QFile children(QStringLiteral("/proc/%1/task/%1/children").arg(strace));
    if (!children.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& child : children.readAll().trimmed().split(' '))
        if (QFileInfo(QStringLiteral("/proc/%1/exe").arg(QString::fromLatin1(child))).symLinkTarget() ==
            QFileInfo(QStringLiteral(KLIKOTOP_PROGRAM)).canonicalFilePath())
            return child.toLongLong();
    return 0;
}

QString lastLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("no trace at ") + path;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    return lines.mid(std::max<qsizetype>(0, lines.size() - 8)).join(QLatin1Char('\n'));
}

QStringList filesUnder(const QString& dir) {
    QStringList files;
    for (QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();)
        files << it.next().mid(dir.size() + 1);
    return files;
}

// What the toolkit and the font library keep for themselves: fontconfig's cache, the runtime
// directory Qt is given, and the null device a started program's output goes to.
bool toolkitsOwn(const QString& path, const QString& home, const QString& runtime) {
    return path.startsWith(home + QStringLiteral("/.cache/fontconfig")) || path.startsWith(runtime) ||
           path == QLatin1String("/dev/null");
}

} // namespace

// The real program through a game under strace: it writes no file of its own and starts no
// program but the desktop's URL opener, after a link click, with one of its five addresses.
class TraceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { klikotop::setUpApplication(*qApp); }

    void aGameWritesNothingAndStartsOnlyTheOpener() {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        QVERIFY2(!strace.isEmpty(), "strace is not installed (scripts/install-deps test)");
        XSession x;
        QVERIFY(x.ok());
        QTemporaryDir home, bin, runtime, work, notes;
        QVERIFY(
            QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QString opened = notes.filePath(QStringLiteral("opened"));
        QVERIFY(writeOpener(bin.path(), opened));

        QProcessEnvironment env = x.environment();
        for (const char* name : {"XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME",
                                 "BROWSER", "DEFAULT_BROWSER"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        env.insert(QStringLiteral("PATH"), bin.path());
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   QStringLiteral("detect_leaks=0")); // it cannot work under ptrace
        const QString trace = notes.filePath(QStringLiteral("trace"));
        QProcess& program = x.start(env,
                                    {strace, QStringLiteral("-ff"), QStringLiteral("-qq"),
                                     QStringLiteral("-s"), QStringLiteral("4096"), QStringLiteral("-o"),
                                     trace, QStringLiteral("-e"), QStringLiteral("trace=%file,%process")},
                                    work.path());
        // The game's windows carry its own process id, not strace's.
        qint64 pid = 0;
        QTRY_VERIFY_WITH_TIMEOUT((pid = programUnder(program.processId())) > 0, 60000);
        // Under strace, on a busy machine, the program may take long to show its window; what it was
        // doing is shown if it never does.
        const QString game = x.windows(pid, 1, 120000).value(0);
        QVERIFY2(!game.isEmpty(), qPrintable(lastLines(notes.filePath(QStringLiteral("trace.%1").arg(pid)))));

        // The help window's four links, then Start, the game window's link, and a game.
        x.click(game, QPoint(50, 15));
        QString help;
        for (const QString& w : x.windows(pid, 2))
            if (w != game)
                help = w;
        QVERIFY(!help.isEmpty());
        const QStringList links{QStringLiteral("Label3"), QStringLiteral("Label4"), QStringLiteral("Label9"),
                                QStringLiteral("Label10")};
        for (const QString& link : links)
            x.click(help, helpWindowPlace(link));
        x.click(game, QPoint(511, 262)); // Start, above the help window
        x.click(game, QPoint(12, 10));   // the site link
        const QDeadlineTimer game93(120000);
        // A face may land under the site link, which lies in front of it: a press there opens the
        // site. Only the face's pixels clear of the link are pressed, so every opener comes from a
        // link click of this test's own.
        const QRect siteLink(0, 0, 120, 24);
        QString result;
        while (result.isEmpty() && !game93.hasExpired()) {
            const QImage screen = x.grab();
            const QRect r = x.geometry(game);
            for (int y = r.top(); y < r.bottom(); y += 8)
                for (int px = r.left(); px < r.right(); px += 8)
                    if ((screen.pixel(px, y) & 0xFFFFFF) == 0xFFFF00 &&
                        !siteLink.contains(QPoint(px, y) - r.topLeft() + QPoint(4, 4))) {
                        x.click(game, QPoint(px, y) - r.topLeft() + QPoint(4, 4));
                        y = r.bottom();
                        break;
                    }
            for (const QString& w : x.windows(pid, 1, 0))
                if (x.title(w) == QStringLiteral("Ознакомьтесь со своим результатом"))
                    result = w;
            QTest::qWait(700);
        }
        QVERIFY2(!result.isEmpty(), "the game never ended");
        x.key(result, QStringLiteral("Escape")); // No
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);

        const StraceLog log(trace, QStringLiteral(KLIKOTOP_PROGRAM));
        QVERIFY(log.ok());
        QStringList own;
        for (const QString& path : log.written())
            if (!toolkitsOwn(path, home.path(), runtime.path()))
                own << path;
        QVERIFY2(own.isEmpty(), qPrintable(own.join(QLatin1Char(' '))));
        QStringList left =
            filesUnder(home.path()).filter(QRegularExpression(QStringLiteral("^(?!\\.cache/fontconfig/)")));
        left << filesUnder(work.path());
        QVERIFY2(left.isEmpty(), qPrintable(left.join(QLatin1Char(' '))));

        // Five clicks, five openers, each with its link's address and nothing else.
        const QStringList addresses{author::fullProgramAddress(), author::icqAddress(), author::mailAddress(),
                                    author::siteAddress(), author::siteAddress()};
        // A session bus is there, so nothing is started to make one: not even tried, which also
        // holds where the bus's launcher is not installed.
        QVERIFY2(log.failedStarts().empty(), qPrintable(StraceLog::describe(log.failedStarts())));
        QStringList handed;
        for (const StraceLog::Start& start : log.started())
            handed << start.arguments.value(1);
        const QString starts = QStringLiteral("started:\n%1\nhanded: %2\nclicked: %3")
                                   .arg(StraceLog::describe(log.started()), handed.join(QLatin1Char(' ')),
                                        addresses.join(QLatin1Char(' ')));
        for (const StraceLog::Start& start : log.started())
            QVERIFY2(start.program == bin.filePath(QStringLiteral("xdg-open")) && start.arguments.size() == 2,
                     qPrintable(starts));
        QVERIFY2(handed == addresses, qPrintable(starts));
        QFile notesFile(opened);
        QVERIFY(notesFile.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(notesFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 addresses);
        qInfo("%d processes traced; written by the toolkit: %s; by the program: nothing; %zu openers started",
              log.processes(), qPrintable(log.written().join(QLatin1Char(' '))), log.started().size());
    }
};

QTEST_MAIN(TraceTest)
#include "tst_trace.moc"
