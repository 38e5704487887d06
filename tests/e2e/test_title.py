"""Every window names itself in WM_NAME too, in the encoding that the property's type declares, whatever
locale the program runs in: a window manager that draws WM_NAME (twm), and a tool that reads it, shows
the title, not its UTF-8 bytes taken for Latin-1."""

import re
import subprocess
import unittest

from harness import app, case, entry, face, pointer

HELP_TITLE = "Полянский Игорь Матвеевич"
WARNING_TITLE = "Обнаружена попытка обмана"
LOCALES = ("C", "C.UTF-8", "ru_RU.UTF-8")


def installed(name):
    """Whether the system has the locale (C always, others as locale -a lists them: "ru_RU.utf8")."""
    def key(n):
        return n.lower().replace("-", "")
    listed = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.split()
    return name == "C" or key(name) in {key(n) for n in listed}


class Title(case.Case):
    def restart(self, locale):
        """The program anew, in that locale."""
        self.app.stop()
        self.app = app.App(self.session)
        self.app.env.update(LANG=locale, LC_ALL=locale)
        self.app.start()
        self.addCleanup(self.app.stop)
        self.input = self.app.input
        self.face = face.Watcher(self.app)

    def names(self, window):
        """{property: (type, text)} of the window's WM_NAME and _NET_WM_NAME, the text as the X library
        reads it by its type, as a window manager does (xprop, in the session's UTF-8 locale)."""
        out = subprocess.run(["xprop", "-id", str(window.id), "WM_NAME", "_NET_WM_NAME"], env=self.session.env,
                             capture_output=True, check=True).stdout.decode("utf-8")
        return {m.group(1): (m.group(2), m.group(3)) for m in re.finditer(r'^(\w+)\((\w+)\) = "(.*)"$', out, re.M)}

    def assertNamed(self, window, title):
        names = self.names(window)
        self.assertEqual(names.get("_NET_WM_NAME"), ("UTF8_STRING", title), names)
        self.assertIn(names.get("WM_NAME"), {("UTF8_STRING", title), ("COMPOUND_TEXT", title)}, names)

    def test_every_window_names_itself_in_utf8_in_every_locale(self):
        for locale in LOCALES:
            with self.subTest(locale):
                if not installed(locale):
                    self.skipTest("no locale %s on this system" % locale)
                self.restart(locale)
                self.assertNamed(self.app.window, app.GAME_TITLE)

                self.app.click_control("Помощь")
                help_window = self.app.wait_window(HELP_TITLE)
                self.assertNamed(help_window, HELP_TITLE)
                self.x.request_close(help_window)
                self.app.a11y.wait_gone(HELP_TITLE)

                self.press_start()
                f = self.face.wait(lambda f: f is not None, 10, "the first face").face
                self.hit(f, pointer.RIGHT)
                self.assertNamed(self.app.wait_window(WARNING_TITLE), WARNING_TITLE)


class WindowClass(case.Case):
    """A desktop matches a running window to its menu entry by WM_CLASS, against the entry's
    StartupWMClass: a task bar shows the entry's icon and name for the game's button."""

    def test_the_windows_class_is_the_entrys(self):
        keys = entry.keys()
        self.app.click_control("Помощь")
        help_window = self.app.wait_window(HELP_TITLE)
        for name, window in (("game window", self.app.window), ("help window", help_window)):
            with self.subTest(name):
                instance, klass = window.get_wm_class() or (None, None)
                self.assertEqual(klass, keys.get("StartupWMClass"), "WM_CLASS %r, entry %s" % ((instance, klass), keys))
                # Started by the entry's command, the instance is the program's name too.
                self.assertEqual(instance, keys["Exec"].split()[0])


if __name__ == "__main__":
    unittest.main()
