#pragma once

#include "MonkeyEvent.h"
#include "MonkeyGenerator.h"
#include "VirtualPlatform.h"

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TestingForm1;

// One run of the program, from start-up until it ends, driven by a monkey: the real windows on
// the virtual clock, pressed through Qt's own routing as a pupil's mouse would press them. After
// every event and every timer tick the game's invariants are checked; the first one broken stops
// the run.
class MonkeyGame {
public:
    struct Figures {
        int games = 0;
        std::int64_t events = 0; // presses, releases, keys, answers and closings the program received
        std::int64_t ticks = 0;
        std::int64_t virtualMs = 0;
        // What the events came to.
        std::int64_t warnings = 0;
        std::int64_t linksOpened = 0;
        std::int64_t linkFailures = 0;
        std::int64_t helpShown = 0;    // loads of the help window
        std::int64_t helpUnfolded = 0; // of those, unfolded to show the catalogue

        Figures& operator+=(const Figures& o);
    };
    struct Outcome {
        QString failure; // empty when every check held
        QString kind;    // the failure without its figures, to tell one fault from another
        Figures figures;
        std::vector<MonkeyEvent> script; // what was played, up to the failure
    };
    struct Options {
        int maxGames = 30; // the pupil answers No after this many games
        bool paint = true; // whether the game window paints what changes
        // Looked at with the others: the monkey's own test plants a fault with it.
        std::function<QString(const TestingForm1&)> extraCheck;
    };

    // A run drawn from the seed, until the program ends.
    static Outcome play(std::uint64_t seed, const Options& options);
    // The script, until it ends or the program does.
    static Outcome replay(const std::vector<MonkeyEvent>& script, const Options& options);

    ~MonkeyGame();

private:
    MonkeyGame(std::optional<MonkeyGenerator> generator, std::vector<MonkeyEvent> script, Options options);
    Outcome run();
    void start();
    void finish();
    bool over() const { return vp_.ended() || closed_; }

    void apply(const MonkeyEvent& e);
    void act(const MonkeyEvent& e);
    void press(const MonkeyEvent& e);
    void release(Qt::MouseButton button);
    void key(const MonkeyEvent& e);
    void closeHelp();
    VirtualPlatform::Answer answerBox(const VirtualPlatform::Box& box);
    MonkeyEvent takeAnswer(platform::BoxStyle style);

    static bool runs(const std::unique_ptr<platform::Timer>& timer) { return timer && timer->enabled(); }
    // The address a link label opens; empty for anything else.
    QString addressOf(const QWidget* control) const;
    // Whether a link in the window would open now.
    bool opens(const QWidget* window) const;
    void check(bool outer);
    void checkResultBox(const VirtualPlatform::Box& box);
    void settleBoxes();
    void fail(const QString& what);
    QWidget* helpWindow() const;
    MonkeyGenerator::View view() const;
    void stampMouse();
    static void closeMenus();

    VirtualPlatform vp_;
    std::unique_ptr<TestingForm1> form_;
    std::optional<MonkeyGenerator> generator_;
    std::vector<MonkeyEvent> script_;
    std::vector<bool> consumed_;
    std::size_t cursor_ = 0;
    Options options_;

    QString failure_;
    qsizetype addressesChecked_ = 0;
    QString kind_;
    Figures figures_;
    bool closed_ = false;
    bool firstGame_ = true;
    int expectedHits_ = 0;
    int warningsExpected_ = 0;
    bool helpBeforeStart_ = false;
    std::int64_t turnDue_ = -1; // the latest a turn tick may come, once the game has begun
    std::int64_t turnTicks_ = 0;
    std::vector<std::size_t> openWarnings_; // indexes into vp_.boxes
    bool linkBoxAllowed_ = false;
    std::vector<std::size_t> openResultBoxes_; // indexes into vp_.boxes, with their answers
    std::vector<platform::BoxAnswer> openResultAnswers_;
    QPoint lastPoint_;
    QPointer<QWidget> lastWindow_;
    QPointer<QWidget> lastHelp_;
    bool helpUnfolded_ = false;
    int timestampBase_ = 0;
};
