#include "app/Startup.h"
#include "game/testing/TestingForm1.h"
#include "help/AboutWindow.h"
#include "help/Author.h"
#include "help/Program.h"
#include "help/about.h"
#include "platform/qt/QtBrowser.h"
#include "platform/qt/QtPlatform.h"

#include "VirtualPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTest>
#include <QUrl>

// Stands in for the desktop's opener: Qt hands it every http and mailto address it is asked to open.
class Opener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

namespace {

platform::Label* helpLink(about& help, const QString& name) {
    return help.window()->findChild<platform::Label*>(name);
}

} // namespace

// The five link labels, the addresses they open, each window's own browser, and what a link that
// cannot be opened does.
class LinksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        klikotop::setUpApplication(*qApp);
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &opener_, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &opener_, "open");
    }
    void cleanupTestCase() {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    }
    void init() { opener_.urls.clear(); }

    // On the real backend, from the click to the desktop's opener.
    void eachLinkHandsItsAddressToTheOpener_data() {
        QTest::addColumn<bool>("inHelp");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("address");
        QTest::newRow("game window's site") << false << "Label6"
                                            << "http://www.example.org";
        QTest::newRow("help window's site") << true << "Label10"
                                            << "http://www.example.org";
        QTest::newRow("full program") << true << "Label3"
                                      << "http://www.example.org/klikodrom.htm";
        QTest::newRow("ICQ") << true << "Label4"
                             << "http://icq.example.net/whitepages/cmd.php?uin=314159265&action=add";
        QTest::newRow("e-mail") << true << "Label9"
                                << "mailto:pim@mail.test";
    }
    void eachLinkHandsItsAddressToTheOpener() {
        QFETCH(bool, inHelp);
        QFETCH(QString, label);
        QFETCH(QString, address);
        platform::QtPlatform qt(program::name);
        TestingForm1 form(qt);
        form.show();
        platform::Label* link = form.Label6;
        if (inHelp) {
            QTest::mouseClick(form.Command2, Qt::LeftButton);
            link = helpLink(*form.helpWindow(), label);
        } else {
            QTest::mouseClick(form.Command1, Qt::LeftButton);
        }
        QVERIFY(link && link->isVisible());
        // The label shows the very setting that the address is made of.
        if (label != QLatin1String("Label3"))
            QVERIFY(address.contains(link->text()));

        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(opener_.urls.size(), 1);
        QCOMPARE(opener_.urls.front().toString(QUrl::FullyEncoded), address);
        QTest::mouseClick(link, Qt::LeftButton); // a further new window, through the same browser
        QCOMPARE(opener_.urls.size(), 2);
        QCOMPARE(opener_.urls.back().toString(QUrl::FullyEncoded), address);
        QVERIFY(inHelp ? bool(form.helpWindow()->Browser) : bool(form.Browser));
        QVERIFY(!qt.ended());
    }

    // A press anywhere on a link's words opens it, also where the paragraph that they follow lies
    // in front of them: the press goes where the window finds the pointer, as a pupil's does.
    void everyColumnOfALinkOpensIt_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("lastColumn");
        QTest::addColumn<QString>("address");
        const std::pair<const char*, QString> links[] = {
            {"Label10", author::siteAddress()},
            {"Label4", author::icqAddress()},
            {"Label9", author::mailAddress()},
            {"Label3", author::fullProgramAddress()},
            {"game window's Label6, over a face", author::siteAddress()},
        };
        for (const auto& [label, address] : links)
            for (const bool last : {false, true})
                QTest::addRow("%s, %s column", label, last ? "last" : "first")
                    << QString::fromLatin1(label) << last << address;
    }
    void everyColumnOfALinkOpensIt() {
        QFETCH(QString, label);
        QFETCH(bool, lastColumn);
        QFETCH(QString, address);
        VirtualPlatform vp;
        TestingForm1 form(vp);
        form.show();
        QWidget* window = &form;
        platform::Label* link = form.Label6;
        if (label.startsWith(QLatin1String("Label"))) {
            form.Command2_Click();
            window = form.helpWindow()->window();
            link = helpLink(*form.helpWindow(), label);
        } else {
            // The face at the window's top-left corner, under the link.
            QTest::mouseClick(form.Command1, Qt::LeftButton);
            vp.draws = {0.0f, 0.0f};
            vp.advance(3000 + 250);
            QVERIFY(form.Image1[0]->isVisible() || form.Image1[1]->isVisible());
        }
        QVERIFY(link);
        const QRect r(link->mapTo(window, QPoint(0, 0)), link->size());
        const QPoint at(lastColumn ? r.right() : r.left(), r.center().y());
        if (!label.startsWith(QLatin1String("Label")) && !lastColumn) // the face is narrower than the link
            QVERIFY(QRect(form.Image1[0]->pos(), form.Image1[0]->size()).contains(at));

        // The pointer there is the link's hand, with the link's tooltip.
        QCOMPARE(window->childAt(at), link);
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        QCOMPARE(vp.navigated, QStringList{address});
        QCOMPARE(form.HitCount, std::int16_t(0));
        QVERIFY(vp.boxes.empty());
    }

    void malformedAddressIsAFailure() {
        platform::QtBrowser browser;
        QVERIFY(!browser.navigate(QStringLiteral("http://www.exa mple.org"),
                                  platform::Browser::navOpenInNewWindow));
        QVERIFY(opener_.urls.isEmpty());
    }

    void eachWindowMakesOneBrowserAndKeepsIt() {
        VirtualPlatform vp;
        TestingForm1 form(vp);
        form.show();
        form.Command2_Click();
        about& help = *form.helpWindow();
        QTest::mouseClick(helpLink(help, QStringLiteral("Label10")), Qt::LeftButton);
        QCOMPARE(vp.browsersCreated, 1);
        QVERIFY(help.Browser && !form.Browser);
        platform::Browser* helpBrowser = help.Browser.get();
        QTest::mouseClick(helpLink(help, QStringLiteral("Label3")), Qt::LeftButton);
        QCOMPARE(vp.browsersCreated, 1);

        // Closed and opened again, the help window keeps its browser.
        QVERIFY(help.window()->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!help.loaded());
        form.Command2_Click();
        QTest::mouseClick(helpLink(help, QStringLiteral("Label4")), Qt::LeftButton);
        QCOMPARE(vp.browsersCreated, 1);
        QCOMPARE(help.Browser.get(), helpBrowser);

        // The game window makes its own at its first link click, and only then.
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        QTest::mouseClick(form.Label6, Qt::LeftButton);
        QTest::mouseClick(form.Label6, Qt::LeftButton);
        QCOMPARE(vp.browsersCreated, 2);
        QVERIFY(form.Browser && form.Browser.get() != helpBrowser);
        QCOMPARE(vp.navigated.size(), 5);
    }

    // Mended: a link that cannot be opened says so and costs nothing else; a later click tries anew.
    void failingLinkSaysSoAndTheGameGoesOn_data() {
        QTest::addColumn<bool>("inHelp");
        QTest::addColumn<bool>("browserAvailable");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("address");
        QTest::newRow("no browser, game window") << false << false << "Label6"
                                                 << "http://www.example.org";
        QTest::newRow("opening fails, game window") << false << true << "Label6"
                                                    << "http://www.example.org";
        QTest::newRow("no browser, help window") << true << false << "Label9"
                                                 << "mailto:pim@mail.test";
        QTest::newRow("opening fails, help window")
            << true << true << "Label4"
            << "http://icq.example.net/whitepages/cmd.php?uin=314159265&action=add";
    }
    void failingLinkSaysSoAndTheGameGoesOn() {
        QFETCH(bool, inHelp);
        QFETCH(bool, browserAvailable);
        QFETCH(QString, label);
        QFETCH(QString, address);
        VirtualPlatform vp;
        vp.browserAvailable = browserAvailable;
        vp.navigateSucceeds = false;
        TestingForm1 form(vp);
        form.show();
        if (inHelp)
            form.Command2_Click();
        about* help = form.helpWindow();
        platform::Label* link = inHelp ? helpLink(*help, label) : form.Label6;
        const std::unique_ptr<platform::Browser>& browser = inHelp ? help->Browser : form.Browser;
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        vp.advance(3000);
        QCOMPARE(form.TurnCount, std::int16_t(1));

        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(vp.boxes.size(), std::size_t(1));
        const VirtualPlatform::Box& box = vp.boxes.front();
        QCOMPARE(box.style, platform::BoxStyle::OkOnly);
        QCOMPARE(box.title, QStringLiteral("Кликотоп"));
        QVERIFY(box.prompt.startsWith(QStringLiteral("Не удалось открыть ссылку\r\n") + address + "\r\n"));
        QVERIFY(!browser);
        QVERIFY(!vp.ended());
        QVERIFY(form.Timer1->enabled() && form.Timer3->enabled());
        vp.advance(3000);
        QCOMPARE(form.TurnCount, std::int16_t(2));
        if (inHelp)
            QVERIFY(help->loaded() && help->window()->Timer1->enabled());

        // Once the desktop can open it, the next click does, through a new browser.
        vp.browserAvailable = vp.navigateSucceeds = true;
        const int made = vp.browsersCreated;
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(vp.navigated, QStringList{address});
        QVERIFY(browser);
        QCOMPARE(vp.browsersCreated, made + 1);
        QCOMPARE(vp.boxes.size(), std::size_t(1));
    }

private:
    Opener opener_;
};

QTEST_MAIN(LinksTest)
#include "tst_links.moc"
