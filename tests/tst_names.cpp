#include "app/Startup.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace {

// The value of a key of the entry's [Desktop Entry] group; empty when it has none.
QString entryValue(const QString& key) {
    QFile file(QStringLiteral(KLIKOTOP_DESKTOP_ENTRY));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    bool inGroup = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inGroup = line == QStringLiteral("[Desktop Entry]");
        else if (inGroup && line.section(u'=', 0, 0).trimmed() == key)
            return line.section(u'=', 1).trimmed();
    }
    return {};
}

} // namespace

// The desktop matches the program's windows to its menu entry by name: on Wayland by the app_id, which
// Qt takes from the desktop file name, on X11 by WM_CLASS, whose class Qt takes from the application's
// name. Started under any name (this test's own, here), the program names the entry it comes with.
class NamesTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY2(QFileInfo::exists(QStringLiteral(KLIKOTOP_DESKTOP_ENTRY)), KLIKOTOP_DESKTOP_ENTRY);
        klikotop::setUpApplication(*qApp);
    }

    void theDesktopFileNameIsTheEntrysName() {
        QCOMPARE(QApplication::desktopFileName() + QStringLiteral(".desktop"),
                 QFileInfo(QStringLiteral(KLIKOTOP_DESKTOP_ENTRY)).fileName());
    }

    void theEntrysStartupWMClassIsTheWindowsClass() {
        QCOMPARE(entryValue(QStringLiteral("StartupWMClass")), QApplication::applicationName());
        // And the program's own name, so that the instance part, taken from the name it was started
        // under, agrees with the class as installed.
        QCOMPARE(QApplication::applicationName(), entryValue(QStringLiteral("Exec")).section(u' ', 0, 0));
    }
};

QTEST_MAIN(NamesTest)
#include "tst_names.moc"
