"""At Xft.dpi 192, where Qt draws everything twice as large: the faces and the icon crisp, in their
own colours only, and both hands as large as the screen's scale makes them, with their hot spots on
the tip of the finger, as the X server really shows them. At Xft.dpi 144 the icon crisp at 1.5."""

import time
import unittest

from harness import case, screen

HELP_TITLE = "Полянский Игорь Матвеевич"
SCALE = 2
# Green round the disc, and the grin's black, yellow, white and dark red.
GRIN_COLOURS = 5
ICON_COLOURS = 9  # eight and the transparent pixels
ICON_ART = 32  # the icon's own size


def colours(shot, region):
    left, top, width, height = region
    return {shot.pixel(x, y) for y in range(top, top + height) for x in range(left, left + width)}


def art_pixel(device, size):
    """The art's pixel that a device pixel of a picture `size` across shows: the one under its centre."""
    return min(ICON_ART - 1, (2 * device + 1) * ICON_ART // (2 * size))


def check_icons(case, scale):
    """The window's icon as the window manager gets it: at the art's size and twice that, in the
    screen's device pixels, each of the art's pixels a block of one colour (at 1.5 the blocks are 1
    and 2 pixels across in turn), in the art's colours only."""
    icons = case.x.icons(case.app.window)
    want = [ICON_ART * scale, 2 * ICON_ART * scale]
    case.assertEqual(sorted(icons), [(round(w), round(w)) for w in want])
    for (width, height), pixels in icons.items():
        with case.step("icon %dx%d" % (width, height)):
            case.assertEqual(len(set(pixels)), ICON_COLOURS)
            block = {}
            off = []
            for y in range(height):
                for x in range(width):
                    seen = pixels[y * width + x]
                    if block.setdefault((art_pixel(x, width), art_pixel(y, height)), seen) != seen:
                        off.append((x, y))
            case.assertEqual(off[:5], [])
            case.assertEqual(len(block), ICON_ART * ICON_ART)


class Scale2(case.Case):
    SCREEN = (2048, 1536)
    SCALE = ("Xft.dpi", 192)

    def centre(self, name, role=None, window=None):
        """Where a control's middle is on the screen: the accessibility bus tells Qt's own pixels."""
        x, y = self.app.a11y.centre(self.app.a11y.find(name, role, window=window))
        return (x * SCALE, y * SCALE)

    def press(self, name):
        self.input.press(*self.centre(name, "push button"))
        self.rest_pointer()

    def cursor_over(self, x, y, want):
        """The pointer's picture with the pointer at x, y: once it is the one wanted, or after 5 s."""
        self.input.move(x, y)
        deadline = time.monotonic() + 5
        seen = self.x.cursor()
        while seen != want and time.monotonic() < deadline:
            time.sleep(0.05)
            seen = self.x.cursor()
        return seen

    def test_icon_offered_crisp_at_the_screens_scale(self):
        check_icons(self, SCALE)

    def test_face_drawn_in_its_own_colours(self):
        self.press("Старт")
        sample = self.face.wait(lambda f: f is not None and f.colour == "yellow", 5, "the grinning face")
        blob = sample.shot.find(screen.YELLOW)
        # The whole picture, 64 px at scale 2 is 128, and a pixel of green round it.
        region = (blob.left - 3, blob.top - 3, 128 + 4, 128 + 4)
        self._look("face")
        with self.step("face crisp"):
            self.assertEqual(len(colours(sample.shot, region)), GRIN_COLOURS)
            # The yellow reaches the disc's outline, 61 of the art's pixels across.
            self.assertEqual(blob.right - blob.left, 61 * SCALE)

    def test_hands_scaled_with_the_screen(self):
        self.press("Помощь")
        window = self.app.wait_window(HELP_TITLE)
        self.settle(lambda: self.x.viewable(window))
        inner = self.x.client_rect(window)
        # The picture's box: 120, 90 twips, 1815 x 2400; its middle, in device pixels.
        picture = (inner.left + (8 + 60) * SCALE, inner.top + (6 + 80) * SCALE)
        with self.step("monochrome hand"):
            want = (6 * SCALE, 0, 32 * SCALE, 32 * SCALE)
            self.assertEqual(self.cursor_over(*picture, want), want)
        mail = self.centre("pim@mail.test", "label", HELP_TITLE)
        with self.step("16-colour hand"):
            want = (12 * SCALE, 1 * SCALE, 32 * SCALE, 32 * SCALE)
            self.assertEqual(self.cursor_over(*mail, want), want)


class Scale15(case.Case):
    SCALE = ("Xft.dpi", 144)

    def test_icon_offered_crisp_at_the_screens_scale(self):
        check_icons(self, 1.5)


class NamedPointerSize(case.Case):
    """At scale 1 with the desktop's pointer size named 48 among the X resources, as xrdb and the
    desktops' settings daemons leave it: the hands go with the arrow of that size."""

    RESOURCES = "Xcursor.size:\t48\n"

    def test_hands_as_large_as_the_named_pointer(self):
        c = self.app.client()
        # The link's one-pixel strip above the Help button, and the arrow beside it.
        self.input.move(c.left + 7, c.top + 4)
        # The arrow shows until the program has handled the move: the hand is waited for.
        self.settle(lambda: self.x.cursor() == (12, 0, 64, 64), timeout=5)
        self.assertEqual(self.x.cursor(), (12, 0, 64, 64))


if __name__ == "__main__":
    unittest.main()
