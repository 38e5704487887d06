/*
 * Draws the random events of a monkey run, weighted so that common actions come often and rare
 * ones still come. next() takes a view of the windows and returns a wait followed by one action or
 * a burst of presses; area() and answer() supply the work area and the replies to message boxes.
 * In next() one number is tested against rising limits, and a case whose condition fails passes
 * its share on to a later one. An added or removed draw shifts the draws after it, and so changes
 * what a seed gives.
 */
#include "MonkeyGenerator.h"

#include "BoxWays.h"

namespace {

constexpr int faceSize = 64;

} // namespace

MonkeyEvent MonkeyGenerator::area() {
    MonkeyEvent e;
    e.kind = MonkeyEvent::Area;
    // The upper end is included, hence the minus one: five areas give 0 to 4.
    e.index = uniform(0, int(MonkeyEvent::areas().size()) - 1);
    return e;
}

MonkeyEvent MonkeyGenerator::wait() {
    MonkeyEvent e;
    e.kind = MonkeyEvent::Wait;
    const int r = uniform(0, 99);
    // Of 100 waits about 35 last at most 20 ms, 45 reach up to 1.5 seconds and 20 up to 4 seconds.
    e.ms = r < 35 ? uniform(0, 20) : r < 80 ? uniform(20, 1500) : uniform(1500, 4000);
    return e;
}

// The limits give left 60, right 15, middle 12, back 7 and forward 6 times in 100.
Qt::MouseButton MonkeyGenerator::button() {
    const int r = uniform(0, 99);
    if (r < 60)
        return Qt::LeftButton;
    if (r < 75)
        return Qt::RightButton;
    if (r < 87)
        return Qt::MiddleButton;
    return r < 94 ? Qt::BackButton : Qt::ForwardButton;
}

Qt::KeyboardModifiers MonkeyGenerator::modifiers() {
    Qt::KeyboardModifiers m;
    if (chance(0.7))
        return m;
    // Each modifier is drawn separately, so several can combine, and about 12 in 100 of these
    // draws still end with none.
    for (Qt::KeyboardModifier one :
         {Qt::ShiftModifier, Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier, Qt::KeypadModifier})
        if (chance(0.35))
            m |= one;
    return m;
}

QPoint MonkeyGenerator::onFace() {
    // Mostly on the picture, now and then just beside it.
    if (chance(0.85))
        return {uniform(0, faceSize - 1), uniform(0, faceSize - 1)};
    // The range runs 12 pixels past each edge, -12 to 75, so about half of these points still fall
    // on the picture. The braces fix the order of the draws, x before y.
    return {uniform(-12, faceSize + 11), uniform(-12, faceSize + 11)};
}

MonkeyEvent MonkeyGenerator::press(MonkeyEvent::Place place, QPoint at, bool mayHold) {
    MonkeyEvent e;
    e.kind = MonkeyEvent::Press;
    e.place = place;
    e.x = at.x();
    e.y = at.y();
    e.button = button();
    e.modifiers = modifiers();
    e.held = mayHold && chance(0.12);
    return e;
}

