"""One X session of its own per case: Xvfb on a display number it picks itself, a session bus with the
accessibility bus, a window manager (openbox unless told) and its panel, or a tint2 task bar, on one
edge of the screen."""

import os
import select
import shutil
import subprocess
import tempfile
import time

from . import desktops, processes, wait, waker
from . import xwin

SCREEN = (1024, 768)

# The window manager of every case that names none, and of the cases run by hand.
DEFAULT_WM = "openbox"

# What every test starts from, ctest's and the C++ tests' sessions alike: one name a line, unset, or
# NAME=VALUE, set to that.
SCRUBBED_ENVIRONMENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scrubbed-environment")


def scrubbed_environment():
    """{name: value, or None where the name is unset} from tests/scrubbed-environment."""
    names = {}
    with open(SCRUBBED_ENVIRONMENT) as f:
        for line in f:
            line = line.strip()
            if line and not line.startswith("#"):
                name, is_set, value = line.partition("=")
                names[name] = value if is_set else None
    return names


def scrub(env):
    """The environment, in place, as every test starts from it."""
    for name, value in scrubbed_environment().items():
        if value is None:
            env.pop(name, None)
        else:
            env[name] = value


def window_manager():
    """The window manager that ctest asked for (KLIKOTOP_E2E_WM), else the default."""
    return os.environ.get("KLIKOTOP_E2E_WM") or DEFAULT_WM


def expected_work_area(edge, screen=SCREEN):
    """The work area (left, top, right, bottom) that a panel on that edge leaves."""
    w, h = screen
    t = desktops.THICKNESS[edge]
    return {"bottom": (0, 0, w, h - t), "top": (0, t, w, h), "left": (t, 0, w, h), "right": (0, 0, w - t, h),
            "none": (0, 0, w, h)}[edge]


def _shrunk_on(edge, area, screen=SCREEN):
    """Whether the work area lies on the screen, less a strip on that edge alone."""
    if area is None:
        return False
    w, h = screen
    if edge == "none":
        return tuple(area) == (0, 0, w, h)
    left, top, right, bottom = area
    return {"bottom": (left, top, right) == (0, 0, w) and h / 2 < bottom < h,
            "top": (left, right, bottom) == (0, w, h) and 0 < top < h / 2,
            "left": (top, right, bottom) == (0, w, h) and 0 < left < w / 2,
            "right": (left, top, bottom) == (0, 0, h) and w / 2 < right < w}[edge]


class XServerSilent(RuntimeError):
    """The X server that a compositor started does not answer."""


