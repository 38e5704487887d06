"""Reads the accessibility bus of one session for the harness, in a process of its own: the
bindings tie themselves to the bus that the environment names when they are first imported.

Requests and answers are JSON lines: ["windows", pid], ["active", pid], ["box", pid, title],
["controls", pid, window], ["find", pid, name, role, window or null]."""

import json
import sys

import pyatspi


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            pass
    return None


def windows(pid):
    """The program's windows that are there while they are read: one closing meanwhile is left out."""
    app = application(pid)
    found = []
    for w in (app if app is not None else []):
        try:
            if w is not None:
                found.append((w, role_of(w), w.name))
        except Exception:
            pass
    return found


# The roles as the harness names them. AT-SPI 2.52 renamed some (a push button reads "button" on
# Debian 13, "push button" on Debian 12): the role itself is the same, so it is read by its number.
_ROLES = {pyatspi.ROLE_PUSH_BUTTON: "push button", pyatspi.ROLE_TOOL_TIP: "tool tip", pyatspi.ROLE_ALERT: "alert",
          pyatspi.ROLE_FILLER: "filler", pyatspi.ROLE_LABEL: "label", pyatspi.ROLE_PANEL: "panel",
          pyatspi.ROLE_TEXT: "text", pyatspi.ROLE_WINDOW: "window", pyatspi.ROLE_FRAME: "frame",
          pyatspi.ROLE_DIALOG: "dialog", pyatspi.ROLE_IMAGE: "image", pyatspi.ROLE_LINK: "link"}


def role_of(acc):
    return _ROLES.get(acc.getRole()) or acc.getRoleName()


def descendants(acc):
    for child in acc:
        if child is None:
            continue
        yield child
        yield from descendants(child)


def extents(acc):
    e = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return [e.x, e.y, e.width, e.height]


def describe(acc):
    states = acc.getState()
    return {"role": role_of(acc), "name": acc.name, "extents": extents(acc),
            "showing": states.contains(pyatspi.STATE_SHOWING), "default": states.contains(pyatspi.STATE_IS_DEFAULT)}


def handle(request):
    verb, pid = request[0], request[1]
    if verb == "windows":
        return [[role, name] for _, role, name in windows(pid)]
    if verb == "active":
        return [name for w, _, name in windows(pid) if w.getState().contains(pyatspi.STATE_ACTIVE)]
    if verb == "box":
        for w, role, title in windows(pid):
            if role == "alert" and title == request[2]:
                return {"title": w.name, "controls": [describe(a) for a in descendants(w)]}
        return None
    if verb == "controls":
        for w, _, title in windows(pid):
            if title == request[2]:
                return [describe(a) for a in descendants(w)]
        return None
    if verb == "find":
        name, wanted, window = request[2], request[3], request[4]
        for w, _, title in windows(pid):
            if window is not None and title != window:
                continue
            for acc in descendants(w):
                if acc.name == name and (wanted is None or role_of(acc) == wanted):
                    d = describe(acc)
                    if d["showing"]:
                        return d
        return None
    raise ValueError(verb)


def main():
    for line in sys.stdin:
        try:
            answer = {"ok": handle(json.loads(line))}
        except Exception as e:
            answer = {"error": repr(e)}
        sys.stdout.write(json.dumps(answer) + "\n")
        sys.stdout.flush()


if __name__ == "__main__":
    main()
