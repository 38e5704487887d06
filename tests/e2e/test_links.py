"""The five links hand their exact addresses to the desktop's opener (a stand-in on PATH writes them
down), four from the help window and the site link of the game window. A link that cannot be opened
says so in a box worded for what failed, whether no opener can be found or the opener gives up, and
the game goes on behind the box; openers that give up together show their boxes one at a time. An
opener that keeps running is no failure, and does not keep the program from ending. A standard error
whose reader has gone does not end the program."""

import os
import signal
import time
import unittest

from harness import app, case, face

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


BOX_TITLE = "Кликотоп"
BOX_TEXT = ("Не удалось открыть ссылку\n" + SITE +
            "\n\nНа этом компьютере не нашлось программы, которая её откроет.")


class FailingLink(case.Case):
    """Start, the game window's site link, and the box that says it cannot be opened; the face goes on
    turning behind the box, and after it."""

    def click_site_link(self):
        self.press_start()
        self.face.wait(lambda f: f is not None, 10, "the first face")
        x, y = self.app.a11y.centre(self.app.a11y.find("www.example.org", "label", window="Кликотоп   ver. 2.1"))
        self.input.press(x, y)

    def alive(self):
        status = self.app.proc.poll()
        self.assertIsNone(status, "the program ended with status %s" % status)

    def wait_box(self, timeout=10):
        deadline = time.monotonic() + timeout
        while True:
            self.alive()
            try:
                return self.app.a11y.box(BOX_TITLE, timeout=0)
            except AssertionError:
                if time.monotonic() > deadline:
                    raise
            time.sleep(0.05)

    @staticmethod
    def goes_on(samples):
        counts = {s.face.count for s in samples if s.face is not None and s.face.colour == "yellow"}
        return bool(face.place_changes(samples)) or len(counts) >= 2

    def says_so_and_goes_on(self):
        box = self.wait_box()
        self.rest_pointer()
        self.assertEqual((box.title, box.text.replace("\r\n", "\n"), box.buttons, box.default),
                         (BOX_TITLE, BOX_TEXT, ["OK"], "OK"))
        # The game goes on behind the box: the face grins in turn, and moves within a turn and a half
        # (the box may hide it at one of its places).
        samples = self.face.record(4.5, every=0.05)
        self.assertTrue(self.goes_on(samples), "the game went on behind the box")
        x, y = self.app.a11y.centre(self.app.a11y.find("OK", "push button"))
        self.input.press(x, y)
        self.rest_pointer()
        self.app.a11y.wait_gone(BOX_TITLE, timeout=10)
        samples = self.face.record(4.0, every=0.05)
        self.assertTrue(face.place_changes(samples), "the face moved after the box")
        self.alive()

    def ends_normally(self):
        self.x.request_close(self.app.window)
        self.assertEqual(self.app.wait_exit(10), 0)


class OpenerFails(FailingLink):
    """The desktop's opener starts and then gives up, as xdg-open does with no method to open the
    address (exit status 3)."""
    APP = {"opener": "echo 'xdg-open: no method available for opening' >&2; exit 3"}

    def test_box_once_the_opener_has_given_up(self):
        self.click_site_link()
        self.says_so_and_goes_on()
        self.assertEqual(self.app.opened(), [SITE])
        self.ends_normally()


class OpenerMissing(FailingLink):
    """No opener on PATH at all: the box comes at once."""
    APP = {"opener": app.NO_OPENER}

    def test_box_at_once(self):
        self.click_site_link()
        self.says_so_and_goes_on()
        self.ends_normally()


class OpenerSleeps(FailingLink):
    """An opener that keeps running, as one that runs the browser in its place: no box, the game goes
    on, and the program ends when it is closed, leaving the opener to run."""
    APP = {"opener": "exec sleep 600"}

    def test_no_box_and_the_program_still_ends(self):
        self.click_site_link()
        deadline = time.monotonic() + 20
        while not self.app.opener_pids() and time.monotonic() < deadline:
            time.sleep(0.05)
        pid = self.app.opener_pids()[0]
        self.rest_pointer()
        samples = self.face.record(4.0, every=0.05)
        self.assertTrue(face.place_changes(samples), "the face moved")
        self.assertEqual([r for r, _ in self.app.a11y.windows()], ["filler"], "no box opened")
        self.ends_normally()
        try:
            with open("/proc/%d/stat" % pid) as f:
                state = f.read().split(")")[-1].split()[0]
            self.assertNotEqual(state, "Z")
            os.kill(pid, signal.SIGKILL)  # the opener of this case's own, left to run by the program
        except FileNotFoundError:
            self.fail("the opener was ended with the program")


