"""What the game is known not to hold yet under a window manager: each step of a case that fails
there, with what was seen. Such a step is an expected failure; one that passes where it is listed
fails the case, so that the list stays true as the program is mended, unless its reason begins with
"sometimes" (a window manager that does it on some runs only)."""

_MAXIMISED = "xfwm4 maximises a window as large as the work area: the frame stands 5 px inside it"
_LATE_EXTENTS = ("sometimes: centred by its inner area, 18 px above the middle, where the frame extents come "
                 "after the program stops waiting for them")
_HELD_XFWM4 = "maximised from the start, the window is never in the normal state"

FAULTS = {
    "openbox": {
        "offers only closing": "openbox offers minimise and full screen whatever the Motif hints say",
        "box off the task bar": "the box does not ask to be left off the task bar (tint2 leaves it off itself)",
        "box offers only closing": "the box offers minimise",
    },
    "xfwm4": {
        "frame on the work area": _MAXIMISED,
        "normal state from the start": _MAXIMISED,
        "offers only closing": "xfwm4 offers full screen",
        "box offers only closing": "the box offers full screen",
        **{step: _HELD_XFWM4 for step in (
            "drag by the title bar", "Alt and drag", "Super and drag", "Alt and right-drag",
            "drag the bottom-right corner", "double-click the title bar",
            "the title bar's buttons left of the close box", "wheel on the title bar", "click its task-bar button",
            "iconify request", "maximise request", "roll-up request", "keyboard move")},
    },
    "kwin_x11": {
        "frame on the work area": "the frame is 37 px taller than the work area: the client gets all of it",
        "offers only closing": "kwin offers move and minimise",
        "drag by the title bar": "kwin moves the window, and the program does not put it back",
        "Super and drag": "sometimes: kwin moves the window, and the program does not put it back",
        "Alt and drag": "sometimes: kwin moves the window, and the program does not put it back",
        "keyboard move": "kwin moves the window, and the program does not put it back",
        "box off the task bar": "the box does not ask to be left off the task bar",
        "box offers only closing": "the box offers minimise",
        "help window centred": "centred by its inner area: the frame stands 19 px above the middle",
        "help window grows downwards": "grown by its inner area: 37 px too tall",
    },
    "mutter": {
        "help window grows downwards": "grown to 2 px short of its height",
        "help window centred": _LATE_EXTENTS,
        "close box": "sometimes: a press on the game window's close box while the help window has the focus "
                     "does nothing",
    },
    "gnome-wayland": {
        "help window grows downwards": "grown to 2 px short of its height",
        "help window centred": _LATE_EXTENTS,
    },
    "metacity": {
        "help window grows downwards": "grown to 4 px short of its height",
    },
    "icewm": {
        "offers only closing": "icewm offers move and full screen",
        "box off the task bar": "the box gets a task-bar button of its own",
        "box offers only closing": "the box offers minimise",
        "OK where the program has it": "the program has the box 19 px lower than icewm put it",
    },
    "fluxbox": {
        "frame on the work area": "the frame stands 21 px above the screen: the client gets the whole work area",
        "close box": "the close box lies above the screen",
        "help window centred": "centred by its inner area: the frame stands 10 px above the middle",
        "help window grows downwards": "sometimes: fluxbox moves it down by its title bar as it grows",
        "Alt and drag": "sometimes: fluxbox moves the window, and the program does not put it back",
        "drag the bottom-right corner": "sometimes: fluxbox moves the window, and the program does not put it back",
        "box off the task bar": "the box gets a task-bar button of its own",
    },
}


def fault(wm, step):
    """The reason why the step fails under that window manager, or None when it must hold."""
    return FAULTS.get(wm, {}).get(step)


def sometimes(reason):
    return reason.startswith("sometimes")
