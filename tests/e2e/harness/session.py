"""One X session of its own per case: Xvfb on a display number it picks itself, a session bus with the
accessibility bus, the openbox window manager and a tint2 task bar on one edge of the screen."""

import os
import select
import shutil
import tempfile
import time

from . import processes
from . import xwin

SCREEN = (1024, 768)

# The task bar's edge, and its thickness in pixels: the work area is the screen less this strip.
PANELS = {
    "bottom": ("bottom center horizontal", "100% 30"),
    "top": ("top center horizontal", "100% 30"),
    "left": ("center left vertical", "100% 60"),
}

TINT2RC = """\
# A plain task bar: one button per window, nothing else; it reserves its strip of the screen.
panel_items = T
panel_position = {position}
panel_size = {size}
panel_margin = 0 0
panel_padding = 2 2 2
panel_layer = top
panel_monitor = all
panel_dock = 0
strut_policy = follow_size
wm_menu = 0
taskbar_mode = single_desktop
task_text = 1
task_icon = 1
task_maximum_size = 200 26
mouse_left = toggle_iconify
"""


def expected_work_area(edge):
    """The work area (left, top, right, bottom) that the task bar on that edge leaves."""
    w, h = SCREEN
    return {"bottom": (0, 0, w, h - 30), "top": (0, 30, w, h), "left": (60, 0, w, h)}[edge]


class Session:
    def __init__(self, artifacts, panel="bottom"):
        self.artifacts = artifacts
        self.panel = panel
        self.home = tempfile.mkdtemp(prefix="klikotop-e2e-")
        self.procs = processes.Processes(artifacts)
        self.display = None
        self.env = {}

    # --- starting -------------------------------------------------------------------------------
    def start(self):
        try:
            self._start()
        except BaseException:
            self.stop()
            raise
        return self

    def _start(self):
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        # Nothing of the machine's own desktop settings may reach the session.
        env = self.procs.env
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_CURRENT_DESKTOP",
                     "XDG_SESSION_TYPE", "DESKTOP_SESSION", "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID",
                     "BROWSER", "DEFAULT_BROWSER", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS",
                     "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_FONT_DPI", "SESSION_MANAGER"):
            env.pop(name, None)
        env.update(HOME=self.home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_CACHE_HOME=os.path.join(self.home, "cache"), LANG="C.UTF-8", LC_ALL="C.UTF-8")

        self.display = self._start_xvfb()
        env["DISPLAY"] = ":%d" % self.display
        env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus(runtime)
        self.procs.start("at-spi-bus", [_libexec("at-spi-bus-launcher"), "--launch-immediately"])

        self.x = xwin.Server(env["DISPLAY"])
        self.procs.start("openbox", ["openbox", "--sm-disable"])
        _until(lambda: self.x.window_manager() is not None, 10, "openbox did not start")

        rc = os.path.join(self.home, "tint2rc")
        position, size = PANELS[self.panel]
        with open(rc, "w") as f:
            f.write(TINT2RC.format(position=position, size=size))
        self.procs.start("tint2", ["tint2", "-c", rc])
        want = expected_work_area(self.panel)
        _until(lambda: self.x.work_area() == want, 10,
               lambda: "work area %s, wanted %s" % (self.x.work_area(), want))
        self.env = dict(env)

    def _start_xvfb(self):
        read, write = os.pipe()
        try:
            self.procs.start("xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN,
                                      "-dpi", "96", "-nolisten", "tcp", "-noreset"], pass_fds=(write,))
        finally:
            os.close(write)
        return int(_read_line(read, 20, "Xvfb did not tell its display"))

    def _start_bus(self, runtime):
        # Its socket lies in the session's runtime folder and goes with it.
        read, write = os.pipe()
        try:
            self.procs.start("dbus", ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:dir=" + runtime,
                                      "--print-address=%d" % write], pass_fds=(write,))
        finally:
            os.close(write)
        return _read_line(read, 10, "the session bus did not tell its address")

    # --- ending ---------------------------------------------------------------------------------
    def stop(self):
        if getattr(self, "x", None):
            self.x.close()
            self.x = None
        self.procs.end_all()
        shutil.rmtree(self.home, ignore_errors=True)

    def start_process(self, name, argv, env=None):
        return self.procs.start(name, argv, env=env)


def _libexec(name):
    for folder in ("/usr/libexec", "/usr/lib/at-spi2-core"):
        path = os.path.join(folder, name)
        if os.access(path, os.X_OK):
            return path
    raise RuntimeError("%s not found (package at-spi2-core)" % name)


def _read_line(fd, timeout, message):
    data = b""
    deadline = time.monotonic() + timeout
    try:
        while b"\n" not in data:
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([fd], [], [], left)[0]:
                raise RuntimeError(message)
            chunk = os.read(fd, 256)
            if not chunk:
                raise RuntimeError(message)
            data += chunk
    finally:
        os.close(fd)
    return data.split(b"\n")[0].decode().strip()


def _until(condition, timeout, message):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError(message() if callable(message) else message)
        time.sleep(0.05)
