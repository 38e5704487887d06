#pragma once

#include "help/Program.h"
#include "platform/Browser.h"
#include "platform/Platform.h"
#include "platform/Timer.h"
#include "platform/Twips.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"

#include <QPushButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

class about;

// The game window: the playing field over the screen's work area, the Start and Help buttons, the
// turn clock, the face and its animation, the hits and the result question. What it offers is its
// construction over a platform and the constants below; its handlers, controls and state are the
// window's own, opened to the tests and the benchmarks by TestingForm1 alone.
class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(const platform::Platform& platform, QWidget* parent = nullptr);
    ~Form1() override;

    // The timers' intervals, in ms: the turn clock, the grin's animation, and the clean-up after a
    // left press.
    static constexpr int turnInterval = 3000;
    static constexpr int animationInterval = 250;
    static constexpr int cleanUpInterval = 200;

    static inline const QString title = program::name + QStringLiteral("   ver. 2.1");
    static inline const QString warningPrompt = QStringLiteral("    Щёлкайте только левой кнопкой    ");
    static inline const QString warningTitle = QStringLiteral("Обнаружена попытка обмана");

protected:
    // Event handlers, named after their control and event.
    void Load();
    void Command1_Click();
    void Command2_Click();
    void Timer1_Timer();
    void Timer3_Timer();
    void Timer2_Timer();
    void Image1_MouseDown(std::int16_t index, std::int16_t button);
    void Label6_Click();
    void Form_Unload();

    // Controls, in the layout's order.
    QPushButton* Command2;                    // Help
    std::unique_ptr<platform::Timer> Timer3;  // the grin's animation
    std::unique_ptr<platform::Timer> Timer2;  // the clean-up after a left press
    QPushButton* Command1;                    // Start
    std::unique_ptr<platform::Timer> Timer1;  // the turn clock
    platform::Label* Label6;                  // the link to the author's site
    std::array<platform::Image*, 3> Image1{}; // the faces: 0 and 1 the grin frames, 2 the angry face

    // The state the handlers share. FaceX and FaceY are 32-bit so that a face can land anywhere on
    // a work area wider or taller than 16-bit twips reach (2,318 pixels and more). The 16-bit fields
    // count with platform::addInt16, whose overflow is the run time's error, as the rules have it.
    // LoopIndex is the one loop counter of all the handlers, not a local of each: no handler waits
    // inside a loop over it, so no other handler runs in the middle of one.
    std::unique_ptr<platform::Browser> Browser;
    std::int32_t FaceX = 0;
    std::int32_t FaceY = 0;
    std::int16_t HitCount = 0;
    std::int16_t TurnCount = 0;
    std::int16_t LoopIndex = 0;
    std::int16_t FrameIndex = 0;
    // The work area's width and height in twips: the window's outer size, from which the faces'
    // places are drawn.
    std::int32_t AreaWidth = 0;
    std::int32_t AreaHeight = 0;
    QString ResultMessage;
    QString GradeText;

    void closeEvent(QCloseEvent* event) override;

    // The help window object, made at the first press of Help; it outlives its window's unloading.
    // Protected only so that TestingForm1 can show it to the tests.
    std::unique_ptr<about> help_;

private:
    void EndOfGame();
    about& helpWindowObject();

    platform::Platform platform_;
    platform::Twips twips_;
};
