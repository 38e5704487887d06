#pragma once

#include "TickLog.h"

#include <QApplication>

// The application object, watching every timer tick delivered to a QTimer of the given intervals.
// It only looks on: each tick goes on to its handler unchanged, unless the watch has been told to
// stop at the tick that ends the game.
class TickWatch final : public QApplication {
public:
    TickWatch(int& argc, char** argv, TickLog& log) : QApplication(argc, argv), log_(log) {}

    void watchInterval(int ms) { intervals_.push_back(ms); }
    // The n-th tick of the timer of this interval is noted and not delivered; the loop then ends.
    void stopAt(int interval, int n) {
        stopInterval_ = interval;
        stopTick_ = n;
    }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    TickLog& log_;
    std::vector<int> intervals_;
    int stopInterval_ = 0;
    int stopTick_ = 0;
    int stopCount_ = 0;
};
