/*
 * Checks how the space that docks reserve along the edges of the whole X screen becomes a work
 * area for each monitor. Each data row holds a screen size, its monitors, the docks' struts and
 * the areas expected. The test turns the struts into the type that monitorWorkAreas takes, calls
 * it once with all of them and compares the answer with the row. Strut sizes count from the
 * screen's edges, not a monitor's, so many rows add the depth of a monitor lying between.
 */
#include "platform/desktop/x11/Struts.h"

#include <QList>
#include <QTest>

using Struts = QList<QList<quint32>>;
using Rects = QList<QRect>;

namespace {

// Two 1024 × 768 monitors side by side, one above the other, and a larger one left of a smaller.
const QSize wide(2048, 768);
const Rects sideBySide{{0, 0, 1024, 768}, {1024, 0, 1024, 768}};
const QSize tall(1024, 1536);
const Rects aboveBelow{{0, 0, 1024, 768}, {0, 768, 1024, 768}};
const QSize mixed(2304, 1024);
// The screen is as tall as the larger monitor, so 1024 - 768 = 256 rows below the smaller one
// belong to no monitor.
const Rects largerLeft{{0, 0, 1280, 1024}, {1280, 0, 1024, 768}};

// A dock's _NET_WM_STRUT_PARTIAL, edge by edge; a list of four is a _NET_WM_STRUT.
QList<quint32> bottomBar(quint32 size, quint32 from, quint32 to) {
    // The order is left, right, top, bottom, then a first and last pixel for each edge in the same
    // order. Both ends are inclusive: 0 to 1023 spans a monitor 1024 wide.
    return {0, 0, 0, size, 0, 0, 0, 0, 0, 0, from, to};
}
QList<quint32> topBar(quint32 size, quint32 from, quint32 to) {
    return {0, 0, size, 0, 0, 0, 0, 0, from, to, 0, 0};
}
QList<quint32> leftBar(quint32 size, quint32 from, quint32 to) {
    return {size, 0, 0, 0, from, to, 0, 0, 0, 0, 0, 0};
}
QList<quint32> rightBar(quint32 size, quint32 from, quint32 to) {
    return {0, size, 0, 0, 0, 0, from, to, 0, 0, 0, 0};
}

} // namespace

class StrutsTest : public QObject {
    Q_OBJECT
private slots:
    void workAreaOfEachMonitor_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<Rects>("monitors");
        QTest::addColumn<Struts>("struts");
        QTest::addColumn<Rects>("areas");

