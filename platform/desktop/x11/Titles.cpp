/*
 * Looks up the atom UTF8_STRING once, then filters the whole application's events and rewrites
 * WM_NAME from the window's title on each show and title change. The filter returns false on every
 * path, so Qt goes on to handle the event as usual.
 */
#include "platform/desktop/x11/Titles.h"

#include "platform/desktop/x11/Xcb.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstring>

namespace platform::desktop::x11 {

void Titles::keepOn(QCoreApplication& app) {
    xcb_connection_t* c = xcb::connection();
    if (!c)
        return;
    constexpr const char* name = "UTF8_STRING";
    xcb_generic_error_t* error = nullptr;
    const xcb::Reply<xcb_intern_atom_reply_t> atom = xcb::answered(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), &error),
        error, name);
    // The application is the filter's parent and deletes it.
    app.installEventFilter(new Titles(&app, c, atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE)));
}

Titles::Titles(QObject* parent, xcb_connection_t* c, std::uint32_t utf8String)
    : QObject(parent), c_(c), utf8String_(utf8String) {}

bool Titles::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show && event->type() != QEvent::WindowTitleChange)
        return false;
    // internalWinId() is 0 before the X window exists, where winId() would create it.
    auto* widget = qobject_cast<QWidget*>(watched);
    // The title as Qt hands it to the X window, once that window exists.
    if (!widget || !widget->isWindow() || !widget->internalWinId() || !widget->windowHandle())
        return false;
    const QByteArray title = widget->windowHandle()->title().toUtf8();
    if (title.isEmpty())
        return false;
    // Format 8 counts the length in bytes, so the one-letter title "é" goes out with length 2.
    xcb_change_property(c_, XCB_PROP_MODE_REPLACE, xcb_window_t(widget->internalWinId()), XCB_ATOM_WM_NAME,
                        utf8String_, 8, std::uint32_t(title.size()), title.constData());
    // XCB only queues the change until a flush.
    xcb_flush(c_);
    return false;
}

} // namespace platform::desktop::x11
