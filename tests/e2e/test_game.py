"""Whole games in real time: a known number of hits, the mark in the result box, and the answers."""

import time
import unittest

from harness import case

RESULT_TITLE = "Ознакомьтесь со своим результатом"
CRLF2 = "\r\n\r\n"


def result_text(hits, grade_line):
    return ("   Из 30 возможных, Вы попали по  %d кнопкам" % hits + CRLF2 +
            "               за такой результат Вы получаете" + CRLF2 + grade_line + CRLF2 +
            " " * 21 + "Хотите продолжить игру ?")


THREE = " " * 32 + "Т Р О Й К У"
FOUR = " " * 30 + "Ч Е Т В Ё Р К У"
NO_HIT = " " * 25 + 'Звание " ТУПИЦА "'


class Game(case.Case):
    def play(self, hits_wanted):
        """Plays one game to its result box, hitting the first faces until hits_wanted; returns the
        faces offered, the hits made and when the box came."""
        offered, hits, last_place = 0, 0, None
        while True:
            s = self.face.sample()
            f = s.face
            if f is not None and f.place != last_place:
                offered += 1
                last_place = f.place
                if hits < hits_wanted and f.colour == "yellow":
                    self.hit(f)
                    self.face.wait(lambda g: g is not None and g.colour == "red", 2.0, "the angry face")
                    hits += 1
            elif f is None and any(r == "alert" for r, _ in self.app.a11y.windows()):
                return offered, hits, time.monotonic()
            time.sleep(0.08)

    def answer_by_mouse(self, button):
        x, y = self.app.a11y.centre(self.app.a11y.find(button, "push button"))
        self.input.press(x, y)

    def test_fifteen_hits_three_then_yes_plays_on_then_no_hit_and_escape_ends(self):
        started = self.press_start()
        offered, hits, came = self.play(15)
        self.assertEqual((offered, hits), (31, 15), "the first game offers the design place and 30 more")
        self.assertAlmostEqual(came - started, 93, delta=2.5)
        box = self.app.a11y.box(RESULT_TITLE)
        self.assertEqual((box.title, box.text, box.buttons, box.default),
                         (RESULT_TITLE, result_text(15, THREE), ["Да", "Нет"], "Да"))
        self.app.wait_window(RESULT_TITLE)

        # Enter answers Да: a new game begins, and its first face comes one whole turn later.
        self.input.key("Return")
        answered = time.monotonic()
        self.app.a11y.wait_gone(RESULT_TITLE, 2)
        first = self.face.wait(lambda f: f is not None, 8, "the next game's first face")
        self.assertGreaterEqual(first.end - answered, 3.25 - 0.5)
        self.assertLess(first.end - answered, 3.25 + 1.25)

        offered, hits, came = self.play(0)
        self.assertEqual((offered, hits), (30, 0), "a game played on offers 30 faces")
        box = self.app.a11y.box(RESULT_TITLE)
        self.assertEqual(box.text, result_text(0, NO_HIT))
        # Esc answers Нет: the program ends at once, with success.
        self.input.key("Escape")
        self.assertEqual(self.app.wait_exit(5), 0)

    def test_twenty_two_hits_four_then_no_ends_the_program(self):
        self.press_start()
        offered, hits, _ = self.play(22)
        self.assertEqual(hits, 22)
        box = self.app.a11y.box(RESULT_TITLE)
        self.assertEqual((box.text, box.buttons), (result_text(22, FOUR), ["Да", "Нет"]))
        self.answer_by_mouse("Нет")
        self.assertEqual(self.app.wait_exit(5), 0)
        self.assertEqual(self.x.windows_of(self.app.proc.pid), [])


if __name__ == "__main__":
    unittest.main()
