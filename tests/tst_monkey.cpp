#include "app/Startup.h"
#include "game/testing/TestingForm1.h"
#include "help/Program.h"
#include "platform/qt/QtPlatform.h"

#include "BoxWays.h"
#include "MonkeyGame.h"
#include "MonkeyShrinker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

std::int64_t setting(const char* name, std::int64_t fallback) {
    bool ok = false;
    const std::int64_t value = qEnvironmentVariable(name).toLongLong(&ok);
    return ok ? value : fallback;
}

// A run's failure as a line to paste into fixedSequences_data: the seed, the broken invariant, and
// the shortest script found that still breaks it.
QString report(std::uint64_t seed, const MonkeyGame::Options& options, const MonkeyGame::Outcome& outcome) {
    const auto same = [&](const std::vector<MonkeyEvent>& s) {
        return MonkeyGame::replay(s, options).kind == outcome.kind;
    };
    if (same(outcome.script)) {
        MonkeyShrinker shrinker(same);
        const std::vector<MonkeyEvent> shortest = shrinker.shrink(outcome.script);
        return QStringLiteral(
                   "seed %1: %2\nshortest sequence, %3 events (%4 replays to find):\n%5\nwhich fails %6")
            .arg(seed)
            .arg(outcome.failure)
            .arg(shortest.size())
            .arg(shrinker.tries())
            .arg(MonkeyEvent::scriptText(shortest), MonkeyGame::replay(shortest, options).failure);
    }
    return QStringLiteral("seed %1: %2\n(the recorded script of %3 events does not fail again)\n%4")
        .arg(seed)
        .arg(outcome.failure)
        .arg(outcome.script.size())
        .arg(MonkeyEvent::scriptText(outcome.script));
}

// A window that counts the presses that reach it.
class PressCounter : public QWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

void closeBox(QMessageBox& box, BoxWay way) {
    switch (way) {
    case BoxWay::Enter:
        QTest::keyClick(box.windowHandle(), Qt::Key_Return);
        break;
    case BoxWay::Space:
        QTest::keyClick(box.windowHandle(), Qt::Key_Space);
        break;
    case BoxWay::Escape:
        QTest::keyClick(box.windowHandle(), Qt::Key_Escape);
        break;
    case BoxWay::CloseBox:
        box.windowHandle()->close();
        break;
    case BoxWay::ClickFirst:
    case BoxWay::ClickSecond: {
        const bool first = way == BoxWay::ClickFirst;
        QAbstractButton* button = box.button(first ? QMessageBox::Yes : QMessageBox::No);
        if (!button)
            button = box.button(QMessageBox::Ok);
        QTest::mouseClick(button, Qt::LeftButton);
        break;
    }
    }
}

} // namespace

