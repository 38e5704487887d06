#include "MonkeyGame.h"

#include "BoxWays.h"
#include "VirtualTimer.h"
#include "game/Form1.h"
#include "game/Result.h"
#include "help/AboutWindow.h"
#include "help/Author.h"
#include "help/about.h"
#include "platform/Label.h"

#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <algorithm>

using platform::Platform;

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

QString expectedGrade(int hits) {
    if (hits >= 28)
        return QString(31, QLatin1Char(' ')) + QStringLiteral("П Я Т Ё Р К У");
    if (hits >= 22)
        return QString(30, QLatin1Char(' ')) + QStringLiteral("Ч Е Т В Ё Р К У");
    if (hits >= 15)
        return QString(32, QLatin1Char(' ')) + QStringLiteral("Т Р О Й К У");
    if (hits >= 1)
        return QString(31, QLatin1Char(' ')) + QStringLiteral("Д В О Й К У");
    return QString(25, QLatin1Char(' ')) + QStringLiteral("Звание \" ТУПИЦА \"");
}

const QStringList& linkAddresses() {
    static const QStringList list{author::siteAddress(), author::fullProgramAddress(), author::icqAddress(),
                                  author::mailAddress()};
    return list;
}

bool timerRuns(const std::unique_ptr<platform::Timer>& timer) {
    return timer && timer->enabled();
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
                  form_->Image1[0]->x(), form_->Image1[0]->y(), timerRuns(form_->Timer1),
                  timerRuns(form_->Timer2), timerRuns(form_->Timer3), vp_.boxes.size());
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
    form_ = std::make_unique<Form1>(vp_);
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

