"""The game on a Wayland compositor with no X server to run on: the compositor places and sizes the
window, so the program asks for the nearest it can have, the window maximised to the work area."""

import os
import re
import time
import unittest

from harness import a11y, app, entry, session

# An object as the Wayland client library writes it down (WAYLAND_DEBUG): "xdg_toplevel@21" up to
# libwayland 1.22 (Debian 12), "xdg_toplevel#21" after the queue's name from 1.23 on (Debian 13).
AT = "[@#]"
# A toplevel made, the states it asks for, and what the compositor tells it.
MADE = re.compile(r"-> xdg_surface%s\d+\.get_toplevel\(new id xdg_toplevel%s(\d+)\)" % (AT, AT))


class Native(unittest.TestCase):
    def setUp(self):
        root = os.environ.get("KLIKOTOP_E2E_ARTIFACTS") or "/tmp/klikotop-e2e"
        self.artifacts = os.path.join(root, self.id())
        os.makedirs(self.artifacts, exist_ok=True)
        for old in os.listdir(self.artifacts):
            os.remove(os.path.join(self.artifacts, old))
        self.session = session.Session(self.artifacts, wm="gnome-wayland").start()
        self.addCleanup(self.session.stop)

    def test_the_game_window_is_maximised_to_the_work_area(self):
        binary = os.environ["KLIKOTOP_APP"]
        self.log = os.path.join(self.artifacts, "klikotop.log")
        # No X server: the program has only the compositor to run on.
        proc = self.session.procs.start("klikotop", ["env", "-u", "DISPLAY", "-u", "XAUTHORITY", binary],
                                        env={"WAYLAND_DEBUG": "client", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        reader = a11y.A11y(self.session, proc.pid)
        reader.wait_window(app.GAME_TITLE, timeout=30)
        left, top, right, bottom = self.session.work_area
        wanted = (right - left, bottom - top)
        deadline = time.monotonic() + 30
        while self._configured() != wanted:
            self.assertIsNone(proc.poll(), "the program ended")
            self.assertLess(time.monotonic(), deadline, "the window's sizes: %s, wanted %s" %
                            (self._configured(all_of=True), wanted))
            time.sleep(0.1)
        self.assertRegex(self._text(), r"xdg_toplevel%s%s\.set_maximized\(\)" % (AT, self._toplevel()))
        # The app_id names the desktop entry, which the shell shows the window's icon and name by.
        app_ids = re.findall(r"xdg_toplevel%s%s\.set_app_id\(\"([^\"]*)\"\)" % (AT, self._toplevel()), self._text())
        self.assertEqual(app_ids[-1:], [entry.desktop_id()])
        self.assertIsNone(proc.poll(), "the program ended")

    def _text(self):
        with open(self.log, encoding="utf-8", errors="replace") as f:
            return f.read()

    def _toplevel(self):
        made = MADE.search(self._text())
        return made.group(1) if made else None

    def _configured(self, all_of=False):
        """The last size the compositor gave the game window (its first toplevel)."""
        sizes = [(int(w), int(h)) for w, h in
                 re.findall(r"xdg_toplevel%s%s\.configure\((\d+), (\d+)," % (AT, self._toplevel()), self._text())]
        return sizes if all_of else (sizes[-1] if sizes else None)


if __name__ == "__main__":
    unittest.main()
