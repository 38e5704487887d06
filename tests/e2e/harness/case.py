"""The base of every case: its own session and its own run of the program, ended whatever happens;
what the screen showed last, and the logs, stay in the case's artifacts folder."""

import os
import re
import time
import unittest

from . import app, face, session

_REPO = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", ".."))


class Case(unittest.TestCase):
    PANEL = "bottom"

    def setUp(self):
        # ctest names a folder in the build tree; run by hand, the cases write to the default build tree.
        root = os.environ.get("KLIKOTOP_E2E_ARTIFACTS") or os.path.join(_REPO, "build", "tests", "e2e", "artifacts")
        self.artifacts = os.path.join(root, re.sub(r"[^\w.]+", "_", self.id()))
        os.makedirs(self.artifacts, exist_ok=True)
        for old in os.listdir(self.artifacts):
            os.remove(os.path.join(self.artifacts, old))
        self.session = session.Session(self.artifacts, self.PANEL).start()
        self.addCleanup(self.session.stop)
        self.app = app.App(self.session).start()
        self.addCleanup(self._last_look)
        self.addCleanup(self.app.stop)
        self.x = self.session.x
        self.input = self.app.input
        self.face = face.Watcher(self.app)
        self.started = time.monotonic()

    def _last_look(self):
        try:
            self.x.shot().save_png(os.path.join(self.artifacts, "last.png"))
        except Exception as e:  # the X server may be what failed
            with open(os.path.join(self.artifacts, "last.txt"), "w") as f:
                f.write("no screenshot: %r\n" % e)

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
