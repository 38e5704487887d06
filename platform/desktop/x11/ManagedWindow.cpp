/*
 * Stands between one widget and the parts that act on its X window. X events come from Session
 * through handle(), which passes them to the parts made so far; Qt's own events come through
 * eventFilter(), which reports showing and hiding and follows a changed window id. The session
 * finds this object by the ids in id_ and others_, so both have to keep step with what is
 * registered there.
 */
#include "platform/desktop/x11/ManagedWindow.h"

#include "platform/desktop/x11/Activation.h"
#include "platform/desktop/x11/ForeignStates.h"
#include "platform/desktop/x11/FrameFit.h"
#include "platform/desktop/x11/FrameReturn.h"
#include "platform/desktop/x11/Session.h"
#include "platform/desktop/x11/Unroller.h"
#include "platform/desktop/x11/UntypedWindow.h"
#include "platform/desktop/x11/WindowWatch.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace platform::desktop::x11 {

// internalWinId() makes no X window by being asked. While it gives 0 nothing is registered, and
// follow() brings the id in at the WinIdChange.
ManagedWindow::ManagedWindow(QWidget& window, Session& session)
    : QObject(&window), window_(&window), session_(session), id_(xcb_window_t(window.internalWinId())) {
    if (id_)
        session_.listen(id_, *this);
    window.installEventFilter(this);
}

ManagedWindow::~ManagedWindow() {
    // The parts first, while the window's ids still lead here.
    fit_.reset();
    watch_.reset();
    unroller_.reset();
    foreignStates_.reset();
    frameReturn_.reset();
    untyped_.reset();
    delete activation_.data();
    // Drops every id at once, those in others_ too. It has to run before ~QObject clears the
    // session's QPointers, by which the entries are matched.
    session_.forget(*this);
}

xcb_window_t ManagedWindow::id() const {
    return window_ ? xcb_window_t(window_->internalWinId()) : 0;
}

bool ManagedWindow::follow() {
    const xcb_window_t now = id();
    if (now == id_)
        return false;
    if (id_)
        session_.stopListening(id_);
    id_ = now;
    if (id_)
        session_.listen(id_, *this);
    return true;
}

void ManagedWindow::listen(xcb_window_t other) {
    if (other && others_.insert(other).second)
        session_.listen(other, *this);
}

void ManagedWindow::stopListening(xcb_window_t other) {
    if (others_.erase(other))
        session_.stopListening(other);
}

bool ManagedWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    // Qt makes the X window anew when the window goes native again, or changes its flags: the new
    // window's events come under its new id.
    case QEvent::WinIdChange:
        follow();
        break;
    // Sent before Qt maps the window, and after it unmaps it.
    case QEvent::Show:
        if (watch_)
            watch_->showing();
        if (untyped_)
            untyped_->untype();
        break;
    case QEvent::Hide:
        if (watch_)
            watch_->hidden();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ManagedWindow::handle(const xcb_generic_event_t* event) {
    if (!window_)
        return;
    if (untyped_)
        untyped_->handle(event);
    if (fit_)
        fit_->handle(event);
    if (unroller_)
        unroller_->handle(event);
    if (frameReturn_)
        frameReturn_->handle(event);
    if (foreignStates_)
        foreignStates_->handle(event);
    if (watch_)
        watch_->handle(event);
}

// hold counts only when the part is made: a later call gets the same FrameFit back, whatever it
// passes.
FrameFit& ManagedWindow::fit(bool hold) {
    if (!fit_)
        fit_ = std::make_unique<FrameFit>(*window_, *this, session_, hold);
    return *fit_;
}

void ManagedWindow::keep(bool unroll) {
    if (!watch_) {
        watch_ = std::make_unique<WindowWatch>(*window_, *this, session_);
        // Inside the block because the session's list takes duplicates: a second keep() would
        // otherwise have each root event handled twice.
        session_.listenToRoot(*this);
    }
    if (!foreignStates_)
        foreignStates_ = std::make_unique<ForeignStates>(*window_, session_);
    if (!frameReturn_)
        frameReturn_ = std::make_unique<FrameReturn>(*window_, *this, session_);
    if (unroll && !unroller_)
        unroller_ = std::make_unique<Unroller>(*window_, session_);
}

void ManagedWindow::untype() {
    if (!untyped_)
        untyped_ = std::make_unique<UntypedWindow>(*window_, session_);
}

void ManagedWindow::activate() {
    QWindow* handle = window_ ? window_->windowHandle() : nullptr;
    // While an Activation lives, another call adds none; once it is gone the QPointer is null and
    // a new one can be made.
    if (handle && !activation_)
        activation_ = new Activation(*handle, session_);
}

} // namespace platform::desktop::x11
