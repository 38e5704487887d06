#pragma once

#include "game/Form1.h"

// The game window as the tests and the benchmarks drive and watch it: its handlers, called as their
// events would call them, and its controls, state and help window object to read. The one thing
// they set is the turn the clock stands at.
class TestingForm1 final : public Form1 {
public:
    using Form1::Form1;

    using Form1::Command1_Click;
    using Form1::Command2_Click;
    using Form1::Form_Unload;
    using Form1::Image1_MouseDown;
    using Form1::Label6_Click;
    using Form1::Load;
    using Form1::Timer1_Timer;
    using Form1::Timer2_Timer;
    using Form1::Timer3_Timer;

    // The help window object, once the first press of Help has made it; nothing before.
    about* helpWindow() const { return help_.get(); }

    QPushButton* const& Command2 = Form1::Command2;
    const std::unique_ptr<platform::Timer>& Timer3 = Form1::Timer3;
    const std::unique_ptr<platform::Timer>& Timer2 = Form1::Timer2;
    QPushButton* const& Command1 = Form1::Command1;
    const std::unique_ptr<platform::Timer>& Timer1 = Form1::Timer1;
    platform::Label* const& Label6 = Form1::Label6;
    const std::array<platform::Image*, 3>& Image1 = Form1::Image1;

    const std::unique_ptr<platform::Browser>& Browser = Form1::Browser;
    const std::int32_t& FaceX = Form1::FaceX;
    const std::int32_t& FaceY = Form1::FaceY;
    const std::int16_t& HitCount = Form1::HitCount;
    const std::int16_t& TurnCount = Form1::TurnCount;
    const std::int16_t& LoopIndex = Form1::LoopIndex;
    const std::int16_t& FrameIndex = Form1::FrameIndex;
    const std::int32_t& AreaWidth = Form1::AreaWidth;
    const std::int32_t& AreaHeight = Form1::AreaHeight;
    const QString& ResultMessage = Form1::ResultMessage;
    const QString& GradeText = Form1::GradeText;

    // Puts the turn clock at a turn, as if that many had come: the next tick places the face, or at
    // 30 ends the game.
    void setTurnCount(std::int16_t turns) { Form1::TurnCount = turns; }
};
