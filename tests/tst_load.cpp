#include "app/Startup.h"
#include "game/testing/TestingForm1.h"

#include "VirtualPlatform.h"

#include <QApplication>
#include <QTest>

// The game window as it opens: its place over the work area, its controls and their looks.
class LoadTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { klikotop::setUpApplication(*qApp); }

    void fitsTheWorkArea_data() {
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("bottom");
        QTest::addColumn<float>("tpp");
        QTest::addColumn<QRectF>("outer");
        QTest::addColumn<int>("areaWidth");
        QTest::addColumn<int>("areaHeight");
        QTest::newRow("task bar at the bottom")
            << 0 << 0 << 1024 << 738 << 15.0f << QRectF(0, 0, 15360, 11070) << 15360 << 11070;
        // The window is the work area wherever the task bar stands, not reaching past the screen by
        // the bar's thickness.
        QTest::newRow("task bar at the top")
            << 0 << 30 << 1024 << 768 << 15.0f << QRectF(0, 450, 15360, 11070) << 15360 << 11070;
        QTest::newRow("task bar at the left")
            << 60 << 0 << 1024 << 768 << 15.0f << QRectF(900, 0, 14460, 11520) << 14460 << 11520;
        QTest::newRow("task bars at the left and the top")
            << 60 << 30 << 1024 << 738 << 15.0f << QRectF(900, 450, 14460, 10620) << 14460 << 10620;
        // 7.5 twips a pixel (192 dpi): products ending in a half go to the even neighbour.
        QTest::newRow("half rounds up to even")
            << 0 << 0 << 1001 << 1003 << 7.5f << QRectF(0, 0, 7507.5, 7522.5) << 7508 << 7522;
        QTest::newRow("failed query") << 0 << 0 << 0 << 0 << 15.0f << QRectF(0, 0, 0, 0) << 0 << 0;
    }
    void fitsTheWorkArea() {
        QFETCH(int, left);
        QFETCH(int, top);
        QFETCH(int, right);
        QFETCH(int, bottom);
        QFETCH(float, tpp);
        QFETCH(QRectF, outer);
        QFETCH(int, areaWidth);
        QFETCH(int, areaHeight);
        VirtualPlatform vp;
        vp.area = {left, top, right, bottom};
        vp.tppX = vp.tppY = tpp;
        TestingForm1 form(vp);
        QCOMPARE(vp.outerTwips, outer);
        QCOMPARE(form.AreaWidth, areaWidth);
        QCOMPARE(form.AreaHeight, areaHeight);
        QCOMPARE(form.TurnCount, std::int16_t(0));
        QCOMPARE(form.HitCount, std::int16_t(0));
        QCOMPARE(form.FrameIndex, std::int16_t(0));
    }

    void opensWaitingWithItsControlsInPlace() {
        VirtualPlatform vp;
        TestingForm1 form(vp);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        QCOMPARE(form.windowTitle(), QStringLiteral("Кликотоп   ver. 2.1"));
        QCOMPARE(form.palette().color(QPalette::Window), QColor(0, 128, 0));

        QCOMPARE(form.Command2->geometry(), QRect(7, 5, 98, 24));
        QCOMPARE(form.Command2->text(), QStringLiteral("Помощь"));
        QCOMPARE(form.Command1->geometry(), QRect(413, 256, 196, 89));
        QCOMPARE(form.Command1->text(), QStringLiteral("Старт"));
        QVERIFY(form.Command1->font().bold());
        QCOMPARE(form.Command1->font().pointSize(), 36);
        QCOMPARE(form.Command1->palette().color(QPalette::Button), QColor(255, 255, 192));
        QVERIFY(form.Command1->hasFocus());
        QCOMPARE(form.Command1->nextInFocusChain(), form.Command2);

        QCOMPARE(form.Label6->geometry(), QRect(6, 4, 99, 15));
        QCOMPARE(form.Label6->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(form.Label6->cursor().hotSpot(), QPoint(6, 0));
        const QString linkTip = form.Label6->toolTip();
        QCOMPARE(linkTip.size(), 84);
        QVERIFY(linkTip.startsWith(QStringLiteral("  Д")) && linkTip.endsWith(QStringLiteral("... ")));

        for (platform::Image* image : form.Image1) {
            QVERIFY(image->isHidden());
            QCOMPARE(image->geometry(), QRect(288, 235, 64, 64));
            QCOMPARE(image->toolTip(), QStringLiteral(" Ой - ой - ой "));
        }
        QVERIFY(!form.Timer1->enabled() && !form.Timer2->enabled() && !form.Timer3->enabled());
        QCOMPARE(form.Timer1->interval(), 3000);
        QCOMPARE(form.Timer2->interval(), 200);
        QCOMPARE(form.Timer3->interval(), 250);
    }

    void stackingPutsButtonsOverLabelOverFaces() {
        VirtualPlatform vp;
        TestingForm1 form(vp);
        const QObjectList& order = form.children(); // back to front
        auto at = [&](QObject* o) { return order.indexOf(o); };
        QVERIFY(at(form.Image1[0]) < at(form.Image1[1]));
        QVERIFY(at(form.Image1[1]) < at(form.Image1[2]));
        QVERIFY(at(form.Image1[2]) < at(form.Label6));
        QVERIFY(at(form.Label6) < at(form.Command1));
        QVERIFY(at(form.Command1) < at(form.Command2));
        // The Help button covers the link all but a one-pixel strip at its left and top.
        QCOMPARE(form.Label6->geometry().united(form.Command2->geometry()).topLeft(), QPoint(6, 4));
        QVERIFY(form.Command2->geometry().contains(form.Label6->geometry().adjusted(1, 1, 0, 0)));
    }

    void defaultFontFitsThirteenPixelLines() {
        const QFontMetrics metrics(QApplication::font());
        QVERIFY2(metrics.lineSpacing() <= 13, qPrintable(QString::number(metrics.lineSpacing())));
        QVERIFY(metrics.lineSpacing() >= 11);
        QVERIFY(QFontInfo(QApplication::font()).family().contains(QStringLiteral("Liberation")));
    }
};

QTEST_MAIN(LoadTest)
#include "tst_load.moc"
