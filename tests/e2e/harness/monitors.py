"""Two monitors on one X screen, as RandR 1.5 monitors of one large Xvfb screen (a teacher's PC with a
projector), and a tint2 task bar at the bottom or the top of each monitor that is to have one."""

import os

from Xlib import Xatom
from Xlib import display as xdisplay
from Xlib.ext import randr
from Xlib.protocol import rq

from . import desktops, session, wait, xwin

BAR = desktops.THICKNESS["bottom"]


class _SetMonitor(rq.Request):
    # RRSetMonitor with its MONITORINFO spelled out: python3-xlib's own request cannot pack it.
    _request = rq.Struct(rq.Card8("opcode"), rq.Opcode(43), rq.RequestLength(), rq.Window("window"),
                         rq.Card32("name"), rq.Bool("primary"), rq.Bool("automatic"), rq.LengthOf("outputs", 2),
                         rq.Int16("x"), rq.Int16("y"), rq.Card16("width"), rq.Card16("height"),
                         rq.Card32("width_mm"), rq.Card32("height_mm"), rq.List("outputs", rq.Card32Obj))


def set_monitors(name, monitors):
    """Makes the X server's monitors these rectangles (left, top, width, height), the first one primary
    and holding the screen's one output, as `xrandr --setmonitor` does."""
    d = xdisplay.Display(name)
    try:
        if not d.has_extension(randr.extname):
            raise RuntimeError("the X server has no RandR")
        root = d.screen().root
        outputs = list(randr.get_screen_resources(root).outputs)
        for i, (x, y, w, h) in enumerate(monitors):
            # 96 dots per inch, as the screen has them.
            _SetMonitor(display=d.display, opcode=d.display.get_extension_major(randr.extname), window=root,
                        name=d.intern_atom("KLIKOTOP-%d" % i), primary=i == 0, automatic=False, x=x, y=y, width=w,
                        height=h, width_mm=w * 254 // 960, height_mm=h * 254 // 960,
                        outputs=outputs[:1] if i == 0 else [])
        d.sync()
        got = [(m["x"], m["y"], m["width_in_pixels"], m["height_in_pixels"])
               for m in randr.get_monitors(root, False).monitors]
        if sorted(got) != sorted(tuple(m) for m in monitors):
            raise RuntimeError("the X server's monitors are %s, not %s" % (got, monitors))
    finally:
        d.close()


def work_area(monitor, bar):
    """The monitor's work area as a rectangle: less its task bar, at its "bottom" or "top", or None."""
    x, y, w, h = monitor
    top = BAR if bar == "top" else 0
    return xwin.Rect(x, y + top, w, h - (BAR if bar else 0))


def _tint2(home, index, edge):
    """(argv, environment) of a tint2 task bar on that edge of tint2's monitor number index (from 1)."""
    rc = os.path.join(home, "tint2rc-%d" % index)
    position, size = desktops.TINT2_PLACES[edge]
    text = desktops.TINT2RC.format(position=position, size=size)
    with open(rc, "w") as f:
        f.write(text.replace("panel_monitor = all", "panel_monitor = %d" % index))
    return ["tint2", "-c", rc], {}


class Session(session.Session):
    """A session on one screen of several monitors, a task bar on the edge bars[i] ("bottom", "top") of
    each monitor that has one (None)."""

    def __init__(self, artifacts, wm, screen, monitors, bars, scale=None):
        self.monitors = [tuple(m) for m in monitors]
        self.bars = list(bars)
        super().__init__(artifacts, "bottom", wm, scale=scale, screen=screen)

    def _start_xvfb(self):
        number = super()._start_xvfb()
        set_monitors(":%d" % number, self.monitors)
        return number

    def _panel_up(self, panel, condition, message):
        # tint2 numbers the monitors from the left, and from the top where they stand one above the other.
        order = sorted(range(len(self.monitors)), key=lambda i: (self.monitors[i][0], self.monitors[i][1]))
        want = set()
        for i, edge in enumerate(self.bars):
            if edge:
                self.procs.start("panel-%d" % i, *_tint2(self.home, order.index(i) + 1, edge))
                want.add(self._strut(self.monitors[i], edge))
        if not wait.within(lambda: self.struts() == want, 30):
            raise RuntimeError("the task bars reserve %s, not %s" % (self.struts(), want))

    def _strut(self, monitor, edge):
        """The _NET_WM_STRUT_PARTIAL of a bar on the monitor's edge: its thickness counted from the
        screen's own edge."""
        x, y, w, h = monitor
        if edge == "top":
            return (0, 0, y + BAR, 0, 0, 0, 0, 0, x, x + w - 1, 0, 0)
        return (0, 0, 0, self.screen[1] - (y + h) + BAR, 0, 0, 0, 0, 0, 0, x, x + w - 1)

    def struts(self):
        """The struts the docks on the client list reserve."""
        found = set()
        for w in self.x.clients():
            v = self.x._prop(w, "_NET_WM_STRUT_PARTIAL", Xatom.CARDINAL)
            if v is not None:
                found.add(tuple(int(n) for n in v))
        return found
