#include "app/Startup.h"
#include "game/testing/TestingForm1.h"
#include "help/AboutWindow.h"
#include "help/Program.h"
#include "help/about.h"
#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

// A box belongs to the window that was active when it opened. That window can go while the box
// waits: the help window is unloaded when the program ends, and the program can end from inside a
// box, when the game's last turn comes while a box is still open.
class BoxOwnerTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        klikotop::setUpApplication(*qApp);
        // No opener on this system: every link fails and says so in a box.
        qputenv("PATH", "/nonexistent");
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
    }

    // Whatever takes the window away, the box goes with it and its caller goes on.
    void aBoxWhoseWindowIsDeletedReturns_data() {
        QTest::addColumn<platform::BoxStyle>("style");
        QTest::newRow("OK") << platform::BoxStyle::OkOnly;
        QTest::newRow("Yes/No") << platform::BoxStyle::YesNo;
    }
    void aBoxWhoseWindowIsDeletedReturns() {
        QFETCH(platform::BoxStyle, style);
        platform::QtPlatform qt(program::name);
        QPointer<QWidget> owner = new QWidget;
        owner->show();
        owner->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(owner));
        QTimer::singleShot(50, owner.data(), [&] { delete owner.data(); });
        const platform::BoxAnswer answer =
            qt.msgBox(QStringLiteral("prompt"), style, QStringLiteral("title"));
        QVERIFY(!owner);
        QCOMPARE(answer,
                 style == platform::BoxStyle::OkOnly ? platform::BoxAnswer::Ok : platform::BoxAnswer::No);
    }

    // With no window of the program active (the pupil is in another program when the game's last
    // turn comes), the box belongs to the game window, not to the help window, which is a window of
    // its own as the game window is.
    void aBoxWithNoWindowActiveBelongsToTheGameWindow() {
        platform::QtPlatform qt(program::name);
        TestingForm1 form(qt);
        form.show();
        // The other program: a window that is no widget's, so while it has the focus no widget
        // window is active, as the window system itself would leave it.
        QWindow otherProgram;
        otherProgram.resize(100, 100);
        otherProgram.show();
        // Qt lists its windows in no fixed order: each load of the help window is a new chance to come
        // first.
        for (int load = 0; load < 8; ++load) {
            form.Command2_Click();
            QPointer<AboutWindow> help = form.helpWindow()->window();
            QVERIFY(help && help->isVisible());
            otherProgram.requestActivate();
            QVERIFY(QTest::qWaitForWindowActive(&otherProgram));
            QVERIFY(!QApplication::activeWindow());

            QPointer<QWidget> owner;
            QTimer::singleShot(0, &form, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                QVERIFY(box);
                owner = box->parentWidget();
                box->reject();
            });
            qt.msgBox(QStringLiteral("prompt"), platform::BoxStyle::OkOnly, QStringLiteral("title"));
            QCOMPARE(owner.data(), static_cast<QWidget*>(&form));
            form.helpWindow()->Unload();
        }
    }

    // Last: the program's end leaves Qt's loops quitting.
    // The pupil clicks a help window link on a computer without a browser, leaves the message open,
    // the game ends behind it, and the pupil answers No.
    void theProgramEndsInsideALinkBoxOfTheHelpWindow() {
        platform::QtPlatform qt(program::name);
        TestingForm1 form(qt);
        form.show();
        form.Command2_Click();
        QPointer<AboutWindow> help = form.helpWindow()->window();
        QVERIFY(help);
        help->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(help));
        form.Command1_Click();
        form.setTurnCount(30); // the next turn ends the game

        QStringList seen;
        QTimer watch;
        watch.setInterval(5);
        connect(&watch, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || (!seen.isEmpty() && seen.back() == box->windowTitle()))
                return;
            seen << box->windowTitle();
            if (seen.size() == 1) // the link's box: the last turn comes while it waits
                QTimer::singleShot(0, &form, [&] { qt.dispatch([&] { form.Timer1_Timer(); }); });
            else // the result: No
                QTest::keyClick(box->windowHandle(), Qt::Key_Escape);
        });
        watch.start();
        QTest::mouseClick(help->Label10, Qt::LeftButton);

        QCOMPARE(seen.size(), 2);
        QVERIFY(qt.ended());
        QVERIFY(!help);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(BoxOwnerTest)
#include "tst_boxowner.moc"
