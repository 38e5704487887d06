"""The help window: centred, the blinking words that unfold the catalogue, closed with the game."""

import statistics
import time
import unittest

from harness import case
from harness.app import GAME_TITLE

GREEN = (0, 128, 0)  # the game window
RESULT_TITLE = "Ознакомьтесь со своим результатом"

HELP_TITLE = "Полянский Игорь Матвеевич"
MORE = "Другие мои программы"
EXPANDED_HEIGHT = 352  # 5280 twips


def blue_words(rgb):
    r, g, b = rgb
    return b > 150 and r < 100 and g < 100


def phases(case_, rect, duration, enough=None):
    """(time, blue?) of the words, sampled for duration seconds, or until they have changed enough
    times: on a busy machine a look at the screen can take longer than a phase."""
    out = []
    deadline = time.monotonic() + duration
    while time.monotonic() < deadline and (enough is None or len(flips(out)) < enough):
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
        samples = phases(self, words, 2.0)
        changes = flips(samples)
        # Ten changes in 2 s are seen as such where the looks came at least twice as often, and none
        # was a phase apart; on a machine too busy for that, a look outlasts a phase, or a stretch of
        # phases went unseen, and changes at all are what it can tell.
        gaps = [b[0] - a[0] for a, b in zip(samples, samples[1:])]
        if len(samples) >= 2 * 10 and max(gaps) < 0.2:
            self.assertGreaterEqual(len(changes), 7, changes)
            self.assertAlmostEqual(statistics.median(b - a for a, b in zip(changes, changes[1:])), 0.2, delta=0.06)
        else:
            self.assertGreaterEqual(len(changes), 1, "the words blink")
            print("only %d looks at the words in 2 s, %.2f s apart at most: their phases not timed"
                  % (len(samples), max(gaps)))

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
        catalogue = [c for c in self.app.a11y.controls(HELP_TITLE) if c["role"] == "text"][0]
        self.step_value("catalogue in full view", self.rows_outside(catalogue, grown), 0,
                        "rows of the catalogue outside the expanded window")
        self.assertGreaterEqual(len(flips(phases(self, words, 5.0, enough=3))), 3, "the words go on blinking")

        # A second click changes nothing.
        self.input.press(x + ww // 2, y + wh // 2)
        self.app.settled()
        self.x.wm_settled()
        self.assertEqual(tuple(self.x.frame_rect(window)), tuple(grown))

    def rows_outside(self, control, frame):
        """The control's rows of pixels that lie above or below the frame, or "not showing"."""
        x, y, w, h = control["extents"]
        if not control["showing"]:
            return "not showing"
        return max(0, frame.top - y) + max(0, y + h - frame.bottom)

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


class Behind(case.Case):
    """The help window beside the game window: the steps and looks of the cases below."""

    GROUND = (150, 150)  # of the game window's inner area: no control, and clear of the help window

    def open_help(self):
        self.app.click_control("Помощь")
        return self.app.wait_window(HELP_TITLE)

    def help_in_front(self, help_window):
        """Stacked above the game window, mapped and normal, and on the screen its own grey, none of
        the game window's green."""
        shown = self.x.viewable(help_window) and self.x.wm_state(help_window) == "normal"
        return (shown and self.x.stacked_above(help_window, self.app.window)
                and self.x.shot().count(GREEN, self.x.client_rect(help_window)) == 0)

    def game_in_front(self, help_window):
        """Stacked above the help window, and its green where the help window stands."""
        c = self.x.client_rect(help_window)
        return (self.x.stacked_above(self.app.window, help_window)
                and self.x.shot().count(GREEN, c) > c.width * c.height // 2)

    def focused(self):
        """Whether the help window has the focus, as the program hears it from the window manager
        (a Wayland compositor shows no X client the focus of another)."""
        return self.app.a11y.active() == [HELP_TITLE]

    def centred(self, help_window):
        w, h = self.session.screen
        f = self.x.frame_rect(help_window)
        return abs(f.left - (w - f.width) / 2) <= 1 and abs(f.top - (h - f.height) / 2) <= 1

    def assert_help_in_front(self, help_window, after):
        # Where the window manager places the window first, the program's centring comes after.
        self.settle(lambda: self.help_in_front(help_window) and self.focused() and self.centred(help_window),
                    timeout=5)
        self._look(after)
        with self.step("help window in front after " + after):
            self.assertTrue(self.help_in_front(help_window),
                            (self.x.viewable(help_window), self.x.wm_state(help_window),
                             self.x.stacked_above(help_window, self.app.window),
                             self.x.shot().count(GREEN, self.x.client_rect(help_window))))
        with self.step("help window focused after " + after):
            if not self.focused() and not self.session.desktop.input_reaches_wm:
                # The compositor gives the focus for the user's input, and the test's input reaches
                # the X clients only: seen now and then on GNOME's after a second load.
                self.skipTest("%s gave the focus to none: it saw no input (%s)" % (self.wm, self.app.a11y.active()))
            self.assertTrue(self.focused(), self.app.a11y.active())
        with self.step("help window centred and off the task bar after " + after):
            self.assertTrue(self.centred(help_window), (self.session.screen, self.x.frame_rect(help_window)))
            self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", self.x.net_states(help_window))

    def assert_game_in_front(self, help_window, after):
        self.settle(lambda: self.game_in_front(help_window), timeout=5)
        self._look(after)
        with self.step("game window in front after " + after):
            c = self.x.client_rect(help_window)
            self.assertTrue(self.game_in_front(help_window),
                            (self.x.stacked_above(self.app.window, help_window),
                             self.x.shot().count(GREEN, c), c))

    def start_strip(self, frame):
        """A point of Start that the help window leaves free above it, or None where it covers Start
        to its top."""
        x, y, w, h = self.app.a11y.extents(self.app.a11y.find("Старт", "push button"))
        if y >= frame.top - 1 or not (frame.left < x + w // 2 < frame.right):
            return None
        return (x + w // 2, (y + frame.top) // 2)


class BehindTheGame(Behind):
    """The help window is a window of its own, with no owner: a click anywhere on the game window,
    on its ground or on the part of Start the help window leaves free, puts the game window in front
    of it; Help, pressed while it lies behind, brings it in front again with the focus. It stays off
    the task bar and is centred at each load, and once Start is pressed no face lies under it."""

    def test_a_click_on_the_game_window_puts_it_in_front(self):
        help_window = self.open_help()
        self.assert_help_in_front(help_window, "opening")

        self.input.press(*self.app.at(*self.GROUND))
        self.assert_game_in_front(help_window, "a click on the ground")
        self.app.click_control("Помощь")
        self.assert_help_in_front(help_window, "Help again")

        # Closed and loaded afresh, it is centred again and off the task bar.
        self.x.request_close(help_window)
        self.app.a11y.wait_gone(HELP_TITLE, timeout=5)
        help_window = self.open_help()
        self.assert_help_in_front(help_window, "a second load")

        # Pressed through what the help window leaves of it, Start starts the game with the game
        # window in front; where the help window covers Start whole, the ground is clicked first.
        strip = self.start_strip(self.x.frame_rect(help_window))
        if strip is None:
            self.input.press(*self.app.at(*self.GROUND))
            self.assert_game_in_front(help_window, "a click on the ground")
            strip = self.app.a11y.centre(self.app.a11y.find("Старт", "push button"))
        self.input.press(*strip)
        self.rest_pointer()
        # The game window comes in front first: until the window manager has restacked them, the
        # help window's picture, a face of yellow and red, may still show.
        self.assert_game_in_front(help_window, "Start")
        # The first face comes at its design place, which the help window covers in part.
        self.face.wait(lambda f: f is not None and f.whole, 10, "the first face whole")
        with self.step("Start pressed"):
            names = [c["name"] for c in self.app.a11y.controls(GAME_TITLE) if c["showing"]]
            self.assertNotIn("Старт", names)
            self.assertNotIn("Помощь", names)


class BehindTheGameWholeGame(Behind):
    """A whole game with the help window left open: Start pressed through the strip the help window
    leaves of it, every face of the game shows whole, and the help window lies behind the game window
    throughout."""

    def test_every_face_shows_clear_of_the_help_window(self):
        help_window = self.open_help()
        self.assert_help_in_front(help_window, "opening")
        strip = self.start_strip(self.x.frame_rect(help_window))
        self.assertIsNotNone(strip, "the help window leaves none of Start free")
        self.input.press(*strip)
        self.rest_pointer()
        self.assert_game_in_front(help_window, "Start")
        self.face.wait(lambda f: f is not None, 10, "the first face")
        places, broken, over = set(), [], []
        looked = False
        deadline = time.monotonic() + 95
        while time.monotonic() < deadline:
            if any(n == RESULT_TITLE for _, n in self.app.a11y.windows()):
                break
            s = self.face.sample()
            if not self.x.stacked_above(self.app.window, help_window):
                over.append(time.monotonic() - self.started)
            if s.face is not None:
                places.add(s.face.place)
                if not s.face.whole:
                    broken.append(s.face)
                if not looked and len(places) >= 5:
                    self._look("a face during the game")
                    looked = True
            time.sleep(0.05)
        with self.step("help window behind the game window throughout"):
            self.assertFalse(over, "in front of the game window at %d looks, %.1f s to %.1f s into the case" %
                             (len(over), over[0], over[-1]) if over else "")
        with self.step("every face whole"):
            self.assertFalse(broken, "%d looks found a face not whole, first %r" %
                             (len(broken), broken[0]) if broken else "")
            self.assertGreaterEqual(len(places), 25, sorted(places))
        self.app.a11y.box(RESULT_TITLE, timeout=10)
        self.app.click_control("Нет")
        self.assertEqual(self.app.wait_exit(10), 0)


if __name__ == "__main__":
    unittest.main()
