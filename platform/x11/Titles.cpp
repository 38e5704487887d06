/*
 * Copies a top-level widget's title into its X window from an event filter: a show or a title
 * change leads to one property write, and the event still goes on to its receiver, since each path
 * returns false.
 */
#include "platform/x11/Titles.h"

#include "platform/x11/Xcb.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace platform::x11 {

Titles::Titles(QObject* parent) : QObject(parent), utf8String_(xcb::atom(xcb::connection(), "UTF8_STRING")) {}

bool Titles::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Show && event->type() != QEvent::WindowTitleChange)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    xcb_connection_t* c = xcb::connection();
    // The title as Qt hands it to the X window, once that window exists.
    if (!c || !widget || !widget->isWindow() || !widget->internalWinId() || !widget->windowHandle())
        return false;
    const QByteArray title = widget->windowHandle()->title().toUtf8();
    if (title.isEmpty())
        return false;
    // Format 8 makes the length a count of bytes, not of characters: the title "é" goes out with
    // length 2.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, xcb_window_t(widget->internalWinId()), XCB_ATOM_WM_NAME,
                        utf8String_, 8, std::uint32_t(title.size()), title.constData());
    xcb_flush(c);
    return false;
}

} // namespace platform::x11
