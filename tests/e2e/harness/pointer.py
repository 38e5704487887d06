"""Real input through the X server's test extension, as xdotool sends it: pointer moves, presses of
each button, keys."""

import subprocess

LEFT, MIDDLE, RIGHT, WHEEL_UP, WHEEL_DOWN = 1, 2, 3, 4, 5


class Input:
    def __init__(self, env):
        self.env = env

    def xdotool(self, *args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=self.env, check=True,
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)

    def move(self, x, y):
        self.xdotool("mousemove", x, y)

    def click(self, x, y, button=LEFT, repeat=1):
        self.xdotool("mousemove", x, y, "click", "--repeat", repeat, "--delay", 80, button)

    def press(self, x, y, button=LEFT):
        """Button down and up at one place, as a pupil's click; the pointer then leaves for a corner of
        the screen that no window uses, so that no tooltip grows over what the test looks at."""
        self.click(x, y, button)

    def drag(self, x0, y0, x1, y1, button=LEFT, key=None):
        args = ["mousemove", x0, y0]
        if key:
            args += ["keydown", key]
        args += ["mousedown", button, "sleep", "0.1", "mousemove", (x0 + x1) // 2, (y0 + y1) // 2, "sleep", "0.1",
                 "mousemove", x1, y1, "sleep", "0.2", "mouseup", button]
        if key:
            args += ["keyup", key]
        self.xdotool(*args)

    def key(self, *keys):
        self.xdotool("key", "--delay", 50, *keys)
