#pragma once

#include "TickLog.h"

#include <QApplication>

#include <array>

class TestingForm1;
class QWidget;

// The application object, looking on as the game's handlers show and hide the face: a turn tick is
// the first picture hidden after TurnCount has gone up, an animation tick a grin frame shown. This
// sees the handlers themselves, whatever brings their ticks. With no face hit, a face shows at
// every turn tick, so none is missed. The result question is answered No, which ends the program.
class TickWatch final : public QApplication {
public:
    TickWatch(int& argc, char** argv, TickLog& log) : QApplication(argc, argv), log_(log) {}

    void watch(const TestingForm1& form);
    // When Start hid its button: its handler has started both timers by then.
    double startHiddenAt() const { return startHiddenAt_; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void seen(QObject* receiver, QEvent* event);

    TickLog& log_;
    const TestingForm1* form_ = nullptr;
    std::array<const QWidget*, 3> faces_{};
    const QWidget* start_ = nullptr;
    double startHiddenAt_ = -1;
    int depth_ = 0;
    int lastTurn_ = 0;
    bool turnInDelivery_ = false;
};
