#pragma once

#include "game/testing/TestingForm1.h"
#include "help/AboutWindow.h"
#include "help/about.h"

#include <QPushButton>

// The game window's two buttons, and whether a press of one has done its job.
enum class Which { Start, Help };

inline QPushButton* button(const TestingForm1& form, Which which) {
    return which == Which::Start ? form.Command1 : form.Command2;
}

// Whether the button's Click has run: Start starts the turn clock and goes, Help shows the help window.
inline bool clicked(const TestingForm1& form, Which which) {
    if (which == Which::Start)
        return form.Timer1->enabled() && !form.Command1->isVisible();
    return form.helpWindow() && form.helpWindow()->loaded() && form.helpWindow()->window()->isVisible();
}