// No sequence of presses, keys and answers, at any time, breaks, freezes or crashes the game.
class MonkeyTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { klikotop::setUpApplication(*qApp); }

    void noSequenceOfInputBreaksTheGame() {
        // A whole suite run plays at least this much; the sanitizer build, ten times slower, less.
        // The suite runs the monkey as several tests side by side, each a shard of the seeds and of
        // the figures: shard k of n plays the seeds k+1, k+1+n, k+1+2n, ...
        const std::int64_t shards = setting("KLIKOTOP_MONKEY_SHARDS", 1);
        const std::int64_t shard = setting("KLIKOTOP_MONKEY_SHARD", 0);
        const std::int64_t games = setting("KLIKOTOP_MONKEY_GAMES", KLIKOTOP_MONKEY_GAMES) / shards;
        const std::int64_t events = setting("KLIKOTOP_MONKEY_EVENTS", KLIKOTOP_MONKEY_EVENTS) / shards;
        const std::int64_t runs = setting("KLIKOTOP_MONKEY_RUNS", -1);
        std::uint64_t seed = std::uint64_t(setting("KLIKOTOP_MONKEY_SEED", 1 + shard));

        QElapsedTimer clock;
        clock.start();
        MonkeyGame::Figures total;
        std::int64_t played = 0;
        while (runs < 0 ? total.games < games || total.events < events : played < runs) {
            MonkeyGame::Options options;
            options.paint = seed % 10 == 0;
            const MonkeyGame::Outcome outcome = MonkeyGame::play(seed, options);
            total += outcome.figures;
            if (!outcome.failure.isEmpty())
                QFAIL(qPrintable(report(seed, options, outcome)));
            seed += std::uint64_t(shards);
            ++played;
        }
        qInfo(
            "shard %lld of %lld: %lld runs (seeds to %llu), %d games, %lld events, %lld timer ticks, %.1f h "
            "of play, in %.1f s; 0 invariant failures",
            qlonglong(shard + 1), qlonglong(shards), qlonglong(played),
            qulonglong(seed - std::uint64_t(shards)), total.games, qlonglong(total.events),
            qlonglong(total.ticks), double(total.virtualMs) / 3.6e6, double(clock.elapsed()) / 1000.0);
        qInfo(
            "they came to %lld warnings, %lld links opened, %lld that could not be, %lld help windows shown, "
            "%lld of them unfolded",
            qlonglong(total.warnings), qlonglong(total.linksOpened), qlonglong(total.linkFailures),
            qlonglong(total.helpShown), qlonglong(total.helpUnfolded));
    }

    // Sequences that once broke the game, kept as they were found.
    void fixedSequences_data() {
        QTest::addColumn<QString>("script");
        QTest::newRow("a whole game untouched") << QStringLiteral("A0 w10 pL@g500,300 w95000 a5,0");
        // Seed 1: after Start the keyboard focus stayed on the hidden Help button, and Space showed
        // the help window in the middle of the game.
        QTest::newRow("Space after Start") << QStringLiteral("A0 pL@g482,335 k0");
        QTest::newRow("Tab after Start") << QStringLiteral("A0 pL@g482,335 k4");
        // Seed 1, then: with the right button held on the face, a left press on the link gave a
        // second warning; with the middle button held on the link, a left press on the face hit
        // nothing. Qt hands such presses to the widget that took the first one.
        QTest::newRow("left on the link, right held on the face")
            << QStringLiteral("A0 pL@g482,335 w286 pR+@f34,2 a0,0 pL@g64,4");
        QTest::newRow("left on the face, middle held on the link")
            << QStringLiteral("A0 pL@g482,335 w300 pM+@g50,10 pL@f30,30");
        // A script printed by a failure, to replay it: KLIKOTOP_MONKEY_SCRIPT="A0 pL@g482,335 ..."
        if (qEnvironmentVariableIsSet("KLIKOTOP_MONKEY_SCRIPT"))
            QTest::newRow("KLIKOTOP_MONKEY_SCRIPT") << qEnvironmentVariable("KLIKOTOP_MONKEY_SCRIPT");
    }
    void fixedSequences() {
        QFETCH(QString, script);
        const auto events = MonkeyEvent::parseScript(script);
        QVERIFY(events);
        const MonkeyGame::Outcome outcome = MonkeyGame::replay(*events, {});
        QVERIFY2(outcome.failure.isEmpty(), qPrintable(outcome.failure));
    }

    // The monkey's own tools: a fault planted in the game is found, and cut down to the presses
    // that show it.
    void aPlantedFaultShrinksToTheFewEventsThatShowIt() {
        MonkeyGame::Options planted;
        planted.extraCheck = [](const TestingForm1& form) {
            return form.HitCount >= 2 ? QStringLiteral("planted: two hits") : QString();
        };
        MonkeyGame::Outcome outcome;
        std::uint64_t seed = 1;
        for (; seed < 50 && outcome.failure.isEmpty(); ++seed)
            outcome = MonkeyGame::play(seed, planted);
        QVERIFY(outcome.failure.contains(QStringLiteral("planted")));
        const auto fails = [&](const std::vector<MonkeyEvent>& s) {
            return MonkeyGame::replay(s, planted).failure.contains(QStringLiteral("planted"));
        };
        QVERIFY(fails(outcome.script));
        MonkeyShrinker shrinker(fails);
        const std::vector<MonkeyEvent> shortest = shrinker.shrink(outcome.script);
        QVERIFY(fails(shortest));
        // The area, Start, two waits, two left presses on the face: little more can be needed.
        QVERIFY2(shortest.size() <= 8, qPrintable(MonkeyEvent::scriptText(shortest)));
        const auto again = MonkeyEvent::parseScript(MonkeyEvent::scriptText(shortest));
        QVERIFY(again && fails(*again));
    }

    // The real boxes answer each way of closing them as the monkey answers its virtual ones, and no
    // press gets past an open box to the windows behind it.
    void everyWayOfClosingABoxGivesItsAnswer_data() {
        QTest::addColumn<platform::BoxStyle>("style");
        QTest::addColumn<BoxWay>("way");
        const char* names[] = {"Enter", "Space", "Escape", "close box", "first button", "second button"};
        for (platform::BoxStyle style : {platform::BoxStyle::OkOnly, platform::BoxStyle::YesNo})
            for (BoxWay way : allBoxWays)
                if (style == platform::BoxStyle::YesNo || way != BoxWay::ClickSecond)
                    QTest::addRow("%s, %s", style == platform::BoxStyle::YesNo ? "Yes/No" : "OK",
                                  names[int(way)])
                        << style << way;
    }
    void everyWayOfClosingABoxGivesItsAnswer() {
        QFETCH(platform::BoxStyle, style);
        QFETCH(BoxWay, way);
        platform::QtPlatform qt(program::name);
        PressCounter window;
        window.resize(400, 300);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));

        bool closed = false;
        int pressesThrough = -1;
        int polls = 0;
        QTimer poll;
        poll.setInterval(5);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box && ++polls > 400)
                box->done(-1); // that way did not close it: give up rather than hang
            if (closed || !box || !box->isVisible() || QApplication::activeWindow() != box)
                return;
            closed = true;
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(10, 10));
            pressesThrough = window.presses;
            closeBox(*box, way);
        });
        poll.start();
        const platform::BoxAnswer answer =
            qt.msgBox(QStringLiteral("prompt"), style, QStringLiteral("title"));
        poll.stop();
        QVERIFY(closed);
        QVERIFY2(polls <= 400, "the box stayed open");
        QCOMPARE(pressesThrough, 0);
        QCOMPARE(answer, answerFor(style, way));
    }
};

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
