#include "app/Startup.h"
#include "game/testing/TestingForm1.h"
#include "help/AboutWindow.h"
#include "help/LinkLook.h"
#include "help/about.h"
#include "platform/controls/PixelArt.h"

#include "ShownHelp.h"
#include "VirtualPlatform.h"

#include <QApplication>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QSet>
#include <QTest>
#include <QVersionNumber>

#include <cmath>
#include <cstring>

// The pixel art at the screen's scale: the faces, the help window's picture and the icon drawn crisp
// (each pixel a block of its own colour, no colour in between), and both hands grown with the screen
// as the desktop's arrow grows, their hot spots on the same pixel of the hand. Run once at each of
// the scales 1, 1.5 and 2 (96, 144 and 192 dpi with Qt's scaling): "-scale S" first on the command
// line sets QT_SCALE_FACTOR before Qt starts.

namespace {

constexpr QRgb green = 0xFF008000; // the game window's background

QSet<QRgb> colours(const QImage& image, const QRect& area) {
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QSet<QRgb> found;
    const QRect within = area & argb.rect();
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            found.insert(argb.pixel(x, y));
    return found;
}

QSet<QRgb> colours(const QImage& image) {
    return colours(image, image.rect());
}

// The art's colours as the game window shows them: over its green where the art is transparent.
QSet<QRgb> onGreen(const QImage& art) {
    QSet<QRgb> found;
    for (QRgb c : colours(art))
        found.insert(qAlpha(c) == 0 ? green : c);
    return found;
}

// The art's pixel that a device pixel shows: the one under its centre.
int under(int device, int artSize, int deviceSize) {
    return std::min(artSize - 1, int(std::floor((device + 0.5) * artSize / deviceSize)));
}

// Whether every opaque pixel of the drawn picture has the colour of the art's pixel under it.
bool showsTheArt(const QImage& drawn, const QImage& art) {
    const QImage d = drawn.convertToFormat(QImage::Format_ARGB32);
    const QImage a = art.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) {
            const QRgb want = a.pixel(under(x, a.width(), d.width()), under(y, a.height(), d.height()));
            if (qAlpha(want) == 255 && d.pixel(x, y) != want) {
                qWarning() << "device pixel" << x << y << "is" << Qt::hex << d.pixel(x, y) << "not" << want;
                return false;
            }
        }
    return true;
}

// Whether each of the art's pixels is a square block of scale device pixels in the drawn picture.
bool inWholeBlocks(const QImage& drawn, const QImage& art, int scale) {
    const QImage d = drawn.convertToFormat(QImage::Format_ARGB32);
    const QImage a = art.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) {
            const QRgb want = a.pixel(x / scale, y / scale);
            if (qAlpha(want) == 255 && d.pixel(x, y) != want)
                return false;
        }
    return true;
}

double scale() {
    return qApp->devicePixelRatio();
}

bool wholeScale() {
    return scale() == std::floor(scale());
}

QSize device(QSize logical) {
    return QSize(int(std::lround(logical.width() * scale())), int(std::lround(logical.height() * scale())));
}

// A rectangle of the widget's, in its window's device pixels, one pixel wider on each side: at a
// fractional scale a control's edge falls between device pixels.
QRect deviceArea(const QWidget& control) {
    const QRect r(control.mapTo(control.window(), QPoint(0, 0)), control.size());
    return QRect(int(std::floor(r.left() * scale())) - 1, int(std::floor(r.top() * scale())) - 1,
                 int(std::ceil(r.width() * scale())) + 2, int(std::ceil(r.height() * scale())) + 2);
}

struct Game {
    VirtualPlatform vp;
    TestingForm1 form{vp};
};

} // namespace

class PixelArtTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        klikotop::setUpApplication(*qApp);
        qInfo() << "scale" << scale();
    }

    void facesDrawnCrisp_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("count");
        // Black, yellow, white, the mouth's dark red, and the window's green round the disc.
        QTest::newRow("grin, mouth a little open") << 0 << ":/assets/grin0.xpm" << 5;
        QTest::newRow("grin, mouth wide open") << 1 << ":/assets/grin1.xpm" << 5;
        QTest::newRow("angry") << 2 << ":/assets/angry.xpm" << 3;
    }
    void facesDrawnCrisp() {
        QFETCH(int, index);
        QFETCH(QString, picture);
        QFETCH(int, count);
        const QImage art(picture);
        QVERIFY(!art.isNull());
        Game g;
        g.form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g.form));
        platform::Image* face = g.form.Image1[std::size_t(index)];
        face->show();
        // Laid out at its own size, in the window's pixels.
        QCOMPARE(face->size(), QSize(64, 64));

        // As the window shows it, over its green, wherever the face falls between device pixels.
        const QImage window = g.form.grab().toImage();
        QCOMPARE(window.size(), device(g.form.size()));
        const QSet<QRgb> shown = colours(window, deviceArea(*face));
        QCOMPARE(shown.size(), count);
        QCOMPARE(shown, onGreen(art));

        // Drawn at its laid-out size in device pixels, each device pixel the art's pixel under it.
        const QImage drawn = face->grab().toImage();
        QCOMPARE(drawn.size(), device(QSize(64, 64)));
        QVERIFY(showsTheArt(drawn, art));
        if (wholeScale())
            QVERIFY(inWholeBlocks(drawn, art, int(scale())));
    }

    void helpPictureDrawnCrisp() {
        ShownHelp h;
        h.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.w));
        const QImage art(QStringLiteral(":/assets/portrait.jpg"));
        QVERIFY(!art.isNull());
        const QRect inside = h.w->Picture2->contentsRect();
        QVERIFY(inside.width() < art.width()); // the frame's box is narrower than the picture
        const QImage drawn = h.w->Picture2->grab().toImage();
        // The box's inside in device pixels, and the part of the picture that shows there whole.
        const QRect area(int(std::ceil(inside.left() * scale())), int(std::ceil(inside.top() * scale())),
                         int(std::floor(inside.width() * scale())),
                         int(std::floor(inside.height() * scale())));
        const QImage seen = drawn.copy(area);
        const QImage shownWhole = art.copy(0, 0, inside.width() - 1, std::min(art.height(), inside.height()));
        // No colour that the picture does not have: smoothing makes thousands.
        const QSet<QRgb> onScreen = colours(seen);
        const QSet<QRgb> own = colours(art);
        QVERIFY2((onScreen - own).isEmpty(),
                 qPrintable(QString::number((onScreen - own).size()) + " colours the picture does not have"));
        // And every colour of the part that shows whole: no pixel left out.
        QVERIFY((colours(shownWhole) - onScreen).isEmpty());
        QVERIFY(showsTheArt(
            seen.copy(0, 0, device(shownWhole.size()).width(), device(shownWhole.size()).height()),
            shownWhole));
    }

    void iconDrawnCrisp() {
        const QImage art(QStringLiteral(":/assets/icon.xpm"));
        QCOMPARE(colours(art).size(), 9);
        Game g;
        ShownHelp h;
        for (const QIcon& icon : {g.form.windowIcon(), h.w->windowIcon()}) {
            // What Qt hands the window manager on X11: each offered size at the screen's ratio.
            const QList<QSize> offered = icon.availableSizes();
            QCOMPARE(offered, QList<QSize>({QSize(32, 32), QSize(64, 64)}));
            for (const QSize& size : offered) {
                const QImage drawn = icon.pixmap(size).toImage();
                QCOMPARE(drawn.size(), device(size));
                QCOMPARE(colours(drawn), colours(art));
                QVERIFY(showsTheArt(drawn, art));
            }
        }
    }

    // As a window on a screen of another ratio asks for it, whatever the screen the program started
    // on: the laid-out size in that ratio's device pixels, marked with the ratio.
    void iconDrawnCrispAtAnyRatio_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("ratio");
        for (const QSize size : {QSize(32, 32), QSize(64, 64)})
            for (const double ratio : {1.0, 1.25, 1.5, 2.0, 3.0})
                QTest::addRow("%d at %g", size.width(), ratio) << size << ratio;
    }
    void iconDrawnCrispAtAnyRatio() {
        QFETCH(QSize, size);
        QFETCH(double, ratio);
        const QImage art(QStringLiteral(":/assets/icon.xpm"));
        Game g;
        const QPixmap pixmap = g.form.windowIcon().pixmap(size, ratio);
        QCOMPARE(pixmap.size(), platform::pixelart::deviceSize(size, ratio));
        QCOMPARE(pixmap.devicePixelRatio(), ratio);
        const QImage drawn = pixmap.toImage();
        QCOMPARE(colours(drawn), colours(art));
        QVERIFY(showsTheArt(drawn, art));
        if (drawn.width() % art.width() == 0)
            QVERIFY(inWholeBlocks(drawn, art, drawn.width() / art.width()));
    }

    // What the icon engine relies on: Qt asks it for a picture at a ratio in device pixels up to 6.7,
    // and from 6.8 on in laid-out pixels, leaving the multiplying to the engine.
    void toolkitAsksIconEngineForItsRelease() {
        struct Asked final : QIconEngine {
            QSize* asked;
            explicit Asked(QSize* to) : asked(to) {}
            void paint(QPainter*, const QRect&, QIcon::Mode, QIcon::State) override {}
            QPixmap scaledPixmap(const QSize& size, QIcon::Mode, QIcon::State, qreal) override {
                *asked = size;
                return {};
            }
            QIconEngine* clone() const override { return new Asked(asked); }
        };
        QSize asked;
        (void)QIcon(new Asked(&asked)).pixmap(QSize(32, 32), 2.0);
        const bool laidOut = QLibraryInfo::version() >= QVersionNumber(6, 8);
        QCOMPARE(asked, laidOut ? QSize(32, 32) : QSize(64, 64));
    }

    void handsFollowTheScreen_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QPoint>("hotSpot");
        struct Expect {
            QSize size;
            QPoint hand, small;
        };
        // The finger's tip on the same pixel of the hand, the first device pixel of its block.
        const Expect e = scale() == 2     ? Expect{{64, 64}, {12, 0}, {24, 2}}
                         : scale() == 1.5 ? Expect{{48, 48}, {9, 0}, {18, 1}}
                                          : Expect{{32, 32}, {6, 0}, {12, 1}};
        QTest::newRow("game window's link") << "game:Label6"
                                            << ":/assets/hand.xpm" << e.hand;
        QTest::newRow("help picture") << "help:Picture2"
                                      << ":/assets/hand.xpm" << e.hand;
        QTest::newRow("help paragraph's link") << "help:Label3"
                                               << ":/assets/hand.xpm" << e.hand;
        for (const char* name : {"Label4", "Label6", "Label9", "Label10"})
            QTest::newRow(name) << QStringLiteral("help:") + QLatin1String(name) << ":/assets/hand16.xpm"
                                << e.small;
    }
    void handsFollowTheScreen() {
        QFETCH(QString, control);
        QFETCH(QString, picture);
        QFETCH(QPoint, hotSpot);
        Game g;
        ShownHelp h;
        QWidget* w = control == QLatin1String("game:Label6")
                         ? static_cast<QWidget*>(g.form.Label6)
                         : h.w->findChild<QWidget*>(control.section(QLatin1Char(':'), 1));
        QVERIFY(w);
        const QCursor cursor = w->cursor();
        QCOMPARE(cursor.shape(), Qt::BitmapCursor);
        QCOMPARE(cursor.pixmap().size(), device(QSize(32, 32)));
        QCOMPARE(cursor.hotSpot(), hotSpot);
        const QImage art(picture);
        QCOMPARE(colours(cursor.pixmap().toImage()), colours(art));
        QVERIFY(showsTheArt(cursor.pixmap().toImage(), art));
    }

    void handsFollowThePointerSizeTheDesktopNames_data() {
        QTest::addColumn<int>("named");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("hand");
        QTest::addColumn<QPoint>("small");
        QTest::newRow("24, the size at scale 1") << 24 << QSize(32, 32) << QPoint(6, 0) << QPoint(12, 1);
        QTest::newRow("36") << 36 << QSize(48, 48) << QPoint(9, 0) << QPoint(18, 1);
        QTest::newRow("48") << 48 << QSize(64, 64) << QPoint(12, 0) << QPoint(24, 2);
        QTest::newRow("72") << 72 << QSize(96, 96) << QPoint(18, 0) << QPoint(36, 3);
    }
    void handsFollowThePointerSizeTheDesktopNames() {
        QFETCH(int, named);
        QFETCH(QSize, size);
        QFETCH(QPoint, hand);
        QFETCH(QPoint, small);
        // Whatever the screen's scale: the arrow takes the size named.
        VirtualPlatform vp;
        vp.namedPointerSize = named;
        TestingForm1 form(vp);
        QCOMPARE(form.Label6->cursor().pixmap().size(), size);
        QCOMPARE(form.Label6->cursor().hotSpot(), hand);
        about object(vp);
        object.Show();
        QCOMPARE(object.window()->Picture2->cursor().hotSpot(), hand);
        QCOMPARE(object.window()->Label4->cursor().pixmap().size(), size);
        QCOMPARE(object.window()->Label4->cursor().hotSpot(), small);
    }

    // The rule itself, on art of two pixels a side.
    void blocksAtFractionalScales_data() {
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("1") << 2 << QList<int>{1, 1};
        QTest::newRow("1.5: 1 and 2") << 3 << QList<int>{1, 2};
        QTest::newRow("2") << 4 << QList<int>{2, 2};
        QTest::newRow("2.5: 2 and 3") << 5 << QList<int>{2, 3};
        QTest::newRow("3") << 6 << QList<int>{3, 3};
    }
    void blocksAtFractionalScales() {
        QFETCH(int, to);
        QFETCH(QList<int>, widths);
        QImage art(2, 2, QImage::Format_ARGB32);
        art.setPixel(0, 0, 0xFFFF0000);
        art.setPixel(1, 0, 0xFF0000FF);
        art.setPixel(0, 1, 0xFFFF0000);
        art.setPixel(1, 1, 0xFF0000FF);
        const QImage drawn =
            platform::pixelart::scaled(art, QSize(to, to)).convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(drawn.size(), QSize(to, to));
        QList<int> seen{0, 0};
        for (int x = 0; x < to; ++x)
            ++seen[drawn.pixel(x, 0) == 0xFFFF0000 ? 0 : 1];
        QCOMPARE(seen, widths);
        QCOMPARE(colours(drawn).size(), 2);
        QCOMPARE(platform::pixelart::scaledPoint(QPoint(1, 1), QSize(2, 2), QSize(to, to)),
                 QPoint(widths[0], widths[0]));
    }
};

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    QByteArray scale = "1";
    if (args.size() > 2 && std::strcmp(args[1], "-scale") == 0) {
        scale = args[2];
        args.erase(args.begin() + 1, args.begin() + 3);
    }
    qputenv("QT_SCALE_FACTOR", scale);
    int count = int(args.size());
    args.push_back(nullptr);
    QApplication app(count, args.data());
    app.setAttribute(Qt::AA_Use96Dpi, true);
    PixelArtTest test;
    return QTest::qExec(&test, count, args.data());
}

#include "tst_pixelart.moc"
