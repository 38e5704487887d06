"""The base of every case: its own session and its own run of the program, ended whatever happens;
what the screen showed last, and the logs, stay in the case's artifacts folder."""

import contextlib
import faulthandler
import os
import re
import sys
import time
import unittest

from . import app, deadline, desktops, face, known, session, wait

_REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))


def _shown(value):
    """A value as a step saw it: a set in order."""
    return str(sorted(value)) if isinstance(value, (set, frozenset)) else repr(value)


class Case(unittest.TestCase):
    PANEL = "bottom"
    # How the desktop scales its programs (harness/session.py), or None for 96 dpi.
    SCALE = None
    SCREEN = session.SCREEN
    # More lines of the X resources, as a desktop's settings leave them.
    RESOURCES = ""
    # What the program's environment has besides the session's, as a user's desktop may set it.
    APP_ENV = {}
    # What the program is started with besides: the desktop's opener, its standard error (app.App).
    APP = {}

    def run(self, result=None):
        self._result = result
        # The run's deadline (harness/deadline.py): the case that runs into it leaves what it saw.
        self.deadline = deadline.Deadline(self._deadline_ran_out)
        self.deadline.arm()
        try:
            return super().run(result)
        finally:
            self.deadline.cancel()

    def doCleanups(self):
        self.deadline.cleanups_begin()
        return super().doCleanups()

    def _deadline_ran_out(self, message):
        artifacts = getattr(self, "artifacts", None)
        if not artifacts:
            return "nothing started yet"
        s = getattr(self, "session", None)
        procs = s.procs if s else None
        started = procs.started() if procs else []
        program = next((p for name, p in started if name == "klikotop"), None)
        env = procs.env if procs else {}
        return deadline.save(artifacts, "%s: %s" % (self.id(), message), env.get("DISPLAY"), env.get("XAUTHORITY"),
                             program, started)

    def setUp(self):
        # ctest names a folder in the build tree; run by hand, the cases write to the default build tree.
        root = os.environ.get("KLIKOTOP_E2E_ARTIFACTS") or os.path.join(_REPO, "build", "tests", "e2e", "artifacts")
        self.artifacts = os.path.join(root, re.sub(r"[^\w.]+", "_", self.id()))
        os.makedirs(self.artifacts, exist_ok=True)
        for old in os.listdir(self.artifacts):
            os.remove(os.path.join(self.artifacts, old))
        self.wm = session.window_manager()
        if desktops.DESKTOPS[self.wm].display_server:
            # Where a case hangs in a session of a compositor's, its stack shows in the log before
            # ctest ends it.
            faulthandler.dump_traceback_later(200)
            self.addCleanup(faulthandler.cancel_dump_traceback_later)
        self.session = session.Session(self.artifacts, self.PANEL, self.wm, scale=self.SCALE,
                                       screen=self.SCREEN, resources=self.RESOURCES).start()
        self.addCleanup(self.session.stop)
        self.app = app.App(self.session, env=self.APP_ENV, **self.app_options()).start()
        # Cleanups run last first: the last look is taken while the program still runs.
        self.addCleanup(self.app.stop)
        self.addCleanup(self._last_look)
        self.x = self.session.x
        self.input = self.app.input
        self.face = face.Watcher(self.app)
        # Where the window manager tells the frame only once the window is mapped, the program fits
        # the window then: a case starts from the fitted window.
        self.settle(lambda: self.x.frame_rect(self.app.window) == self.session.work_rect)
        # A compositing window manager (mutter) shows a new window growing in: the case looks at it
        # once the screen stands still.
        self.settle(self.screen_still, timeout=5)
        self.started = time.monotonic()

    def app_options(self):
        return dict(self.APP)

    def _last_look(self):
        # After a deadline the case's own connection may have been cut off in the middle of a
        # request; the deadline's look was taken over one of its own.
        if not self.deadline.expired:
            self._look("last")

    def _look(self, name):
        """What the screen shows now, in the artifacts folder under that name."""
        path = os.path.join(self.artifacts, re.sub(r"[^\w.]+", "_", name))
        try:
            self.x.shot().save_png(path + ".png")
        except Exception as e:  # the X server may be what failed
            with open(path + ".txt", "w") as f:
                f.write("no screenshot: %r\n" % e)

    @contextlib.contextmanager
    def step(self, name):
        """One step of the case, as a subtest of that name. A step that harness/known.py lists comes to
        one value: step_value."""
        if known.fault(self.wm, name) is not None:
            raise RuntimeError("harness/known.py pins what step %r sees on %s: it must be a step_value" % (name, self.wm))
        with self._step(name):
            yield

    @contextlib.contextmanager
    def _step(self, name):
        with self.subTest(name):
            try:
                yield
            except (unittest.SkipTest, deadline.Expired):
                raise
            except BaseException:
                self._look(name)
                raise

    def step_value(self, name, seen, wanted, msg=None):
        """A step that comes to one value, seen, which must be the program's own, wanted. Where
        harness/known.py pins what the window manager shows instead, the step expects exactly that:
        any other value fails it, and so does the program's own (the entry is then out of date)."""
        entry = known.fault(self.wm, name)
        with self._step(name):
            if entry is None:
                self.assertEqual(seen, wanted, msg)
                return
            expected = entry.expected(known.release())
            if seen == expected:
                print("%s: known fault on %s: %s (%s); seen: %s" % (self.id(), self.wm, name, entry.reason, _shown(seen)),
                      file=sys.stderr)
                if self._result is not None:
                    try:
                        raise AssertionError("%s: %s" % (name, _shown(seen)))
                    except AssertionError:
                        self._result.addExpectedFailure(self._subtest, sys.exc_info())
                return
            if seen == wanted:
                self.fail("holds now on %s; take it off harness/known.py (%s)" % (self.wm, entry.reason))
            self.fail("on %s harness/known.py expects %s (%s); seen %s%s"
                      % (self.wm, _shown(expected), entry.reason, _shown(seen), "; " + msg if msg else ""))

    def settle(self, condition, timeout=10):
        """Waits, once the window manager and the program have handled what came before, for the
        condition to hold (a window manager and the program may go some rounds over a window's
        frame); whether it does."""
        self.x.wm_settled()
        self.app.settled()
        return wait.within(condition, timeout)

    def screen_still(self):
        first = self.x.shot().data
        time.sleep(0.05)
        return self.x.shot().data == first

    def title_height(self, window):
        """The height of the frame's top, title bar and border, as the window manager tells it or,
        where it tells nothing, as its frame window stands above the window."""
        extents = self.x.frame_extents(window)
        if extents:
            return extents[2]
        return self.x.client_rect(window).top - self.x.frame_rect(window).top

    def close_box(self, window):
        """Where the close box of the window's title bar is, as the window manager draws it; None
        where it draws none."""
        if self.session.desktop.close_box is None:
            return None
        f = self.x.frame_rect(window)
        return (f.right - self.session.desktop.close_box, f.top + self.title_height(window) // 2)

    # --- common steps ---------------------------------------------------------------------------
    def rest_pointer(self):
        """Puts the pointer where no face can come (the far right strip of the window), so that no
        tooltip grows over what the case looks at."""
        c = self.app.client()
        self.input.move(min(c.right - 20, self.x.shot().width - 1), c.top + 300)

    def press_start(self):
        """Presses Start with the left button; the time of the press."""
        x, y = self.app.a11y.centre(self.app.a11y.find("Старт", "push button"))
        self.input.move(x, y)
        pressed = time.monotonic()
        self.input.xdotool("click", 1)
        self.rest_pointer()
        return pressed

    def hit(self, f, button=1):
        """Presses the face f with that button; the time of the press."""
        x, y = f.screen_centre
        self.input.move(x, y)
        pressed = time.monotonic()
        self.input.xdotool("click", button)
        self.rest_pointer()
        return pressed
