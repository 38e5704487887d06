"""What the game cannot be made to hold under a window manager: each step of a case that comes out
otherwise there, with the reason and exactly what the window manager shows instead (per release where
the releases differ). The step then expects that value and no other: any other value fails it, and so
does the program's own, so that the list stays true. A value a window manager shows on some runs only
is no entry here."""

import os

_MIN = "_NET_WM_ACTION_MINIMIZE"
_MAX = {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT"}
_FULL = "_NET_WM_ACTION_FULLSCREEN"
_MOVE = "_NET_WM_ACTION_MOVE"


def _actions(*names):
    out = set()
    for n in names:
        out |= {n} if isinstance(n, str) else n
    return frozenset(out)


_OPENBOX = ("openbox offers minimise and full screen whatever the Motif hints say (it keeps them on "
            "purpose); the program undoes either at once")
_XFWM4 = "xfwm4 offers full screen to every window with a frame; the program undoes it at once"
_KWIN = ("KWin takes no Motif minimise function (it calls the hint bogus) and offers minimise to every window, "
         "KWin 6 full screen too; the program restores the window at once")
_KWIN_OFFERS = {"12": _actions(_MIN), "13": _actions(_MIN, _FULL)}
_ICEWM = "icewm offers move and full screen whatever the Motif hints say; the program puts the window back"

_FVWM = ("fvwm reads the Motif hints only for a style with MwmFunctions and MwmDecor, which its default "
         "configuration does not give: it draws minimise and maximise and offers both, and move; the program "
         "undoes either at once and puts the window back")
_NO_WORK_AREA = ("%s publishes no work area (_NET_WORKAREA), so that a program learns only the screen: the game "
                 "window covers the whole screen, %s")


def _catalogue(title):
    return ("the help window is 5280 twips high by its outer frame, as designed for a 22 px title bar; "
            "with %s the catalogue's lowest rows lie under its bottom edge (the value: those rows, in pixels)" % title)


class Known:
    """A step that the window manager defeats: why, and the value the step sees there instead of the
    program's own: the same on every release, or per release, {"12": value, "13": value} by the
    release's VERSION_ID."""

    def __init__(self, reason, seen=None, releases=None):
        self.reason = reason
        self.seen = seen
        self.releases = releases

    def expected(self, release):
        """The value seen on that release; on a release it names no value for, one no step sees."""
        if self.releases is None:
            return self.seen
        return self.releases.get(release, UNPINNED)


class _Unpinned:
    def __repr__(self):
        return "no value pinned for this release"


UNPINNED = _Unpinned()


FAULTS = {
    "openbox": {
        "offers only closing": Known(_OPENBOX, _actions(_MIN, _FULL)),
        "box offers only closing": Known(_OPENBOX, _actions(_MIN, _FULL)),
    },
    "xfwm4": {
        "offers only closing": Known(_XFWM4, _actions(_FULL)),
        "box offers only closing": Known(_XFWM4, _actions(_FULL)),
    },
    "kwin_x11": {
        "offers only closing": Known(_KWIN, releases=_KWIN_OFFERS),
        "box offers only closing": Known(_KWIN, releases=_KWIN_OFFERS),
        "catalogue in full view": Known(_catalogue("Breeze's title bar (37 px on KWin 5)"), releases={"12": 3, "13": 2}),
    },
    "kwin-wayland": {
        "offers only closing": Known(_KWIN, releases=_KWIN_OFFERS),
        "box offers only closing": Known(_KWIN, releases=_KWIN_OFFERS),
        "catalogue in full view": Known(_catalogue("Breeze's title bar (37 px on KWin 5)"), releases={"12": 3, "13": 2}),
    },
    "mutter": {
        "catalogue in full view": Known(_catalogue("mutter's title bar (37 px on mutter 43)"), releases={"12": 3, "13": 5}),
    },
    "gnome-wayland": {
        "catalogue in full view": Known(_catalogue("GNOME's title bar (37 px on GNOME 43)"), releases={"12": 3, "13": 5}),
    },
    "metacity": {
        "catalogue in full view": Known(_catalogue("metacity's 39 px title bar and 4 px border"), 8),
    },
    "i3": {
        "work area published": Known(_NO_WORK_AREA % ("i3 (which deletes it on purpose)", "its bar too"), False),
    },
    "twm": {
        "work area published": Known(_NO_WORK_AREA % ("twm, which speaks no EWMH and knows no panel,",
                                                      "as it does under twm's own windows"), False),
    },
    "fvwm": {
        "offers no move": Known(_FVWM, _actions(_MOVE)),
        "offers only closing": Known(_FVWM, _actions(_MOVE, _MIN, _MAX)),
        "box offers only closing": Known(_FVWM, _actions(_MIN, _MAX)),
    },
    "icewm": {
        "offers no move": Known(_ICEWM, _actions(_MOVE)),
        "offers only closing": Known(_ICEWM, _actions(_MOVE, _FULL)),
        "box offers only closing": Known(_ICEWM, _actions(_FULL)),
    },
}


def fault(wm, step):
    """What the window manager does to the step (a Known), or None when the step must hold."""
    return FAULTS.get(wm, {}).get(step)


def release(root="/"):
    """The release the suite runs on, as its VERSION_ID names it ("12", "13"), or "" if none is named."""
    try:
        with open(os.path.join(root, "etc", "os-release")) as f:
            for line in f:
                key, _, value = line.strip().partition("=")
                if key == "VERSION_ID":
                    return value.strip('"')
    except OSError:
        pass
    return ""
