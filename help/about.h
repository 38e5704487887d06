#pragma once

#include "platform/Browser.h"
#include "platform/Platform.h"

#include <QIcon>
#include <QPointer>
#include <memory>

class AboutWindow;

// The help window object. Its window is made when it is shown while not loaded, and destroyed when it
// is unloaded or closed; the object itself, with its browser, lives on for the next showing. Two
// objects for one help window because the form designer's forms are two things at once: an object
// whose fields (Browser) outlive unloading, and a window with controls and a timer that do not.
// about is the first, AboutWindow the second.
class about {
public:
    explicit about(const platform::Platform& platform);
    ~about();

    // Loads the window if it is not loaded (centred on the screen, small, blinking from blue), then
    // makes it visible, modeless and without owner, in front of the game window with the focus: a
    // click on the game window puts that one in front, and the help window has no task-bar button to
    // bring it back. A loaded window keeps its height, place and blink phase.
    void Show();
    // Destroys the window, its controls and its timer, if they exist, and a closed window not yet gone.
    void Unload();

    bool loaded() const;
    AboutWindow* window() const;

    // The window's icon, made once for every loading: Qt's pixmap cache keeps what it draws of an
    // icon for as long as the program runs, under the icon's own number, so a new icon at every
    // loading would leave its pictures behind at every closing.
    const QIcon& icon() const { return icon_; }

    std::unique_ptr<platform::Browser> Browser;

private:
    friend class AboutWindow;
    void load();
    // A closed window is destroyed only when the program is back in its event loop. Until then it
    // is no longer the loaded one: a Help press that comes first loads a new one, rather than
    // showing the closed one just before it goes.
    void closed(const AboutWindow& window);

    platform::Platform platform_;
    QIcon icon_;
    QPointer<AboutWindow> window_;
    // Closed, to be destroyed by the event loop, or here if the program ends first.
    QPointer<AboutWindow> closing_;
};
