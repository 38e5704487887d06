#include "app/Startup.h"
#include "game/testing/TestingForm1.h"
#include "help/Program.h"
#include "platform/qt/QtPlatform.h"

#include "XSession.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr char childMark[] = "KLIKOTOP_BOXES_CHILD";

// The child: the program's three boxes, as the game opens them, on the session's display under the
// desktop its environment names. Each is written down as it shows (title, text, buttons left to
// right, the default) and answered with Enter.
int showTheBoxes(int argc, char* argv[]) {
    QApplication app(argc, argv);
    klikotop::setUpApplication(app);
    qputenv("PATH", "/nonexistent"); // no opener: a link says that it cannot be opened
    qunsetenv("BROWSER");
    platform::QtPlatform qt(program::name);
    TestingForm1 form(qt);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 2;

    QTimer watch;
    // Held weakly: the next box may be made where the last one, deleted, lay.
    QPointer<QMessageBox> seen;
    QObject::connect(&watch, &QTimer::timeout, &app, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == seen || !box->isVisible())
            return;
        seen = box;
        QList<QAbstractButton*> buttons = box->buttons();
        std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
            return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
        });
        QJsonArray words;
        for (QAbstractButton* button : buttons)
            words.append(button->text().remove(QLatin1Char('&'))); // as shown: the marker is no letter
        const QJsonObject line{
            {QStringLiteral("title"), box->windowTitle()},
            {QStringLiteral("text"), box->text()},
            {QStringLiteral("buttons"), words},
            {QStringLiteral("default"),
             box->defaultButton() ? box->defaultButton()->text().remove(QLatin1Char('&')) : QString()}};
        std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
        std::fflush(stdout);
        QTest::keyClick(box, Qt::Key_Return);
    });
    watch.start(20);

    form.Command1_Click();
    form.setTurnCount(30); // the next turn ends the game
    qt.dispatch([&] { form.Timer1_Timer(); });
    qt.dispatch([&] { form.Image1_MouseDown(0, platform::Image::rightButton); });
    qt.dispatch([&] { form.Label6_Click(); });
    return 0;
}

} // namespace

// The boxes' buttons on every desktop a school runs: the platform theme that Qt picks by the
// desktop's name lays out a box's buttons, and GNOME's puts "Нет" before "Да".
class BoxOrderTest : public QObject {
    Q_OBJECT
private slots:
    void theBoxesKeepTheirButtons_data() {
        QTest::addColumn<QString>("desktop");
        for (const char* desktop : {"", "GNOME", "ubuntu:GNOME", "KDE", "XFCE", "MATE", "X-Cinnamon", "LXDE"})
            QTest::newRow(*desktop ? desktop : "unset") << QString::fromLatin1(desktop);
    }
    void theBoxesKeepTheirButtons() {
        QFETCH(QString, desktop);
        XSession x;
        QVERIFY(x.ok());
        QProcessEnvironment env = x.environment();
        env.insert(QString::fromLatin1(childMark), QStringLiteral("1"));
        if (!desktop.isEmpty())
            env.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), desktop);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);

        QList<QJsonObject> boxes;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n'))
            if (!line.trimmed().isEmpty())
                boxes << QJsonDocument::fromJson(line).object();
        QCOMPARE(boxes.size(), 3);
        auto words = [](const QJsonObject& box) {
            QStringList list;
            for (const QJsonValue& word : box.value(QStringLiteral("buttons")).toArray())
                list << word.toString();
            return list;
        };
        QCOMPARE(boxes[0].value(QStringLiteral("title")).toString(),
                 QStringLiteral("Ознакомьтесь со своим результатом"));
        QCOMPARE(words(boxes[0]), QStringList({QStringLiteral("Да"), QStringLiteral("Нет")}));
        QCOMPARE(boxes[0].value(QStringLiteral("default")).toString(), QStringLiteral("Да"));

        QCOMPARE(boxes[1].value(QStringLiteral("title")).toString(), Form1::warningTitle);
        QCOMPARE(boxes[1].value(QStringLiteral("text")).toString(), Form1::warningPrompt);
        QCOMPARE(words(boxes[1]), QStringList(QStringLiteral("OK")));
        QCOMPARE(boxes[1].value(QStringLiteral("default")).toString(), QStringLiteral("OK"));

        QCOMPARE(boxes[2].value(QStringLiteral("title")).toString(), program::name);
        QVERIFY(boxes[2]
                    .value(QStringLiteral("text"))
                    .toString()
                    .startsWith(QStringLiteral("Не удалось открыть ссылку\r\n")));
        QCOMPARE(words(boxes[2]), QStringList(QStringLiteral("OK")));
        QCOMPARE(boxes[2].value(QStringLiteral("default")).toString(), QStringLiteral("OK"));
    }
};

int main(int argc, char* argv[]) {
    // The desktop's name is read once, as the application starts: each desktop gets a child of its own.
    if (qEnvironmentVariableIsSet(childMark))
        return showTheBoxes(argc, argv);
    QApplication app(argc, argv);
    BoxOrderTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boxorder.moc"
