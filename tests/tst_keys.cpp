/*
 * Checks that Return, keypad Enter and Space each hold the focused button down while pressed and
 * click it only on release. The data function lays out six rows, two buttons by three keys, and
 * the test body runs once for each. Each run builds its own platform and window, so a row starts
 * with nothing pressed before it.
 */
#include "app/Startup.h"

#include "FormButtons.h"
#include "VirtualPlatform.h"

#include <QApplication>
#include <QTest>

// Test data columns carry values by meta-type, so this must come before addColumn and QFETCH use
// Which.
Q_DECLARE_METATYPE(Which)

// The keyboard at the game window's buttons: the key goes to the focused button through the window,
// as the desktop delivers it.
class KeysTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { klikotop::setUpApplication(*qApp); }

    void keyPressesTheFocusedButtonDownAndClicksItOnRelease_data() {
        QTest::addColumn<Which>("which");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        for (const auto& [name, which] : {std::pair{"Start", Which::Start}, std::pair{"Help", Which::Help}}) {
            QTest::addRow("%s, Return", name) << which << int(Qt::Key_Return) << Qt::KeyboardModifiers();
            QTest::addRow("%s, keypad Enter", name)
                << which << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
            QTest::addRow("%s, Space", name) << which << int(Qt::Key_Space) << Qt::KeyboardModifiers();
        }
    }

    void keyPressesTheFocusedButtonDownAndClicksItOnRelease() {
        QFETCH(Which, which);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        VirtualPlatform vp;
        TestingForm1 form(vp);
        form.show();
        form.activateWindow();
        // A widget gets the application's focus only in an active window; without this wait
        // focusWidget() could still be null below.
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QPushButton* target = button(form, which);
        target->setFocus();
        QCOMPARE(QApplication::focusWidget(), target);

        QTest::keyPress(form.windowHandle(), Qt::Key(key), modifiers);
        QVERIFY2(target->isDown(), "held down while the key is");
        QVERIFY2(!clicked(form, which), "no click before the key is let go");
        // Held, the key repeats; the button stays down and waits for the key to come up.
        QTest::keyPress(form.windowHandle(), Qt::Key(key), modifiers);
        QVERIFY(target->isDown());
        QVERIFY(!clicked(form, which));

        QTest::keyRelease(form.windowHandle(), Qt::Key(key), modifiers);
        QVERIFY2(clicked(form, which), "clicked when the key is let go");
        QVERIFY(!target->isDown());
    }
};

// Makes the QApplication before the tests run, so qApp is there for initTestCase.
QTEST_MAIN(KeysTest)
#include "tst_keys.moc"
