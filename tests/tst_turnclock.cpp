#include "app/Startup.h"
#include "game/testing/TestingForm1.h"

#include "VirtualPlatform.h"
#include "platform/UsableArea.h"

#include <QApplication>
#include <QTest>

namespace {

int visibleFaces(const TestingForm1& form) {
    int n = 0;
    for (const platform::Image* image : form.Image1)
        n += image->isVisible();
    return n;
}

} // namespace

// The turn clock places the face; the animation makes it grin.
class TurnClockTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { klikotop::setUpApplication(*qApp); }

    void startHidesTheButtonsAndStartsBothClocks() {
        VirtualPlatform vp;
        TestingForm1 form(vp);
        form.show();
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        QVERIFY(form.Command1->isHidden() && form.Command2->isHidden());
        // In front of a help window that lay over part of the field.
        QCOMPARE(vp.broughtToFront, std::vector<const QWidget*>{&form});
        QVERIFY(form.Label6->isVisible());
        QVERIFY(form.Timer1->enabled() && form.Timer3->enabled());
        QCOMPARE(form.TurnCount, std::int16_t(0));

        vp.advance(249);
        QCOMPARE(visibleFaces(form), 0);
        vp.advance(1);
        // The first animation tick shows frame 1 at the design place.
        QVERIFY(form.Image1[1]->isVisible());
        QCOMPARE(visibleFaces(form), 1);
        QCOMPARE(form.Image1[1]->pos(), QPoint(288, 235));
        QCOMPARE(form.FrameIndex, std::int16_t(1));
        vp.advance(250);
        QVERIFY(form.Image1[0]->isVisible());
        QCOMPARE(visibleFaces(form), 1);
    }

    void placingTickSeedsCountsDrawsAndHidesAll() {
        VirtualPlatform vp;
        TestingForm1 form(vp);
        form.show();
        std::vector<int> turnAtSeed;
        vp.onRandomize = [&] { turnAtSeed.push_back(form.TurnCount); };
        vp.draws = {0.5f, 0.25f};
        form.Command1_Click();
        vp.advance(3000);

        QCOMPARE(turnAtSeed, std::vector<int>{0}); // seeded before the count
        QCOMPARE(vp.seeds.front(), vp.clockAtStart + 3.0f);
        QCOMPARE(form.TurnCount, std::int16_t(1));
        QCOMPARE(form.FaceX, (15360 - 2000) / 2); // the first draw goes to FaceX
        QCOMPARE(form.FaceY, (11070 - 2000) / 4);
        for (platform::Image* image : form.Image1) {
            QVERIFY(image->isHidden());
            QCOMPARE(image->left(), float(form.FaceX));
            QCOMPARE(image->top(), float(form.FaceY));
        }
        QCOMPARE(form.LoopIndex, std::int16_t(3));
        QVERIFY(form.Timer3->enabled());

        // The animation shows the face at its new place within one interval.
        vp.advance(250);
        QCOMPARE(visibleFaces(form), 1);
        QCOMPARE(form.Image1[std::size_t(form.FrameIndex)]->pos(), QPoint(445, 151));
    }

    void facePlaceStaysInsideTheArea_data() {
        QTest::addColumn<int>("right");
        QTest::addColumn<float>("tpp");
        QTest::addColumn<float>("draw");
        QTest::addColumn<int>("faceX");
        QTest::newRow("1024 px, lowest draw") << 1024 << 15.0f << 0.0f << 0;
        QTest::newRow("1024 px, highest draw") << 1024 << 15.0f << 0.99999994f << 13359;
        QTest::newRow("2000 twips") << 200 << 10.0f << 0.7f << 0;
        QTest::newRow("below 2000 twips goes negative") << 100 << 15.0f << 0.5f << -250;
        QTest::newRow("floor goes downward") << 1999 << 1.0f << 0.3f << -1;
        QTest::newRow("2560 px, beyond 16 bits") << 2560 << 15.0f << 0.99999994f << 36399;
    }
    void facePlaceStaysInsideTheArea() {
        QFETCH(int, right);
        QFETCH(float, tpp);
        QFETCH(float, draw);
        QFETCH(int, faceX);
        VirtualPlatform vp;
        vp.area = {0, 0, right, 738};
        vp.tppX = tpp;
        vp.draws = {draw, 0.0f};
        TestingForm1 form(vp);
        form.Command1_Click();
        vp.advance(3000);
        QCOMPARE(form.FaceX, faceX);
        QCOMPARE(form.Image1[0]->left(), float(faceX));
        QVERIFY(vp.errors.empty());
    }

    void wholeGameKeepsTheFaceInsideAndFramesAlternating() {
        VirtualPlatform vp;
        vp.area = {0, 0, 2560, 1400}; // wider than 16-bit twips reach
        vp.answers = {{platform::BoxAnswer::No, 0}};
        TestingForm1 form(vp);
        form.show();
        form.Command1_Click();
        std::int16_t lastFrame = -1;
        for (int step = 0; step < 93 * 4 && !vp.ended(); ++step) {
            vp.advance(250);
            if (form.TurnCount >= 1 && form.TurnCount <= 30) {
                QVERIFY(form.FaceX >= 0 && form.FaceX < form.AreaWidth - 2000);
                QVERIFY(form.FaceY >= 0 && form.FaceY < form.AreaHeight - 2000);
            }
            if (visibleFaces(form) == 1) {
                QVERIFY(form.FrameIndex != lastFrame); // each showing is the other frame
                lastFrame = form.FrameIndex;
            }
            QVERIFY(visibleFaces(form) <= 1);
        }
        QVERIFY(vp.errors.empty());
        QCOMPARE(vp.boxes.size(), std::size_t(1));
        QCOMPARE(vp.boxes[0].openedAt, std::int64_t(93000));
    }

    // Wherever the task bar stands, every face of a game lands inside the work area on the screen,
    // and far enough inside the window's far edges for any title bar and border up to 69 px: places
    // drawn from the far edges' distance would put faces past the screen's edge beside a wide dock.
    void facesLandInsideTheVisibleWindow_data() {
        QTest::addColumn<QRect>("area"); // left, top, width, height in pixels
        QTest::newRow("task bar at the bottom") << QRect(0, 0, 1024, 738);
        QTest::newRow("task bar at the top") << QRect(0, 30, 1024, 738);
        QTest::newRow("task bar at the left") << QRect(60, 0, 964, 768);
        QTest::newRow("dock at the left, 200 px") << QRect(200, 0, 824, 768);
        QTest::newRow("panels at the top and the left") << QRect(200, 100, 824, 668);
    }
    void facesLandInsideTheVisibleWindow() {
        QFETCH(QRect, area);
        VirtualPlatform vp;
        vp.area = platform::workAreaOf(area);
        // The highest draws first, then the generator's own for the rest of the game.
        vp.draws = {0.99999994f, 0.99999994f};
        vp.answers = {{platform::BoxAnswer::No, 0}};
        TestingForm1 form(vp);
        form.show();
        const QPoint origin(int(vp.outerTwips.left() / 15), int(vp.outerTwips.top() / 15));
        form.Command1_Click();
        int placed = 0;
        for (int step = 0; step < 93 * 4 && !vp.ended(); ++step) {
            vp.advance(250);
            if (visibleFaces(form) != 1 || form.TurnCount < 1)
                continue;
            for (const platform::Image* image : form.Image1) {
                if (!image->isVisible())
                    continue;
                const QRect onScreen = image->geometry().translated(origin);
                QVERIFY2(
                    area.contains(onScreen),
                    qPrintable(QStringLiteral("face at %1, %2").arg(onScreen.left()).arg(onScreen.top())));
                QVERIFY(area.right() - onScreen.right() >= 69 && area.bottom() - onScreen.bottom() >= 69);
                ++placed;
            }
        }
        QVERIFY(placed > 30 * 8);
        QVERIFY(vp.errors.empty());
    }

    void frameIndexCarriesOverTurns() {
        VirtualPlatform vp;
        TestingForm1 form(vp);
        form.show();
        form.Command1_Click();
        vp.advance(2750); // eleven animation ticks: frame 1, 0, ..., 1
        QCOMPARE(form.FrameIndex, std::int16_t(1));
        vp.advance(250); // the placing tick restarts the animation
        QCOMPARE(form.FrameIndex, std::int16_t(1));
        vp.advance(250);
        QCOMPARE(form.FrameIndex, std::int16_t(0));
        QVERIFY(form.Image1[0]->isVisible());
    }
};

QTEST_MAIN(TurnClockTest)
#include "tst_turnclock.moc"
