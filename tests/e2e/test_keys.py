"""The game window's buttons at the keyboard: the focused button is pressed by Return, the keypad's
Enter and Space, held down while the key is and clicked when it comes up."""

import unittest

from harness import app, case, wait

HELP_TITLE = "Полянский Игорь Матвеевич"


class KeyCase(case.Case):
    def focus_game_window(self):
        """Has the window manager give the game window the keyboard, as a click on its task-bar button
        does."""
        window = self.app.window
        self.x.request_active(window)

        def focused():
            focus = self.x.d.get_input_focus().focus
            try:
                return not isinstance(focus, int) and self.x.top_level(focus).id == self.x.top_level(window).id
            except Exception:  # a window that went meanwhile
                return False

        self.assertTrue(wait.within(focused, 10), "the game window has the keyboard")


class StartByKey(KeyCase):
    def test_return_on_start_starts_the_game_when_it_comes_up(self):
        # Start holds the focus when the window opens.
        self.focus_game_window()
        self.input.xdotool("keydown", "Return")
        self.app.settled()
        with self.step("Start waits for the key to come up"):
            self.app.a11y.find("Старт", "push button", timeout=0)
            self.assertIsNone(self.face.look())
        self.input.xdotool("keyup", "Return")
        self.face.wait(lambda f: f is not None, 10, "the first face")
        self.assertTrue(wait.within(lambda: not self.shows("Старт"), 5), "Start has gone")
        self.assertFalse(self.shows("Помощь"), "Help has gone")

    def shows(self, name):
        try:
            self.app.a11y.find(name, "push button", timeout=0)
            return True
        except AssertionError:
            return False


class Keys(KeyCase):
    def test_help_opens_by_return_keypad_enter_and_space(self):
        self.focus_game_window()
        self.input.key("Tab")  # from Start to Help
        for key in ("Return", "KP_Enter", "space"):
            with self.subTest(key):
                self.focus_game_window()
                self.input.key(key)
                window = self.app.wait_window(HELP_TITLE)
                # No game started: Start stands where it stood.
                self.app.a11y.find("Старт", "push button", timeout=0, window=app.GAME_TITLE)
                self.x.request_close(window)
                self.app.a11y.wait_gone(HELP_TITLE)


if __name__ == "__main__":
    unittest.main()
