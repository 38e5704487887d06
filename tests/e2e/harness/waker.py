"""Keeps events coming to a window manager that may otherwise sleep on ones it has read already.

Openbox reads the X events into a queue of its own whenever it waits for something (a timestamp, a
grab of the server), but its main loop asks only Xlib whether any are pending before it sleeps:
events left in its own queue then wait for the next event from the X server. It does so all through
its start, after it has named itself on the root: a window mapped within those 20 to 50 ms stays
unmapped until something else happens, every time. On a desktop something always comes soon (a
clock, the pointer); in a session where nothing moves, the tint2 task bar, started as soon as openbox
named itself, stayed unmapped until the session started it again 30 s later, once in about a hundred
sessions, more often on a loaded machine. A client message that only the window manager receives,
five times a second, wakes it as a live desktop would; the program and the panel never see it."""

import threading

from Xlib import X
from Xlib.protocol import event

from . import xwin

INTERVAL = 0.2  # seconds


class Waker:
    def __init__(self, name, authority=None):
        """name: the X display; authority: the file of its key, if one is needed."""
        self._d = xwin.connect(name, authority)
        self._root = self._d.screen().root
        self._type = self._d.intern_atom("_KLIKOTOP_E2E_WAKE")
        self._stop = threading.Event()
        self._thread = threading.Thread(target=self._run, name="wm waker", daemon=True)
        self._thread.start()

    def _run(self):
        message = event.ClientMessage(window=self._root, client_type=self._type, data=(32, [0] * 5))
        try:
            while not self._stop.wait(INTERVAL):
                # Sent to the root for SubstructureRedirect: the one client that holds it, the window
                # manager, receives it, and leaves a message it does not know alone.
                self._root.send_event(message, event_mask=X.SubstructureRedirectMask)
                self._d.flush()
        except Exception:  # the X server has gone: nothing left to wake
            pass

    def stop(self):
        self._stop.set()
        self._thread.join(2)
        try:
            self._d.close()
        except Exception:
            pass
