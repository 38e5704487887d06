#include "MonkeyGame.h"

#include "BoxWays.h"
#include "game/testing/TestingForm1.h"
#include "help/AboutWindow.h"
#include "help/Author.h"
#include "help/about.h"
#include "platform/controls/Label.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace {

// Mouse timestamps follow the virtual clock, so that two presses a few milliseconds apart become
// a double click exactly as they would for Qt; each run starts well after the last one ended.
int nextTimestampBase = 1000000;

// The button code a press gives, worked out from the buttons alone.
int codeOf(Qt::MouseButton button, Qt::MouseButtons down) {
    if (button == Qt::LeftButton || button == Qt::RightButton) {
        if ((down & Qt::LeftButton) && (down & Qt::RightButton))
            return 3;
        return button == Qt::LeftButton ? 1 : 2;
    }
    return button == Qt::MiddleButton ? 4 : 0;
}

} // namespace

MonkeyGame::MonkeyGame(std::optional<MonkeyGenerator> generator, std::vector<MonkeyEvent> script,
                       Options options)
    : generator_(std::move(generator)), script_(std::move(script)), consumed_(script_.size(), false),
      options_(std::move(options)) {}

MonkeyGame::~MonkeyGame() = default;

MonkeyGame::Outcome MonkeyGame::play(std::uint64_t seed, const Options& options) {
    MonkeyGame game(MonkeyGenerator(seed), {}, options);
    return game.run();
}

MonkeyGame::Outcome MonkeyGame::replay(const std::vector<MonkeyEvent>& script, const Options& options) {
    MonkeyGame game(std::nullopt, script, options);
    return game.run();
}

MonkeyGame::Outcome MonkeyGame::run() {
    // KLIKOTOP_MONKEY_TRACE=1 prints every event as it is played, with the game's state after it.
    static const bool trace = qEnvironmentVariableIsSet("KLIKOTOP_MONKEY_TRACE");
    start();
    for (cursor_ = 0; failure_.isEmpty() && !over(); ++cursor_) {
        if (cursor_ >= script_.size()) {
            if (!generator_)
                break;
            for (const MonkeyEvent& e : generator_->next(view())) {
                script_.push_back(e);
                consumed_.push_back(false);
            }
        }
        if (consumed_[cursor_])
            continue;
        consumed_[cursor_] = true;
        // A copy: answers to the boxes it opens are added to the script meanwhile.
        const MonkeyEvent event = script_[cursor_];
        apply(event);
        check(true);
        if (trace)
            qInfo("%5zu %8lld ms %-16s turn %2d hits %2d faces %d%d%d at %4d,%4d timers %d%d%d boxes %zu",
                  cursor_, qlonglong(vp_.now()), qPrintable(event.text()), form_->TurnCount, form_->HitCount,
                  form_->Image1[0]->isVisible(), form_->Image1[1]->isVisible(), form_->Image1[2]->isVisible(),
                  form_->Image1[0]->x(), form_->Image1[0]->y(), runs(form_->Timer1), runs(form_->Timer2),
                  runs(form_->Timer3), vp_.boxes.size());
    }
    finish();

    Outcome outcome{failure_, kind_, figures_, {}};
    // Keep what was played: the events up to the last one applied and the answers they used.
    for (std::size_t i = 0; i < script_.size(); ++i)
        if (consumed_[i] && (i < cursor_ || script_[i].kind == MonkeyEvent::Answer))
            outcome.script.push_back(script_[i]);
    return outcome;
}

void MonkeyGame::start() {
    MonkeyEvent area = MonkeyEvent::make(MonkeyEvent::Area);
    if (!script_.empty() && script_.front().kind == MonkeyEvent::Area)
        area = script_.front();
    else if (generator_) {
        area = generator_->area();
        script_.insert(script_.begin(), area);
        consumed_.insert(consumed_.begin(), false);
    }
    const auto& a = MonkeyEvent::areas()[std::size_t(area.index)];
    vp_.area = {a[0], a[1], a[2], a[3]};
    vp_.screen = QRect(0, 0, std::max(1024, a[2]), std::max(768, a[3]));

    timestampBase_ = nextTimestampBase;
    form_ = std::make_unique<TestingForm1>(vp_);
    form_->show();
    // Painting is Qt's own work and takes most of a run's time: one run in ten paints.
    if (!options_.paint)
        form_->setUpdatesEnabled(false);
    form_->activateWindow();
    QCoreApplication::processEvents();
    if (!form_->isActiveWindow() && !QTest::qWaitForWindowActive(form_.get()))
        fail(QStringLiteral("the game window never became active"));

    vp_.afterTick = [this] {
        ++figures_.ticks;
        check(false);
    };
    vp_.answerer = [this](const VirtualPlatform::Box& box) { return answerBox(box); };
    check(true);
}

