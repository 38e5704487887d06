#include "app/Startup.h"
#include "game/testing/TestingForm1.h"

#include "VirtualPlatform.h"

#include <QApplication>
#include <QCursor>
#include <QTest>
#include <QTimer>
#include <QToolTip>

using platform::BoxAnswer;
using platform::BoxStyle;

namespace {

// A started game on the virtual clock, its window shown so that presses go where a pupil's would:
// through the window to the frontmost picture under the pointer.
struct Game {
    VirtualPlatform vp;
    std::unique_ptr<TestingForm1> form;

    Game() {
        form = std::make_unique<TestingForm1>(vp);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qFatal("the game window never showed");
        form->Command1_Click();
    }

    QPoint faceCentre() const { return form->Image1[0]->geometry().center(); }
    void click(Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(form->windowHandle(), button, modifiers, faceCentre());
    }
    const platform::Image* shownFace() const {
        const platform::Image* shown = nullptr;
        for (const platform::Image* image : form->Image1)
            if (image->isVisible()) {
                if (shown)
                    return nullptr; // two at once is never right
                shown = image;
            }
        return shown;
    }
    bool angry() const { return shownFace() == form->Image1[2]; }
    bool grinning() const { return shownFace() && !angry(); }
};

} // namespace

// Presses on the face: hits, the angry face, and the warning for the wrong button.
class HitsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { klikotop::setUpApplication(*qApp); }

    void leftPressHitsAndTheFaceStaysAngryUntilTheNextTurn() {
        Game g;
        g.vp.advance(3250); // the first placed face grins
        QVERIFY(g.grinning());
        const QPoint place = g.form->Image1[2]->pos();
        g.click(Qt::LeftButton);
        QCOMPARE(g.form->HitCount, std::int16_t(1));
        QVERIFY(g.angry());
        QCOMPARE(g.form->Image1[2]->pos(), place);
        QVERIFY(!g.form->Timer3->enabled());
        QVERIFY(g.form->Timer2->enabled());

        g.vp.advance(200); // the clean-up tick changes nothing that shows
        QVERIFY(g.angry());
        QVERIFY(!g.form->Timer2->enabled());
        g.vp.advance(2549);
        QVERIFY(g.angry());
        g.vp.advance(1); // the next turn hides it; the grin comes back 250 ms later
        QVERIFY(!g.shownFace());
        g.vp.advance(250);
        QVERIFY(g.grinning());
    }

    void aTurnCountsOneHitAtMost() {
        Game g;
        g.vp.advance(3250);
        g.click(Qt::LeftButton);
        g.click(Qt::LeftButton); // lands on the angry face
        QCOMPARE(g.form->HitCount, std::int16_t(1));
        QVERIFY(g.form->Timer2->enabled());
        QVERIFY(g.angry());
    }

    void doubleClickCountsOnce() {
        Game g;
        g.vp.advance(3250);
        QTest::mouseDClick(g.form->windowHandle(), Qt::LeftButton, {}, g.faceCentre());
        QCOMPARE(g.form->HitCount, std::int16_t(1));
        QVERIFY(g.angry());
    }

    void secondPressOfADoubleClickIsNotLost() {
        Game g;
        g.vp.advance(3250);
        QTest::mouseDClick(g.form->windowHandle(), Qt::RightButton, {}, g.faceCentre());
        QCOMPARE(g.vp.boxes.size(), std::size_t(2));
    }

    void modifiersMakeNoDifference_data() {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("shift") << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("alt") << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("all three") << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    }
    void modifiersMakeNoDifference() {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Game g;
        g.vp.advance(250); // the first game's face at its design place counts too
        g.click(Qt::LeftButton, modifiers);
        QCOMPARE(g.form->HitCount, std::int16_t(1));
        QVERIFY(g.angry());
    }

    void otherButtonsDoNothing_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("middle") << Qt::MiddleButton;
        QTest::newRow("back") << Qt::BackButton;
        QTest::newRow("forward") << Qt::ForwardButton;
    }
    void otherButtonsDoNothing() {
        QFETCH(Qt::MouseButton, button);
        Game g;
        g.vp.advance(3250);
        const std::int16_t frame = g.form->FrameIndex;
        g.click(button);
        QCOMPARE(g.form->HitCount, std::int16_t(0));
        QVERIFY(g.vp.boxes.empty());
        QVERIFY(!g.form->Timer2->enabled());
        QVERIFY(g.form->Timer3->enabled());
        QCOMPARE(g.form->FrameIndex, frame);
    }

    void rightPressWarnsWithTheTurnClockStopped_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(BoxAnswer::Ok);
        QTest::newRow("closed some other way") << 0;
    }
    void rightPressWarnsWithTheTurnClockStopped() {
        QFETCH(int, answer);
        Game g;
        g.vp.advance(1000);
        bool clockStopped = false;
        g.vp.answerer = [&](const VirtualPlatform::Box&) {
            clockStopped = !g.form->Timer1->enabled();
            return VirtualPlatform::Answer{BoxAnswer(answer), 1250};
        };
        g.vp.onRandomize = [] { QFAIL("no turn may come while the warning is open"); };
        const std::int16_t frameBefore = g.form->FrameIndex;
        g.click(Qt::RightButton);

        QCOMPARE(g.vp.boxes.size(), std::size_t(1));
        const VirtualPlatform::Box& box = g.vp.boxes[0];
        QCOMPARE(box.prompt, QStringLiteral("    Щёлкайте только левой кнопкой    "));
        QCOMPARE(box.prompt.size(), 37);
        QCOMPARE(box.title, QStringLiteral("Обнаружена попытка обмана"));
        QCOMPARE(box.style, BoxStyle::OkOnly);
        QVERIFY(clockStopped);
        // Five animation ticks went on behind the box: the face still grins, at its place.
        QVERIFY(g.grinning());
        QVERIFY(g.form->FrameIndex != frameBefore);
        QCOMPARE(g.form->Image1[0]->pos(), QPoint(288, 235));
        QCOMPARE(g.form->HitCount, std::int16_t(0));
        QVERIFY(!g.form->Timer2->enabled());

        // The turn resumes a whole turn after the box closed at 2250 ms, whatever closed it.
        g.vp.onRandomize = nullptr;
        QVERIFY(g.form->Timer1->enabled());
        g.vp.advance(5249 - g.vp.now());
        QCOMPARE(g.form->TurnCount, std::int16_t(0));
        g.vp.advance(1);
        QCOMPARE(g.form->TurnCount, std::int16_t(1));
    }

    void rightPressOnTheAngryFaceWarnsAndItStaysAngry() {
        Game g;
        g.vp.advance(3250);
        g.click(Qt::LeftButton);
        g.vp.answers = {{BoxAnswer::Ok, 700}};
        g.click(Qt::RightButton);
        QCOMPARE(g.vp.boxes.size(), std::size_t(1));
        QVERIFY(g.angry());
        QCOMPARE(g.form->HitCount, std::int16_t(1));
    }

    void leftAndRightTogetherWarn() {
        Game g;
        g.vp.advance(250);
        QTest::mousePress(g.form->windowHandle(), Qt::LeftButton, {}, g.faceCentre());
        QTest::mousePress(g.form->windowHandle(), Qt::RightButton, {}, g.faceCentre());
        QTest::mouseRelease(g.form->windowHandle(), Qt::RightButton, {}, g.faceCentre());
        QTest::mouseRelease(g.form->windowHandle(), Qt::LeftButton, {}, g.faceCentre());
        QCOMPARE(g.form->HitCount, std::int16_t(1));
        QCOMPARE(g.vp.boxes.size(), std::size_t(1));
        QCOMPARE(platform::Image::buttonCode(Qt::RightButton, Qt::LeftButton | Qt::RightButton),
                 std::int16_t(3));
    }

    // The pointer resting on the grinning face brings its tooltip, which stays while the frames swap
    // under it, and goes when the face moves away.
    void theGrinKeepsItsToolTipAcrossItsFrames() {
        Game g;
        g.form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g.form.get()));
        g.form->Timer1->setEnabled(false); // the face stays at its place
        g.vp.advance(250);
        QVERIFY(g.grinning());
        const QPoint at = g.faceCentre();
        // From off the face onto it: a move to where the pointer already is would not count.
        QTest::mouseMove(g.form->windowHandle(), QPoint(at.x(), 5));
        QCursor::setPos(g.form->mapToGlobal(at));
        QTest::mouseMove(g.form->windowHandle(), at);

        // A swap every 100 ms, well inside the toolkit's wait before a tip.
        QTimer swaps;
        connect(&swaps, &QTimer::timeout, this, [&] { g.vp.advance(250); });
        swaps.start(100);
        QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 3000);
        QCOMPARE(QToolTip::text(), QStringLiteral(" Ой - ой - ой "));
        const std::int64_t shown = g.vp.ticks(*g.form->Timer3);
        while (g.vp.ticks(*g.form->Timer3) < shown + 10) {
            QTest::qWait(20);
            QVERIFY2(
                QToolTip::isVisible(),
                qPrintable(QStringLiteral("gone after %1 swaps").arg(g.vp.ticks(*g.form->Timer3) - shown)));
            QCOMPARE(QToolTip::text(), QStringLiteral(" Ой - ой - ой "));
        }

        // The next turn puts the face far from the pointer.
        g.vp.draws = {0.9f, 0.9f};
        g.form->Timer1->setEnabled(true);
        g.vp.advance(3000);
        QVERIFY(!g.form->Image1[0]->geometry().contains(at));
        QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 3000);
    }
};

QTEST_MAIN(HitsTest)
#include "tst_hits.moc"
