"""The help window: centred, the blinking words that unfold the catalogue, closed with the game."""

import statistics
import time
import unittest

from harness import case, pointer

GREEN = (0, 128, 0)  # the game window
WARNING_TITLE = "Обнаружена попытка обмана"

HELP_TITLE = "Полянский Игорь Матвеевич"
MORE = "Другие мои программы"
EXPANDED_HEIGHT = 352  # 5280 twips


def blue_words(rgb):
    r, g, b = rgb
    return b > 150 and r < 100 and g < 100


def phases(case_, rect, duration):
    """(time, blue?) of the words, sampled for duration seconds."""
    out = []
    deadline = time.monotonic() + duration
    while time.monotonic() < deadline:
        t = time.monotonic()
        out.append((t, case_.x.shot().count_if(blue_words, rect) > 20))
        time.sleep(0.02)
    return out


def flips(samples):
    return [t for (t0, a), (t, b) in zip(samples, samples[1:]) if a != b]


class Help(case.Case):
    def open_help(self):
        self.app.click_control("Помощь")
        return self.app.wait_window(HELP_TITLE)

    def test_opens_centred_blinks_and_unfolds(self):
        window = self.open_help()
        w, h = self.session.screen

        def centred(f):
            return abs(f.left - (w - f.width) / 2) <= 1 and abs(f.top - (h - f.height) / 2) <= 1

        self.settle(lambda: centred(self.x.frame_rect(window)))
        frame = self.x.frame_rect(window)
        with self.step("help window centred"):
            self.assertLessEqual(abs(frame.left - (w - frame.width) / 2), 1, frame)
            self.assertLessEqual(abs(frame.top - (h - frame.height) / 2), 1, frame)
        with self.step("help window off the task bar"):
            self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", self.x.net_states(window))
        catalogue = [c for c in self.app.a11y.controls(HELP_TITLE) if c["role"] == "text"]
        self.assertEqual(len(catalogue), 1)
        self.assertFalse(self.shows_within(catalogue[0], frame), "the catalogue lies below the window")

        # Blue and black in turn, 200 ms each.
        words = self.app.a11y.extents(self.app.a11y.find(MORE, "label", window=HELP_TITLE))
        changes = flips(phases(self, words, 2.0))
        self.assertGreaterEqual(len(changes), 7, changes)
        self.assertAlmostEqual(statistics.median(b - a for a, b in zip(changes, changes[1:])), 0.2, delta=0.06)

        # Where the window stands now, its fit long done: the top it must keep as it grows.
        frame = self.x.frame_rect(window)
        x, y, ww, wh = words
        self.input.press(x + ww // 2, y + wh // 2)
        self.rest_pointer()
        with self.step("help window grows downwards"):
            deadline = time.monotonic() + 10
            while self.x.frame_rect(window).height != EXPANDED_HEIGHT and time.monotonic() < deadline:
                time.sleep(0.05)
            grown = self.x.frame_rect(window)
            self.assertEqual(tuple(grown), (frame.left, frame.top, frame.width, EXPANDED_HEIGHT))
        with self.step("catalogue in full view"):
            catalogue = [c for c in self.app.a11y.controls(HELP_TITLE) if c["role"] == "text"][0]
            self.assertTrue(self.shows_within(catalogue, grown), "the catalogue comes into view")
        self.assertGreaterEqual(len(flips(phases(self, words, 1.0))), 3, "the words go on blinking")

        # A second click changes nothing.
        self.input.press(x + ww // 2, y + wh // 2)
        self.app.settled()
        self.x.wm_settled()
        self.assertEqual(tuple(self.x.frame_rect(window)), tuple(grown))

    def shows_within(self, control, frame):
        x, y, w, h = control["extents"]
        return control["showing"] and y + h <= frame.bottom and y >= frame.top

    def test_closing_the_game_window_closes_the_help_window(self):
        help_window = self.open_help()
        with self.step("close box"):
            if not self.session.desktop.input_reaches_wm:
                self.skipTest("input through the X server's test extension does not reach %s" % self.wm)
            if self.close_box(self.app.window) is None:
                self.skipTest("%s draws no close box" % self.wm)
            self.x.wm_settled()
            self.app.settled()
            self.input.press(*self.close_box(self.app.window))
            self.assertEqual(self.app.wait_exit(5), 0)
        if self.app.proc.poll() is None:
            # What the close box does, where it cannot be reached.
            self.x.request_close(self.app.window)
            self.assertEqual(self.app.wait_exit(5), 0)
        self.assertFalse(self.x.exists(help_window) and self.x.viewable(help_window))


class SmallScreen(case.Case):
    """On a 640 x 480 screen with its task bar at the bottom, the centred window grown by the
    catalogue would reach below the work area: it goes up, just as far as it must."""

    SCREEN = (640, 480)

    def test_grown_window_goes_up_into_the_work_area(self):
        self.app.click_control("Помощь")
        window = self.app.wait_window(HELP_TITLE)
        w, h = self.session.screen
        self.settle(lambda: abs(self.x.frame_rect(window).top - (h - self.x.frame_rect(window).height) / 2) <= 1)
        frame = self.x.frame_rect(window)
        left, top, right, bottom = self.session.work_area
        self.assertLess(bottom, frame.top + EXPANDED_HEIGHT, "the grown window would fit below its top")

        x, y, ww, wh = self.app.a11y.extents(self.app.a11y.find(MORE, "label", window=HELP_TITLE))
        self.input.press(x + ww // 2, y + wh // 2)
        self.rest_pointer()
        self.settle(lambda: self.x.frame_rect(window).height == EXPANDED_HEIGHT)
        grown = self.x.frame_rect(window)
        with self.step("grown window up just as far as the work area's bottom"):
            self.assertEqual(tuple(grown), (frame.left, bottom - EXPANDED_HEIGHT, frame.width, EXPANDED_HEIGHT))
        with self.step("catalogue and its scroll arrow in the work area"):
            catalogue = [c for c in self.app.a11y.controls(HELP_TITLE) if c["role"] == "text"][0]
            cx, cy, cw, ch = catalogue["extents"]
            self.assertTrue(catalogue["showing"])
            self.assertGreaterEqual(cy, max(grown.top, top))
            self.assertLessEqual(cy + ch, min(grown.bottom, bottom))


class KeptInFront(case.Case):
    """The help window has no task-bar button and the game window covers the work area: a click on
    the game window, before Start or after it, on its empty ground or on a face, or the game window's
    activation from a task bar, leaves the help window in front of it; a box comes in front of both."""

    GROUND = (150, 150)  # of the game window's inner area: no control, and clear of the help window

    def in_front(self, help_window):
        """Whether the help window stands whole in front of the game window: stacked above it, mapped
        and normal, and on the screen its own grey, none of the game window's green."""
        shown = self.x.viewable(help_window) and self.x.wm_state(help_window) == "normal"
        return (shown and self.x.stacked_above(help_window, self.app.window)
                and self.x.shot().count(GREEN, self.x.client_rect(help_window)) == 0)

    def assert_in_front(self, help_window, after):
        self.settle(lambda: self.in_front(help_window), timeout=5)
        with self.step("help window in front after " + after):
            self.assertTrue(self.in_front(help_window),
                            (self.x.viewable(help_window), self.x.wm_state(help_window),
                             self.x.stacked_above(help_window, self.app.window),
                             self.x.shot().count(GREEN, self.x.client_rect(help_window))))

    def fresh_face(self, frame):
        """A grinning face just come to a new place clear of the help window, with its turn ahead."""
        seen = self.face.look()
        last = seen.place if seen else None
        for _ in range(12):
            # A turn may put the face under the help window, where it is not whole; several may in a
            # row: ten turns are waited for.
            f = self.face.wait(lambda f: f is not None and f.colour == "yellow" and f.whole and f.place != last, 30,
                               "a face at a new place").face
            x, y = f.screen_centre
            if not (frame.left - 31 <= x < frame.right + 31 and frame.top - 31 <= y < frame.bottom + 31):
                return f
            last = f.place
        self.fail("no face came clear of the help window at %r" % (frame,))

    def test_help_window_stays_in_front_of_the_game_window(self):
        self.app.click_control("Помощь")
        help_window = self.app.wait_window(HELP_TITLE)
        self.settle(lambda: self.in_front(help_window))
        self.assert_in_front(help_window, "opening")
        frame = self.x.frame_rect(help_window)
        self.face.covered = [tuple(frame)]

        self.input.press(*self.app.at(*self.GROUND))
        self.assert_in_front(help_window, "a click on the ground")
        self.x.request_active(self.app.window)
        self.assert_in_front(help_window, "the game window's activation")

        # Put aside, by its title bar (or as a pager moves it, where the pointer cannot reach the
        # window manager), it stays in front there, and leaves Start free.
        if self.session.desktop.input_reaches_wm:
            self.input.drag(frame.left + 100, frame.top + 9, frame.left + 100, frame.top + 9 + 300)
            self.rest_pointer()
        else:
            self.x.request_move(help_window, frame.left, frame.top + 300)
        self.settle(lambda: self.x.frame_rect(help_window).top > frame.top + 100)
        with self.step("help window moved"):
            self.assertGreater(self.x.frame_rect(help_window).top, frame.top + 100)
        self.assert_in_front(help_window, "its move")
        frame = self.x.frame_rect(help_window)
        self.face.covered = [tuple(frame)]

        x, y = self.app.a11y.centre(self.app.a11y.find("Старт", "push button"))
        self.assertLess(y, frame.top, "the help window still covers Start")
        self.input.press(x, y)
        self.rest_pointer()
        self.face.wait(lambda f: f is not None, 10, "the first face")
        self.assert_in_front(help_window, "Start")
        self.input.press(*self.app.at(*self.GROUND))
        self.assert_in_front(help_window, "a click on the ground in the game")

        self.hit(self.fresh_face(frame))
        self.face.wait(lambda f: f is not None and f.colour == "red", 2, "the angry face")
        self.assert_in_front(help_window, "a hit")

        # The warning comes in front of both.
        self.hit(self.fresh_face(frame), pointer.RIGHT)
        self.app.a11y.box(WARNING_TITLE, timeout=5)
        box = self.app.wait_window(WARNING_TITLE)
        self.x.wm_settled()
        with self.step("box in front of both windows"):
            self.assertTrue(self.x.stacked_above(box, self.app.window))
            self.assertTrue(self.x.stacked_above(box, help_window))
        self.app.click_control("OK")
        self.app.a11y.wait_gone(WARNING_TITLE, timeout=5)
        self.assert_in_front(help_window, "the warning")

        # Its own close box closes it, and the game goes on.
        with self.step("help window closed by its close box"):
            if self.session.desktop.input_reaches_wm:
                self.input.press(*self.close_box(help_window))
                self.rest_pointer()
            else:
                self.x.request_close(help_window)
            self.app.a11y.wait_gone(HELP_TITLE, timeout=5)
            self.assertIsNone(self.app.proc.poll())
            self.face.covered = []
            seen = self.face.look()
            self.face.wait(lambda f: f is not None and (seen is None or f.place != seen.place), 10, "the next turn")


if __name__ == "__main__":
    unittest.main()
