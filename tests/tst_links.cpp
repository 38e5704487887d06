#include "app/Startup.h"
#include "game/testing/TestingForm1.h"
#include "help/AboutWindow.h"
#include "help/Author.h"
#include "help/Program.h"
#include "help/about.h"
#include "platform/qt/QtBrowser.h"
#include "platform/qt/QtPlatform.h"

#include "TimerCoreProbe.h"
#include "VirtualPlatform.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace {

platform::Label* helpLink(about& help, const QString& name) {
    return help.window()->findChild<platform::Label*>(name);
}

// What a failure box says went wrong.
const QString noProgram = QStringLiteral("На этом компьютере не нашлось программы, которая её откроет.");
const QString couldNot = QStringLiteral("Программа, которая открывает ссылки, не смогла её открыть.");
const QString tooLate = QStringLiteral("Программа, которая открывает ссылки, не успела её открыть.");

QString failurePrompt(const QString& address, const QString& reason = noProgram) {
    return QStringLiteral("Не удалось открыть ссылку\r\n") + address + QStringLiteral("\r\n\r\n") + reason;
}

QStringList linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// This process's children that have ended and not been reaped.
QStringList zombieChildren() {
    QStringList zombies;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!entry.front().isDigit() || !stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...
        const QList<QByteArray> fields = stat.readAll().split(')').last().trimmed().split(' ');
        if (fields.size() > 1 && fields[0] == "Z" && fields[1].toLongLong() == getpid())
            zombies << entry;
    }
    return zombies;
}

bool running(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    return stat.open(QIODevice::ReadOnly) && stat.readAll().split(')').last().trimmed().split(' ')[0] != "Z";
}

// Ended and reaped: what its watch had to say about it is posted by now.
bool reaped(qint64 pid) {
    return pid > 0 && !QFile::exists(QStringLiteral("/proc/%1").arg(pid));
}

bool allReaped(const QList<qint64>& pids, qsizetype count) {
    return pids.size() == count && std::all_of(pids.begin(), pids.end(), reaped);
}

// A stand-in for the desktop's opener, alone on PATH while it lives: it writes down each argument
// it is given, one a line, and its process id, then runs its lines of shell. Without lines, PATH
// holds no opener at all.
class FakeOpener {
public:
    explicit FakeOpener(const QString& then, const QString& interpreter = QStringLiteral("/bin/sh"))
        : path_(qgetenv("PATH")) {
        if (!then.isNull()) {
            QFile script(dir_.filePath(QStringLiteral("xdg-open")));
            if (script.open(QIODevice::WriteOnly))
                script.write(QStringLiteral("#!%1\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >>'%2'; done\n"
                                            "echo $$ \"$1\" >>'%3'\n%4\n")
                                 .arg(interpreter, arguments_, pids_, then)
                                 .toUtf8());
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(dir_.path()));
    }
    ~FakeOpener() {
        qputenv("PATH", path_);
        for (const qint64 pid : pids())
            if (running(pid))
                kill(pid_t(pid), SIGKILL); // a sleeping one of this test's own
    }

    QStringList arguments() const { return linesOf(arguments_); }
    // In the order they started, which need not be the order they were asked for.
    QList<qint64> pids() const {
        QList<qint64> pids;
        for (const QString& line : linesOf(pids_))
            pids << line.section(QLatin1Char(' '), 0, 0).toLongLong();
        return pids;
    }
    qint64 pidFor(const QString& address) const {
        for (const QString& line : linesOf(pids_))
            if (line.section(QLatin1Char(' '), 1) == address)
                return line.section(QLatin1Char(' '), 0, 0).toLongLong();
        return 0;
    }

private:
    QByteArray path_;
    QTemporaryDir dir_;
    QTemporaryDir notes_;
    QString arguments_ = notes_.filePath(QStringLiteral("arguments"));
    QString pids_ = notes_.filePath(QStringLiteral("pids"));
};

// The boxes that show while it lives, answered OK once the game's animation has ticked twice more
// behind each, so that a box shows the game going on.
class BoxWatch {
public:
    struct Seen {
        QString title;
        QString text;
        std::int64_t ticksAtOpen;
        std::int64_t ticksAtClose = -1;
    };

