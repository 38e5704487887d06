/*
 * Builds the game form on a virtual platform and checks how it starts: where it lies over the work
 * area, what its controls look like, how they are stacked and which font they get. Each test makes
 * its own platform and form, so none depends on the state left by another. What they share is the
 * QApplication, set up once before the first test, and one test swaps its style for a while and
 * puts it back.
 */
#include "app/Startup.h"
#include "game/testing/TestingForm1.h"

#include "VirtualPlatform.h"
#include "platform/controls/FlatButton.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <cstdlib>

// The game window as it opens: its place over the work area, its controls and their looks.
class LoadTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, so the forms and the font test below see the
    // application already set up.
    void initTestCase() { klikotop::setUpApplication(*qApp); }

    // The first four columns are pixels, tpp is twips per pixel, and the expected values are
    // twips: 1024 * 15 = 15360 and 738 * 15 = 11070.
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
        // The origin and the size both depend on the left edge: 60 * 15 = 900, and (1024 - 60) *
        // 15 = 14460.
        QTest::newRow("task bar at the left")
            << 60 << 0 << 1024 << 768 << 15.0f << QRectF(900, 0, 14460, 11520) << 14460 << 11520;
        QTest::newRow("task bars at the left and the top")
            << 60 << 30 << 1024 << 738 << 15.0f << QRectF(900, 450, 14460, 10620) << 14460 << 10620;
        // 7.5 twips a pixel (192 dpi): products ending in a half go to the even neighbour.
        QTest::newRow("half rounds up to even")
            << 0 << 0 << 1001 << 1003 << 7.5f << QRectF(0, 0, 7507.5, 7522.5) << 7508 << 7522;
        // An all-zero area must give an empty window rectangle and zero sizes, not some default
        // size.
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
        // The area and the scale must be set before the form is built, because its construction
        // already places the window; the form is never shown here.
        vp.area = {left, top, right, bottom};
        vp.tppX = vp.tppY = tpp;
        TestingForm1 form(vp);
        // The window rectangle keeps its fractions, such as 7507.5, while the form's own sizes
        // below are whole numbers.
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
        // Tab must lead from Command1 straight to Command2.
        QCOMPARE(form.Command1->nextInFocusChain(), form.Command2);

        QCOMPARE(form.Label6->geometry(), QRect(6, 4, 99, 15));
        QCOMPARE(form.Label6->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(form.Label6->cursor().hotSpot(), QPoint(6, 0));
        const QString linkTip = form.Label6->toolTip();
        // The length and the two ends pin the tip down, spaces included, without repeating its
        // whole text.
        QCOMPARE(linkTip.size(), 84);
        QVERIFY(linkTip.startsWith(QStringLiteral("  Д")) && linkTip.endsWith(QStringLiteral("... ")));

        // The images lie hidden on one and the same spot until the game needs them.
        for (platform::Image* image : form.Image1) {
            QVERIFY(image->isHidden());
            QCOMPARE(image->geometry(), QRect(288, 235, 64, 64));
            QCOMPARE(image->toolTip(), QStringLiteral(" Ой - ой - ой "));
        }
        // The timers have their intervals from the start but must not run yet.
        QVERIFY(!form.Timer1->enabled() && !form.Timer2->enabled() && !form.Timer3->enabled());
        QCOMPARE(form.Timer1->interval(), 3000);
        QCOMPARE(form.Timer2->interval(), 200);
        QCOMPARE(form.Timer3->interval(), 250);
    }

    // Start's face is its own light yellow, flat, under any style the application gets (as
    // QT_STYLE_OVERRIDE would set it): over it only the caption, a plain border, and the focus frame
    // while it has the focus.
    void startIsFlatLightYellow_data() {
        QTest::addColumn<QString>("style");
        QTest::newRow("Fusion") << QStringLiteral("Fusion");
        QTest::newRow("Windows") << QStringLiteral("Windows");
    }
    void startIsFlatLightYellow() {
        QFETCH(QString, style);
        // The style is remembered by name because setStyle deletes the style object it replaces,
        // so a kept pointer would dangle.
        const QString before = QApplication::style()->name();
        QApplication::setStyle(style);
        // A failed check returns from the function early, and the guard still restores the style
        // for the tests that follow. It is declared before the form, so the form is destroyed
        // first.
        const auto restore = qScopeGuard([&] { QApplication::setStyle(before); });
        VirtualPlatform vp;
        TestingForm1 form(vp);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The focus frame counted below is drawn only while the button has the focus.
        QVERIFY(form.Command1->hasFocus());

        const QColor yellow(255, 255, 192);
        const QColor ink = form.Command1->palette().color(QPalette::ButtonText);
        const QImage focused = form.Command1->grab().toImage();
        const QRect face = focused.rect();
        QCOMPARE(face.size(), QSize(196, 89));
        const int inset = platform::FlatButton::focusInset;
        const QRect frame = face.adjusted(inset, inset, -inset, -inset);
        // Two extra pixels on each side leave room for glyph edges that spill over the measured
        // box.
        const QRect caption = QFontMetrics(form.Command1->font())
                                  .boundingRect(face, Qt::AlignCenter, form.Command1->text())
                                  .adjusted(-2, -2, 2, 2);
        // True for points on the one-pixel outline of r. The contains test keeps out points that
        // merely line up with a side beyond its ends.
        auto onRing = [](const QRect& r, QPoint p) {
            return r.contains(p) &&
                   (p.x() == r.left() || p.x() == r.right() || p.y() == r.top() || p.y() == r.bottom());
        };
        int near = 0, border = 0, dots = 0, captionInk = 0;
        QString stray; // the first pixel off the caption, border and frame that is not light yellow
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x) {
                const QPoint p(x, y);
                const QColor c = focused.pixelColor(p);
                // Near means that no channel is off by more than 24: (231, 231, 168) still counts,
                // a blue of 217 does not. Every pixel is tested, those of the border and caption
                // too.
                if (std::max({std::abs(c.red() - yellow.red()), std::abs(c.green() - yellow.green()),
                              std::abs(c.blue() - yellow.blue())}) <= 24)
                    ++near;
                // The first match takes the pixel, so where the frame crosses the caption box it
                // counts as frame.
                if (onRing(face, p)) {
                    border += c == ink;
                } else if (onRing(frame, p)) {
                    dots += c == ink;
                } else if (caption.contains(p)) {
                    captionInk += c == ink;
                } else if (c != yellow && stray.isEmpty()) {
                    stray = QStringLiteral("%1 at %2,%3").arg(c.name()).arg(x).arg(y);
                }
            }
        // The division rounds down: of 196 * 89 = 17444 pixels, at least 13956 must be near for a
        // share of 80.
        const int share = near * 100 / (face.width() * face.height());
        QVERIFY2(share >= 80, qPrintable(QStringLiteral("%1 % of the face is light yellow").arg(share)));
        QVERIFY2(stray.isEmpty(), qPrintable(stray));
        // The border must be unbroken: 2 * (196 + 89) - 4 = 566 pixels, less four because each
        // corner belongs to two sides.
        QCOMPARE(border, 2 * (face.width() + face.height()) - 4);
        // The frame may have gaps, so two thirds of its outline is enough.
        QVERIFY2(dots > (2 * (frame.width() + frame.height())) / 3, qPrintable(QString::number(dots)));
        QVERIFY2(captionInk > 500, qPrintable(QString::number(captionInk)));

        // Without the focus, no frame.
        form.setFocus();
        QVERIFY(!form.Command1->hasFocus());
        const QImage unfocused = form.Command1->grab().toImage();
        // The frame's top row stands for the whole frame, and here the colour must match exactly.
        for (int x = frame.left(); x <= frame.right(); ++x)
            QCOMPARE(unfocused.pixelColor(x, frame.top()), yellow);
    }

    void stackingPutsButtonsOverLabelOverFaces() {
        VirtualPlatform vp;
        TestingForm1 form(vp);
        // Qt keeps sibling widgets in the children list in stacking order, so a higher index lies
        // nearer the front.
        const QObjectList& order = form.children(); // back to front
        auto at = [&](QObject* o) { return order.indexOf(o); };
        QVERIFY(at(form.Image1[0]) < at(form.Image1[1]));
        QVERIFY(at(form.Image1[1]) < at(form.Image1[2]));
        QVERIFY(at(form.Image1[2]) < at(form.Label6));
        QVERIFY(at(form.Label6) < at(form.Command1));
        QVERIFY(at(form.Command1) < at(form.Command2));
        // The Help button covers the link all but a one-pixel strip at its left and top.
        QCOMPARE(form.Label6->geometry().united(form.Command2->geometry()).topLeft(), QPoint(6, 4));
        // Without its left column and top row the label is (7, 5, 98, 14), which fits in the
        // button's (7, 5, 98, 24).
        QVERIFY(form.Command2->geometry().contains(form.Label6->geometry().adjusted(1, 1, 0, 0)));
    }

    void defaultFontFitsThirteenPixelLines() {
        const QFontMetrics metrics(QApplication::font());
        QVERIFY2(metrics.lineSpacing() <= 13, qPrintable(QString::number(metrics.lineSpacing())));
        QVERIFY(metrics.lineSpacing() >= 11);
        // QFontInfo tells the font really in use, so a substitute for a missing font is noticed.
        QVERIFY(QFontInfo(QApplication::font()).family().contains(QStringLiteral("Liberation")));
    }
};

// The macro supplies a main that creates the QApplication; the moc include is needed because the
// Q_OBJECT class is defined in a source file.
QTEST_MAIN(LoadTest)
#include "tst_load.moc"
