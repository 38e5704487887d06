#pragma once

#include <QString>
#include <Qt>
#include <array>
#include <optional>
#include <vector>

// One thing that happens to the program in a monkey run: a wait, a press or release of a mouse
// button, a key, an answer to a message box, a change of the desktop's URL opener, a window closed.
// Each has a short text form, so that a failing run prints as a line that can be replayed.
struct MonkeyEvent {
    enum Kind : char {
        Wait = 'w',      // ms
        Press = 'p',     // button, modifiers, place, x, y; held: the button stays down
        Release = 'r',   // button, at the last place pressed
        Key = 'k',       // key (index into keys), modifiers
        Answer = 'a',    // way (BoxWay), ms the box stays open
        Opener = 'o',    // browser can be made (x), it opens addresses (y)
        CloseGame = 'x', // the game window's close box
        CloseHelp = 'c', // the help window's close box
        Area = 'A',      // work area (index into areas); only as a run's first event
    };
    // Where a press lands: relative to the face's top-left corner, in the game window, or in the
    // help window.
    enum Place : char { OnFace = 'f', InGame = 'g', InHelp = 'h' };

    Kind kind = Wait;
    int ms = 0;
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers;
    Place place = InGame;
    int x = 0;
    int y = 0;
    bool held = false;
    int index = 0; // key, way or area

    static MonkeyEvent make(Kind kind, int ms = 0) {
        MonkeyEvent e;
        e.kind = kind;
        e.ms = ms;
        return e;
    }

    QString text() const;
    static std::optional<MonkeyEvent> parse(const QString& token);

    static QString scriptText(const std::vector<MonkeyEvent>& script);
    static std::optional<std::vector<MonkeyEvent>> parseScript(const QString& text);

    // Keys a pupil's fingers find; Alt+F4 and the rest come from the modifiers.
    static const std::vector<Qt::Key>& keys();
    // The work areas a run may have, in pixels: left, top, right, bottom.
    static const std::vector<std::array<int, 4>>& areas();
};