    BoxWatch(const platform::Timer& clock) : clock_(clock) {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] { look(); });
        timer_.start();
    }

    std::vector<Seen> seen;
    bool open() const { return box_; }

private:
    void look() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box && box->isVisible() && box != box_) {
            box_ = box;
            seen.push_back({box->windowTitle(), box->text(), platform::TimerCoreProbe::ticks(clock_)});
        }
        if (box_ && platform::TimerCoreProbe::ticks(clock_) >= seen.back().ticksAtOpen + 2) {
            seen.back().ticksAtClose = platform::TimerCoreProbe::ticks(clock_);
            QTest::keyClick(box_->windowHandle(), Qt::Key_Escape);
            box_ = nullptr;
        }
    }

    const platform::Timer& clock_;
    QTimer timer_;
    QPointer<QMessageBox> box_;
};

} // namespace

// The five link labels, the addresses they open, each window's own browser, and what a link that
// cannot be opened does, at once or once the desktop's opener has given up.
class LinksTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { klikotop::setUpApplication(*qApp); }
    void cleanup() { QTRY_COMPARE(zombieChildren(), QStringList()); }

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
        FakeOpener opener(QStringLiteral("exit 0"));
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

        // The opener's one argument is the address, as it is.
        QTest::mouseClick(link, Qt::LeftButton);
        QTRY_COMPARE(opener.arguments(), QStringList{address});
        QTest::mouseClick(link, Qt::LeftButton); // a further new window, through the same browser
        QTRY_COMPARE(opener.arguments(), (QStringList{address, address}));
        QVERIFY(inHelp ? bool(form.helpWindow()->Browser) : bool(form.Browser));
        QTRY_VERIFY(allReaped(opener.pids(), 2));
        QCoreApplication::sendPostedEvents();
        QVERIFY(!QApplication::activeModalWidget());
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
        FakeOpener opener(QStringLiteral("exit 0"));
        platform::QtPlatform qt(program::name);
        platform::QtBrowser browser(qt);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^not an address: ")));
        QVERIFY(browser.navigate(QStringLiteral("http://www.exa mple.org"),
                                 platform::Browser::navOpenInNewWindow,
                                 [](platform::Browser::Failure) {}) == platform::Browser::Failure::Broke);
        QVERIFY(opener.arguments().isEmpty());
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
        QCOMPARE(box.prompt, failurePrompt(address));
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

    // An opener that starts and then gives up: a box, once it has, and the game goes on
    // meanwhile and behind the box. The browser is kept: the next click starts a new opener.
    void openerThatGivesUpSaysSoOnceItHas_data() {
        QTest::addColumn<bool>("inHelp");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("address");
        QTest::newRow("game window") << false << "Label6"
                                     << "http://www.example.org";
        QTest::newRow("help window") << true << "Label4"
                                     << "http://icq.example.net/whitepages/cmd.php?uin=314159265&action=add";
    }
    void openerThatGivesUpSaysSoOnceItHas() {
        QFETCH(bool, inHelp);
        QFETCH(QString, label);
        QFETCH(QString, address);
        VirtualPlatform vp;
        vp.openerFailsAfter = {400};
        TestingForm1 form(vp);
        form.show();
        if (inHelp)
            form.Command2_Click();
        platform::Label* link = inHelp ? helpLink(*form.helpWindow(), label) : form.Label6;
        const std::unique_ptr<platform::Browser>& browser =
            inHelp ? form.helpWindow()->Browser : form.Browser;
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        vp.advance(2800);

        const std::int64_t clicked = vp.now();
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(vp.navigated, QStringList{address});
        QVERIFY(vp.boxes.empty());
        vp.answers.push_back({platform::BoxAnswer::Ok, 3000});
        vp.advance(399);
        QVERIFY(vp.boxes.empty());
        QCOMPARE(form.TurnCount, std::int16_t(1)); // the turn at 3000 came meanwhile
        vp.advance(1);
        QCOMPARE(vp.boxes.size(), std::size_t(1));
        const VirtualPlatform::Box& box = vp.boxes.front();
        QCOMPARE(box.openedAt, clicked + 400);
        QCOMPARE(box.closedAt, clicked + 3400);
        QCOMPARE(box.style, platform::BoxStyle::OkOnly);
        QCOMPARE(box.title, QStringLiteral("Кликотоп"));
        QCOMPARE(box.prompt, failurePrompt(address, couldNot));
        QCOMPARE(form.TurnCount, std::int16_t(2)); // and the next one behind the box
        QVERIFY(form.Timer1->enabled() && form.Timer3->enabled());
        QVERIFY(!vp.ended());

        QVERIFY(browser);
        QTest::mouseClick(link, Qt::LeftButton);
        vp.advance(10000);
        QCOMPARE(vp.browsersCreated, 1);
        QCOMPARE(vp.navigated, (QStringList{address, address}));
        QCOMPARE(vp.boxes.size(), std::size_t(1));
    }

    // Links pressed fast: each opener is watched on its own, and each failure says its own address,
    // in the order the openers gave up.
    void eachOpenerIsWatchedOnItsOwn() {
        VirtualPlatform vp;
        vp.openerFailsAfter = {500, -1, 200};
        TestingForm1 form(vp);
        form.show();
        form.Command2_Click();
        about& help = *form.helpWindow();
        for (const char* label : {"Label3", "Label4", "Label9"})
            QTest::mouseClick(helpLink(help, QString::fromLatin1(label)), Qt::LeftButton);
        QCOMPARE(vp.navigated.size(), 3);
        vp.advance(1000);
        QCOMPARE(vp.boxes.size(), std::size_t(2));
        QCOMPARE(vp.boxes[0].prompt, failurePrompt(author::mailAddress(), couldNot));
        QCOMPARE(vp.boxes[0].openedAt, 200);
        QCOMPARE(vp.boxes[1].prompt, failurePrompt(author::fullProgramAddress(), couldNot));
        QCOMPARE(vp.boxes[1].openedAt, 500);
        QCOMPARE(vp.browsersCreated, 1);
    }

    // The box says what failed, whether the opener could not be started or gave up later: no
    // program to open the address, one that could not, one that gave up waiting.
    void aFailureSaysWhatFailed_data() {
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<platform::Browser::Failure>("failure");
        QTest::addColumn<QString>("reason");
        using Failure = platform::Browser::Failure;
        for (const bool atOnce : {true, false}) {
            const char* when = atOnce ? "at once" : "later";
            QTest::addRow("no opener, %s", when) << atOnce << Failure::NoOpener << noProgram;
            QTest::addRow("opener broke, %s", when) << atOnce << Failure::Broke << couldNot;
            QTest::addRow("opener timed out, %s", when) << atOnce << Failure::TimedOut << tooLate;
        }
    }
    void aFailureSaysWhatFailed() {
        QFETCH(bool, atOnce);
        QFETCH(platform::Browser::Failure, failure);
        QFETCH(QString, reason);
        VirtualPlatform vp;
        if (atOnce) {
            vp.navigateSucceeds = false;
            vp.startFailure = failure;
        } else {
            vp.openerFailsAfter = {{300, failure}};
        }
        TestingForm1 form(vp);
        form.show();
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        QTest::mouseClick(form.Label6, Qt::LeftButton);
        QCOMPARE(vp.boxes.size(), std::size_t(atOnce ? 1 : 0));
        vp.advance(300);
        QCOMPARE(vp.boxes.size(), std::size_t(1));
        QCOMPARE(vp.boxes.front().prompt, failurePrompt(author::siteAddress(), reason));
        QCOMPARE(vp.boxes.front().openedAt, atOnce ? 0 : 300);
        QCOMPARE(bool(form.Browser), !atOnce);
    }

    // Openers that give up together show one box at a time, each once the one before has closed,
    // with the game going on behind them; a failure that says what an open or waiting box says
    // brings no box of its own. A later one brings its box again.
    void openersGivingUpTogetherShowOneBoxAtATime() {
        VirtualPlatform vp;
        vp.answerer = [](const VirtualPlatform::Box&) {
            return VirtualPlatform::Answer{platform::BoxAnswer::Ok, 1000};
        };
        TestingForm1 form(vp);
        form.show();
        form.Command2_Click();
        about& help = *form.helpWindow();
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        // Ten openers, five links twice; the two site links hand over one address.
        for (int round = 0; round < 2; ++round) {
            for (const char* label : {"Label10", "Label3", "Label4", "Label9"}) {
                vp.openerFailsAfter.push_back(500);
                QTest::mouseClick(helpLink(help, QString::fromLatin1(label)), Qt::LeftButton);
            }
            vp.openerFailsAfter.push_back(500);
            QTest::mouseClick(form.Label6, Qt::LeftButton);
        }
        QCOMPARE(vp.navigated.size(), 10);
        vp.advance(500);

        QStringList prompts;
        for (std::size_t i = 0; i < vp.boxes.size(); ++i) {
            prompts << vp.boxes[i].prompt;
            if (i > 0)
                QVERIFY2(
                    vp.boxes[i].openedAt >= vp.boxes[i - 1].closedAt,
                    qPrintable(QStringLiteral("box %1 opened at %2 ms, while box %3 was open until %4 ms")
                                   .arg(i)
                                   .arg(vp.boxes[i].openedAt)
                                   .arg(i - 1)
                                   .arg(vp.boxes[i - 1].closedAt)));
        }
        QCOMPARE(prompts, (QStringList{failurePrompt(author::siteAddress(), couldNot),
                                       failurePrompt(author::fullProgramAddress(), couldNot),
                                       failurePrompt(author::icqAddress(), couldNot),
                                       failurePrompt(author::mailAddress(), couldNot)}));
        QCOMPARE(vp.mostBoxesOpen(), 1);
        QCOMPARE(vp.boxes.front().openedAt, 500);
        QCOMPARE(vp.boxes.back().closedAt, 4500);
        QCOMPARE(form.TurnCount, std::int16_t(1)); // the turn at 3000, behind the third box
        QVERIFY(form.Timer1->enabled() && form.Timer3->enabled());

        vp.openerFailsAfter.push_back(100);
        QTest::mouseClick(form.Label6, Qt::LeftButton);
        vp.advance(100);
        QCOMPARE(vp.boxes.size(), std::size_t(5));
        QCOMPARE(vp.boxes.back().prompt, failurePrompt(author::siteAddress(), couldNot));
        QVERIFY(!vp.ended());
    }

    // Boxes still waiting when the program ends behind the open one are not shown.
    void noBoxWaitsPastTheEnd() {
        VirtualPlatform vp;
        vp.openerFailsAfter = {500, 500};
        TestingForm1 form(vp);
        form.show();
        form.Command2_Click();
        for (const char* label : {"Label3", "Label4"})
            QTest::mouseClick(helpLink(*form.helpWindow(), QString::fromLatin1(label)), Qt::LeftButton);
        vp.answerer = [&vp](const VirtualPlatform::Box&) {
            vp.dispatch([&vp] { vp.end(0); });
            return VirtualPlatform::Answer{platform::BoxAnswer::Ok, 1000};
        };
        vp.advance(2000);
        QVERIFY(vp.ended());
        QCOMPARE(vp.boxes.size(), std::size_t(1));
    }

    // A failure that comes once its window object has gone, or the program has ended, shows nothing.
    void aLateFailureAfterTheEndShowsNothing() {
        {
            VirtualPlatform vp;
            vp.openerFailsAfter = {500};
            auto form = std::make_unique<TestingForm1>(vp);
            form->show();
            QTest::mouseClick(form->Command1, Qt::LeftButton);
            QTest::mouseClick(form->Label6, Qt::LeftButton);
            form.reset();
            vp.advance(1000);
            QVERIFY(vp.boxes.empty());
        }
        VirtualPlatform vp;
        vp.openerFailsAfter = {500};
        TestingForm1 form(vp);
        form.show();
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        QTest::mouseClick(form.Label6, Qt::LeftButton);
        vp.dispatch([&] { vp.end(0); });
        QVERIFY(vp.ended());
        vp.advance(1000);
        QVERIFY(vp.boxes.empty());
    }

    // The real backend with stand-ins for the desktop's opener: ones that give up with xdg-open's
    // statuses and timeout's, one killed, none on PATH, one that cannot be started, one that keeps
    // running, one that opens. Each click returns at once, a failure brings a box that says what
    // failed, and the game's animation ticks on throughout, behind the box.
    void openersOnTheRealBackend_data() {
        QTest::addColumn<QString>("script"); // null: no opener on PATH
        QTest::addColumn<QString>("interpreter");
        QTest::addColumn<bool>("box");
        QTest::addColumn<bool>("atOnce");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("reason"); // what the box says went wrong
        const QString sh = QStringLiteral("/bin/sh");
        QTest::newRow("exits 3: found no tool")
            << "exit 3" << sh << true << false
            << "^xdg-open could not open http://www.example.org: it ended with status 3$" << noProgram;
        QTest::newRow("exits 4: the tool failed")
            << "exit 4" << sh << true << false
            << "^xdg-open could not open http://www.example.org: it ended with status 4$" << couldNot;
        QTest::newRow("exits 124: gave up waiting")
            << "/bin/sleep 0.5; exit 124" << sh << true << false
            << "^xdg-open could not open http://www.example.org: it ended with status 124$" << tooLate;
        QTest::newRow("killed")
            << "kill -TERM $$" << sh << true << false
            << "^xdg-open could not open http://www.example.org: it was ended by signal 15$" << couldNot;
        QTest::newRow("none on PATH")
            << QString() << sh << true << true
            << "^no xdg-open on PATH \\(xdg-utils\\); http://www.example.org cannot be "
               "opened$"
            << noProgram;
        QTest::newRow("cannot start")
            << "exit 0"
            << "/nonexistent/sh" << true << true
            << "^/.*/xdg-open could not be started for http://www.example.org: " << couldNot;
        QTest::newRow("sleeps") << "exec /bin/sleep 60" << sh << false << false << QString() << QString();
        QTest::newRow("opens") << "exit 0" << sh << false << false << QString() << QString();
    }
    void openersOnTheRealBackend() {
        QFETCH(QString, script);
        QFETCH(QString, interpreter);
        QFETCH(bool, box);
        QFETCH(bool, atOnce);
        QFETCH(QString, warning);
        QFETCH(QString, reason);
        FakeOpener opener(script, interpreter);
        platform::QtPlatform qt(program::name);
        TestingForm1 form(qt);
        form.show();
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        QVERIFY(form.Timer3->enabled()); // the grin's animation, every 250 ms
        BoxWatch boxes(*form.Timer3);
        if (!warning.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(warning));

        const std::int64_t ticksBefore = platform::TimerCoreProbe::ticks(*form.Timer3);
        QTest::mouseClick(form.Label6, Qt::LeftButton);
        // A box shown at once waits inside the click; otherwise the click returns before the opener
        // has ended (the sleeping one runs on, see below), and the box comes later.
        QCOMPARE(boxes.seen.size(), std::size_t(atOnce ? 1 : 0));
        if (box) {
            QTRY_COMPARE_WITH_TIMEOUT(boxes.seen.size(), std::size_t(1), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!boxes.open(), 5000);
            const BoxWatch::Seen& seen = boxes.seen.front();
            QCOMPARE(seen.title, QStringLiteral("Кликотоп"));
            QCOMPARE(seen.text, failurePrompt(author::siteAddress(), reason));
            QVERIFY(seen.ticksAtClose >= seen.ticksAtOpen + 2); // the game went on behind the box
        } else {
            // Until it has ended, or for a while of the game's animation if it keeps running.
            QTRY_VERIFY(opener.pids().size() == 1);
            const qint64 pid = opener.pids().front();
            QTRY_VERIFY_WITH_TIMEOUT(
                reaped(pid) || platform::TimerCoreProbe::ticks(*form.Timer3) >= ticksBefore + 6, 5000);
            QCoreApplication::sendPostedEvents();
            QVERIFY(boxes.seen.empty());
        }
        QCOMPARE(opener.arguments(), script.isNull() || interpreter != QLatin1String("/bin/sh")
                                         ? QStringList()
                                         : QStringList{author::siteAddress()});
        // And on after it.
        QTRY_VERIFY_WITH_TIMEOUT(platform::TimerCoreProbe::ticks(*form.Timer3) >= ticksBefore + 5, 3000);
        QVERIFY(form.Timer1->enabled() && form.Timer3->enabled());
        QVERIFY(!qt.ended());
        QVERIFY(!atOnce ? bool(form.Browser) : !form.Browser);
        if (QTest::currentDataTag() == QLatin1String("sleeps"))
            QVERIFY(running(opener.pids().value(0)));
    }

    // An opener still running after the hand-over time has handed the address to a browser: its
    // exit, whatever its status, is no failure. Both ways of watching it, pidfd and a look every
    // 100 ms; it is reaped either way.
    void aLateExitIsNoFailure_data() {
        QTest::addColumn<bool>("poll");
        QTest::newRow("pidfd") << false;
        QTest::newRow("poll") << true;
    }
    void aLateExitIsNoFailure() {
        QFETCH(bool, poll);
        FakeOpener opener(QStringLiteral("case \"$1\" in *klikodrom*) /bin/sleep 3;; esac; exit 3"));
        platform::QtPlatform qt(program::name);
        platform::QtBrowser browser(qt, {std::chrono::milliseconds(1500), poll});
        QStringList failed;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("status 3$")));
        QVERIFY(!browser.navigate(author::fullProgramAddress(), platform::Browser::navOpenInNewWindow,
                                  [&](platform::Browser::Failure) { failed << QStringLiteral("late"); }));
        QVERIFY(!browser.navigate(author::siteAddress(), platform::Browser::navOpenInNewWindow,
                                  [&](platform::Browser::Failure) { failed << QStringLiteral("quick"); }));
        QTRY_VERIFY_WITH_TIMEOUT(allReaped(opener.pids(), 2), 5000);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(failed, QStringList{QStringLiteral("quick")});
    }

    // Several openers at once, each watched on its own: each failure calls its own report, with what
    // its status tells, in the order they end; one that opens reports nothing.
    void severalOpenersAtOnce() {
        FakeOpener opener(QStringLiteral("case \"$1\" in *klikodrom*) /bin/sleep 0.3; exit 3;; "
                                         "mailto:*) exit 0;; *) exit 4;; esac"));
        platform::QtPlatform qt(program::name);
        platform::QtBrowser browser(qt);
        std::vector<std::pair<QString, platform::Browser::Failure>> failed;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("icq.*status 4$")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("klikodrom.*status 3$")));
        for (const QString& address :
             {author::fullProgramAddress(), author::mailAddress(), author::icqAddress()})
            QVERIFY(!browser.navigate(
                address, platform::Browser::navOpenInNewWindow,
                [&, address](platform::Browser::Failure failure) { failed.emplace_back(address, failure); }));
        QTRY_VERIFY(allReaped(opener.pids(), 3));
        QCoreApplication::sendPostedEvents();
        const decltype(failed) expected{{author::icqAddress(), platform::Browser::Failure::Broke},
                                        {author::fullProgramAddress(), platform::Browser::Failure::NoOpener}};
        QVERIFY(failed == expected);
    }

    // The reports go with the browser; the openers are reaped all the same, and one still running
    // is left to run.
    void openersOutliveTheirBrowser() {
        FakeOpener opener(
            QStringLiteral("case \"$1\" in mailto:*) exec /bin/sleep 60;; esac; /bin/sleep 0.3; exit 3"));
        platform::QtPlatform qt(program::name);
        int failed = 0;
        {
            platform::QtBrowser browser(qt);
            QVERIFY(!browser.navigate(author::siteAddress(), platform::Browser::navOpenInNewWindow,
                                      [&](platform::Browser::Failure) { ++failed; }));
            QVERIFY(!browser.navigate(author::mailAddress(), platform::Browser::navOpenInNewWindow,
                                      [&](platform::Browser::Failure) { ++failed; }));
            QTRY_COMPARE(opener.pids().size(), 2);
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("status 3$")));
        QTRY_VERIFY_WITH_TIMEOUT(reaped(opener.pidFor(author::siteAddress())), 5000);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(failed, 0);
        const qint64 sleeper = opener.pidFor(author::mailAddress());
        QVERIFY(running(sleeper));
        kill(pid_t(sleeper), SIGTERM);
        QTRY_VERIFY(reaped(sleeper));
    }
};

QTEST_MAIN(LinksTest)
#include "tst_links.moc"
