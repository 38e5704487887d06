/*
 * Turns each request about a window into calls on the one X session this object owns, some of them
 * a fixed group of calls. Such an object is made only when Session::open() gives a session, so the
 * methods use session_ without a check. start() alone goes past the session, to Titles.
 */
#include "platform/desktop/x11/X11WindowManager.h"

#include "platform/desktop/x11/Session.h"
#include "platform/desktop/x11/Titles.h"

#include <QCoreApplication>

namespace platform::desktop::x11 {

std::unique_ptr<X11WindowManager> X11WindowManager::ifRunning() {
    std::unique_ptr<Session> session = Session::open();
    // The constructor is private, out of reach of std::make_unique, hence the plain new.
    return session ? std::unique_ptr<X11WindowManager>(new X11WindowManager(std::move(session))) : nullptr;
}

X11WindowManager::X11WindowManager(std::unique_ptr<Session> session) : session_(std::move(session)) {}

// Defined here because the header only declares Session, and unique_ptr needs the whole type to
// delete it.
X11WindowManager::~X11WindowManager() = default;

// Titles finds the connection by itself and does nothing off X11. Each call on X11 installs one
// more filter, so one call is enough.
void X11WindowManager::start(QCoreApplication& app) {
    Titles::keepOn(app);
}

void X11WindowManager::hold(QWidget& window) {
    session_->keep(window, true);
    session_->holdPlace(window);
    session_->offerCloseOnly(window);
    // Where the window manager reads the Motif functions only for a window without a type, the
    // window then cannot be moved at all, not even for the length of a drag.
    session_->untype(window);
}

void X11WindowManager::keepOffTaskBar(QWidget& window) {
    session_->keep(window, false);
    session_->skipTaskBar(window);
}

// Shares its first two steps with keepOffTaskBar(), but unlike hold() leaves the window its type.
void X11WindowManager::ownBox(QWidget& box, Place place) {
    session_->keep(box, false);
    session_->skipTaskBar(box);
    session_->offerCloseOnly(box, true);
    session_->fitPlace(box, std::move(place));
}

void X11WindowManager::place(QWidget& window, Place place) {
    session_->fitPlace(window, std::move(place));
}

void X11WindowManager::restoring(QWidget& window) {
    session_->unshade(window);
}

void X11WindowManager::activate(QWidget& window) {
    session_->activate(window);
}

// An empty optional from the session goes back to the caller as it is, here and in the queries
// below.
std::optional<QMargins> X11WindowManager::drawnFrame(QWidget& window) {
    return session_->frame(window);
}

std::optional<QMargins> X11WindowManager::promisedFrame(QWidget& window) {
    return session_->frameExtents(window);
}

std::optional<QRect> X11WindowManager::outerPixels(QWidget& window) {
    return session_->outerPixels(window);
}

std::optional<QRect> X11WindowManager::screenPixels() {
    return session_->screenPixels();
}

std::optional<QRect> X11WindowManager::workAreaPixels() {
    return session_->workAreaPixels();
}

std::optional<std::vector<QRect>> X11WindowManager::monitorWorkAreas(const std::vector<QRect>& monitors) {
    return session_->monitorWorkAreaPixels(monitors);
}

std::optional<int> X11WindowManager::pointerSize() {
    return session_->namedPointerSize();
}

} // namespace platform::desktop::x11
