"""The five links hand their exact addresses to the desktop's opener (a stand-in on PATH writes them
down), four from the help window and the site link of the game window."""

import time
import unittest

from harness import case

HELP_TITLE = "Полянский Игорь Матвеевич"
SITE = "http://www.example.org"
HELP_LINKS = [  # label text, address
    ("www.example.org", SITE),
    ("Исходная программа", SITE + "/klikodrom.htm"),
    ("314159265", "http://icq.example.net/whitepages/cmd.php?uin=314159265&action=add"),
    ("pim@mail.test", "mailto:pim@mail.test"),
]


class Links(case.Case):
    def wait_opened(self, count):
        deadline = time.monotonic() + 20
        while len(self.app.opened()) < count and time.monotonic() < deadline:
            time.sleep(0.05)
        return self.app.opened()

    def test_five_links_reach_the_opener(self):
        self.app.click_control("Помощь")
        help_window = self.app.wait_window(HELP_TITLE)
        for k, (text, _) in enumerate(HELP_LINKS, 1):
            x, y = self.app.a11y.centre(self.app.a11y.find(text, "label", window=HELP_TITLE))
            self.input.press(x, y)
            self.wait_opened(k)
        self.assertEqual(self.app.opened(), [address for _, address in HELP_LINKS])

        # The help window can be dragged aside by its title bar; it stays open through the game.
        frame = self.x.frame_rect(help_window)
        self.input.drag(frame.left + 100, frame.top + 9, frame.left + 100, frame.top + 9 + 300)
        self.x.wm_settled()
        self.assertGreater(self.x.frame_rect(help_window).top, frame.top + 200)  # openbox keeps it on screen
        # It stays in front of the game window: the faces are looked for beside it.
        self.face.covered = [tuple(self.x.frame_rect(help_window))]

        self.press_start()
        game_link = self.app.a11y.find("www.example.org", "label", window="Кликотоп   ver. 2.1")
        x, y = self.app.a11y.centre(game_link)
        self.input.press(x, y)
        self.assertEqual(self.wait_opened(5)[4:], [SITE])
        # The game goes on meanwhile.
        self.face.wait(lambda f: f is not None, 10, "a face after the link")

    def test_every_column_of_a_help_link_answers(self):
        """The first and the last pixel column of each link's words show its hand and open it, also
        where the paragraph that the link follows lies in front of it."""
        self.app.click_control("Помощь")
        self.app.wait_window(HELP_TITLE)
        for text, address in HELP_LINKS:
            x, y, w, h = self.app.a11y.extents(self.app.a11y.find(text, "label", window=HELP_TITLE))
            self.input.move(x + w // 2, y + h // 2)
            self.assertTrue(self.settle(lambda: self.x.cursor()[2:] == (32, 32)), "no hand over %s" % text)
            hand = self.x.cursor()
            for column in (x, x + w - 1):
                with self.subTest(link=text, column=column - x):
                    self.input.move(column, y + h // 2)
                    self.settle(lambda: self.x.cursor() == hand, timeout=2)
                    self.assertEqual(self.x.cursor(), hand)
                    count = len(self.app.opened())
                    self.input.press(column, y + h // 2)
                    self.assertEqual(self.wait_opened(count + 1)[count:], [address])


if __name__ == "__main__":
    unittest.main()
