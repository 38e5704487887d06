#include "platform/Timer.h"
#include "platform/qt/QtPlatform.h"

#include "VirtualPlatform.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <sys/resource.h>

#include <map>
#include <thread>

namespace {

// The timers of one backend, as a case drives them.
class Backend {
public:
    virtual ~Backend() = default;
    virtual platform::Platform platform() = 0;
    // Lets the timers tick until done holds; false if it never does.
    virtual bool runUntil(const std::function<bool()>& done) = 0;
    // The program at work for ms, with no tick handled meanwhile.
    virtual void stall(int ms) = 0;
    // The pupil closes the message box that waits.
    virtual void closeBox() = 0;
};

class QtBackend final : public Backend {
public:
    platform::Platform platform() override { return qt_; }
    bool runUntil(const std::function<bool()>& done) override {
        QDeadlineTimer deadline(30000);
        QTimer look; // wakes the loop now and then, to see the deadline when nothing else comes
        look.start(100);
        while (!done() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return done();
    }
    void stall(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    void closeBox() override {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    }

private:
    platform::QtPlatform qt_{QStringLiteral("tst_timers")};
};

class VirtualBackend final : public Backend {
public:
    // Its boxes close by themselves, 70 ms after they open.
    VirtualBackend() {
        vp_.answerer = [](const VirtualPlatform::Box&) {
            return VirtualPlatform::Answer{platform::BoxAnswer::Ok, 70};
        };
    }
    platform::Platform platform() override { return vp_; }
    bool runUntil(const std::function<bool()>& done) override {
        for (int ms = 0; ms < 10000 && !done(); ++ms)
            vp_.advance(1);
        return done();
    }
    void stall(int ms) override { vp_.stall(ms); }
    void closeBox() override {}

private:
    VirtualPlatform vp_;
};

// A case's timers by name, and the names their handlers wrote, in order.
struct Run {
    Backend& backend;
    std::map<QString, std::unique_ptr<platform::Timer>> timers;
    QStringList log;

    // A timer whose handler writes its name, or does what it is given.
    void make(const QString& name, int interval, std::function<void()> handler = {}) {
        auto& timer = timers[name] = backend.platform().clock.createTimer();
        timer->setInterval(interval);
        timer->setHandler(handler ? std::move(handler) : [this, name] { log << name; });
    }
    void start(const QString& name) {
        backend.platform().run.dispatch([this, name] { timers.at(name)->setEnabled(true); });
    }
    int count(const QString& name) const { return int(log.count(name)); }
};

struct Case {
    const char* name;
    std::function<void(Run&)> setUp;
    // The log's beginning; what comes later depends on how long the machine takes.
    QStringList expected;
};

// While it lives, the process can open no file, nor make a timerfd; the error travels up past it, so
// the report's box has them again.
class NoFilesLeft {
public:
    NoFilesLeft() {
        getrlimit(RLIMIT_NOFILE, &limit_);
        const rlimit none{0, limit_.rlim_max};
        setrlimit(RLIMIT_NOFILE, &none);
    }
    ~NoFilesLeft() { setrlimit(RLIMIT_NOFILE, &limit_); }
    NoFilesLeft(const NoFilesLeft&) = delete;
    NoFilesLeft& operator=(const NoFilesLeft&) = delete;

private:
    rlimit limit_{};
};

const std::vector<Case>& cases() {
    static const std::vector<Case> all{
        {"interval 0 gives no tick until it has one",
         [](Run& r) {
             r.make(QStringLiteral("Z"), 0);
             r.make(QStringLiteral("R"), 10, [&r] {
                 r.log << QStringLiteral("R");
                 if (r.count(QStringLiteral("R")) == 2)
                     r.timers.at(QStringLiteral("Z"))->setInterval(10);
             });
             r.start(QStringLiteral("Z"));
             r.start(QStringLiteral("R"));
         },
         {"R", "R", "R", "Z"}},
        {"a handler destroys its own timer",
         [](Run& r) {
             r.make(QStringLiteral("D"), 10, [&r] {
                 r.log << QStringLiteral("D");
                 r.timers.erase(QStringLiteral("D"));
             });
             r.make(QStringLiteral("B"), 10);
             r.start(QStringLiteral("D"));
             r.start(QStringLiteral("B"));
         },
         {"D", "B", "B", "B"}},
        {"a handler destroys a timer due with it",
         [](Run& r) {
             r.make(QStringLiteral("A"), 10, [&r] {
                 r.log << QStringLiteral("A");
                 r.timers.erase(QStringLiteral("B"));
             });
             r.make(QStringLiteral("B"), 10);
             r.start(QStringLiteral("A"));
             r.start(QStringLiteral("B"));
             r.backend.stall(30);
         },
         {"A", "A", "A"}},
        {"ticks due together come in the order they fell due",
         [](Run& r) {
             r.make(QStringLiteral("B"), 20);
             r.make(QStringLiteral("A"), 20);
             r.start(QStringLiteral("A"));
             r.start(QStringLiteral("B"));
             r.backend.stall(50);
         },
         {"A", "B", "A", "B"}},
        // Counted on from its last due time, A would tick again before R.
        {"after a long wait one tick, and a count afresh",
         [](Run& r) {
             r.make(QStringLiteral("A"), 20);
             r.start(QStringLiteral("A"));
             r.backend.stall(100);
             r.make(QStringLiteral("R"), 20);
             r.start(QStringLiteral("R"));
         },
         {"A", "R"}},
        {"a tick due while its handler waits in a box is passed over",
         [](Run& r) {
             r.make(QStringLiteral("A"), 20, [&r] {
                 r.log << QStringLiteral("A");
                 if (r.count(QStringLiteral("A")) == 1) {
                     r.backend.platform().boxes.msgBox(QStringLiteral("prompt"), platform::BoxStyle::OkOnly,
                                                       QStringLiteral("title"));
                     r.log << QStringLiteral("a");
                 }
             });
             r.make(QStringLiteral("B"), 20, [&r] {
                 r.log << QStringLiteral("B");
                 if (r.count(QStringLiteral("B")) == 3) {
                     r.timers.at(QStringLiteral("B"))->setEnabled(false);
                     r.backend.closeBox();
                 }
             });
             r.start(QStringLiteral("A"));
             r.start(QStringLiteral("B"));
         },
         {"A", "B", "B", "B", "a", "A"}},
    };
    return all;
}

std::unique_ptr<Backend> makeBackend(const QString& name) {
    if (name == QLatin1String("qt"))
        return std::make_unique<QtBackend>();
    return std::make_unique<VirtualBackend>();
}

} // namespace

// The tick rules of the timer core, on the Qt backend in real time and on the virtual clock.
class TimersTest : public QObject {
    Q_OBJECT
private slots:
    void keepTheirRulesOnBothBackends_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("backend");
        for (std::size_t i = 0; i < cases().size(); ++i)
            for (const char* backend : {"qt", "virtual"})
                QTest::addRow("%s, %s", cases()[i].name, backend) << int(i) << QString::fromLatin1(backend);
    }
    void keepTheirRulesOnBothBackends() {
        QFETCH(int, index);
        QFETCH(QString, backend);
        const Case& c = cases()[std::size_t(index)];
        const std::unique_ptr<Backend> b = makeBackend(backend);
        Run run{*b, {}, {}};
        c.setUp(run);
        QVERIFY2(b->runUntil([&] { return run.log.size() >= c.expected.size(); }),
                 qPrintable(run.log.join(QLatin1Char(' '))));
        QCOMPARE(run.log.mid(0, c.expected.size()), c.expected);
    }

    // Last: the program's end leaves Qt's loops quitting.
    // No file descriptor left for the timerfd: the run-time error is reported and the program ends.
    void aFailingTimerfdIsARuntimeError() {
#ifndef Q_OS_LINUX
        QSKIP("elsewhere the timers wake on Qt's own timer, whose calls do not fail");
#endif
        platform::QtPlatform qt(QStringLiteral("tst_timers"));
        const std::unique_ptr<platform::Timer> timer = qt.createTimer();
        timer->setInterval(10);
        QString reported;
        QTimer look;
        connect(&look, &QTimer::timeout, this, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                reported = box->text();
                box->close();
            }
        });
        look.start(10);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^timerfd_create failed: ")));
        qt.dispatch([&] {
            const NoFilesLeft noFiles;
            timer->setEnabled(true);
        });
        QVERIFY2(reported.startsWith(QStringLiteral("Ошибка выполнения 51:")), qPrintable(reported));
        QVERIFY(reported.contains(QStringLiteral("timerfd_create")));
        QVERIFY(qt.ended());
        QVERIFY(!timer->enabled());
    }
};

QTEST_MAIN(TimersTest)
#include "tst_timers.moc"
