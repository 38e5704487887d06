#include "app/Startup.h"

#include "MonkeyGame.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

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
};

QTEST_MAIN(LeaksTest)
#include "tst_leaks.moc"
