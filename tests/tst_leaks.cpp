#include "app/Startup.h"
#include "game/testing/TestingForm1.h"
#include "help/AboutWindow.h"
#include "help/about.h"

#include "MonkeyGame.h"
#include "VirtualPlatform.h"

#include <QApplication>
#include <QIcon>
#include <QTest>
#include <QWidget>

#include <array>

namespace {

// Plays runs from the seed on until they have made up the games; returns the next seed.
std::uint64_t playGames(std::uint64_t seed, int games) {
    for (int played = 0; played < games; ++seed) {
        const MonkeyGame::Outcome outcome = MonkeyGame::play(seed, {});
        if (!outcome.failure.isEmpty())
            qFatal("seed %llu: %s", qulonglong(seed), qPrintable(outcome.failure));
        played += outcome.figures.games;
    }
    return seed;
}

} // namespace

// A hundred games on the virtual clock, help window, links and boxes included, leave nothing of
// theirs behind: no window, no object (Qt keeps every widget in a list of its own, where a leak
// sanitizer cannot see it lost). In the sanitizer build LeakSanitizer then looks at the heap when
// the program ends.
class LeaksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { klikotop::setUpApplication(*qApp); }

    void aHundredGamesLeaveNothingBehind() {
        // The first games let the toolkit make what it keeps for the rest of the program.
        const std::uint64_t seed = playGames(1, 20);
        const qsizetype objects = qApp->children().size();
        playGames(seed, 100);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(QApplication::topLevelWidgets(), QWidgetList());
        QCOMPARE(qApp->children().size(), objects);
    }

    void helpWindowOpenedAgainKeepsNothingOfTheLastOne_data() {
        QTest::addColumn<bool>("unfold");
        QTest::newRow("small") << false;
        QTest::newRow("catalogue unfolded") << true;
    }

    // The help window is made anew at every opening, and its closing takes all of it away: nothing
    // of it is left under the game window or the application, and every opening shows the same icon.
    // Qt keeps what it draws of a window's icon in its pixmap cache, under the icon's own number, for
    // as long as the program runs: an icon of its own at each opening would be kept at each closing.
    void helpWindowOpenedAgainKeepsNothingOfTheLastOne() {
        QFETCH(bool, unfold);
        VirtualPlatform vp;
        TestingForm1 form(vp);
        form.show();
        qint64 icon = 0;
        std::array<qsizetype, 3> left{};
        for (int opening = 1; opening <= 3; ++opening) {
            QTest::mouseClick(form.Command2, Qt::LeftButton);
            AboutWindow* window = form.helpWindow()->window();
            QVERIFY(window && window->isVisible());
            const int small = window->height();
            if (unfold) {
                QTest::mouseClick(window->Label6, Qt::LeftButton);
                QVERIFY(window->height() > small);
            }
            vp.advance(1000); // the blink ticks
            if (opening == 1)
                icon = window->windowIcon().cacheKey();
            QCOMPARE(window->windowIcon().cacheKey(), icon);

            QVERIFY(window->close());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!form.helpWindow()->loaded());
            const std::array<qsizetype, 3> now{form.findChildren<QObject*>().size(),
                                               qApp->findChildren<QObject*>().size(),
                                               QApplication::allWidgets().size()};
            if (opening == 1)
                left = now;
            QCOMPARE(now, left);
        }
    }
};

QTEST_MAIN(LeaksTest)
#include "tst_leaks.moc"
