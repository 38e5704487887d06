#pragma once

#include "MonkeyEvent.h"

#include "platform/MessageBox.h"

#include <QRect>
#include <QSize>
#include <cstdint>
#include <random>
#include <vector>

// Draws a monkey run from a seed: what a child at the mouse does next, with an eye on what the
// screen shows (the face is there to be pressed; the Start button only before the game).
class MonkeyGenerator {
public:
    // What the pupil sees, in the game window's and the help window's own pixels.
    struct View {
        bool started = false;
        bool faceShown = false;
        bool helpShown = false;
        Qt::MouseButtons held;
        QSize game;
        QRect startButton;
        QRect helpButton;
        QRect link;
        QSize help;
        std::vector<QRect> helpTargets; // the help window's link labels, the words that unfold it
        int games = 0;
    };

    explicit MonkeyGenerator(std::uint64_t seed) : rng_(seed) {}

    MonkeyEvent area();
    // A wait and one action, or a burst of presses a few milliseconds apart.
    std::vector<MonkeyEvent> next(const View& view);
    // How the box just opened is closed, and when. After maxGames games the pupil answers No.
    MonkeyEvent answer(platform::BoxStyle style, int games, int maxGames);

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    template <typename T> const T& pick(const std::vector<T>& from) {
        return from[std::size_t(uniform(0, int(from.size()) - 1))];
    }

    MonkeyEvent wait();
    MonkeyEvent press(MonkeyEvent::Place place, QPoint at, bool mayHold = true);
    MonkeyEvent pressIn(MonkeyEvent::Place place, const QRect& rect) {
        return press(place, {uniform(rect.left(), rect.right()), uniform(rect.top(), rect.bottom())}, false);
    }
    QPoint onFace();
    Qt::MouseButton button();
    Qt::KeyboardModifiers modifiers();

    std::mt19937_64 rng_;
};
