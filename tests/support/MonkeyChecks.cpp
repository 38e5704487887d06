/*
 * Judges the running game against a model kept beside it: the hits made, the boxes still open and
 * the time by which the next turn must come. When a box opens, answerBox checks its text and picks
 * an answer, and the box's place in vp_.boxes is remembered. check first lets settleBoxes bring
 * the model up to date with the boxes closed since, then compares the form, its clocks and the
 * help window with it. The model must be settled before it is compared, because a Yes to the
 * result resets the expected hits.
 */
#include "MonkeyGame.h"

#include "BoxWays.h"
#include "GradeTable.h"
#include "game/Result.h"
#include "game/testing/TestingForm1.h"
#include "help/AboutWindow.h"
#include "help/Author.h"
#include "help/about.h"

#include <QApplication>
#include <algorithm>

// The monkey's checks: the game's invariants after every event and tick, and what each box must
// say when it opens.

using platform::BoxAnswer;
using platform::BoxStyle;

namespace {

const QStringList& linkAddresses() {
    static const QStringList list{author::siteAddress(), author::fullProgramAddress(), author::icqAddress(),
                                  author::mailAddress()};
    return list;
}

} // namespace

// The address a click on this control should open, or an empty string when it is no link or is
// null.
QString MonkeyGame::addressOf(const QWidget* control) const {
    if (!control)
        return {};
    if (control == form_->Label6)
        return author::siteAddress();
    // The label names below count only inside the current help window, so a control of the same
    // name elsewhere is not taken for a link.
    if (!helpWindow() || control->window() != helpWindow())
        return {};
    const QString name = control->objectName();
    if (name == QLatin1String("Label3"))
        return author::fullProgramAddress();
    if (name == QLatin1String("Label4"))
        return author::icqAddress();
    if (name == QLatin1String("Label9"))
        return author::mailAddress();
    if (name == QLatin1String("Label10"))
        return author::siteAddress();
    return {};
}

// Takes the first unused Answer after the cursor and marks it consumed, so that no second box gets
// it. When the script has none left, the generator makes one, if there is a generator.
MonkeyEvent MonkeyGame::takeAnswer(BoxStyle style) {
    for (std::size_t i = cursor_ + 1; i < script_.size(); ++i)
        if (!consumed_[i] && script_[i].kind == MonkeyEvent::Answer) {
            consumed_[i] = true;
            return script_[i];
        }
    MonkeyEvent e = MonkeyEvent::make(MonkeyEvent::Answer);
    // Without a generator the box is escaped, which answerFor turns into No for a Yes/No box and
    // Ok for the others.
    e.index = int(BoxWay::Escape);
    if (generator_) {
        e = generator_->answer(style, figures_.games, options_.maxGames);
        // The made answer joins the script already consumed. Both lists must grow together, since
        // they share one index.
        script_.push_back(e);
        consumed_.push_back(true);
    }
    return e;
}

// Sorts the box by style and title, checks it and returns the answer with its time. The box must
// already be the last in vp_.boxes, as its index is taken from the size.
VirtualPlatform::Answer MonkeyGame::answerBox(const VirtualPlatform::Box& box) {
    const bool warning = box.style == BoxStyle::OkOnly && box.title == Form1::warningTitle;
    const bool result = box.style == BoxStyle::YesNo && box.title == result::boxTitle;
    if (warning) {
        ++figures_.warnings;
        openWarnings_.push_back(vp_.boxes.size() - 1);
        if (box.prompt != Form1::warningPrompt)
            fail(QStringLiteral("the warning reads \"%1\"").arg(box.prompt));
        // Each warning uses up one that was expected: a count of 1 passes and leaves 0, and
        // another warning then fails.
        if (warningsExpected_-- <= 0)
            fail(QStringLiteral("a warning without a right press on the face"));
        if (runs(form_->Timer1))
            fail(QStringLiteral("the turn clock runs while the warning shows"));
    } else if (result) {
        checkResultBox(box);
    } else if (box.style != BoxStyle::OkOnly || !linkBoxAllowed_ || box.prompt.isEmpty() ||
               box.title.isEmpty()) {
        fail(QStringLiteral("an unexpected box \"%1\": \"%2\"").arg(box.title, box.prompt));
    } else {
        ++figures_.linkFailures;
    }
    const MonkeyEvent e = takeAnswer(box.style);
    ++figures_.events;
    const BoxAnswer answer = answerFor(box.style, BoxWay(e.index));
    if (result) {
        // The index and the answer go on two stacks in step; settleBoxes pops them together once
        // the box has closed.
        openResultBoxes_.push_back(vp_.boxes.size() - 1);
        openResultAnswers_.push_back(answer);
    }
    return {answer, e.ms};
}

