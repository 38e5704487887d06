"""The help window: centred, the blinking words that unfold the catalogue, closed with the game."""

import statistics
import time
import unittest

from harness import case, session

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
            self.x.wm_settled()
            self.app.settled()
            self.input.press(*self.close_box(self.app.window))
            self.assertEqual(self.app.wait_exit(5), 0)
        if self.app.proc.poll() is None:
            # What the close box does, where it cannot be reached.
            self.x.request_close(self.app.window)
            self.assertEqual(self.app.wait_exit(5), 0)
        self.assertFalse(self.x.exists(help_window) and self.x.viewable(help_window))


if __name__ == "__main__":
    unittest.main()
