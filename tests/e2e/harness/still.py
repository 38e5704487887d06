"""How still a window stands while a drag is held: a window manager that puts a window back only once
the button is let go has carried it along meanwhile, which a look after the drag never sees."""

import collections
import time

from Xlib import error

# How far the frame strayed from where it stood before the drag, at worst, in screen pixels, and in
# how many looks while the button was held.
Stray = collections.namedtuple("Stray", "pixels looks")

# The pointer goes the way in this many steps, with this many looks at the frame after each, and as
# many more, a little apart, once it has come to rest with the button still held: a window manager
# may follow the pointer some moments late.
STEPS = 12
LOOKS_A_STEP = 3
LOOKS_AT_REST = 30
REST_BETWEEN_LOOKS = 0.01


def _off(before, now):
    """The farthest any edge of the frame has gone: a move shifts them all, a resize some."""
    return max(abs(now.left - before.left), abs(now.top - before.top), abs(now.right - before.right),
               abs(now.bottom - before.bottom))


def held_drag(inp, x, window, x0, y0, x1, y1, button=1, key=None):
    """Drags from one place to the other with that button, the key held if one is given, looking at
    the window's frame all the way until just before the button is let go; how far it strayed."""
    before = x.frame_rect(window)
    worst, looks = 0, 0

    def look():
        nonlocal worst, looks
        try:
            now = x.frame_rect(window)
        except (error.BadWindow, error.BadDrawable):  # its frame window went meanwhile (reframed)
            return
        worst = max(worst, _off(before, now))
        looks += 1

    inp.xdotool("mousemove", x0, y0)
    if key:
        # Held before the button goes down, as a hand does it: a window manager that takes the key on a
        # grab of its own (mutter: Super) and is slow to come to it may otherwise meet the press first,
        # begin a move on it, and never let the keyboard go again.
        inp.xdotool("keydown", key)
        x.wm_settled()
    inp.xdotool("mousedown", button)
    try:
        for step in range(1, STEPS + 1):
            inp.move(x0 + (x1 - x0) * step // STEPS, y0 + (y1 - y0) * step // STEPS)
            for _ in range(LOOKS_A_STEP):
                look()
        for _ in range(LOOKS_AT_REST):
            time.sleep(REST_BETWEEN_LOOKS)
            look()
    finally:
        inp.xdotool(*(["mouseup", button] + (["keyup", key] if key else [])))
    return Stray(worst, looks)
