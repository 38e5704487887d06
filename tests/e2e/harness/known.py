"""What the game cannot be made to hold under a window manager: each step of a case that fails there,
with the reason. Such a step is an expected failure; one that passes where it is listed fails the case,
so that the list stays true, unless its reason begins with "sometimes" (a window manager that does it
on some runs only)."""

_OPENBOX = ("openbox offers minimise and full screen whatever the Motif hints say (it keeps them on "
            "purpose); the program undoes either at once")
_XFWM4 = "xfwm4 offers full screen to every window with a frame; the program undoes it at once"
_KWIN = ("KWin takes no Motif minimise function (it calls the hint bogus) and offers minimise to every window; "
         "the program restores the window at once")
_ICEWM = "icewm offers move and full screen whatever the Motif hints say; the program puts the window back"

_FVWM = ("fvwm reads the Motif hints only for a style with MwmFunctions and MwmDecor, which its default "
         "configuration does not give: it draws minimise and maximise and offers both, and move; the program "
         "undoes either at once and puts the window back")
_NO_WORK_AREA = ("%s publishes no work area (_NET_WORKAREA), so that a program learns only the screen: the game "
                 "window covers the whole screen, %s")


def _catalogue(title):
    return ("the help window is 5280 twips high by its outer frame, as designed for a 22 px title bar; "
            "with %s the catalogue's lowest rows lie under its bottom edge" % title)


FAULTS = {
    "openbox": {
        "offers only closing": _OPENBOX,
        "box offers only closing": _OPENBOX,
    },
    "xfwm4": {
        "offers only closing": _XFWM4,
        "box offers only closing": _XFWM4,
    },
    "kwin_x11": {
        "offers only closing": _KWIN,
        "box offers only closing": _KWIN,
        "catalogue in full view": _catalogue("Breeze's 37 px title bar"),
    },
    "kwin-wayland": {
        "offers only closing": _KWIN,
        "box offers only closing": _KWIN,
        "catalogue in full view": _catalogue("Breeze's 37 px title bar"),
    },
    "mutter": {
        "catalogue in full view": _catalogue("mutter's 37 px title bar"),
    },
    "gnome-wayland": {
        "catalogue in full view": _catalogue("GNOME's 37 px title bar"),
    },
    "metacity": {
        "catalogue in full view": _catalogue("metacity's 39 px title bar and 4 px border"),
    },
    "i3": {
        "work area published": _NO_WORK_AREA % ("i3 (which deletes it on purpose)", "its bar too"),
    },
    "twm": {
        "work area published": _NO_WORK_AREA % ("twm, which speaks no EWMH and knows no panel,",
                                                "as it does under twm's own windows"),
    },
    "fvwm": {
        "offers no move": _FVWM,
        "offers only closing": _FVWM,
        "box offers only closing": _FVWM,
    },
    "icewm": {
        "offers no move": _ICEWM,
        "offers only closing": _ICEWM,
        "box offers only closing": _ICEWM,
    },
}


def fault(wm, step):
    """The reason why the step fails under that window manager, or None when it must hold."""
    return FAULTS.get(wm, {}).get(step)


def sometimes(reason):
    return reason.startswith("sometimes")
