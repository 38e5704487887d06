#include "platform/UsableArea.h"
#include "platform/desktop/DevicePixels.h"

#include "XSession.h"

#include <QTest>

Q_DECLARE_METATYPE(platform::WorkArea)

// The desktop reports its work area empty or absurd (a panel gone wrong, a window manager that
// never set it right): the game window takes the whole screen instead of a size of nothing.
class WorkAreaTest : public QObject {
    Q_OBJECT
private slots:
    void usableArea_data() {
        QTest::addColumn<QRect>("reported");
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("used");
        const QRect screen(0, 0, 1024, 768);
        QTest::newRow("task bar at the bottom") << QRect(0, 0, 1024, 738) << screen << QRect(0, 0, 1024, 738);
        QTest::newRow("task bar at the top") << QRect(0, 30, 1024, 738) << screen << QRect(0, 30, 1024, 738);
        QTest::newRow("task bar at the left") << QRect(60, 0, 964, 768) << screen << QRect(60, 0, 964, 768);
        QTest::newRow("half the screen") << QRect(0, 0, 512, 384) << screen << QRect(0, 0, 512, 384);
        QTest::newRow("on a second screen")
            << QRect(1920, 0, 1920, 1040) << QRect(1920, 0, 1920, 1080) << QRect(1920, 0, 1920, 1040);
        QTest::newRow("empty") << QRect() << screen << screen;
        QTest::newRow("zero by zero") << QRect(0, 0, 0, 0) << screen << screen;
        QTest::newRow("a tiny square") << QRect(0, 0, 20, 20) << screen << screen;
        QTest::newRow("a strip") << QRect(0, 0, 1024, 5) << screen << screen;
        QTest::newRow("off the screen") << QRect(5000, 5000, 100, 100) << screen << screen;
        QTest::newRow("beyond the screen") << QRect(-100, 0, 2000, 2000) << screen << screen;
    }
    void usableArea() {
        QFETCH(QRect, reported);
        QFETCH(QRect, screen);
        QFETCH(QRect, used);
        const platform::WorkArea a = platform::usableArea(reported, screen);
        QCOMPARE(QRect(QPoint(a.left, a.top), QPoint(a.right - 1, a.bottom - 1)), used);
    }

    // At a scale of 1.5 or 2 the toolkit rounds the work area into its own pixels; a window put on
    // that area lands on the screen's own work area to the pixel, not one short or one past it.
    void devicePixels_data() {
        QTest::addColumn<QRect>("area"); // the work area in the screen's pixels
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QRect>("logical"); // the work area as the toolkit has it
        QTest::addColumn<QRect>("window");  // where the window is wanted, in the toolkit's pixels
        QTest::addColumn<QRect>("pixels");  // where it lands in the screen's
        QTest::newRow("scale 2, task bar at the bottom")
            << QRect(0, 0, 1024, 738) << 2.0 << QRect(0, 0, 512, 369) << QRect(0, 0, 512, 369)
            << QRect(0, 0, 1024, 738);
        QTest::newRow("scale 1.5, task bar at the bottom")
            << QRect(0, 0, 1024, 738) << 1.5 << QRect(0, 0, 683, 492) << QRect(0, 0, 683, 492)
            << QRect(0, 0, 1024, 738);
        QTest::newRow("scale 1.5, task bar at the top")
            << QRect(0, 30, 1024, 738) << 1.5 << QRect(0, 20, 683, 492) << QRect(0, 20, 683, 492)
            << QRect(0, 30, 1024, 738);
        QTest::newRow("scale 1.5, task bar at the left")
            << QRect(60, 0, 964, 768) << 1.5 << QRect(40, 0, 643, 512) << QRect(40, 0, 643, 512)
            << QRect(60, 0, 964, 768);
        QTest::newRow("scale 1.5, 3840 x 2160, task bar at the bottom")
            << QRect(0, 0, 3840, 2130) << 1.5 << QRect(0, 0, 2560, 1420) << QRect(0, 0, 2560, 1420)
            << QRect(0, 0, 3840, 2130);
        QTest::newRow("scale 1.5, one edge on the work area")
            << QRect(0, 0, 1024, 738) << 1.5 << QRect(0, 0, 683, 492) << QRect(100, 100, 583, 100)
            << QRect(150, 150, 874, 150);
        QTest::newRow("scale 1.5, away from the work area's edges")
            << QRect(0, 0, 1024, 738) << 1.5 << QRect(0, 0, 683, 492) << QRect(11, 11, 100, 100)
            << QRect(17, 17, 150, 150);
        QTest::newRow("scale 1") << QRect(60, 0, 964, 768) << 1.0 << QRect(60, 0, 964, 768)
                                 << QRect(61, 1, 900, 700) << QRect(61, 1, 900, 700);
    }
    void devicePixels() {
        QFETCH(QRect, area);
        QFETCH(double, ratio);
        QFETCH(QRect, logical);
        QFETCH(QRect, window);
        QFETCH(QRect, pixels);
        QCOMPARE(platform::desktop::logicalOf(area, ratio, QPoint()), logical);
        QCOMPARE(platform::desktop::deviceOf(window, ratio, QPoint(), {{logical, area}}), pixels);
    }

    void devicePixelsFromASecondScreensOrigin() {
        const QPoint origin(1024, 0);
        const QRect area(1024, 0, 1920, 1050);
        QCOMPARE(platform::desktop::logicalOf(area, 2.0, origin), QRect(1024, 0, 960, 525));
        QCOMPARE(platform::desktop::deviceOf(QRect(1034, 10, 100, 100), 2.0, origin, {}),
                 QRect(1044, 20, 200, 200));
    }

    // The real program on a display whose work area is set by hand, with no window manager to
    // set it back or to frame the window.
    void theGameWindowCoversWhatIsUsable_data() {
        QTest::addColumn<QString>("workArea"); // x, y, width, height, as _NET_WORKAREA holds it
        QTest::addColumn<QRect>("window");
        QTest::newRow("a sane one") << QStringLiteral("0,0,1024,700") << QRect(0, 0, 1024, 700);
        QTest::newRow("empty") << QStringLiteral("0,0,0,0") << QRect(0, 0, 1024, 768);
        QTest::newRow("a tiny square") << QStringLiteral("0,0,20,20") << QRect(0, 0, 1024, 768);
        QTest::newRow("a strip") << QStringLiteral("0,0,1024,5") << QRect(0, 0, 1024, 768);
        QTest::newRow("off the screen") << QStringLiteral("5000,5000,100,100") << QRect(0, 0, 1024, 768);
    }
    void theGameWindowCoversWhatIsUsable() {
        QFETCH(QString, workArea);
        QFETCH(QRect, window);
        XSession x(false);
        QVERIFY(x.ok());
        const auto set = [&](const char* name, const char* format, const QString& value) {
            return !x.tool(QStringLiteral("xprop"),
                           {QStringLiteral("-root"), QStringLiteral("-format"), QString::fromLatin1(name),
                            QString::fromLatin1(format), QStringLiteral("-set"), QString::fromLatin1(name),
                            value})
                        .isNull();
        };
        // Qt believes the work area only of a desktop that says it keeps one.
        QVERIFY(set("_NET_SUPPORTED", "32a", QStringLiteral("_NET_WORKAREA")));
        QVERIFY(set("_NET_WORKAREA", "32c", workArea));
        QProcess& program = x.start(x.environment());
        const QStringList windows = x.windows(program.processId());
        QVERIFY(!windows.isEmpty());
        QTRY_COMPARE(x.geometry(windows.front()), window);
    }
};

QTEST_MAIN(WorkAreaTest)
#include "tst_workarea.moc"