void MonkeyGame::checkResultBox(const VirtualPlatform::Box& box) {
    ++figures_.games;
    const TestingForm1& f = *form_;
    if (f.TurnCount != 31)
        fail(QStringLiteral("the game ended at turn %1").arg(f.TurnCount));
    for (const platform::Image* image : f.Image1)
        if (image->isVisible())
            fail(QStringLiteral("a face shows with the result"));
    if (runs(f.Timer1) || runs(f.Timer3))
        fail(QStringLiteral("a clock runs while the result is asked"));
    if (f.HitCount != expectedHits_)
        fail(QStringLiteral("%1 hits counted, %2 made").arg(f.HitCount).arg(expectedHits_));

    // The mark comes from the table, not from the game's own reckoning: 22 hits find the row 22 to
    // 27, whose line has 30 blanks before the mark. Without a row there is no text to compare.
    const gradetable::Row* grade = gradetable::rowFor(f.HitCount);
    if (!grade) {
        fail(QStringLiteral("%1 hits: more than a game offers").arg(f.HitCount));
        return;
    }
    const QStringList lines = box.prompt.split(QStringLiteral("\r\n"));
    const QStringList expected{QStringLiteral("   Из 30 возможных, Вы попали по  %1 кнопкам").arg(f.HitCount),
                               QString(),
                               QString(15, QLatin1Char(' ')) +
                                   QStringLiteral("за такой результат Вы получаете"),
                               QString(),
                               grade->line(),
                               QString(),
                               QString(21, QLatin1Char(' ')) + QStringLiteral("Хотите продолжить игру ?")};
    if (lines != expected)
        fail(QStringLiteral("the result for %1 hits reads \"%2\"").arg(f.HitCount).arg(box.prompt));
}

// Works from the newest box down and stops at the first still open, whose closedAt is negative.
void MonkeyGame::settleBoxes() {
    // After the warning the turn clock counts a whole turn afresh.
    while (!openWarnings_.empty() && vp_.boxes[openWarnings_.back()].closedAt >= 0) {
        // A warning closed at 5000 ms moves the deadline to 8000.
        turnDue_ = vp_.boxes[openWarnings_.back()].closedAt + 3000;
        openWarnings_.pop_back();
    }
    // A Yes takes effect once its box has closed: a new game with no hits yet.
    while (!openResultBoxes_.empty() && vp_.boxes[openResultBoxes_.back()].closedAt >= 0) {
        if (openResultAnswers_.back() == BoxAnswer::Yes) {
            firstGame_ = false;
            expectedHits_ = 0;
            turnDue_ = vp_.boxes[openResultBoxes_.back()].closedAt + 3000;
        }
        openResultBoxes_.pop_back();
        openResultAnswers_.pop_back();
    }
}

