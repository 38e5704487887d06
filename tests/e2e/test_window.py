"""The game window over the work area, and held there against the window manager."""

import sys
import time
import unittest

from harness import app, case, pointer, session, still

HELP_TITLE = "Полянский Игорь Матвеевич"
# What the user must not be offered: the window can only be closed. A window manager that offers no
# move does not let a drag carry the window even for as long as the button is held.
MOVING_ACTIONS = {"_NET_WM_ACTION_MOVE", "_NET_WM_ACTION_RESIZE"}
FORBIDDEN_ACTIONS = MOVING_ACTIONS | {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                     "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_FULLSCREEN"}
WRONG_STATES = {"_NET_WM_STATE_HIDDEN", "_NET_WM_STATE_SHADED", "_NET_WM_STATE_MAXIMIZED_VERT",
                "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN"}


class Frame:
    """The outer frame is the work area, wherever the task bar stands: whole on the screen, the close
    box too, beside a task bar at the left or the top as well."""

    def test_outer_frame_fits_the_work_area(self):
        d = self.session.desktop
        # Where the window manager publishes none, the program knows the screen alone, and the
        # window covers it, panel and all.
        self.step_value("work area published", self.x.work_area() is not None, True, "no _NET_WORKAREA on the root")
        if d.publishes_work_area and d.uses_own_panel(self.session.panel) and not d.own_panel_exact:
            self.assertTrue(session._shrunk_on(self.session.panel, self.x.work_area(), self.session.screen),
                            self.x.work_area())
        elif d.publishes_work_area:
            self.assertEqual(self.x.work_area(), self.session.expected_work_area())
        w = self.app.window
        area = self.session.work_rect
        self.settle(lambda: self.x.frame_rect(w) == area and not self.x.net_states(w) & WRONG_STATES)
        with self.step("frame on the work area"):
            self.assertEqual(tuple(self.x.frame_rect(w)), tuple(area))
        with self.step("whole on the screen, the close box too"):
            f = self.x.frame_rect(w)
            width, height = self.session.screen
            self.assertTrue(f.left >= 0 and f.top >= 0 and f.right <= width and f.bottom <= height, f)
            box = self.close_box(w)  # where the window manager draws one
            self.assertTrue(box is None or 0 <= box[0] < width, box)
        with self.step("normal state from the start"):
            self.assertEqual(self.x.net_states(w) & WRONG_STATES, set())
        # Where the window manager publishes what it offers.
        offers = self.x.supports("_NET_WM_ALLOWED_ACTIONS")
        allowed = self.x.allowed_actions(w) if offers else set()
        self.step_value("offers no move", allowed & MOVING_ACTIONS, set())
        self.step_value("offers only closing", allowed & FORBIDDEN_ACTIONS, set())
        # The controls keep their design places in the inner area. Qt tells the accessibility bus
        # its device-independent pixels, the inner area's corner among them rounded as Qt rounds.
        c = self.app.client()
        r = self.session.ratio
        x, y, w, h = self.app.a11y.extents(self.app.a11y.find("Помощь", "push button"))
        self.assertEqual((x - int(c.left / r + 0.5), y - int(c.top / r + 0.5), w, h), (7, 5, 98, 24))


class FrameBottom(Frame, case.Case):
    PANEL = "bottom"


class FrameTop(Frame, case.Case):
    PANEL = "top"


class FrameLeft(Frame, case.Case):
    PANEL = "left"


# At a scale of 1.5 or 2 the frame stands on the work area to the pixel, with no line of the desktop
# showing at an edge, whether the desktop scales by its dots per inch or Qt's own factor.
class FrameScale2(Frame, case.Case):
    PANEL = "bottom"
    SCALE = ("Xft.dpi", 192)


class FrameScale15Left(Frame, case.Case):
    PANEL = "left"
    SCALE = ("Xft.dpi", 144)


class FrameScale15Top(Frame, case.Case):
    PANEL = "top"
    SCALE = ("Xft.dpi", 144)


