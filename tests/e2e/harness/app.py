"""The program under test, started in the session as a user starts it."""

import os
import subprocess
import time

from . import a11y, pointer, processes

GAME_TITLE = "Кликотоп   ver. 2.1"
HERE = os.path.dirname(os.path.abspath(__file__))


class App:
    def __init__(self, session, binary=None, env=None):
        self.session = session
        self.binary = binary or os.environ.get("KLIKOTOP_APP")
        if not self.binary or not os.access(self.binary, os.X_OK):
            raise RuntimeError("KLIKOTOP_APP must name the built program, not %r" % self.binary)
        self.opened_log = os.path.join(session.home, "opened.txt")
        opener = os.path.join(HERE, "opener")
        self.env = dict(session.env)
        self.env.update(
            # The desktop's URL opener is a stand-in that writes down what it is given.
            PATH=opener + os.pathsep + self.env.get("PATH", "/usr/bin:/bin"),
            KLIKOTOP_E2E_OPENED=self.opened_log,
            # Qt talks to the accessibility bus whether or not a screen reader asked for it.
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
        )
        self.env.update(env or {})
        self.x = session.x
        self.input = pointer.Input(self.env)
        self.proc = None
        self.window = None
        self.a11y = None

    def start(self):
        self.proc = self.session.procs.start("klikotop", [self.binary], env=self.env)
        self.window = self.wait_window(GAME_TITLE)
        self.a11y = a11y.A11y(self.session, self.proc.pid)
        self.a11y.wait_window(GAME_TITLE)
        return self

    def wait_window(self, title, timeout=15):
        """The program's managed, mapped window of that title."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise AssertionError("the program ended with status %s" % self.proc.returncode)
            for w, t in self.x.windows_of(self.proc.pid):
                if t == title and self.x.viewable(w) and self.x.frame_extents(w) is not None:
                    return w
            time.sleep(0.05)
        raise AssertionError("no window %r; the program has %r" %
                             (title, [t for _, t in self.x.windows_of(self.proc.pid)]))

    def wait_exit(self, timeout=10):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end within %s s" % timeout)

    def settled(self):
        """Returns once the program has handled the input that reached it before: it answers the
        accessibility bus on the thread that handles its windows' events, after the events queued
        ahead."""
        self.x.d.sync()
        self.a11y.windows()

    def stop(self):
        if self.proc:
            processes.stop(self.proc)

    def opened(self):
        """The addresses handed to the desktop's opener, in order."""
        try:
            with open(self.opened_log, encoding="utf-8") as f:
                return [line.rstrip("\n") for line in f]
        except FileNotFoundError:
            return []

    # --- places ---------------------------------------------------------------------------------
    def client(self):
        return self.x.client_rect(self.window)

    def at(self, x, y):
        """Screen coordinates of a point of the game window's inner area."""
        c = self.client()
        return (c.left + x, c.top + y)

    def click_control(self, name, button=pointer.LEFT):
        x, y = self.a11y.centre(self.a11y.find(name))
        self.input.press(x, y, button)