// Stops at the first broken rule. The checks of focus, turn clock and animation need outer to be
// true and no box open.
void MonkeyGame::check(bool outer) {
    if (!failure_.isEmpty() || over() || !form_)
        return;
    settleBoxes();
    const TestingForm1& f = *form_;

    int shown = 0;
    for (const platform::Image* image : f.Image1) {
        shown += image->isVisible();
        if (image->pos() != f.Image1[0]->pos() || image->left() != f.Image1[0]->left() ||
            image->top() != f.Image1[0]->top())
            return fail(QStringLiteral("the face pictures stand apart"));
    }
    if (shown > 1)
        return fail(QStringLiteral("%1 face pictures show at once").arg(shown));
    if (f.Image1[2]->isVisible() && runs(f.Timer3))
        return fail(QStringLiteral("the angry face shows with the animation running"));
    if (f.FrameIndex != 0 && f.FrameIndex != 1)
        return fail(QStringLiteral("FrameIndex %1").arg(f.FrameIndex));

    const bool inResult = !openResultBoxes_.empty();
    if (f.TurnCount < 0 || f.TurnCount > 31 || (f.TurnCount == 31 && !inResult))
        return fail(QStringLiteral("TurnCount %1").arg(f.TurnCount));
    // The first game offers a face before its first turn is counted, later games do not: at
    // TurnCount 5 that is 6 faces against 5, and at the end 31 against 30.
    const int offered = firstGame_ ? std::min(f.TurnCount + 1, 31) : std::min(int(f.TurnCount), 30);
    if (f.HitCount < 0 || f.HitCount > offered)
        return fail(QStringLiteral("%1 hits with %2 faces offered").arg(f.HitCount).arg(offered));
    // Not compared while a result is open: checkResultBox did so at its opening, and expectedHits_
    // is reset only after it closes.
    if (f.HitCount != expectedHits_ && !inResult)
        return fail(QStringLiteral("%1 hits counted, %2 made").arg(f.HitCount).arg(expectedHits_));
    if (!vp_.errors.empty())
        return fail(QStringLiteral("run-time error %1").arg(vp_.errors.front().number));
    // The position is kept between calls, so an address that passed is not checked again.
    for (; addressesChecked_ < vp_.navigated.size(); ++addressesChecked_)
        if (!linkAddresses().contains(vp_.navigated[addressesChecked_]))
            return fail(QStringLiteral("the browser was handed %1").arg(vp_.navigated[addressesChecked_]));

    if (QWidget* help = helpWindow(); help != lastHelp_ && help) {
        ++figures_.helpShown;
        lastHelp_ = help;
        helpUnfolded_ = false;
    }
    if (lastHelp_ && !helpUnfolded_ && lastHelp_->height() * vp_.tppY >= AboutWindow::expandedHeight - 15) {
        ++figures_.helpUnfolded;
        helpUnfolded_ = true;
    }
    // isHidden tells that the button itself was hidden, whether or not its window shows.
    const bool started = f.Command1->isHidden();
    const bool helpLoaded = f.helpWindow() && f.helpWindow()->loaded();
    if (!started) {
        if (runs(f.Timer1) || runs(f.Timer2) || runs(f.Timer3) || shown || f.Command2->isHidden())
            return fail(QStringLiteral("the game moves before Start"));
        helpBeforeStart_ = helpLoaded;
    } else {
        if (!f.Command2->isHidden() || !f.Label6->isVisible())
            return fail(QStringLiteral("the buttons or the link after Start"));
        // The Help button went with Start: the help window opens only before the first game.
        if (helpLoaded && !helpBeforeStart_)
            return fail(QStringLiteral("the help window opened after Start"));
        // A help window open at Start may stay. Once it is seen unloaded this turns false, and a
        // later one fails.
        helpBeforeStart_ = helpLoaded;
        // A negative deadline means none is set yet; the first check after Start sets it.
        if (turnDue_ < 0)
            turnDue_ = vp_.now() + 3000;
        // A changed tick count means a turn has come, so the next is due within 3000 ms from now.
        if (vp_.ticks(*f.Timer1) != turnTicks_) {
            turnTicks_ = vp_.ticks(*f.Timer1);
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
        const std::int64_t due = vp_.due(*f.Timer1);
        if (!f.Timer1->enabled() || due <= vp_.now() || due > vp_.now() + 3000)
            return fail(QStringLiteral("the turn clock has stopped"));
        // A clock restarted over and over would pass the test above but never tick. With the turn
        // due at 13000, a restart at 11000 puts the tick at 14000, and that fails here.
        if (vp_.now() > turnDue_ || due > turnDue_)
            return fail(QStringLiteral("the turn due at %1 ms has not come").arg(turnDue_));
        // And the face comes back with the next animation tick, unless it is angry or no game has begun.
        if (!runs(f.Timer3) && !f.Image1[2]->isVisible() && !(f.TurnCount == 0 && !firstGame_))
            return fail(QStringLiteral("the animation has stopped with no angry face"));
    }
    if (vp_.inBox()) {
        // Searched from the back, for the newest box still open; a warning underneath another open
        // box is not looked at.
        const auto open =
            std::find_if(vp_.boxes.rbegin(), vp_.boxes.rend(), [](auto& b) { return b.closedAt < 0; });
        if (open != vp_.boxes.rend() && open->title == Form1::warningTitle && runs(f.Timer1))
            return fail(QStringLiteral("the turn clock runs behind the warning"));
    }
    // The caller's own check comes last, and an empty string from it means that nothing is wrong.
    if (options_.extraCheck)
        if (const QString planted = options_.extraCheck(f); !planted.isEmpty())
            return fail(planted);
}
