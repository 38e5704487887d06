"""Start, the turn clock, hits and the wrong-button warning, played with the real pointer."""

import time
import unittest

from harness import case, face, pointer

DESIGN_PLACE = (288, 235)  # 4320, 3525 twips
LINK = (7, 5, 98, 14)  # the site link, in the inner area, less its strips beside the Help button
WARNING_TITLE = "Обнаружена попытка обмана"
WARNING_PROMPT = "    Щёлкайте только левой кнопкой    "
GREEN = (0, 128, 0)  # the window


def region(client, rect):
    return (client.left + rect[0], client.top + rect[1], rect[2], rect[3])


def bluish(rgb):
    """A pixel of the blue link text, smoothed into the green behind it."""
    r, g, b = rgb
    return b > 100 and b > g + 40 and b > r + 40


def moved(a, b):
    return a is not None and b is not None and max(abs(a[0] - b[0]), abs(a[1] - b[1])) > 3


class Start(case.Case):
    def test_start_hides_the_buttons_shows_the_link_then_the_face_turns(self):
        c = self.app.client()
        start_rect = self.app.a11y.extents(self.app.a11y.find("Старт", "push button"))
        below_help = region(c, (7, 20, 98, 9))  # the part of the Help button that the link leaves
        # A compositing window manager (mutter) on a busy machine shows the window's last picture some
        # frames late: what the program has drawn is waited for, a while, before it is judged.
        self.settle(lambda: self.x.shot().count_if(bluish, region(c, LINK)) == 0, timeout=5)
        before = self.x.shot()
        self.assertEqual(before.count_if(bluish, region(c, LINK)), 0, "the Help button covers the link")
        self.assertLess(before.count(GREEN, start_rect), 20)  # its rounded corners
        self.assertLess(before.count(GREEN, below_help), 20)
        self.assertIsNone(self.face.look())

        pressed = self.press_start()
        first = self.face.wait(lambda f: f is not None, 10, "the first face")
        gone = start_rect[2] * start_rect[3]
        self.settle(lambda: self.x.shot().count(GREEN, start_rect) == gone, timeout=5)
        shot = self.x.shot()
        self.assertEqual(shot.count(GREEN, start_rect), start_rect[2] * start_rect[3], "Start has gone")
        self.assertEqual(shot.count(GREEN, below_help), 98 * 9, "Help has gone")
        self.assertGreater(shot.count_if(bluish, region(c, LINK)), 50, "the link text shows")
        a11y = self.app.a11y
        for name in ("Старт", "Помощь"):
            with self.assertRaises(AssertionError):
                a11y.find(name, "push button", timeout=0)

        # One animation interval after the press, the wider grin at the design place.
        self.assertEqual(first.face.place, DESIGN_PLACE)
        # The frames change at the program's ticks, 250 ms apart from the press on: a look ended
        # within two of them has seen the first frame; a later one (a busy machine) may see either.
        if first.end - pressed < 0.5:
            self.assertEqual(first.face.frame, 1)
        # Bounds that only the program sets: never before its interval; and long before the first
        # turn, however busy the machine is.
        self.assertGreaterEqual(first.end - pressed, 0.2)
        self.assertLess(first.start - pressed, 2.5)

        samples = self.face.record(10.5 - (time.monotonic() - pressed), every=0.03)
        changes = face.place_changes([first] + samples)
        self.assertEqual(len(changes), 3, "a new place every 3 s: %r" % changes)
        for k, change in enumerate(changes, 1):
            after, by = change.after - pressed, change.by - pressed
            self.assertGreaterEqual(by, 3.0 * k - 0.45, msg="turn %d between %.2f and %.2f s" % (k, after, by))
            self.assertLess(after, 3.0 * k + 1.0, msg="turn %d between %.2f and %.2f s" % (k, after, by))
        # At each place the face grins: both frames, in turn, four changes a second.
        at_place = [s for s in samples if s.face and s.face.place == changes[1].place]
        frames = [s.face.frame for s in at_place]
        self.assertEqual(set(frames), {0, 1})
        flips = sum(1 for a, b in zip(frames, frames[1:]) if a != b)
        # Four changes a second are seen as such where the looks came at least twice as often over
        # the 3 s, and none a frame apart; on a machine too busy for that, a look takes longer than a
        # frame shows, or frames went unseen, and both frames showing is all the looks can tell.
        gap = max(b.start - a.start for a, b in zip(at_place, at_place[1:]))
        if len(at_place) >= 2 * 4 * 3 and gap < 0.25:
            self.assertGreaterEqual(flips, 6, "%d looks at the place" % len(at_place))
        else:
            print("only %d looks at the place in 3 s, %.2f s apart at most: the frames' changes not counted"
                  % (len(at_place), gap))


LIGHT_YELLOW = (255, 255, 192)  # Start's face
FOCUS_INSET = 4  # Start's focus frame, in from its edge


def near(rgb, colour, tolerance=24):
    return max(abs(a - b) for a, b in zip(rgb, colour)) <= tolerance


