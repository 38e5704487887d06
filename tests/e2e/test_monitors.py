"""Two monitors on one screen, as on a teacher's PC with a projector: the game window covers the work
area of the monitor it opens on (the one under the pointer), and the help window and the boxes stand
centred on that monitor; side by side and one above the other, a task bar on one monitor or on each."""

import contextlib
import os
import re
import unittest

from harness import app, case, face, monitors, pointer, session, wait

HELP_TITLE = "Полянский Игорь Матвеевич"
WARNING_TITLE = "Обнаружена попытка обмана"

SIDE_BY_SIDE = ((2048, 768), [(0, 0, 1024, 768), (1024, 0, 1024, 768)])
LARGER_LEFT = ((2304, 1024), [(0, 0, 1280, 1024), (1280, 0, 1024, 768)])
ONE_ABOVE_THE_OTHER = ((1024, 1536), [(0, 0, 1024, 768), (0, 768, 1024, 768)])

# name: (screen, monitors, the edge of each one's task bar or None, the monitor the pointer is on at
# start, how the desktop scales its programs or None: harness/session.py).
LAYOUTS = {
    "side by side, a bar on the right one, started there": SIDE_BY_SIDE + ([None, "bottom"], 1, None),
    # The smaller one's bar reserves from the screen's bottom, below that monitor too.
    "a larger left one, a bar on each, started on the left": LARGER_LEFT + (["bottom", "bottom"], 0, None),
    # The upper one's bar reserves from the screen's bottom, across the lower monitor.
    "one above the other, a bar at the upper one's bottom, started there":
        ONE_ABOVE_THE_OTHER + (["bottom", None], 0, None),
    "one above the other, a bar on each, started on the lower": ONE_ABOVE_THE_OTHER + (["top", "bottom"], 1, None),
    # Qt rounds a monitor 1024 pixels wide to 683 of its own at 1.5: the frame still ends on the
    # screen's edge, to the pixel. The frame alone: the accessibility bus tells the controls' places
    # in Qt's own pixels, which the harness's clicks do not scale.
    "side by side at a scale of 1.5, started on the right":
        SIDE_BY_SIDE + ([None, "bottom"], 1, ("QT_SCALE_FACTOR", 1.5)),
}


def centre(r):
    return (r.left + r.width / 2, r.top + r.height / 2)


def near(a, b):
    """Whether two points lie within a pixel of each other."""
    return abs(a[0] - b[0]) <= 1 and abs(a[1] - b[1]) <= 1


def inside(r, outer):
    return r.left >= outer.left and r.top >= outer.top and r.right <= outer.right and r.bottom <= outer.bottom


class Monitors(case.Case):
    def setUp(self):
        # Each layout starts a session of its own; the case only sets its artifacts folder up.
        root = os.environ.get("KLIKOTOP_E2E_ARTIFACTS") or os.path.join(case._REPO, "build", "tests", "e2e",
                                                                         "artifacts")
        self.base = os.path.join(root, re.sub(r"[^\w.]+", "_", self.id()))
        self.wm = session.window_manager()

    @contextlib.contextmanager
    def layout(self, name, screen, rects, bars, at, scale):
        self.artifacts = os.path.join(self.base, re.sub(r"[^\w.]+", "_", name))
        os.makedirs(self.artifacts, exist_ok=True)
        for old in os.listdir(self.artifacts):
            os.remove(os.path.join(self.artifacts, old))
        with contextlib.ExitStack() as stack:
            self.session = monitors.Session(self.artifacts, self.wm, screen, rects, bars, scale).start()
            stack.callback(self.session.stop)
            self.x = self.session.x
            # The teacher starts the game from the monitor the pointer is on.
            x, y, w, h = rects[at]
            self.input = pointer.Input(self.session.env)
            self.input.move(x + w // 4, y + h // 4)
            self.app = app.App(self.session).start()
            stack.callback(self.app.stop)
            stack.callback(self._last_look)
            self.face = face.Watcher(self.app)
            yield
        self.x = None

    def test_windows_stand_on_the_monitor_they_open_on(self):
        for name, (screen, rects, bars, at, scale) in LAYOUTS.items():
            with self.subTest(name), self.layout(name, screen, rects, bars, at, scale):
                self.check(name, rects[at], monitors.work_area(rects[at], bars[at]), frame_only=scale is not None)

    def check(self, layout, monitor, area, frame_only):
        monitor = monitors.xwin.Rect(*monitor)
        w = self.app.window
        self.settle(lambda: self.x.frame_rect(w) == area)
        with self.step("frame on the monitor's work area: %s" % layout):
            self.assertEqual(tuple(self.x.frame_rect(w)), tuple(area))
        if frame_only:
            return

        self.app.click_control("Помощь")
        help_window = self.app.wait_window(HELP_TITLE)
        self.settle(lambda: near(centre(self.x.frame_rect(help_window)), centre(monitor)))
        with self.step("help window centred on the monitor: %s" % layout):
            f = self.x.frame_rect(help_window)
            self.assertTrue(near(centre(f), centre(monitor)), (f, monitor))
        # Out of the way of the faces.
        self.x.request_close(help_window)
        self.app.a11y.wait_gone(HELP_TITLE, timeout=5)
        self.settle(lambda: not self.x.exists(help_window) or not self.x.viewable(help_window))

        self.press_start()
        if self.session.desktop.may_drop_press and self._start_shows():
            # The window manager let the press go (harness/desktops.py); the program must take the
            # next one.
            self.press_start()
        f = self.face.wait(lambda f: f is not None, 2, "the first face").face
        self.hit(f, pointer.RIGHT)
        self.app.a11y.box(WARNING_TITLE, timeout=2)
        box = self.app.wait_window(WARNING_TITLE)
        self.settle(lambda: near(centre(self.x.frame_rect(box)), centre(self.x.frame_rect(w))))
        with self.step("box centred on the game window, on the monitor: %s" % layout):
            b = self.x.frame_rect(box)
            self.assertTrue(near(centre(b), centre(self.x.frame_rect(w))), (b, self.x.frame_rect(w)))
            self.assertTrue(inside(b, monitor), (b, monitor))
        self.input.key("Return")
        self.app.a11y.wait_gone(WARNING_TITLE, timeout=2)

    def _start_shows(self):
        """Whether Start still shows once the window manager and the program have handled the press."""
        self.x.wm_settled()
        self.app.settled()
        return any(c["name"] == "Старт" and c["showing"] for c in self.app.a11y.controls(app.GAME_TITLE))


if __name__ == "__main__":
    unittest.main()
