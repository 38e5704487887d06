#include "platform/UsableArea.h"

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