std::vector<MonkeyEvent> MonkeyGenerator::next(const View& view) {
    using E = MonkeyEvent;
    // The wait comes first so that the virtual clock can move between actions; it may be 0 ms.
    std::vector<E> out{wait()};
    const QRect game(QPoint(0, 0), view.game);
    const int r = uniform(0, 9999);

    // Closing ends the run, so it gets 2 in 10000, and only a tenth of that before a game has
    // started.
    if (r < 2 && (view.started || chance(0.1))) {
        out.push_back(E::make(E::CloseGame));
    } else if (r < 400 && view.held) {
        // Let go of one of the buttons held down.
        std::vector<Qt::MouseButton> down;
        // The list covers the buttons that button() can give, so with one of them held, down is
        // not empty when pick() draws from it.
        for (Qt::MouseButton b :
             {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton, Qt::BackButton, Qt::ForwardButton})
            if (view.held & b)
                down.push_back(b);
        E e = E::make(E::Release);
        e.button = pick(down);
        out.push_back(e);
    } else if (!view.started && r < 2500) {
        // The rectangle is drawn in by 2 pixels on each side to keep the press off the button's
        // edge.
        E e = pressIn(E::InGame, view.startButton.adjusted(2, 2, -2, -2));
        if (chance(0.8))
            e.button = Qt::LeftButton;
        out.push_back(e);
    } else if (!view.started && r < 3500) {
        E e = pressIn(E::InGame, view.helpButton.adjusted(2, 2, -2, -2));
        if (chance(0.8))
            e.button = Qt::LeftButton;
        out.push_back(e);
    } else if (view.helpShown && r < 4200) {
        // The help window: its link words, the words that unfold it, anywhere on it, its close box.
        if (chance(0.06)) {
            out.push_back(E::make(E::CloseHelp));
        } else if (chance(0.7) && !view.helpTargets.empty()) {
            // An empty list goes to the branch below, which presses anywhere in the window, so
            // pick() has something to choose from.
            E e = pressIn(E::InHelp, pick(view.helpTargets));
            if (chance(0.8))
                e.button = Qt::LeftButton;
            out.push_back(e);
        } else {
            out.push_back(pressIn(E::InHelp, QRect(QPoint(0, 0), view.help)));
        }
    } else if (r < 4500) {
        // This case also takes what the earlier ones decline: with a game started, no help window
        // and no button held, every r from 2 to 4499 ends here.
        E e = pressIn(E::InGame, view.link);
        if (chance(0.8))
            e.button = Qt::LeftButton;
        out.push_back(e);
    } else if (r < 4700) {
        E e = E::make(E::Opener);
        e.x = chance(0.8);
        e.y = chance(0.8);
        out.push_back(e);
    } else if (r < 5000) {
        E e = E::make(E::Key);
        e.index = uniform(0, int(E::keys().size()) - 1);
        e.modifiers = modifiers();
        out.push_back(e);
    } else if (r < 5400) {
        out.push_back(pressIn(E::InGame, game));
    } else if (r < 6000) {
        // A double click, or a burst of presses a few milliseconds apart, on one spot.
        const QPoint at = onFace();
        const Qt::MouseButton b = button();
        const Qt::KeyboardModifiers m = modifiers();
        const int presses = chance(0.5) ? 2 : uniform(3, 6);
        for (int i = 0; i < presses; ++i) {
            // The gaps are at most 8 ms, so even six presses fit within 40 ms.
            if (i > 0)
                out.push_back(E::make(E::Wait, uniform(0, 8)));
            // These presses are not held: MonkeyGame ignores a press of a button that is already
            // down, so a held one would swallow the rest of the burst.
            E e = press(E::OnFace, at, false);
            // press() draws its own button and modifiers; both are replaced so that the whole
            // burst uses the same ones.
            e.button = b;
            e.modifiers = m;
            out.push_back(e);
        }
    } else {
        out.push_back(press(E::OnFace, onFace()));
    }
    return out;
}

MonkeyEvent MonkeyGenerator::answer(platform::BoxStyle style, int games, int maxGames) {
    MonkeyEvent e = MonkeyEvent::make(MonkeyEvent::Answer);
    const int r = uniform(0, 99);
    // About 20 boxes in 100 are answered at once, 40 within half a second, 35 within 5 seconds and
    // 5 after up to a minute, while the game's timers may go on.
    e.ms = r < 20 ? 0 : r < 60 ? uniform(1, 500) : r < 95 ? uniform(500, 5000) : uniform(5000, 60000);
    BoxWay way = allBoxWays[std::size_t(uniform(0, int(allBoxWays.size()) - 1))];
    if (style == platform::BoxStyle::YesNo) {
        // Mostly play on; every way to say No comes now and then, and always after maxGames.
        const bool yes = games < maxGames && chance(0.85);
        // Draws again until the way means what was decided. The loop ends only if allBoxWays holds
        // at least one way that gives Yes and one that does not.
        while ((answerFor(style, way) == platform::BoxAnswer::Yes) != yes)
            way = allBoxWays[std::size_t(uniform(0, int(allBoxWays.size()) - 1))];
    }
    e.index = int(way);
    return e;
}
