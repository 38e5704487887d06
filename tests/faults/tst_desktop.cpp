#include "app/Startup.h"
#include "game/Form1.h"

#include "HelpLayout.h"
#include "XSession.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The program has ended by itself; where it did not end well, what it wrote on its error output shows.
bool ends(QProcess& program) {
    const bool ended = program.waitForFinished(10000) && program.exitStatus() == QProcess::NormalExit;
    if (!ended || program.exitCode() != 0)
        qWarning().noquote() << "the program's error output:\n" << program.readAllStandardError();
    return ended;
}

} // namespace

// The desktop around the program: a second copy of it, and no program to open a web address.
class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { klikotop::setUpApplication(*qApp); }

    void aSecondCopyRunsBesideTheFirst() {
        XSession x;
        QVERIFY(x.ok());
        QProcess& first = x.start(x.environment());
        const QStringList one = x.windows(first.processId());
        QVERIFY(!one.isEmpty());
        QProcess& second = x.start(x.environment());
        const QStringList two = x.windows(second.processId());
        QVERIFY(!two.isEmpty());

        // Start has the keyboard focus in each; each plays its own game. Start brings its window to the
        // front, so the second copy is turned to only once the first has begun: a first copy slow to
        // hear its key would take the front back, and with it the key meant for the second.
        x.key(one.front(), QStringLiteral("space"));
        QVERIFY(x.faceShows(one.front()));
        x.key(two.front(), QStringLiteral("space"));
        QVERIFY(x.faceShows(two.front()));
        x.key(one.front(), QStringLiteral("Tab")); // brings the first copy to the front
        QVERIFY(x.faceShows(one.front()));
        QCOMPARE(x.windows(first.processId()).size(), 1);
        QCOMPARE(x.windows(second.processId()).size(), 1);

        x.key(one.front(), QStringLiteral("alt+F4"));
        QVERIFY(ends(first));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.state(), QProcess::Running);
        QVERIFY(x.faceShows(two.front()));
        x.key(two.front(), QStringLiteral("alt+F4"));
        QVERIFY(ends(second));
        QCOMPARE(second.exitCode(), 0);
    }

    // A click on a link says that it cannot be opened, and the game goes on.
    void noUrlOpener_data() {
        QTest::addColumn<bool>("helpWindow");
        QTest::newRow("the game window's link") << false;
        QTest::newRow("a help window link") << true;
    }
    void noUrlOpener() {
        QFETCH(bool, helpWindow);
        XSession x;
        QVERIFY(x.ok());
        QTemporaryDir nothing; // a PATH with no xdg-open and no browser on it
        QProcessEnvironment env = x.environment();
        env.insert(QStringLiteral("PATH"), nothing.path());
        env.remove(QStringLiteral("BROWSER"));
        env.remove(QStringLiteral("DEFAULT_BROWSER"));
        QProcess& program = x.start(env);
        const QString game = x.windows(program.processId()).value(0);
        QVERIFY(!game.isEmpty());

        const QPoint start(511, 262); // Start, above where the help window comes
        QString linkWindow = game;
        QPoint link(12, 10); // the site link, once the Help button is gone
        if (helpWindow) {
            x.click(game, QPoint(50, 15)); // Help
            const QStringList both = x.windows(program.processId(), 2);
            QCOMPARE(both.size(), 2);
            for (const QString& w : both)
                if (w != game)
                    linkWindow = w;
            link = helpWindowPlace(QStringLiteral("Label10"));
        } else {
            x.click(game, start);
        }
        const qsizetype windowsBefore = x.windows(program.processId()).size();
        x.click(linkWindow, link);
        const QStringList withBox = x.windows(program.processId(), int(windowsBefore) + 1);
        QCOMPARE(withBox.size(), windowsBefore + 1);
        QString box;
        for (const QString& w : withBox)
            if (x.title(w) == QStringLiteral("Кликотоп"))
                box = w;
        QVERIFY2(!box.isEmpty(), "no box says the link could not be opened");
        x.key(box, QStringLiteral("Return"));
        QTRY_COMPARE(x.windows(program.processId()).size(), windowsBefore);
        QCOMPARE(program.state(), QProcess::Running);

        if (helpWindow)
            x.click(game, start);
        QVERIFY(x.faceShows(game));
        x.key(game, QStringLiteral("alt+F4"));
        QVERIFY(ends(program));
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