class Session:
    def __init__(self, artifacts, panel="bottom", wm=None, scale=None, screen=SCREEN, resources=""):
        """screen: the Xvfb screen's size; a compositor's own display has the size it gives it.
        resources: more lines of the X resources, as xrdb loads them at login."""
        self.artifacts = artifacts
        self.panel = panel
        # None, or how the desktop scales its programs: ("Xft.dpi", 144) in the X resources, as a
        # desktop set to 150 % writes them at login, or ("QT_SCALE_FACTOR", "2") for Qt programs alone.
        self.scale = scale
        self.resources = resources
        # The program's device pixels to one of its device-independent pixels.
        self.ratio = 1 if not scale else scale[1] / 96 if scale[0] == "Xft.dpi" else float(scale[1])
        self.desktop = desktops.DESKTOPS[wm or window_manager()]
        self.home = tempfile.mkdtemp(prefix="klikotop-e2e-")
        self.procs = processes.Processes(artifacts)
        self.display = None
        self.screen = screen
        self.env = {}

    # --- starting -------------------------------------------------------------------------------
    def start(self):
        # A compositor's own Xwayland now and then never answers when many sessions start at once: a
        # second session is started in its place, once. The program is not yet running then.
        attempts = 2 if self.desktop.display_server else 1
        for attempt in range(attempts):
            try:
                self._start()
                return self
            except XServerSilent:
                self.stop()
                if attempt + 1 == attempts:
                    raise
                self.home = tempfile.mkdtemp(prefix="klikotop-e2e-")
                self.procs = processes.Processes(self.artifacts)
            except BaseException:
                self.stop()
                raise
        return self

    def _start(self):
        runtime = os.path.join(self.home, "runtime")
        os.mkdir(runtime, 0o700)
        # Nothing of the machine's own desktop settings may reach the session.
        env = self.procs.env
        scrub(env)
        env.update(HOME=self.home, XDG_RUNTIME_DIR=runtime, XDG_CONFIG_HOME=os.path.join(self.home, "config"),
                   XDG_CACHE_HOME=os.path.join(self.home, "cache"), XDG_DATA_HOME=os.path.join(self.home, "data"),
                   XDG_STATE_HOME=os.path.join(self.home, "state"),
                   # GNOME's and MATE's window managers keep their settings in memory, not in dconf.
                   GSETTINGS_BACKEND="memory")

        d = self.desktop
        if d.display_server:
            self._start_display_server(env, runtime)
        else:
            self.display = self._start_xvfb()
            env["DISPLAY"] = ":%d" % self.display
            env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus(runtime)
            self.procs.start("at-spi-bus", [_libexec("at-spi-bus-launcher"), "--launch-immediately"])
            self.x = xwin.Server(env["DISPLAY"])
            resources = self.resources
            if self.scale and self.scale[0] == "Xft.dpi":
                resources = "Xft.dpi:\t%d\n" % self.scale[1] + resources
            if resources:
                self.x.set_resources(resources)
            argv, extra = d.wm(self.home, self.panel)
            self.procs.start(d.name, argv, env=extra)
        # Up once it names the window that tells it runs, and that window is there; one without EWMH
        # once it has taken the root's window management.
        _until(self.x.window_manager_ready if d.ewmh else self.x.root_managed, 30, "%s did not start" % d.name)
        if d.needs_waking:
            self._waker = waker.Waker(env["DISPLAY"], env.get("XAUTHORITY"))
        g = self.x.root.get_geometry()
        self.screen = (g.width, g.height)

        if d.fixed_panel:
            self.panel = d.fixed_panel
        own = d.uses_own_panel(self.panel)
        panel = d.own_panel(self.home, self.panel) if own else desktops.tint2(self.home, self.panel)
        if not d.publishes_work_area:
            # A program knows the screen alone: the work area is the screen, once the panel is up.
            if self.panel != "none":
                self._panel_up(panel, self.x.dock_shown, lambda: "no panel on the %s edge" % self.panel)
            elif panel:
                self.procs.start("panel", panel[0], env=panel[1])
            self.work_area = (0, 0) + self.screen
        else:
            if own and not d.own_panel_exact:
                self._panel_up(panel, lambda: _shrunk_on(self.panel, self.x.work_area(), self.screen),
                               lambda: "work area %s: no panel on the %s edge" % (self.x.work_area(), self.panel))
            else:
                want = self.expected_work_area()
                self._panel_up(panel, lambda: self.x.work_area() == want,
                               lambda: "work area %s, wanted %s" % (self.x.work_area(), want))
            self.work_area = self.x.work_area()
        left, top, right, bottom = self.work_area
        # Where the game window's outer frame stands: on the work area itself.
        self.work_rect = xwin.Rect(left, top, right - left, bottom - top)
        if self.scale and self.scale[0] == "QT_SCALE_FACTOR":
            env["QT_SCALE_FACTOR"] = str(self.scale[1])
        # A user starts the game once the desktop stands.
        d.settle(self.x)
        self.env = dict(env)

    def _panel_up(self, panel, condition, message):
        """Starts the panel, (argv, extra environment) or None where the window manager draws its own,
        and waits until the condition shows it up. A panel not up within 30 s (seen once, on a fresh
        machine under load) is started once more: the program is not running yet then, and a failure
        tells what the panel last wrote."""
        for _ in range(2 if panel else 1):
            proc = self.procs.start("panel", panel[0], env=panel[1]) if panel else None
            if wait.within(condition, 30):
                return
            if proc:
                processes.stop(proc)
        log = os.path.join(self.artifacts, "panel.log")
        tail = ""
        if panel and os.path.exists(log):
            with open(log, errors="replace") as f:
                tail = "".join(f.readlines()[-10:])
        raise RuntimeError(message() + ("\npanel.log ends:\n" + tail if tail else ""))

    def expected_work_area(self):
        """The work area that the panel asked for leaves."""
        return expected_work_area(self.panel, self.screen)

    def _start_display_server(self, env, runtime):
        """A desktop that is its own display server (a Wayland compositor) and starts the X server
        itself: its Xwayland, whose display and key the session reads off Xwayland's command line."""
        env["DBUS_SESSION_BUS_ADDRESS"] = self._start_bus(runtime)
        # The system bus, where the shell looks for the login manager: one of the session's own, on
        # which it finds none, as on a machine without systemd-logind.
        env["DBUS_SYSTEM_BUS_ADDRESS"] = self._start_bus(runtime, "system-bus")
        self.procs.start("at-spi-bus", [_libexec("at-spi-bus-launcher"), "--launch-immediately"])
        argv, extra = self.desktop.wm(self.home, self.panel)
        shell = self.procs.start(self.desktop.name, argv, env=extra)
        found = []
        # KWin 6 starts its Xwayland only once an X client comes to the display it listens on: its
        # display is then read off its own listening socket, and the probe below is that client.
        on_demand = self.desktop.xwayland_on_demand
        _until(lambda: found.append(_xwayland_of(shell.pid) or (on_demand and _x_listener_of(shell.pid))) or found[-1],
               60, lambda: "%s started no Xwayland and listens on no X display" % self.desktop.name)
        display, auth = found[-1]
        sockets = [n for n in os.listdir(runtime) if n.startswith("wayland-") and not n.endswith(".lock")]
        # What a desktop session sets for the programs started in it.
        env.update(DISPLAY=display, WAYLAND_DISPLAY=sorted(sockets)[0], XDG_SESSION_TYPE="wayland",
                   XDG_CURRENT_DESKTOP=self.desktop.current_desktop)
        # KWin's Xwayland takes local clients without a key.
        if auth:
            env["XAUTHORITY"] = auth
        else:
            env.pop("XAUTHORITY", None)
        self.display = int(display.lstrip(":"))
        # The X library would wait for ever on an X server still starting; a client of its own, given
        # a few seconds a try, tells when it answers.
        probe_env = dict(env)
        try:
            _until(lambda: _answers(probe_env), 30, lambda: "Xwayland %s does not answer" % display)
        except RuntimeError as e:
            raise XServerSilent(str(e)) from None
        self.x = xwin.Server(display, auth)

    def _start_xvfb(self):
        read, write = os.pipe()
        try:
            self.procs.start("xvfb", ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % self.screen,
                                      "-dpi", "96", "-nolisten", "tcp", "-noreset"], pass_fds=(write,))
        finally:
            os.close(write)
        return int(_read_line(read, 20, "Xvfb did not tell its display"))

    def _start_bus(self, runtime, name="dbus"):
        # Its socket lies in the session's runtime folder and goes with it.
        read, write = os.pipe()
        try:
            self.procs.start(name, ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=unix:dir=" + runtime,
                                      "--print-address=%d" % write], pass_fds=(write,))
        finally:
            os.close(write)
        return _read_line(read, 10, "the session bus did not tell its address")

    # --- ending ---------------------------------------------------------------------------------
    def stop(self):
        if getattr(self, "_waker", None):
            self._waker.stop()
            self._waker = None
        if getattr(self, "x", None):
            self.x.close()
            self.x = None
        self.procs.end_all()
        shutil.rmtree(self.home, ignore_errors=True)

    def start_process(self, name, argv, env=None):
        return self.procs.start(name, argv, env=env)


