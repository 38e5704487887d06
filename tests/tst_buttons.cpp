#include "app/Startup.h"

#include "FormButtons.h"
#include "VirtualPlatform.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {

// The game window, shown beside another window that can take the activation from it.
struct FormBesideAnother {
    VirtualPlatform vp;
    TestingForm1 form{vp};
    QWidget other;

    FormBesideAnother() {
        other.setGeometry(600, 500, 100, 100);
        other.show();
        form.show();
        form.activateWindow();
    }
};

// The other window takes the activation and gives it back, as a window manager does when a window
// has just closed under the pointer; whether both came.
bool focusTakenAndGivenBack(FormBesideAnother& f) {
    f.other.activateWindow();
    if (!QTest::qWaitForWindowActive(&f.other))
        return false;
    f.form.activateWindow();
    return QTest::qWaitForWindowActive(&f.form);
}

} // namespace

Q_DECLARE_METATYPE(Which)

// The game window's buttons while the desktop moves the focus about under a press.
class ButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { klikotop::setUpApplication(*qApp); }

    void mousePressOutlivesTheWindowLosingFocus_data() {
        QTest::addColumn<Which>("which");
        QTest::addColumn<bool>("releasedOnIt");
        for (const auto& [name, which] : {std::pair{"Start", Which::Start}, std::pair{"Help", Which::Help}}) {
            QTest::addRow("%s, let go on it", name) << which << true;
            QTest::addRow("%s, let go beside it", name) << which << false;
        }
    }

    void mousePressOutlivesTheWindowLosingFocus() {
        QFETCH(Which, which);
        QFETCH(bool, releasedOnIt);
        FormBesideAnother f;
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        QPushButton* target = button(f.form, which);

        QTest::mousePress(target, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), target);
        QVERIFY(focusTakenAndGivenBack(f));
        QVERIFY2(target->isDown(), "the press holds while the left button is down");
        QVERIFY(!clicked(f.form, which));

        QTest::mouseRelease(target, Qt::LeftButton, {},
                            releasedOnIt ? target->rect().center() : QPoint(-4, -4));
        QCOMPARE(clicked(f.form, which), releasedOnIt);
        QVERIFY(!target->isDown());
    }

    // A key's release goes to whichever window has the focus then: the button does not wait for it.
    void keyHeldButtonLetsGoWhenTheWindowLosesFocus() {
        FormBesideAnother f;
        QVERIFY(QTest::qWaitForWindowActive(&f.form));
        f.form.Command2->setFocus();

        QTest::keyPress(f.form.windowHandle(), Qt::Key_Space);
        QVERIFY(f.form.Command2->isDown());
        QVERIFY(focusTakenAndGivenBack(f));
        QVERIFY(!f.form.Command2->isDown());
        QTest::keyRelease(f.form.windowHandle(), Qt::Key_Space);
        QVERIFY(!clicked(f.form, Which::Help));
    }
};

QTEST_MAIN(ButtonsTest)
#include "tst_buttons.moc"
