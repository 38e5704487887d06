"""The program under test, started in the session as a user starts it."""

import os
import subprocess
import time

from . import a11y, pointer, processes

GAME_TITLE = "Кликотоп   ver. 2.1"
HERE = os.path.dirname(os.path.abspath(__file__))


# What App(opener=NO_OPENER) puts on PATH: nothing at all, so that no opener can be found.
NO_OPENER = object()


class App:
    def __init__(self, session, binary=None, env=None, opener=None, stderr=None):
        """env: what the program's environment has besides the session's. opener: None, the
        harness's stand-in that writes down what it is given and ends at once; lines of shell that a
        stand-in runs after writing it down (and its process id, to opener_pids()); or NO_OPENER.
        stderr: where the program's standard error goes, if not to its log."""
        self.session = session
        self.binary = binary or os.environ.get("KLIKOTOP_APP")
        if not self.binary or not os.access(self.binary, os.X_OK):
            raise RuntimeError("KLIKOTOP_APP must name the built program, not %r" % self.binary)
        self.opened_log = os.path.join(session.home, "opened.txt")
        self.pids_log = os.path.join(session.home, "opener-pids.txt")
        self.stderr = stderr
        self.env = dict(session.env)
        path = self.env.get("PATH", "/usr/bin:/bin")
        program_path = None
        if opener is None:
            path = os.path.join(HERE, "opener") + os.pathsep + path
        else:
            folder = os.path.join(session.home, "opener")
            os.makedirs(folder, exist_ok=True)
            if opener is NO_OPENER:
                program_path = folder  # the program looks for nothing else on PATH
            else:
                script = os.path.join(folder, "xdg-open")
                with open(script, "w") as f:
                    f.write('#!/bin/sh\nprintf \'%%s\\n\' "$@" >>"$KLIKOTOP_E2E_OPENED"\necho $$ >>\'%s\'\n%s\n'
                            % (self.pids_log, opener))
                os.chmod(script, 0o755)
                path = folder + os.pathsep + path
        self.env.update(
            # The desktop's URL opener is a stand-in that writes down what it is given.
            PATH=path,
            KLIKOTOP_E2E_OPENED=self.opened_log,
            # Qt talks to the accessibility bus whether or not a screen reader asked for it.
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
        )
        self.env.update(env or {})
        # The program's own PATH, where it differs from the one the harness's tools are found on.
        self.program_env = dict(self.env, PATH=program_path or path)
        self.x = session.x
        self.input = pointer.Input(self.env)
        self.proc = None
        self.window = None
        self.a11y = None

    def start(self):
        extra = {} if self.stderr is None else {"stderr": self.stderr}
        self.proc = self.session.procs.start("klikotop", [self.binary], env=self.program_env, **extra)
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
                if t == title and self.x.viewable(w) and self._framed(w):
                    return w
            time.sleep(0.05)
        raise AssertionError("no window %r; the program has %r" %
                             (title, [t for _, t in self.x.windows_of(self.proc.pid)]))

    def _framed(self, window):
        """Whether the window manager has framed the window, as it tells or, where it tells nothing,
        as the window's parent shows."""
        if self.session.desktop.publishes_extents:
            return self.x.frame_extents(window) is not None
        return self.x.framed(window)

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

    def opener_pids(self):
        """The process ids of the stand-in openers started so far, in order."""
        try:
            with open(self.pids_log) as f:
                return [int(line) for line in f]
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
