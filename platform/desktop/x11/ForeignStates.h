#pragma once

#include <QPointer>

#include <xcb/xcb.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class QWidget;

namespace platform::desktop::x11 {

class Session;

// Asks the window manager to take back each state in the window's _NET_WM_STATE that the program
// does not know, whenever one comes: a window manager may keep states of its own there (its title
// bar and close box taken away, say), which nothing the toolkit does would ever undo. The states the
// program knows are those EWMH defines, and Qt's own; the ones among them it does not want are
// WindowKeeper's to undo.
class ForeignStates final {
public:
    ForeignStates(QWidget& window, Session& session);

    // An X event about the window.
    void handle(const xcb_generic_event_t* event);

private:
    void look();

    QPointer<QWidget> window_;
    Session& session_;
    std::vector<xcb_atom_t> known_;
    bool lookDue_ = false;
    // Tells a look that is due whether the part is still there.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // How many times in a row each foreign state has been asked away and was there again: a window
    // manager that keeps putting one back is left to it.
    std::map<std::uint32_t, int> asked_;
};

} // namespace platform::desktop::x11