def _answers(env):
    """Whether the X server that env names answers a client within a few seconds."""
    try:
        return subprocess.run(["xdpyinfo"], env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL, timeout=5).returncode == 0
    except subprocess.TimeoutExpired:
        return False


def _xwayland_of(pid):
    """(display, its authority file or None) of the Xwayland that the process started, once it has."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
            if parent != pid:
                continue
            with open("/proc/%s/cmdline" % entry, "rb") as f:
                argv = [a.decode() for a in f.read().split(b"\0") if a]
        except (OSError, ValueError, IndexError):
            continue
        if argv and os.path.basename(argv[0]) == "Xwayland":
            display = next((a for a in argv[1:] if a.startswith(":")), None)
            if display:
                return display, argv[argv.index("-auth") + 1] if "-auth" in argv else None
    return None


def _x_listener_of(pid):
    """(display, None) of the X display on whose socket the process itself listens, once it does."""
    inodes = set()
    try:
        fds = os.listdir("/proc/%d/fd" % pid)
        with open("/proc/net/unix") as f:
            lines = f.read().splitlines()[1:]
    except OSError:
        return None
    for fd in fds:
        try:
            target = os.readlink("/proc/%d/fd/%s" % (pid, fd))
        except OSError:
            continue
        if target.startswith("socket:["):
            inodes.add(target[len("socket:["):-1])
    for line in lines:
        fields = line.split()
        # The path socket of X server's convention, not the abstract one ("@/tmp/...") beside it.
        if len(fields) == 8 and fields[6] in inodes and fields[7].startswith("/tmp/.X11-unix/X"):
            number = fields[7][len("/tmp/.X11-unix/X"):]
            if number.isdigit():
                return ":" + number, None
    return None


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
    if not wait.within(condition, timeout):
        raise RuntimeError(message() if callable(message) else message)
