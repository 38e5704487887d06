"""What the X server and the window manager say about the windows, and the requests a task bar or a
pager sends the window manager on the user's behalf."""

import os
import time

from Xlib import X, Xatom, display, error
from Xlib.protocol import event

from . import screen


class Rect(tuple):
    """left, top, width, height in screen pixels."""

    def __new__(cls, left, top, width, height):
        return super().__new__(cls, (left, top, width, height))

    left = property(lambda r: r[0])
    top = property(lambda r: r[1])
    width = property(lambda r: r[2])
    height = property(lambda r: r[3])
    right = property(lambda r: r[0] + r[2])
    bottom = property(lambda r: r[1] + r[3])


def connect(name, authority=None):
    """A connection to the X display name, with the key in the file authority if one is needed."""
    # The X library reads the key to the display from the environment.
    saved = os.environ.get("XAUTHORITY")
    if authority:
        os.environ["XAUTHORITY"] = authority
    try:
        return display.Display(name)
    finally:
        if authority:
            if saved is None:
                del os.environ["XAUTHORITY"]
            else:
                os.environ["XAUTHORITY"] = saved


class PropertyWatch:
    """Tells whether a window's property has changed since the watch began, on a connection of its
    own, so that the events wait for no other reader."""

    def __init__(self, name, authority, window_id, prop):
        self.d = connect(name, authority)
        self.atom = self.d.intern_atom(prop)
        self.d.create_resource_object("window", window_id).change_attributes(event_mask=X.PropertyChangeMask)
        self.d.sync()

    def changed(self, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while self.d.pending_events():
                e = self.d.next_event()
                if e.type == X.PropertyNotify and e.atom == self.atom:
                    return True
            time.sleep(0.05)
        return False

    def close(self):
        self.d.close()


class Server:
    def __init__(self, name, authority=None):
        self.name, self.authority = name, authority
        self.d = connect(name, authority)
        self.root = self.d.screen().root
        self._probe = None
        self._probe_size = 1

    def close(self):
        self.d.close()

    def atom(self, name):
        return self.d.intern_atom(name)

    def _prop(self, window, name, kind=X.AnyPropertyType):
        try:
            p = window.get_full_property(self.atom(name), kind)
        except error.BadWindow:
            return None
        return p.value if p else None

    # --- the desktop ----------------------------------------------------------------------------
    def window_manager(self):
        v = self._prop(self.root, "_NET_SUPPORTING_WM_CHECK", Xatom.WINDOW)
        return int(v[0]) if v is not None and len(v) else None

    def window_manager_ready(self):
        """Whether a window manager runs: the root names its check window, that window names itself
        (EWMH), and the list of what it supports is out."""
        check = self.window_manager()
        if check is None:
            return False
        w = self.d.create_resource_object("window", check)
        v = self._prop(w, "_NET_SUPPORTING_WM_CHECK", Xatom.WINDOW)
        return v is not None and len(v) > 0 and int(v[0]) == check and bool(self.supported())

    def root_managed(self):
        """Whether a client manages the root's children (holds SubstructureRedirect on the root), as
        a window manager without EWMH shows that it runs."""
        return bool(self.root.get_attributes().all_event_masks & X.SubstructureRedirectMask)

    def dock_shown(self):
        """Whether a panel (a window of the dock type) is mapped, framed or not."""
        dock = self.atom("_NET_WM_WINDOW_TYPE_DOCK")
        for w in self._tree(self.root, 3):
            v = self._prop(w, "_NET_WM_WINDOW_TYPE", Xatom.ATOM)
            if v is not None and dock in [int(a) for a in v] and self.viewable(w):
                return True
        return False

    def shown_named(self, name):
        """Whether a window of that name or class (WM_NAME, WM_CLASS), framed or not, is mapped."""
        for w in self._tree(self.root, 3):
            try:
                names = [w.get_wm_name()] + list(w.get_wm_class() or ())
            except error.BadWindow:
                continue
            if name in names and self.viewable(w):
                return True
        return False

    def _tree(self, window, depth):
        """The window's descendants down to that depth, parents first."""
        try:
            children = window.query_tree().children
        except error.BadWindow:
            return []
        out = []
        for c in children:
            out.append(c)
            if depth > 1:
                out.extend(self._tree(c, depth - 1))
        return out

    def window_manager_name(self):
        check = self.window_manager()
        return self.title(self.d.create_resource_object("window", check)) if check else None

    def set_resources(self, text):
        """The X resources (RESOURCE_MANAGER), as xrdb loads them at login."""
        self.root.change_property(self.atom("RESOURCE_MANAGER"), Xatom.STRING, 8, text.encode())
        self.d.sync()

    def work_area(self):
        v = self._prop(self.root, "_NET_WORKAREA", Xatom.CARDINAL)
        if v is None or len(v) < 4:
            return None
        left, top, width, height = (int(n) for n in v[:4])
        return (left, top, left + width, top + height)

    def clients(self):
        """The managed top-level windows, oldest first; where the window manager lists none (twm),
        the windows that carry ICCCM's WM_STATE, in the order their frames are stacked."""
        v = self._prop(self.root, "_NET_CLIENT_LIST", Xatom.WINDOW)
        if v is not None:
            return [self.d.create_resource_object("window", int(w)) for w in v]
        if self.window_manager() is not None:
            return []
        wm_state = self.atom("WM_STATE")
        return [w for w in self._tree(self.root, 3) if self._prop(w, "WM_STATE", wm_state) is not None]

    def title(self, window):
        v = self._prop(window, "_NET_WM_NAME", self.atom("UTF8_STRING"))
        if v is None:
            return None
        return v.decode("utf-8", "replace") if isinstance(v, bytes) else str(v)

    def pid(self, window):
        v = self._prop(window, "_NET_WM_PID", Xatom.CARDINAL)
        return int(v[0]) if v is not None and len(v) else None

    def windows_of(self, pid):
        """(window, title) of the managed windows of one process."""
        return [(w, self.title(w)) for w in self.clients() if self.pid(w) == pid]

    # --- one window -----------------------------------------------------------------------------
    def client_rect(self, window):
        """The inner area, in screen coordinates."""
        g = window.get_geometry()
        t = self.root.translate_coords(window, 0, 0)
        return Rect(t.x, t.y, g.width, g.height)

    def frame_extents(self, window):
        v = self._prop(window, "_NET_FRAME_EXTENTS", Xatom.CARDINAL)
        return tuple(int(n) for n in v) if v is not None and len(v) == 4 else None  # left, right, top, bottom

    def framed(self, window):
        """Whether the window manager has put its frame round the window: reparented it into a frame
        of its own (a window manager can also draw the frame round a window it leaves on the root,
        and tell only its extents)."""
        try:
            return window.query_tree().parent.id != self.root.id
        except error.BadWindow:
            return False

    def frame_rect(self, window):
        """The outer rectangle, title bar and border included, as the window manager draws it: the
        inner area grown by the frame extents it publishes, or, where it publishes none, its frame
        window (some draw invisible borders for resizing round the frame they publish)."""
        extents = self.frame_extents(window)
        if extents is not None:
            c = self.client_rect(window)
            left, right, top, bottom = extents
            return Rect(c.left - left, c.top - top, c.width + left + right, c.height + top + bottom)
        return self.frame_window_rect(window)

    def frame_window_rect(self, window):
        """The window manager's frame window: the ancestor of the window just below the root."""
        w = window
        while True:
            parent = w.query_tree().parent
            if parent == self.root or parent.id == self.root.id:
                break
            w = parent
        g = w.get_geometry()
        t = self.root.translate_coords(w, 0, 0)
        return Rect(t.x - g.border_width, t.y - g.border_width, g.width + 2 * g.border_width,
                    g.height + 2 * g.border_width)

    def top_level(self, window):
        """The child of the root that holds the window: its frame, or itself where it has none."""
        w = window
        while True:
            parent = w.query_tree().parent
            if parent.id == self.root.id:
                return w
            w = parent

    def stacked_above(self, upper, lower):
        """Whether the first window shows above the second, as the X server stacks their frames."""
        order = [c.id for c in self.root.query_tree().children]  # bottom first
        return order.index(self.top_level(upper).id) > order.index(self.top_level(lower).id)

    def net_states(self, window):
        v = self._prop(window, "_NET_WM_STATE", Xatom.ATOM)
        return {self.d.get_atom_name(int(a)) for a in (v if v is not None else [])}

    def wm_state(self, window):
        """'normal', 'iconic' or 'withdrawn', as ICCCM's WM_STATE says."""
        v = self._prop(window, "WM_STATE", self.atom("WM_STATE"))
        return {0: "withdrawn", 1: "normal", 3: "iconic"}.get(int(v[0]) if v is not None and len(v) else 0)

    def viewable(self, window):
        try:
            return window.get_attributes().map_state == X.IsViewable
        except error.BadWindow:
            return False

    def allowed_actions(self, window):
        v = self._prop(window, "_NET_WM_ALLOWED_ACTIONS", Xatom.ATOM)
        return {self.d.get_atom_name(int(a)) for a in (v if v is not None else [])}

    def exists(self, window):
        try:
            window.get_geometry()
            return True
        except error.BadDrawable:
            return False

    # --- requests a pager sends the window manager ----------------------------------------------
    def _send(self, window, name, data):
        message = event.ClientMessage(window=window, client_type=self.atom(name),
                                      data=(32, (list(data) + [0] * 5)[:5]))
        self.root.send_event(message, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
        self.d.flush()

    def request_state(self, window, *states):
        """Asks for _NET_WM_STATE_<state> to be added, as a task bar's menu does."""
        atoms = [self.atom("_NET_WM_STATE_" + s) for s in states] + [0]
        self._send(window, "_NET_WM_STATE", [1, atoms[0], atoms[1], 2])

    def request_active(self, window):
        """Asks for the window to be activated, as a click on its task-bar button does."""
        self._send(window, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime, 0])

    def request_move(self, window, left, top):
        """Asks for the window's outer frame to be moved there, as a pager does."""
        north_west, x, y, pager = 1, 1 << 8, 1 << 9, 2 << 12
        self._send(window, "_NET_MOVERESIZE_WINDOW", [north_west | x | y | pager, left, top, 0, 0])

    def request_iconify(self, window):
        self._send(window, "WM_CHANGE_STATE", [3])

    def request_close(self, window):
        """Asks the window itself to close (ICCCM's WM_DELETE_WINDOW), as a close box does."""
        message = event.ClientMessage(window=window, client_type=self.atom("WM_PROTOCOLS"),
                                      data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(message)
        self.d.flush()

    def transient_for(self, window):
        v = self._prop(window, "WM_TRANSIENT_FOR", Xatom.WINDOW)
        return int(v[0]) if v is not None and len(v) else None

    def supports(self, name):
        """Whether the window manager lists that atom in _NET_SUPPORTED."""
        return self.atom(name) in self.supported()

    def request_keyboard_move(self, window):
        # _NET_WM_MOVERESIZE_MOVE_KEYBOARD, as a window menu's "move" starts it
        self._send(window, "_NET_WM_MOVERESIZE", [0, 0, 10, 0, 2])

    # --- waiting for the window manager ---------------------------------------------------------
    def wm_settled(self, timeout=20):
        """Returns once the window manager has handled what reached it before. A window that is not
        mapped asks to be resized; every window manager passes such a request on to the X server, and
        does it in turn, after everything that came first."""
        if self._probe is None:
            self._probe = self.root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent)
        self._probe_size = self._probe_size % 50 + 2
        self._probe.configure(width=self._probe_size)
        self.d.flush()
        deadline = time.monotonic() + timeout
        while self._probe.get_geometry().width != self._probe_size:
            if time.monotonic() > deadline:
                raise AssertionError("the window manager did not answer within %s s" % timeout)
            time.sleep(0.01)

    def supported(self):
        v = self._prop(self.root, "_NET_SUPPORTED", Xatom.ATOM)
        return {int(a) for a in (v if v is not None else [])}

    def keyboard_grabbed(self):
        """Whether another client holds the keyboard, as a window manager does while it moves a window
        from the keyboard."""
        status = self.root.grab_keyboard(False, X.GrabModeAsync, X.GrabModeAsync, X.CurrentTime)
        if status == X.GrabSuccess:
            self.d.ungrab_keyboard(X.CurrentTime)
        self.d.sync()
        return status == X.AlreadyGrabbed

    def pointer_grabbed(self):
        """Whether another client holds the pointer, as a window manager does while it moves a window."""
        mask = X.ButtonPressMask | X.ButtonReleaseMask | X.PointerMotionMask
        status = self.root.grab_pointer(False, mask, X.GrabModeAsync, X.GrabModeAsync, X.NONE, X.NONE, X.CurrentTime)
        if status == X.GrabSuccess:
            self.d.ungrab_pointer(X.CurrentTime)
        self.d.sync()
        return status == X.AlreadyGrabbed

    def icons(self, window):
        """The window's icon pictures (_NET_WM_ICON): {(width, height): the ARGB pixels}."""
        v = list(self._prop(window, "_NET_WM_ICON", Xatom.CARDINAL) or [])
        out, i = {}, 0
        while i + 2 <= len(v):
            w, h = v[i], v[i + 1]
            out[(w, h)] = v[i + 2:i + 2 + w * h]
            i += 2 + w * h
        return out

    def cursor(self):
        """The pointer's shape as the X server shows it now: (hot spot x, y, width, height)."""
        if not getattr(self, "_xfixes", False):
            self.d.xfixes_query_version()
            self._xfixes = True
        c = self.d.xfixes_get_cursor_image(self.root)
        return (c.xhot, c.yhot, c.width, c.height)

    # --- pixels ---------------------------------------------------------------------------------
    def shot(self):
        """What the screen shows now. A rootless X server (Xwayland) has no picture of its root: there
        it is put together from the top-level windows, bottom first."""
        g = self.root.get_geometry()
        try:
            img = self.root.get_image(0, 0, g.width, g.height, X.ZPixmap, 0xFFFFFFFF)
            return screen.Shot(g.width, g.height, img.data)
        except error.BadMatch:
            return self._composed_shot(g.width, g.height)

    def _composed_shot(self, width, height):
        data = bytearray(width * height * 4)
        for w in self.root.query_tree().children:
            try:
                if w.get_attributes().map_state != X.IsViewable:
                    continue
                wg = w.get_geometry()
                t = self.root.translate_coords(w, 0, 0)
                left, top = max(t.x, 0), max(t.y, 0)
                right, bottom = min(t.x + wg.width, width), min(t.y + wg.height, height)
                if right <= left or bottom <= top:
                    continue
                img = w.get_image(left - t.x, top - t.y, right - left, bottom - top, X.ZPixmap, 0xFFFFFFFF)
            except (error.BadMatch, error.BadWindow, error.BadDrawable):
                continue
            stride = (right - left) * 4
            for row in range(bottom - top):
                start = ((top + row) * width + left) * 4
                data[start:start + stride] = img.data[row * stride:(row + 1) * stride]
        return screen.Shot(width, height, bytes(data))
