"""What a pupil reads, read through the accessibility bus (AT-SPI): the windows' and boxes' titles,
texts and buttons, and where the controls stand. The reading is done by a worker process of the
session (a11y_worker.py), so that one test process can drive several sessions in turn."""

import json
import os
import subprocess
import sys
import time


class Box:
    """A message box as it shows: its title, its text and its buttons, left to right."""

    def __init__(self, title, text, buttons, default):
        self.title, self.text, self.buttons, self.default = title, text, buttons, default

    def __repr__(self):
        return "Box(%r, %r, %r, default=%r)" % (self.title, self.text, self.buttons, self.default)


class A11y:
    def __init__(self, session, pid):
        self.pid = pid
        worker = os.path.join(os.path.dirname(os.path.abspath(__file__)), "a11y_worker.py")
        self.proc = session.procs.start("a11y", [sys.executable, worker], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, encoding="utf-8")

    def _ask(self, *request):
        self.proc.stdin.write(json.dumps(request) + "\n")
        self.proc.stdin.flush()
        line = self.proc.stdout.readline()
        if not line:
            raise RuntimeError("the accessibility reader ended")
        answer = json.loads(line)
        if "error" in answer:
            raise RuntimeError("accessibility reader: " + answer["error"])
        return answer["ok"]

    def windows(self):
        """(role, name) of the program's top-level windows."""
        return [tuple(w) for w in self._ask("windows", self.pid)]

    def active(self):
        """The titles of the program's windows that have the focus, as the program knows it."""
        return self._ask("active", self.pid)

    def wait_window(self, name, timeout=10, role=None):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if any(n == name and (role is None or r == role) for r, n in self.windows()):
                return
            time.sleep(0.05)
        raise AssertionError("no window %r came; there are %r" % (name, self.windows()))

    def wait_gone(self, name, timeout=10):
        deadline = time.monotonic() + timeout
        while any(n == name for _, n in self.windows()):
            if time.monotonic() > deadline:
                raise AssertionError("window %r stayed" % name)
            time.sleep(0.05)

    def box(self, title, timeout=10):
        """Waits for the message box of that title and reads it."""
        deadline = time.monotonic() + timeout
        while (found := self._ask("box", self.pid, title)) is None:
            if time.monotonic() > deadline:
                raise AssertionError("no box %r came; there are %r" % (title, self.windows()))
            time.sleep(0.05)
        controls = found["controls"]
        texts = [c["name"] for c in controls if c["role"] == "label" and c["name"]]
        buttons = sorted((c["extents"][0], c["name"]) for c in controls if c["role"] == "push button")
        default = next((c["name"] for c in controls if c["role"] == "push button" and c["default"]), None)
        return Box(found["title"], "\n".join(texts), [n for _, n in buttons], default)

    def controls(self, window):
        """Every control of one window: role, name, extents, whether it shows."""
        return self._ask("controls", self.pid, window) or []

    def find(self, name, role=None, timeout=5, window=None):
        """A control of the program (of one window, if named), by its text, that shows on screen: role,
        name, extents."""
        deadline = time.monotonic() + timeout
        while (found := self._ask("find", self.pid, name, role, window)) is None:
            if time.monotonic() > deadline:
                raise AssertionError("no control %r shows" % name)
            time.sleep(0.05)
        return found

    def extents(self, control):
        """left, top, width, height on the screen."""
        return tuple(control["extents"])

    def centre(self, control):
        x, y, w, h = control["extents"]
        return (x + w // 2, y + h // 2)