void MonkeyGame::apply(const MonkeyEvent& e) {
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
    const auto* face = qobject_cast<const FaceImage*>(under);
    const Qt::MouseButtons before = QTestPrivate::qtestMouseButtons;
    const int code = codeOf(e.button, before | e.button);
    const bool hit = face && face->index() <= 1 && code == 1;
    warningsExpected_ = face && (code == 2 || code == 3) ? 1 : 0;
    const bool link =
        under == form_->Label6 && e.button == Qt::LeftButton && before == Qt::NoButton && !e.held;
    linkBoxAllowed_ = qobject_cast<const platform::Label*>(under) && e.button == Qt::LeftButton;

    const std::size_t boxes = vp_.boxes.size();
    const auto navigated = vp_.navigated.size();
    // A browser made at an earlier click serves this one.
    const bool opens = (form_->Browser || vp_.browserAvailable) && vp_.navigateSucceeds;
    const std::int16_t turn = form_->TurnCount;
    const std::int16_t hits = form_->HitCount;
    auto shown = [this] {
        int mask = 0;
        for (int i = 0; i < 3; ++i)
            mask |= form_->Image1[std::size_t(i)]->isVisible() << i;
        return mask | timerRuns(form_->Timer1) << 3 | timerRuns(form_->Timer3) << 4;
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
    if (link && vp_.boxes.size() == boxes) {
        // A link click opens its address and leaves the game as it was.
        if (!opens)
            fail(QStringLiteral("a link that could not be opened said nothing"));
        else if (vp_.navigated.size() != navigated + 1 || vp_.navigated.back() != author::siteAddress())
            fail(QStringLiteral("the site link opened %1")
                     .arg(vp_.navigated.mid(qsizetype(navigated)).join(' ')));
        if (form_->TurnCount != turn || form_->HitCount != hits || shown() != shownBefore)
            fail(QStringLiteral("a link click changed the game"));
    }
}

void MonkeyGame::release(Qt::MouseButton button) {
    QWidget* window = lastWindow_ ? lastWindow_.data() : form_.get();
    ++figures_.events;
    linkBoxAllowed_ = true; // a release can complete a click on a link label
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

MonkeyEvent MonkeyGame::takeAnswer(int style) {
    for (std::size_t i = cursor_ + 1; i < script_.size(); ++i)
        if (!consumed_[i] && script_[i].kind == MonkeyEvent::Answer) {
            consumed_[i] = true;
            return script_[i];
        }
    MonkeyEvent e = MonkeyEvent::make(MonkeyEvent::Answer);
    e.index = int(BoxWay::Escape);
    if (generator_) {
        e = generator_->answer(style, figures_.games, options_.maxGames);
        script_.push_back(e);
        consumed_.push_back(true);
    }
    return e;
}

VirtualPlatform::Answer MonkeyGame::answerBox(const VirtualPlatform::Box& box) {
    const bool warning = box.style == Platform::styleOk && box.title == Form1::warningTitle;
    const bool result = box.style == Platform::styleYesNo && box.title == result::boxTitle;
    if (warning) {
        openWarnings_.push_back(vp_.boxes.size() - 1);
        if (box.prompt != Form1::warningPrompt)
            fail(QStringLiteral("the warning reads \"%1\"").arg(box.prompt));
        if (warningsExpected_-- <= 0)
            fail(QStringLiteral("a warning without a right press on the face"));
        if (timerRuns(form_->Timer1))
            fail(QStringLiteral("the turn clock runs while the warning shows"));
    } else if (result) {
        checkResultBox(box);
    } else if (box.style != Platform::styleOk || !linkBoxAllowed_ || box.prompt.isEmpty() ||
               box.title.isEmpty()) {
        fail(QStringLiteral("an unexpected box \"%1\": \"%2\"").arg(box.title, box.prompt));
    }
    const MonkeyEvent e = takeAnswer(box.style);
    ++figures_.events;
    const int answer = answerFor(box.style, BoxWay(e.index));
    if (result) {
        openResultBoxes_.push_back(vp_.boxes.size() - 1);
        openResultAnswers_.push_back(answer);
    }
    return {answer, e.ms};
}

void MonkeyGame::checkResultBox(const VirtualPlatform::Box& box) {
    ++figures_.games;
    const Form1& f = *form_;
    if (f.TurnCount != 31)
        fail(QStringLiteral("the game ended at turn %1").arg(f.TurnCount));
    for (const FaceImage* image : f.Image1)
        if (image->isVisible())
            fail(QStringLiteral("a face shows with the result"));
    if (timerRuns(f.Timer1) || timerRuns(f.Timer3))
        fail(QStringLiteral("a clock runs while the result is asked"));
    if (f.HitCount != expectedHits_)
        fail(QStringLiteral("%1 hits counted, %2 made").arg(f.HitCount).arg(expectedHits_));

    const QStringList lines = box.prompt.split(QStringLiteral("\r\n"));
    const QStringList expected{QStringLiteral("   Из 30 возможных, Вы попали по  %1 кнопкам").arg(f.HitCount),
                               QString(),
                               QString(15, QLatin1Char(' ')) +
                                   QStringLiteral("за такой результат Вы получаете"),
                               QString(),
                               expectedGrade(f.HitCount),
                               QString(),
                               QString(21, QLatin1Char(' ')) + QStringLiteral("Хотите продолжить игру ?")};
    if (lines != expected)
        fail(QStringLiteral("the result for %1 hits reads \"%2\"").arg(f.HitCount).arg(box.prompt));
}

void MonkeyGame::settleBoxes() {
    // After the warning the turn clock counts a whole turn afresh.
    while (!openWarnings_.empty() && vp_.boxes[openWarnings_.back()].closedAt >= 0) {
        turnDue_ = vp_.boxes[openWarnings_.back()].closedAt + 3000;
        openWarnings_.pop_back();
    }
    // A Yes takes effect once its box has closed: a new game with no hits yet.
    while (!openResultBoxes_.empty() && vp_.boxes[openResultBoxes_.back()].closedAt >= 0) {
        if (openResultAnswers_.back() == Platform::answerYes) {
            firstGame_ = false;
            expectedHits_ = 0;
            turnDue_ = vp_.boxes[openResultBoxes_.back()].closedAt + 3000;
        }
        openResultBoxes_.pop_back();
        openResultAnswers_.pop_back();
    }
}

void MonkeyGame::check(bool outer) {
    if (!failure_.isEmpty() || over() || !form_)
        return;
    settleBoxes();
    const Form1& f = *form_;

    int shown = 0;
    for (const FaceImage* image : f.Image1) {
        shown += image->isVisible();
        if (image->pos() != f.Image1[0]->pos() || image->left() != f.Image1[0]->left() ||
            image->top() != f.Image1[0]->top())
            return fail(QStringLiteral("the face pictures stand apart"));
    }
    if (shown > 1)
        return fail(QStringLiteral("%1 face pictures show at once").arg(shown));
    if (f.Image1[2]->isVisible() && timerRuns(f.Timer3))
        return fail(QStringLiteral("the angry face shows with the animation running"));
    if (f.FrameIndex != 0 && f.FrameIndex != 1)
        return fail(QStringLiteral("FrameIndex %1").arg(f.FrameIndex));

    const bool inResult = !openResultBoxes_.empty();
    if (f.TurnCount < 0 || f.TurnCount > 31 || (f.TurnCount == 31 && !inResult))
        return fail(QStringLiteral("TurnCount %1").arg(f.TurnCount));
    const int offered = firstGame_ ? std::min(f.TurnCount + 1, 31) : std::min(int(f.TurnCount), 30);
    if (f.HitCount < 0 || f.HitCount > offered)
        return fail(QStringLiteral("%1 hits with %2 faces offered").arg(f.HitCount).arg(offered));
    if (f.HitCount != expectedHits_ && !inResult)
        return fail(QStringLiteral("%1 hits counted, %2 made").arg(f.HitCount).arg(expectedHits_));
    if (!vp_.errors.empty())
        return fail(QStringLiteral("run-time error %1").arg(vp_.errors.front().number));
    for (; addressesChecked_ < vp_.navigated.size(); ++addressesChecked_)
        if (!linkAddresses().contains(vp_.navigated[addressesChecked_]))
            return fail(QStringLiteral("the browser was handed %1").arg(vp_.navigated[addressesChecked_]));

    const bool started = f.Command1->isHidden();
    const bool helpLoaded = f.helpWindow() && f.helpWindow()->loaded();
    if (!started) {
        if (timerRuns(f.Timer1) || timerRuns(f.Timer2) || timerRuns(f.Timer3) || shown ||
            f.Command2->isHidden())
            return fail(QStringLiteral("the game moves before Start"));
        helpBeforeStart_ = helpLoaded;
    } else {
        if (!f.Command2->isHidden() || !f.Label6->isVisible())
            return fail(QStringLiteral("the buttons or the link after Start"));
        // The Help button went with Start: the help window opens only before the first game.
        if (helpLoaded && !helpBeforeStart_)
            return fail(QStringLiteral("the help window opened after Start"));
        helpBeforeStart_ = helpLoaded;
        if (turnDue_ < 0)
            turnDue_ = vp_.now() + 3000;
        const auto* clock = dynamic_cast<const VirtualTimer*>(f.Timer1.get());
        if (clock && clock->ticks() != turnTicks_) {
            turnTicks_ = clock->ticks();
            turnDue_ = vp_.now() + 3000;
        }
        if (outer && !vp_.inBox()) {
            QWidget* focus = QApplication::focusWidget();
            if (focus && focus->window() == &f && !focus->isVisible())
                return fail(QStringLiteral("the keyboard focus is on a hidden control"));
        }
    }

    if (outer && started && !vp_.inBox()) {
        // The turn clock always comes back: a game cannot freeze.
        const auto* clock = dynamic_cast<const VirtualTimer*>(f.Timer1.get());
        if (!clock || !clock->enabled() || clock->due() <= vp_.now() || clock->due() > vp_.now() + 3000)
            return fail(QStringLiteral("the turn clock has stopped"));
        if (vp_.now() > turnDue_ || clock->due() > turnDue_)
            return fail(QStringLiteral("the turn due at %1 ms has not come").arg(turnDue_));
        // And the face comes back with the next animation tick, unless it is angry or no game has begun.
        if (!timerRuns(f.Timer3) && !f.Image1[2]->isVisible() && !(f.TurnCount == 0 && !firstGame_))
            return fail(QStringLiteral("the animation has stopped with no angry face"));
    }
    if (vp_.inBox()) {
        const auto open =
            std::find_if(vp_.boxes.rbegin(), vp_.boxes.rend(), [](auto& b) { return b.closedAt < 0; });
        if (open != vp_.boxes.rend() && open->title == Form1::warningTitle && timerRuns(f.Timer1))
            return fail(QStringLiteral("the turn clock runs behind the warning"));
    }
    if (options_.extraCheck)
        if (const QString planted = options_.extraCheck(f); !planted.isEmpty())
            return fail(planted);
}
