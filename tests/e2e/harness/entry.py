"""The desktop entry the program is installed with, as a desktop reads it to match the running
windows to their menu entry: by its file name (Wayland's app_id) and its StartupWMClass (X11's
WM_CLASS)."""

import os

PATH = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "packaging",
                                     "org.example.klikotop.desktop"))


def keys():
    """{key: value} of the entry's [Desktop Entry] group."""
    found, group = {}, None
    with open(PATH, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("["):
                group = line
            elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                found[key.strip()] = value.strip()
    return found


def desktop_id():
    """The entry's name less ".desktop", the app_id a window of it names on Wayland."""
    return os.path.basename(PATH)[: -len(".desktop")]