class FrameQtScale2Left(Frame, case.Case):
    PANEL = "left"
    SCALE = ("QT_SCALE_FACTOR", 2)


class HeldInPlace(case.Case):
    """Whatever the pupil or the task bar asks of the window manager, the window stays where and as it
    is: not moved, not resized, not maximised, not minimised, not rolled up; and it takes presses
    again at once."""

    def manoeuvres(self):
        f = self.x.frame_rect(self.app.window)
        w = self.app.window
        title_height = self.title_height(w)
        title = (f.left + f.width // 2, max(f.top, 0) + title_height // 2)
        inside = (f.left + 500, f.top + 400)
        beside_close = [(x, title[1]) for x in self.session.desktop.title_buttons(f)]
        task_bar = (60, (self.session.work_area[3] + self.session.screen[1]) // 2)
        i, x = self.input, self.x

        def drag(*way, button=pointer.LEFT, key=None):
            # Looked at all the way, until the button is let go: how far the frame strayed meanwhile.
            return lambda: still.held_drag(i, x, w, *way, button=button, key=key)

        # (name, what is done, whether it goes through the pointer or the keys to the window manager);
        # a drag returns how far the frame strayed while it was held.
        return [
            ("drag by the title bar", drag(*title, title[0] + 120, title[1] + 90), True),
            ("Alt and drag", drag(*inside, inside[0] + 120, inside[1] + 90, key="alt"), True),
            ("Super and drag", drag(*inside, inside[0] + 120, inside[1] + 90, key="super"), True),
            ("Alt and right-drag", drag(*inside, inside[0] - 150, inside[1] - 120, button=pointer.RIGHT, key="alt"),
             True),
            ("drag the bottom-right corner", drag(f.right - 1, f.bottom - 1, f.right - 200, f.bottom - 150), True),
            ("double-click the title bar", lambda: i.click(*title, repeat=2), True),
            ("the title bar's buttons left of the close box", lambda: self.click_each(beside_close, f), True),
            ("wheel on the title bar", lambda: i.click(*title, pointer.WHEEL_UP), True),
            ("click its task-bar button",
             lambda: i.click(*task_bar) if self.session.desktop.has_task_bar else None, True),
            ("iconify request", lambda: x.request_iconify(w), False),
            ("maximise request", lambda: x.request_state(w, "MAXIMIZED_VERT", "MAXIMIZED_HORZ"), False),
            ("roll-up request", lambda: x.request_state(w, "SHADED"), False),
            ("full-screen request", lambda: x.request_state(w, "FULLSCREEN"), False),
            ("keyboard move", self.move_from_the_keyboard, False),
        ]

    def click_each(self, places, frame):
        for place in places:
            self.input.click(*place)
            self.wait_back(frame)

    def move_from_the_keyboard(self):
        self.x.request_keyboard_move(self.app.window)
        # A window manager that takes the request holds the keyboard, or the pointer, until Return,
        # and may answer nothing else meanwhile (fvwm); one that refuses it has nothing to be told.
        deadline = time.monotonic() + 10
        while not self.grabbed():
            try:
                self.x.wm_settled(timeout=0.5)
            except AssertionError:
                if time.monotonic() > deadline:
                    raise
                continue
            if not self.grabbed():
                return
        self.input.key(*["Right"] * 10, "Return")
        # One that moves the window with the pointer (fluxbox), or that the keys went past (fvwm,
        # where it took the keyboard late), lets it go at a click; such a one may answer nothing
        # else before.
        try:
            self.x.wm_settled(timeout=1)
        except AssertionError:
            pass
        if self.x.pointer_grabbed():
            self.input.xdotool("click", 1)
        self.x.wm_settled()

    def grabbed(self):
        # The pointer first: a window manager takes it before the keyboard (fvwm), and a look at the
        # keyboard takes it for a moment.
        return self.x.pointer_grabbed() or self.x.keyboard_grabbed()

    def close_menus(self):
        """A menu that the manoeuvre opened (icewm's on Super, say) holds the keyboard until Escape."""
        self.x.wm_settled()
        if self.x.keyboard_grabbed():
            self.input.key("Escape")
            self.x.wm_settled()

    def seen(self):
        w = self.app.window
        return (tuple(self.x.frame_rect(w)), self.x.viewable(w), self.x.wm_state(w), self.x.net_states(w) & WRONG_STATES)

    def wait_back(self, frame, timeout=10):
        """Waits, once the window manager and the program have handled the manoeuvre, for the window
        to stand normal and whole at its frame; what it then is."""
        self.x.wm_settled()
        self.app.settled()
        deadline = time.monotonic() + timeout
        while True:
            seen = self.seen()
            if seen == (tuple(frame), True, "normal", set()) or time.monotonic() > deadline:
                return seen
            time.sleep(0.05)

    def takes_presses(self):
        """A press on Help, where the window stands, opens the help window."""
        c = self.app.client()
        self.input.press(c.left + 7 + 49, c.top + 5 + 12)
        self.rest_pointer()
        try:
            help_window = self.app.wait_window(HELP_TITLE, timeout=5)
        except AssertionError:
            return False
        self.x.request_close(help_window)
        self.app.a11y.wait_gone(HELP_TITLE)
        return True

    def placed(self):
        """The window's frame once the program has fitted it to the work area."""
        self.settle(lambda: self.x.frame_rect(self.app.window) == self.session.work_rect)
        return self.x.frame_rect(self.app.window)

    def test_window_manager_keeps_the_window(self):
        frame = self.placed()
        for k, (name, _, by_input) in enumerate(self.manoeuvres()):
            held = False
            with self.step(name):
                if by_input and not self.session.desktop.input_reaches_wm:
                    self.skipTest("input through the X server's test extension does not reach %s" % self.wm)
                stray = self.manoeuvres()[k][1]()
                self.rest_pointer()
                if isinstance(stray, still.Stray):
                    print("%s: %s: the frame strayed up to %d px over %d looks" % (self.wm, name, *stray),
                          file=sys.stderr)
                    # Only where the window manager takes the window's word for it: elsewhere it is
                    # carried along until the button is let go, and put back then.
                    if self.session.desktop.held_still:
                        self.assertEqual(stray.pixels, 0, "the frame strayed while the button was held")
                self.close_menus()
                self.assertEqual(self.wait_back(frame), (tuple(frame), True, "normal", set()))
                self.assertTrue(self.takes_presses(), "a press on Help after the manoeuvre opened nothing")
                held = True
            if not held:
                # The next manoeuvre starts from the program's own placement again.
                self.app.stop()
                self.app = app.App(self.session).start()
                self.addCleanup(self.app.stop)
                self.input = self.app.input
                frame = self.placed()

    def test_title_bar_taken_away_comes_back_with_its_close_box(self):
        frame = self.placed()
        w = self.app.window
        title = self.title_height(w)
        taken = False
        with self.step("title bar taken away"):
            taken = self.session.desktop.take_title_bar(self.session, self.input, w)
            if not taken:
                self.skipTest("%s offers no way to take a window's title bar away" % self.wm)
            self.rest_pointer()
            self.close_menus()
            self.settle(lambda: self.title_height(w) == title and self.x.frame_rect(w) == frame)
            self.assertEqual((self.title_height(w), self.wait_back(frame)), (title, (tuple(frame), True, "normal", set())))
            self.assertTrue(self.takes_presses(), "a press on Help after the title bar came back opened nothing")
        with self.step("close box"):
            if not taken:
                self.skipTest("the title bar was not taken away")
            if not self.session.desktop.input_reaches_wm:
                self.skipTest("input through the X server's test extension does not reach %s" % self.wm)
            self.input.press(*self.close_box(w))
            self.assertEqual(self.app.wait_exit(5), 0)


if __name__ == "__main__":
    unittest.main()
