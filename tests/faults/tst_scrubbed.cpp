#include "ScrubbedEnvironment.h"
#include "XSession.h"

#include <QFile>
#include <QProcessEnvironment>
#include <QTest>

// Each name of tests/scrubbed-environment comes set to this, as a machine's desktop may set it (the
// test's ENVIRONMENT in tests/faults/CMakeLists.txt): none of it may reach a test or the program.
namespace {

const QString poison = QStringLiteral("set-by-the-machine");

// The names as the list itself gives them, read here rather than taken from what CMake made of it.
QStringList listed() {
    QFile file(QStringLiteral(KLIKOTOP_SCRUBBED_ENVIRONMENT_FILE));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#')))
            names << line.section(QLatin1Char('='), 0, 0);
    return names;
}

QStringList poisoned(const QProcessEnvironment& env) {
    QStringList names;
    for (const QString& name : listed())
        if (env.value(name) == poison)
            names << name;
    return names;
}

} // namespace

class ScrubbedTest : public QObject {
    Q_OBJECT
private slots:
    void theListReachesTheCxxTests() {
        QStringList names;
        for (const auto& [name, value] : scrubbedEnvironment)
            names << QString::fromLatin1(name);
        QVERIFY(listed().size() > 20);
        QCOMPARE(names, listed());
    }

    void ctestStartsATestFromTheList() {
        QCOMPARE(poisoned(QProcessEnvironment::systemEnvironment()).join(QLatin1Char(' ')), QString());
        for (const auto& [name, value] : scrubbedEnvironment)
            if (value)
                QCOMPARE(qEnvironmentVariable(name), QString::fromLatin1(value));
    }

    void theProgramInASessionStartsFromTheList() {
        XSession x(false);
        QVERIFY(x.ok());
        for (const QString& name : listed())
            qputenv(name.toLatin1(), poison.toLatin1());
        QCOMPARE(poisoned(x.environment()).join(QLatin1Char(' ')), QString());
    }
};

QTEST_GUILESS_MAIN(ScrubbedTest)
#include "tst_scrubbed.moc"
