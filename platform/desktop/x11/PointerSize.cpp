#include "platform/desktop/x11/PointerSize.h"

#include "platform/desktop/x11/Xcb.h"

#include <QList>

namespace platform::desktop::x11 {

namespace {

std::optional<int> size(const QByteArray& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value > 0 ? std::optional<int>(value) : std::nullopt;
}

// The root window's X resources; empty when there are none.
QByteArray resources(xcb_connection_t* c) {
    // The property whole: X keeps it in 32-bit units, and some desktops write many kilobytes.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, xcb::rootOf(c), XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1u << 24);
    const xcb::Reply<xcb_get_property_reply_t> reply = xcb::property(c, cookie, "RESOURCE_MANAGER");
    if (!reply || reply->format != 8)
        return QByteArray();
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                      xcb_get_property_value_length(reply.get()));
}

} // namespace

std::optional<int> pointerSizeIn(const QByteArray& resources) {
    std::optional<int> found;
    for (const QByteArray& line : resources.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        // The last one counts, as in the resource database.
        if (name == "Xcursor.size" || name == "Xcursor*size")
            found = size(line.mid(colon + 1));
    }
    return found;
}

std::optional<int> namedPointerSize(xcb_connection_t* c) {
    if (const std::optional<int> named = size(qgetenv("XCURSOR_SIZE")))
        return named;
    if (!c)
        return std::nullopt;
    return pointerSizeIn(resources(c));
}

} // namespace platform::desktop::x11
