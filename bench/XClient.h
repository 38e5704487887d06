#pragma once

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

// A connection of its own to the X server, watching and driving the program from outside: new
// windows, their mapping, every drawing into them (the DAMAGE extension), their pixels, and the
// pointer (the XTEST extension).
class XClient {
public:
    struct FreeEvent {
        void operator()(xcb_generic_event_t* e) const { std::free(e); }
    };
    using Event = std::unique_ptr<xcb_generic_event_t, FreeEvent>;
    struct Point {
        int x;
        int y;
    };
    struct Rgb {
        int r;
        int g;
        int b;
    };

    // Throws std::runtime_error without a display or without the two extensions.
    XClient();
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    xcb_window_t root() const { return root_; }
    void flush();
    // A round trip: everything sent so far has been done by the server.
    void sync();

    // From now on, reports each window made on the root (CreateNotify).
    void watchNewWindows();
    // Reports the window's mapping (MapNotify) and every drawing into it (DamageNotify).
    xcb_damage_damage_t watch(xcb_window_t window);
    void forget(xcb_damage_damage_t damage);

    static std::uint8_t type(const xcb_generic_event_t* e) { return e->response_type & 0x7f; }
    bool isDamage(const xcb_generic_event_t* e) const { return type(e) == damageEvent_; }

    // The next event, or nothing once the monotonic clock passes deadlineMs.
    Event next(double deadlineMs);
    // The next event already read, without waiting.
    Event pending();

    // The _NET_WM_PID of the window, 0 when it has none.
    std::uint32_t pidOf(xcb_window_t window);
    Point toRoot(xcb_window_t window, Point p);
    Rgb pixel(xcb_window_t window, Point p);

    void moveTo(Point p);
    void press(int button);
    void release(int button);

private:
    xcb_atom_t atom(const char* name);

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    std::uint8_t damageEvent_ = 0;
    xcb_atom_t pidAtom_ = 0;
};
