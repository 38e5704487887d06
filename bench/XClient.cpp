/*
 * Wraps one xcb connection for observing and steering another program's windows. Requests gather
 * in a buffer until a flush or a wait for a reply sends them; events come back through pending and
 * next. The constructor must find both extensions and learn the DAMAGE event number before
 * isDamage can tell drawings from other events.
 */
#include "XClient.h"

#include "Clock.h"

#include <xcb/xtest.h>

#include <poll.h>

#include <cmath>
#include <cstring>
#include <stdexcept>

XClient::XClient() {
    c_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c_))
        throw std::runtime_error("cannot open the display");
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;

    // These records belong to xcb's cache and must not be freed, unlike the replies elsewhere in
    // this class.
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(c_, &xcb_test_id);
    if (!damage || !damage->present || !test || !test->present)
        throw std::runtime_error("the X server lacks DAMAGE or XTEST");
    // The server assigns an extension's event numbers, so the code is its base plus the offset.
    damageEvent_ = std::uint8_t(damage->first_event + XCB_DAMAGE_NOTIFY);
    // The extension answers only clients that have said which version they speak.
    std::free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
    pidAtom_ = atom("_NET_WM_PID");
}

XClient::~XClient() {
    xcb_disconnect(c_);
}

void XClient::flush() {
    xcb_flush(c_);
}

void XClient::sync() {
    // The answer itself is unused; the server handles a client's requests in order, so its arrival
    // shows that the earlier ones are done.
    std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
}

void XClient::watchNewWindows() {
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &mask);
    // The mask is in force on return, so a process started afterwards cannot create a window
    // unseen.
    sync();
}

xcb_damage_damage_t XClient::watch(xcb_window_t window) {
    const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    // If the window has already gone, the errors arrive in the event queue as type 0, which
    // callers must pass over.
    xcb_change_window_attributes(c_, window, XCB_CW_EVENT_MASK, &mask);
    // Raw rectangles: one report for every drawing, not only the first into a clean window.
    const xcb_damage_damage_t damage = xcb_generate_id(c_);
    xcb_damage_create(c_, damage, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    flush();
    return damage;
}

void XClient::forget(xcb_damage_damage_t damage) {
    xcb_damage_destroy(c_, damage);
    flush();
}

XClient::Event XClient::pending() {
    return Event(xcb_poll_for_event(c_));
}

XClient::Event XClient::next(double deadlineMs) {
    for (;;) {
        // Looked at before the socket, since xcb may already hold events it has read, and before
        // the deadline, so a waiting event is returned even when time is up.
        if (Event e = pending())
            return e;
        // A broken connection also yields no event; without this check the loop would go on until
        // the deadline.
        if (xcb_connection_has_error(c_))
            throw std::runtime_error("the X connection broke");
        const double left = deadlineMs - nowMs();
        if (left <= 0)
            return nullptr;
        pollfd fd{xcb_get_file_descriptor(c_), POLLIN, 0};
        // Rounded up, as 0.4 ms cut to 0 would make the loop spin; an early or interrupted return
        // just goes round again.
        poll(&fd, 1, int(std::ceil(left)));
    }
}

xcb_atom_t XClient::atom(const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c_, xcb_intern_atom(c_, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

std::uint32_t XClient::pidOf(xcb_window_t window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window, pidAtom_, XCB_ATOM_CARDINAL, 0, 1), nullptr);
    std::uint32_t pid = 0;
    // A missing property comes back with format 0, so pid stays 0.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
        pid = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    std::free(reply);
    return pid;
}

XClient::Point XClient::toRoot(xcb_window_t window, Point p) {
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        c_, xcb_translate_coordinates(c_, window, root_, std::int16_t(p.x), std::int16_t(p.y)), nullptr);
    // A window that has gone gives no reply, and the point returns untranslated. With the window
    // at (100, 50), (10, 5) becomes (110, 55).
    const Point result = reply ? Point{reply->dst_x, reply->dst_y} : p;
    std::free(reply);
    return result;
}

XClient::Rgb XClient::pixel(xcb_window_t window, Point p) {
    xcb_get_image_reply_t* reply = xcb_get_image_reply(
        c_,
        xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, std::int16_t(p.x), std::int16_t(p.y), 1, 1, ~0u),
        nullptr);
    // No channel can be negative, so -1 marks a pixel that could not be read, as when the point
    // lies outside the window.
    Rgb rgb{-1, -1, -1};
    if (reply && xcb_get_image_data_length(reply) >= 4) {
        // 24-bit colour in 32-bit pixels, least significant byte first: blue, green, red.
        const std::uint8_t* data = xcb_get_image_data(reply);
        // Bytes 16, 32, 48 give r 48, g 32, b 16.
        rgb = {data[2], data[1], data[0]};
    }
    std::free(reply);
    return rgb;
}

void XClient::moveTo(Point p) {
    // The 0 after the event type makes the position absolute on the root, not relative to the
    // pointer.
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, std::int16_t(p.x),
                        std::int16_t(p.y), 0);
    flush();
}

// Acts wherever the pointer is, so moveTo comes first; the button stays down until release.
void XClient::press(int button) {
    xcb_test_fake_input(c_, XCB_BUTTON_PRESS, std::uint8_t(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    flush();
}

void XClient::release(int button) {
    xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, std::uint8_t(button), XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    flush();
}
