"""The game window taken away by another program, as xdotool or a desktop tool does it: destroyed, the
game ends as by its close box; unmapped, it comes back where it stood and takes presses."""

import unittest

from harness import case

HELP_TITLE = "Полянский Игорь Матвеевич"


class TakenAway(case.Case):
    def test_destroyed_the_game_ends_as_by_its_close_box(self):
        self.input.xdotool("windowclose", self.app.window.id)
        self.assertEqual(self.app.wait_exit(10), 0)

    def test_unmapped_it_comes_back_and_takes_a_press(self):
        w = self.app.window
        frame = tuple(self.x.frame_rect(w))
        self.input.xdotool("windowunmap", w.id)

        def back():
            return self.x.viewable(w) and self.x.wm_state(w) == "normal" and tuple(self.x.frame_rect(w)) == frame

        with self.step("mapped again where it stood"):
            self.assertTrue(self.settle(back), (self.x.viewable(w), self.x.wm_state(w), self.x.frame_rect(w)))
        with self.step("takes a press"):
            self.app.click_control("Помощь")
            if self.session.desktop.may_drop_press and not self._help_within(5):
                # The window manager let the press go (harness/desktops.py); the program must take
                # the next one.
                self.app.click_control("Помощь")
            self.app.wait_window(HELP_TITLE)
        self.assertIsNone(self.app.proc.poll())

    def _help_within(self, seconds):
        try:
            self.app.wait_window(HELP_TITLE, timeout=seconds)
            return True
        except AssertionError:
            return False

    def test_help_window_destroyed_it_goes_and_the_game_stays(self):
        self.app.click_control("Помощь")
        help_window = self.app.wait_window(HELP_TITLE)
        self.input.xdotool("windowclose", help_window.id)
        self.app.a11y.wait_gone(HELP_TITLE)
        self.assertIsNone(self.app.proc.poll())
        # Help opens the window again.
        self.app.click_control("Помощь")
        self.app.wait_window(HELP_TITLE)


if __name__ == "__main__":
    unittest.main()
