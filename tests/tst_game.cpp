#include "app/Startup.h"
#include "game/testing/TestingForm1.h"

#include "VirtualPlatform.h"

#include <QApplication>
#include <QTest>

using platform::BoxAnswer;
using platform::BoxStyle;

namespace {

const platform::Image* grinFrame(const TestingForm1& form) {
    for (int i = 0; i < 2; ++i)
        if (form.Image1[std::size_t(i)]->isVisible())
            return form.Image1[std::size_t(i)];
    return nullptr;
}

// Plays until the result box, hitting every face that shows; returns the faces offered.
int playHittingEveryFace(VirtualPlatform& vp, TestingForm1& form, std::size_t boxesBefore) {
    int faces = 0;
    while (vp.boxes.size() == boxesBefore && !vp.ended()) {
        vp.advance(50);
        if (const platform::Image* face = grinFrame(form)) {
            ++faces;
            QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, face->geometry().center());
        }
    }
    return faces;
}

} // namespace

// Whole games: the mark, the play-on question, Yes and No.
class GameTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { klikotop::setUpApplication(*qApp); }

    void firstGameOffers31FacesAndALaterOne30() {
        VirtualPlatform vp;
        // The second box's answer is looked at when it opens, after the second game.
        vp.answers = {{BoxAnswer::Yes, 400}, {BoxAnswer::No, 0}};
        TestingForm1 form(vp);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Command1_Click();

        QCOMPARE(playHittingEveryFace(vp, form, 0), 31);
        QCOMPARE(vp.boxes.size(), std::size_t(1));
        QCOMPARE(vp.boxes[0].openedAt, std::int64_t(93000));
        QCOMPARE(vp.boxes[0].title, QStringLiteral("Ознакомьтесь со своим результатом"));
        QCOMPARE(vp.boxes[0].style, BoxStyle::YesNo);
        // The whole text as the pupil reads it: every blank and line break counts.
        QCOMPARE(vp.boxes[0].prompt, QStringLiteral("   Из 30 возможных, Вы попали по  31 кнопкам\r\n\r\n"
                                                    "               за такой результат Вы получаете\r\n\r\n"
                                                    "                               П Я Т Ё Р К У\r\n\r\n"
                                                    "                     Хотите продолжить игру ?"));

        // After Yes the counters are clear and no face shows until the new game's first turn.
        QCOMPARE(form.TurnCount, std::int16_t(0));
        QCOMPARE(form.HitCount, std::int16_t(0));
        QVERIFY(form.Timer1->enabled());
        QVERIFY(!form.Timer3->enabled());
        QCOMPARE(playHittingEveryFace(vp, form, 1), 30);
        QCOMPARE(vp.boxes[1].openedAt, std::int64_t(93400 + 93000));
        QVERIFY(vp.boxes[1].prompt.contains(QStringLiteral("по  30 кнопкам")));
        QVERIFY(vp.boxes[1].prompt.contains(QStringLiteral("П Я Т Ё Р К У")));

        QVERIFY(vp.ended());
        QCOMPARE(vp.exitCode(), 0);
        QVERIFY(vp.errors.empty());
    }

    void yesClearsTheScoreBeforeTheClockRuns() {
        VirtualPlatform vp;
        TestingForm1 form(vp);
        form.show();
        std::vector<std::pair<int, int>> countsAtTurns;
        vp.onRandomize = [&] { countsAtTurns.emplace_back(form.TurnCount, form.HitCount); };
        vp.answers = {{BoxAnswer::Yes, 0}};
        form.Command1_Click();
        vp.advance(250);
        QTest::mouseClick(form.windowHandle(), Qt::LeftButton, {}, form.Image1[1]->geometry().center());
        vp.advance(93000 - 250);
        QCOMPARE(vp.boxes.size(), std::size_t(1));
        QVERIFY(vp.boxes[0].prompt.contains(QStringLiteral("по  1 кнопкам")));
        QVERIFY(vp.boxes[0].prompt.contains(QStringLiteral("Д В О Й К У")));
        // No face for a whole turn after Yes; then turn 1 of the new game from an empty score.
        for (int t = 0; t < 2999; t += 100) {
            vp.advance(100);
            QVERIFY(!grinFrame(form) && form.Image1[2]->isHidden());
        }
        vp.advance(100);
        QCOMPARE(countsAtTurns.back(), std::make_pair(0, 0));
        QCOMPARE(form.TurnCount, std::int16_t(1));
    }

    void noHitsEarnTheTitleAndNoEndsTheProgram() {
        VirtualPlatform vp;
        TestingForm1 form(vp);
        form.Command1_Click();
        vp.advance(93000);
        QCOMPARE(vp.boxes.size(), std::size_t(1));
        QVERIFY(vp.boxes[0].prompt.contains(QStringLiteral("по  0 кнопкам")));
        QVERIFY(vp.boxes[0].prompt.contains(QStringLiteral("Звание \" ТУПИЦА \"")));
        QCOMPARE(form.GradeText, QStringLiteral("                         Звание \" ТУПИЦА \""));
        QVERIFY(vp.ended()); // an unscripted box is answered No
        QCOMPARE(vp.exitCode(), 0);
        vp.advance(10000);
        QCOMPARE(form.TurnCount, std::int16_t(31));
        for (const platform::Image* image : form.Image1)
            QVERIFY(image->isHidden());
    }
};

QTEST_MAIN(GameTest)
#include "tst_game.moc"