class StartFace(case.Case):
    """Start as the screen shows it: a flat light yellow face with a plain border, its caption, and
    the focus frame it holds when the window opens."""

    def test_start_is_flat_light_yellow_with_its_focus_frame(self):
        left, top, width, height = self.app.a11y.extents(self.app.a11y.find("Старт", "push button"))
        self.rest_pointer()
        shot = self.x.shot()
        share = shot.count_if(lambda p: near(p, LIGHT_YELLOW), (left, top, width, height)) / (width * height)
        self.assertGreater(share, 0.8, "%d %% of Start's face is light yellow" % (share * 100))
        # Flat: the strip between the border and the focus frame is the one colour from top to bottom.
        strip = [shot.pixel(left + 2, y) for y in range(top + 2, top + height - 2)]
        self.assertEqual(set(strip), {LIGHT_YELLOW})
        # The focus frame shows: dots on every other pixel all round.
        inset = FOCUS_INSET
        ring = [(x, top + inset) for x in range(left + inset, left + width - inset)]
        ring += [(x, top + height - 1 - inset) for x in range(left + inset, left + width - inset)]
        ring += [(left + inset, y) for y in range(top + inset, top + height - inset)]
        ring += [(left + width - 1 - inset, y) for y in range(top + inset, top + height - inset)]
        dark = sum(1 for x, y in ring if max(shot.pixel(x, y)) < 64)
        self.assertGreater(dark, len(ring) // 3, "the focus frame shows")
        # The caption: dark letters amid the face.
        caption = (left + 30, top + 15, width - 60, height - 30)
        self.assertGreater(shot.count_if(lambda p: max(p) < 64, caption), 500)


class StartFaceUnderAnotherStyle(StartFace):
    """A desktop that forces Qt's style on its programs changes nothing of Start."""

    APP_ENV = {"QT_STYLE_OVERRIDE": "windows"}


class Hits(case.Case):
    def test_left_press_turns_the_face_angry_until_the_next_turn(self):
        self.press_start()
        # A face at a drawn place, fresh in its turn.
        first = self.face.wait(lambda f: f is not None, 10, "the first face").face
        placed = self.face.wait(lambda f: f is not None and f.colour == "yellow" and moved(f.place, first.place)
                                and f.whole, 8, "a placed face").face
        pressed = self.hit(placed)
        angry = self.face.wait(lambda f: f is not None and f.colour == "red", 2, "the angry face")
        self.assertEqual(angry.face.place, placed.place)
        self.assertLess(angry.end - pressed, 2)  # within its turn; how fast is the benchmarks' business

        # Red, at the same place, until the next turn; then a grin elsewhere.
        samples = self.face.record(3.5, every=0.05)
        turn = next(i for i, s in enumerate(samples) if s.face is None or s.face.colour == "yellow")
        for s in samples[:turn]:
            self.assertEqual((s.face.colour, s.face.place), ("red", placed.place))
        later = [s.face for s in samples[turn:] if s.face is not None]
        self.assertTrue(later and all(f.colour == "yellow" for f in later))
        self.assertTrue(moved(later[0].place, placed.place))

    def test_middle_press_does_nothing(self):
        self.press_start()
        f = self.face.wait(lambda f: f is not None and f.colour == "yellow", 10, "the first face").face
        self.hit(f, pointer.MIDDLE)
        self.app.settled()
        seen = self.face.look()
        self.assertEqual((seen.colour, seen.place), ("yellow", f.place))
        self.assertEqual([r for r, _ in self.app.a11y.windows()], ["filler"], "no box opened")


FACE_TIP = " Ой - ой - ой "


class FaceToolTip(case.Case):
    """The grinning face's tooltip: it comes when the pointer rests on the face and stays while the
    grin swaps its frames under it, until the face moves away."""

    def tip_shows(self):
        return ("tool tip", FACE_TIP) in self.app.a11y.windows()

    def test_tooltip_stays_over_the_grin(self):
        self.press_start()
        last = self.face.wait(lambda f: f is not None, 10, "the first face").face
        # A busy machine may leave too little of a turn to see the tip come and stay: then the next
        # turn's face is tried, up to three.
        for turn in range(3):
            placed = self.face.wait(lambda f: f is not None and f.colour == "yellow" and moved(f.place, last.place)
                                    and f.whole, 8, "a placed face").face
            last = placed
            # Low on the face, so that the tip, which comes below the pointer, leaves the face in view.
            x, y = placed.screen_centre
            self.input.move(x, y + 24)
            came = False
            while not came:
                seen = self.face.look()
                if seen is None or seen.place != placed.place:
                    break
                came = self.tip_shows()
            if not came:
                self.rest_pointer()
                continue

            # Across the frame swaps, while the face stays at its place.
            counts = []
            while len(counts) < 60:
                seen = self.face.look()
                if seen is None or seen.place != placed.place:
                    break
                counts.append(seen.count)
                if not self.tip_shows():
                    now = self.face.look()
                    self.assertTrue(now is None or now.place != placed.place,
                                    "the tip went while the face grinned under the pointer: %r" % counts)
                    break
                time.sleep(0.03)
            swaps = sum(1 for a, b in zip(counts, counts[1:]) if a != b)
            if swaps < 3:
                self.rest_pointer()
                continue

            # The next turn takes the face from under the pointer, and the tip with it.
            self.face.wait(lambda f: f is None or f.place != placed.place, 4, "the next turn")
            self.assertTrue(self.settle(lambda: not self.tip_shows(), timeout=3), "the tip went with the face")
            return
        self.fail("no tooltip came and stayed over the grinning face in three turns")


class Warning(case.Case):
    def test_right_press_warns_while_the_clock_waits(self):
        pressed = self.press_start()
        f = self.face.wait(lambda f: f is not None, 10, "the first face").face
        self.hit(f, pointer.RIGHT)
        box = self.app.a11y.box(WARNING_TITLE, timeout=10)
        self.assertEqual((box.title, box.text, box.buttons, box.default),
                         (WARNING_TITLE, WARNING_PROMPT, ["OK"], "OK"))
        # The box's own title bar shows its title in full.
        self.app.wait_window(WARNING_TITLE)

        # Well past the turn that was due 3 s after Start, the face still grins at its place.
        samples = self.face.record(max(4.5 - (time.monotonic() - pressed), 1.5), every=0.05)
        self.assertGreater(time.monotonic() - pressed, 4.0)
        faces = [s.face for s in samples]
        self.assertTrue(all(x is not None and x.colour == "yellow" and x.place == f.place for x in faces), faces)
        # The box may cover a corner of the face; the two frames still show in turn.
        counts = [x.count for x in faces]
        self.assertEqual(len(set(counts)), 2, "the animation goes on behind the box: %r" % counts)

        ok = self.app.a11y.find("OK", "push button")
        x, y = self.app.a11y.centre(ok)
        self.input.move(x, y)
        answered = time.monotonic()
        self.input.xdotool("click", 1)
        self.rest_pointer()
        self.app.a11y.wait_gone(WARNING_TITLE, timeout=10)
        # The clock starts again from a whole turn: the face moves 3 s after OK, not at once.
        samples = self.face.record(4.0, every=0.03)
        changes = face.place_changes(samples)
        self.assertTrue(changes, "the face moved after OK")
        self.assertGreaterEqual(changes[0].by - answered, 3.0 - 0.45)
        self.assertLess(changes[0].after - answered, 3.0 + 1.0)


class WarningBox(case.Case):
    """The box as the window manager shows it: whole, above the game window, without a task-bar
    button of its own, offering only to be closed; gone with OK."""

    def test_box_whole_above_the_window_and_off_the_task_bar(self):
        self.press_start()
        f = self.face.wait(lambda f: f is not None, 2, "the first face").face
        self.hit(f, pointer.RIGHT)
        self.app.a11y.box(WARNING_TITLE, timeout=2)
        window = self.app.wait_window(WARNING_TITLE)
        w, h = self.session.screen

        def whole(b):
            return b.left >= 0 and b.top >= 0 and b.right <= w and b.bottom <= h

        self.settle(lambda: whole(self.x.frame_rect(window)))
        with self.step("box whole on the screen"):
            b = self.x.frame_rect(window)
            self.assertTrue(whole(b), b)
        with self.step("box above the game window"):
            self.assertTrue(self.x.stacked_above(window, self.app.window))
        with self.step("box off the task bar"):
            self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", self.x.net_states(window))
        offered = set()
        if self.x.supports("_NET_WM_ALLOWED_ACTIONS"):
            offered = self.x.allowed_actions(window) & {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
                                                        "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_FULLSCREEN"}
        self.step_value("box offers only closing", offered, set())
        with self.step("box back from minimise"):
            self.x.request_iconify(window)
            self.assertTrue(self.settle(lambda: self.x.viewable(window) and self.x.wm_state(window) == "normal"),
                            (self.x.viewable(window), self.x.wm_state(window)))
        with self.step("OK where the program has it"):
            # The program's own idea of where its controls stand, as a screen reader is told it, once
            # it has heard where the box stands again: that comes a moment after the box is back.
            def ok_on_box():
                x, y, width, height = self.app.a11y.extents(self.app.a11y.find("OK", window=WARNING_TITLE))
                c = self.x.client_rect(window)
                return c.left <= x and x + width <= c.right and c.top <= y and y + height <= c.bottom

            self.settle(ok_on_box)
            self.app.click_control("OK")
            self.app.a11y.wait_gone(WARNING_TITLE, timeout=5)
        if self.x.exists(window) and self.x.viewable(window):
            self.input.key("Return")  # its default button
        self.app.a11y.wait_gone(WARNING_TITLE, timeout=2)


if __name__ == "__main__":
    unittest.main()