void MonkeyGame::finish() {
    figures_.virtualMs = vp_.now();
    figures_.linksOpened = vp_.navigated.size();
    nextTimestampBase = timestampBase_ + int(vp_.now()) + 100000;
    if (failure_.isEmpty() && vp_.ended() && vp_.exitCode() != 0)
        fail(QStringLiteral("the program ended with status %1").arg(vp_.exitCode()));
    if (failure_.isEmpty() && !vp_.errors.empty())
        fail(QStringLiteral("run-time error %1: %2")
                 .arg(vp_.errors.front().number)
                 .arg(vp_.errors.front().description));

    // Let go of every button still down, so that the next run begins with none.
    const Qt::MouseButtons down = QTestPrivate::qtestMouseButtons;
    for (Qt::MouseButton b :
         {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
        if ((down & b) && lastWindow_ && lastWindow_->isVisible() && !over())
            release(b);
    QTestPrivate::qtestMouseButtons = Qt::NoButton;
    vp_.afterTick = nullptr;
    vp_.answerer = nullptr;
    form_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void MonkeyGame::fail(const QString& what) {
    if (!failure_.isEmpty())
        return;
    failure_ = QStringLiteral("at %1 ms, event %2: %3").arg(vp_.now()).arg(cursor_).arg(what);
    static const QRegularExpression figures(QStringLiteral("-?\\d+"));
    kind_ = QString(what).replace(figures, QStringLiteral("#"));
}

QWidget* MonkeyGame::helpWindow() const {
    if (!form_ || !form_->helpWindow() || !form_->helpWindow()->loaded())
        return nullptr;
    QWidget* w = form_->helpWindow()->window();
    return w && w->isVisible() ? w : nullptr;
}

MonkeyGenerator::View MonkeyGame::view() const {
    MonkeyGenerator::View v;
    v.started = form_->Command1->isHidden();
    v.faceShown =
        std::any_of(form_->Image1.begin(), form_->Image1.end(), [](auto* i) { return i->isVisible(); });
    v.held = QTestPrivate::qtestMouseButtons;
    v.game = form_->size();
    v.startButton = form_->Command1->geometry();
    v.helpButton = form_->Command2->geometry();
    v.link = form_->Label6->geometry();
    v.games = figures_.games;
    if (QWidget* help = helpWindow()) {
        v.helpShown = true;
        v.help = help->size();
        for (const platform::Label* label : help->findChildren<platform::Label*>())
            if (label->isVisible())
                v.helpTargets.push_back(QRect(label->mapTo(help, QPoint(0, 0)), label->size()));
    }
    return v;
}

void MonkeyGame::stampMouse() {
    QTest::lastMouseTimestamp = timestampBase_ + int(vp_.now()) - 1;
    closeMenus();
}

void MonkeyGame::closeMenus() {
    // A menu that a press or a key pops up (the scroll bar's, the catalogue's) runs a loop of its
    // own until it is closed; the pupil closes it at once.
    QTimer::singleShot(0, qApp, [] {
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
}

MonkeyGame::Figures& MonkeyGame::Figures::operator+=(const Figures& o) {
    games += o.games;
    events += o.events;
    ticks += o.ticks;
    virtualMs += o.virtualMs;
    warnings += o.warnings;
    linksOpened += o.linksOpened;
    linkFailures += o.linkFailures;
    helpShown += o.helpShown;
    helpUnfolded += o.helpUnfolded;
    return *this;
}

void MonkeyGame::apply(const MonkeyEvent& e) {
    const QPointer<QWidget> help = helpWindow();
    act(e);
    // Only its close box, or the game window's, takes the help window away; Help does not load it anew.
    if (help && helpWindow() != help && e.kind != MonkeyEvent::CloseHelp &&
        e.kind != MonkeyEvent::CloseGame && !over())
        fail(QStringLiteral("the help window went or was loaded anew at %1").arg(e.text()));
}

void MonkeyGame::act(const MonkeyEvent& e) {
    switch (e.kind) {
    case MonkeyEvent::Wait:
        vp_.advance(e.ms);
        break;
    case MonkeyEvent::Press:
        press(e);
        break;
    case MonkeyEvent::Release:
        if (QTestPrivate::qtestMouseButtons & e.button)
            release(e.button);
        break;
    case MonkeyEvent::Key:
        key(e);
        break;
    case MonkeyEvent::Opener:
        vp_.browserAvailable = e.x != 0;
        vp_.navigateSucceeds = e.y != 0;
        break;
    case MonkeyEvent::CloseGame: {
        ++figures_.events;
        form_->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        closed_ = true;
        // The program ends with its last window: nothing of it may be left on the screen.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                fail(QStringLiteral("a window is left after the game window was closed: %1")
                         .arg(QString::fromLatin1(w->metaObject()->className())));
        break;
    }
    case MonkeyEvent::CloseHelp:
        closeHelp();
        break;
    case MonkeyEvent::Answer: // unused: no box was waiting for it
    case MonkeyEvent::Area:
        break;
    }
}

void MonkeyGame::press(const MonkeyEvent& e) {
    QWidget* window = e.place == MonkeyEvent::InHelp ? helpWindow() : form_.get();
    if (!window || !window->isVisible() || (QTestPrivate::qtestMouseButtons & e.button))
        return; // nothing there to press, or the button is down already
    QPoint at(e.x, e.y);
    if (e.place == MonkeyEvent::OnFace)
        at += form_->Image1[0]->pos();
    at.setX(std::clamp(at.x(), 0, window->width() - 1));
    at.setY(std::clamp(at.y(), 0, window->height() - 1));

    // What the press must do, judged from what lies under the pointer. While a popup menu is open
    // (the catalogue's, say), a press elsewhere only closes it.
    const bool popup = QApplication::activePopupWidget();
    QWidget* under = popup ? nullptr : window->childAt(at);
    const auto* face = qobject_cast<const platform::Image*>(under);
    const Qt::MouseButtons before = QTestPrivate::qtestMouseButtons;
    const int code = codeOf(e.button, before | e.button);
    // A left press on either grin frame is a hit; on the angry face (Image1[2]) it is none.
    const bool hit = face && face != form_->Image1[2] && code == 1;
    warningsExpected_ = face && (code == 2 || code == 3) ? 1 : 0;
    // A left click on a link label opens its address through that window's browser, one made at
    // an earlier click or a new one; a link that cannot be opened says so in a box.
    const QString address =
        e.button == Qt::LeftButton && before == Qt::NoButton && !e.held ? addressOf(under) : QString();
    const bool opens = this->opens(window);
    linkBoxAllowed_ = qobject_cast<const platform::Label*>(under) && e.button == Qt::LeftButton && !opens;

    const std::size_t boxes = vp_.boxes.size();
    const auto navigated = vp_.navigated.size();
    const std::int16_t turn = form_->TurnCount;
    const std::int16_t hits = form_->HitCount;
    auto shown = [this] {
        int mask = 0;
        for (int i = 0; i < 3; ++i)
            mask |= form_->Image1[std::size_t(i)]->isVisible() << i;
        return mask | runs(form_->Timer1) << 3 | runs(form_->Timer3) << 4;
    };
    const int shownBefore = shown();

    expectedHits_ += hit;
    lastPoint_ = at;
    lastWindow_ = window;
    ++figures_.events;
    stampMouse();
    QTest::mousePress(window->windowHandle(), e.button, e.modifiers, at);
    if (!e.held && !over() && window->isVisible())
        release(e.button);

    if (over() || !failure_.isEmpty())
        return;
    if (warningsExpected_ > 0)
        fail(QStringLiteral("no warning after %1").arg(e.text()));
    warningsExpected_ = 0;
    linkBoxAllowed_ = false;
    if (!address.isEmpty() && vp_.boxes.size() == boxes) {
        // A link click opens its address and leaves the game as it was.
        if (!opens)
            fail(QStringLiteral("a link that could not be opened said nothing"));
        else if (vp_.navigated.size() != navigated + 1 || vp_.navigated.back() != address)
            fail(QStringLiteral("the link to %1 opened %2")
                     .arg(address, vp_.navigated.mid(qsizetype(navigated)).join(' ')));
        if (form_->TurnCount != turn || form_->HitCount != hits || shown() != shownBefore)
            fail(QStringLiteral("a link click changed the game"));
    }
}

bool MonkeyGame::opens(const QWidget* window) const {
    const auto& browser = window == form_.get() ? form_->Browser : form_->helpWindow()->Browser;
    return (browser || vp_.browserAvailable) && vp_.navigateSucceeds;
}

void MonkeyGame::release(Qt::MouseButton button) {
    QWidget* window = lastWindow_ ? lastWindow_.data() : form_.get();
    ++figures_.events;
    linkBoxAllowed_ = !opens(window); // a release can complete a click on a link label
    stampMouse();
    QTest::mouseRelease(window->windowHandle(), button, {}, lastPoint_);
    linkBoxAllowed_ = false;
}

void MonkeyGame::key(const MonkeyEvent& e) {
    // Keys go to the active window, as the keyboard's do.
    QWidget* window = QApplication::activeWindow();
    if (!window || !window->isVisible())
        window = form_.get();
    ++figures_.events;
    closeMenus();
    QTest::keyClick(window->windowHandle(), MonkeyEvent::keys()[std::size_t(e.index)], e.modifiers);
}

void MonkeyGame::closeHelp() {
    QWidget* help = helpWindow();
    if (!help)
        return;
    ++figures_.events;
    help->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (helpWindow())
        fail(QStringLiteral("the help window stayed after its close box"));
}
