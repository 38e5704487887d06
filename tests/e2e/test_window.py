"""The game window over the work area, and held there against the window manager."""

import time
import unittest

from harness import case, pointer, session


class Frame:
    """The outer frame stands at the work area's near corner, as wide and high as the work area's far
    edges lie from the screen's edges."""

    def test_outer_frame_fits_the_work_area(self):
        left, top, right, bottom = session.expected_work_area(self.PANEL)
        self.assertEqual(self.x.work_area(), (left, top, right, bottom))
        self.assertEqual(tuple(self.x.frame_rect(self.app.window)), (left, top, right, bottom))
        # The controls keep their design places in the inner area.
        c = self.app.client()
        x, y, w, h = self.app.a11y.extents(self.app.a11y.find("Помощь", "push button"))
        self.assertEqual((x - c.left, y - c.top, w, h), (7, 5, 98, 24))


class FrameBottom(Frame, case.Case):
    PANEL = "bottom"


class FrameTop(Frame, case.Case):
    PANEL = "top"


class FrameLeft(Frame, case.Case):
    PANEL = "left"


class HeldInPlace(case.Case):
    """Whatever the pupil or the task bar asks of the window manager, the window stays where and as it
    is: not moved, not resized, not maximised, not minimised, not rolled up."""

    def manoeuvres(self):
        f = self.x.frame_rect(self.app.window)
        w = self.app.window
        title = (f.left + f.width // 2, f.top + 9)
        inside = (f.left + 500, f.top + 400)
        i, x = self.input, self.x
        return [
            ("drag by the title bar", lambda: i.drag(*title, title[0] + 120, title[1] + 90)),
            ("Alt and drag", lambda: i.drag(*inside, inside[0] + 120, inside[1] + 90, key="alt")),
            ("Alt and right-drag", lambda: i.drag(*inside, inside[0] - 150, inside[1] - 120, pointer.RIGHT, "alt")),
            ("drag the bottom-right corner", lambda: i.drag(f.right - 1, f.bottom - 1, f.right - 200, f.bottom - 150)),
            ("double-click the title bar", lambda: i.click(*title, repeat=2)),
            ("the title bar's buttons left of the close box",
             lambda: (i.click(f.right - 27, f.top + 9), self.wait_back(frame=f), i.click(f.right - 43, f.top + 9))),
            ("wheel on the title bar", lambda: i.click(*title, pointer.WHEEL_UP)),
            ("click its task-bar button", lambda: i.click(60, session.SCREEN[1] - 15)),
            ("iconify request", lambda: x.request_iconify(w)),
            ("maximise request", lambda: x.request_state(w, "MAXIMIZED_VERT", "MAXIMIZED_HORZ")),
            ("roll-up request", lambda: x.request_state(w, "SHADED")),
            ("keyboard move", self.move_from_the_keyboard),
        ]

    def move_from_the_keyboard(self):
        self.x.request_keyboard_move(self.app.window)
        self.x.wm_settled()
        # A window manager that takes the request holds the keyboard until Return; one that refuses
        # it has nothing to be told.
        if self.x.keyboard_grabbed():
            self.input.key(*["Right"] * 10, "Return")

    def wait_back(self, frame, timeout=20):
        """Waits, once the window manager and the program have handled the manoeuvre, for the window
        to stand normal and whole at its frame; what it then is."""
        w = self.app.window
        self.x.wm_settled()
        self.app.settled()
        deadline = time.monotonic() + timeout
        while True:
            seen = (tuple(self.x.frame_rect(w)), self.x.viewable(w), self.x.wm_state(w),
                    self.x.net_states(w) & {"_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SHADED",
                                            "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ",
                                            "_NET_WM_STATE_FULLSCREEN"})
            if seen == (tuple(frame), True, "normal", set()) or time.monotonic() > deadline:
                return seen
            time.sleep(0.05)

    def test_window_manager_keeps_the_window(self):
        frame = self.x.frame_rect(self.app.window)
        for name, action in self.manoeuvres():
            with self.subTest(name):
                action()
                self.rest_pointer()
                self.assertEqual(self.wait_back(frame), (tuple(frame), True, "normal", set()))
                # Where it still stands, it keeps taking input: Start still shows.
                self.app.a11y.find("Старт", "push button")


if __name__ == "__main__":
    unittest.main()