        // The span ends at 1023 and the right monitor starts at 1024, so only the left one
        // shrinks, to 768 - 30 = 738.
        QTest::newRow("side by side, bar on the left one")
            << wide << sideBySide << Struts{bottomBar(30, 0, 1023)}
            << Rects{{0, 0, 1024, 738}, {1024, 0, 1024, 768}};
        QTest::newRow("side by side, bar on the right one")
            << wide << sideBySide << Struts{bottomBar(30, 1024, 2047)}
            << Rects{{0, 0, 1024, 768}, {1024, 0, 1024, 738}};
        QTest::newRow("side by side, a bar on each")
            << wide << sideBySide << Struts{bottomBar(30, 0, 1023), bottomBar(30, 1024, 2047)}
            << Rects{{0, 0, 1024, 738}, {1024, 0, 1024, 738}};
        QTest::newRow("side by side, one bar across both")
            << wide << sideBySide << Struts{bottomBar(30, 0, 2047)}
            << Rects{{0, 0, 1024, 738}, {1024, 0, 1024, 738}};
        QTest::newRow("side by side, bar at the top of the left one")
            << wide << sideBySide << Struts{topBar(30, 0, 1023)}
            << Rects{{0, 30, 1024, 738}, {1024, 0, 1024, 768}};
        // A left bar of the right-hand monitor counts from the screen's left edge, across the left one.
        QTest::newRow("side by side, bar down the right one's left")
            << wide << sideBySide << Struts{leftBar(1024 + 60, 0, 767)}
            << Rects{{0, 0, 1024, 768}, {1084, 0, 964, 768}};
        // Counted from the right edge, the bar reaches to 2048 - 1084 = 964, the left monitor's
        // new width. The right monitor, which the strut crosses entirely, keeps its full area.
        QTest::newRow("side by side, bar down the left one's right")
            << wide << sideBySide << Struts{rightBar(1024 + 60, 0, 767)}
            << Rects{{0, 0, 964, 768}, {1024, 0, 1024, 768}};
        // The upper monitor's bottom bar counts from the screen's bottom, across the lower one.
        QTest::newRow("one above the other, bar on the upper one")
            << tall << aboveBelow << Struts{bottomBar(768 + 30, 0, 1023)}
            << Rects{{0, 0, 1024, 738}, {0, 768, 1024, 768}};
        QTest::newRow("one above the other, bar on the lower one")
            << tall << aboveBelow << Struts{bottomBar(30, 0, 1023)}
            << Rects{{0, 0, 1024, 768}, {0, 768, 1024, 738}};
        // Both struts span the same columns, so only their depth tells which monitor each belongs
        // to: 798 reaches 30 pixels into the upper one, 30 stays in the lower.
        QTest::newRow("one above the other, a bar on each")
            << tall << aboveBelow << Struts{bottomBar(768 + 30, 0, 1023), bottomBar(30, 0, 1023)}
            << Rects{{0, 0, 1024, 738}, {0, 768, 1024, 738}};
        QTest::newRow("one above the other, bar at the top of the lower one")
            << tall << aboveBelow << Struts{topBar(768 + 30, 0, 1023)}
            << Rects{{0, 0, 1024, 768}, {0, 798, 1024, 738}};
        QTest::newRow("one above the other, bar down the left of both")
            << tall << aboveBelow << Struts{leftBar(60, 0, 1535)}
            << Rects{{60, 0, 964, 768}, {60, 768, 964, 768}};
        // The size is 286: the 256 empty rows below the smaller monitor and 30 of the bar itself.
        QTest::newRow("larger left one, bar on the smaller one")
            << mixed << largerLeft << Struts{bottomBar(1024 - 738, 1280, 2303)}
            << Rects{{0, 0, 1280, 1024}, {1280, 0, 1024, 738}};
        QTest::newRow("larger left one, bar on it") << mixed << largerLeft << Struts{bottomBar(30, 0, 1279)}
                                                    << Rects{{0, 0, 1280, 994}, {1280, 0, 1024, 768}};
        QTest::newRow("no strut, no dock") << wide << sideBySide << Struts{} << sideBySide;
        // Four values carry no span, so the one strut trims both monitors.
        QTest::newRow("plain strut, along the whole edge")
            << wide << sideBySide << Struts{{0, 0, 0, 30}} << Rects{{0, 0, 1024, 738}, {1024, 0, 1024, 738}};
        QTest::newRow("plain strut of the upper one's bottom")
            << tall << aboveBelow << Struts{{0, 0, 0, 768 + 30}}
            << Rects{{0, 0, 1024, 738}, {0, 768, 1024, 768}};
    }
    void workAreaOfEachMonitor() {
        QFETCH(QSize, screen);
        QFETCH(Rects, monitors);
        QFETCH(Struts, struts);
        QFETCH(Rects, areas);
        std::vector<platform::desktop::x11::Strut> given;
        for (const QList<quint32>& s : struts) {
            if (s.size() == 4)
                given.push_back(platform::desktop::x11::fullStrut({s[0], s[1], s[2], s[3]}, screen));
            else {
                // QCOMPARE leaves the test on a mismatch, so the copy below runs only with exactly
                // twelve values.
                QCOMPARE(s.size(), 12);
                platform::desktop::x11::Strut partial{};
                std::copy(s.begin(), s.end(), partial.begin());
                given.push_back(partial);
            }
        }
        const std::vector<QRect> found = platform::desktop::x11::monitorWorkAreas(
            screen, std::vector<QRect>(monitors.begin(), monitors.end()), given);
        // The areas must come in the order of the monitors given, one for each, since the lists
        // are compared element by element.
        QCOMPARE(Rects(found.begin(), found.end()), areas);
    }
};

// No application object is made: the geometry comes entirely from the rows.
QTEST_APPLESS_MAIN(StrutsTest)
#include "tst_struts.moc"