class OpenersGiveUpTogether(FailingLink):
    """Ten clicks on the site link start ten openers, which give up together once all ten run: one
    with xdg-open's status 4 (its tool failed), the nine others with timeout's 124. The boxes come
    one at a time, each worded for its case, and the nine alike bring one box between them."""
    APP = {"opener": "n=0\n"
                     'while [ "$(wc -l <"$KLIKOTOP_E2E_OPENED")" -lt 10 ] && [ $n -lt 200 ]; do\n'
                     "    sleep 0.05; n=$((n + 1))\n"
                     "done\n"
                     'mkdir "$KLIKOTOP_E2E_OPENED.first" 2>/dev/null && exit 4\n'
                     "exit 124"}
    REASONS = {"Программа, которая открывает ссылки, не смогла её открыть.",
               "Программа, которая открывает ссылки, не успела её открыть."}

    def boxes_open(self):
        return [n for _, n in self.app.a11y.windows()].count(BOX_TITLE)

    def next_reason(self, before):
        """What the next box says went wrong, once the box that said the last of `before` has gone."""
        deadline = time.monotonic() + 10
        while True:
            box = self.wait_box()
            lines = box.text.replace("\r\n", "\n").split("\n")
            self.assertEqual(lines[:3], ["Не удалось открыть ссылку", SITE, ""], box)
            if lines[3:] != before[-1:] or time.monotonic() > deadline:
                return lines[3]
            time.sleep(0.05)

    def test_one_box_at_a_time_each_saying_what_failed(self):
        self.click_site_link()
        link = self.app.a11y.find("www.example.org", "label", window="Кликотоп   ver. 2.1")
        x, y = self.app.a11y.centre(link)
        for _ in range(9):
            self.input.press(x, y)
        reasons = []
        for k in range(2):
            reason = self.next_reason(reasons)
            self.assertNotIn(reason, reasons, "the same box came twice")
            reasons.append(reason)
            self.rest_pointer()
            self._look("box %d" % (k + 1))  # for the eye
            # Every opener has ended by now, and no other box shows beside this one.
            deadline = time.monotonic() + 1.5
            while time.monotonic() < deadline:
                self.assertEqual(self.boxes_open(), 1, self.app.a11y.windows())
                time.sleep(0.1)
            self.input.press(*self.app.a11y.centre(self.app.a11y.find("OK", "push button")))
        self.rest_pointer()
        self.app.a11y.wait_gone(BOX_TITLE, timeout=10)
        self.assertEqual(set(reasons), self.REASONS)
        self.assertEqual(self.app.opened(), [SITE] * 10)
        # The nine alike said it once, and the game goes on.
        samples = self.face.record(2.0, every=0.05)
        self.assertEqual(self.boxes_open(), 0, self.app.a11y.windows())
        self.assertTrue(self.goes_on(samples), "the game went on after the boxes")
        self.ends_normally()


class ClosedErrorOutput(FailingLink):
    """Started with its standard error a pipe whose reader has gone (a launcher's, `klikotop 2>&1 |
    true`): the program's warning line at a link with no opener cannot be written, and the program
    goes on, then ends with status 0, not by SIGPIPE."""

    def app_options(self):
        read, write = os.pipe()
        os.close(read)
        self.addCleanup(os.close, write)
        return {"opener": app.NO_OPENER, "stderr": write}

    def test_a_warning_to_a_closed_pipe_does_not_end_it(self):
        self.click_site_link()
        self.says_so_and_goes_on()
        self.ends_normally()


if __name__ == "__main__":
    unittest.main()
