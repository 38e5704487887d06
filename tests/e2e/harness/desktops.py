"""The desktops a school runs, as the session starts them: a window manager with the settings a new
user gets, and its own panel where it has one (else a tint2 task bar), each configured in the
session's own home, so that nothing of the machine's desktop reaches it.

A panel is asked for on one edge, 30 pixels thick across the screen or 60 wide down its left side, so
that every desktop leaves the same work area; "none" is a desktop without any."""

import json
import os
import shutil
import subprocess

from . import pointer, wait, xwin

# The edge's thickness in pixels: the work area is the screen less this strip.
THICKNESS = {"bottom": 30, "top": 30, "left": 60, "right": 60, "none": 0}

TINT2RC = """\
# A plain task bar: one button per window, nothing else; it reserves its strip of the screen.
panel_items = T
panel_position = {position}
panel_size = {size}
panel_margin = 0 0
panel_padding = 2 2 2
panel_layer = top
panel_monitor = all
panel_dock = 0
strut_policy = follow_size
wm_menu = 0
taskbar_mode = single_desktop
task_text = 1
task_icon = 1
task_maximum_size = 200 26
mouse_left = toggle_iconify
"""

TINT2_PLACES = {
    "bottom": ("bottom center horizontal", "100% 30"),
    "top": ("top center horizontal", "100% 30"),
    "left": ("center left vertical", "100% 60"),
}

# One panel holding the window buttons alone, locked at the edge, its strip reserved.
XFCE4_PANEL_XML = """\
<?xml version="1.0" encoding="UTF-8"?>
<channel name="xfce4-panel" version="1.0">
  <property name="configver" type="int" value="2"/>
  <property name="panels" type="array">
    <value type="int" value="1"/>
    <property name="panel-1" type="empty">
      <property name="position" type="string" value="{position}"/>
      <property name="mode" type="uint" value="{mode}"/>
      <property name="length" type="uint" value="100"/>
      <property name="position-locked" type="bool" value="true"/>
      <property name="size" type="uint" value="{size}"/>
      <property name="plugin-ids" type="array">
        <value type="int" value="1"/>
      </property>
    </property>
  </property>
  <property name="plugins" type="empty">
    <property name="plugin-1" type="string" value="tasklist"/>
  </property>
</channel>
"""

# xfce4-panel's snap positions: 12 the bottom edge's middle, 11 the top's, 7 the left's.
XFCE4_PANEL_PLACES = {"bottom": ("p=12;x=0;y=0", 0), "top": ("p=11;x=0;y=0", 0), "left": ("p=7;x=0;y=0", 1)}

FLUXBOX_INIT = """\
session.styleFile: /usr/share/fluxbox/styles/Squared_for_Debian
session.styleOverlay: {overlay}
session.configVersion: 13
session.screen0.toolbar.visible: {shown}
session.screen0.toolbar.placement: {placement}
session.screen0.toolbar.widthPercent: 100
session.screen0.toolbar.height: {size}
session.screen0.toolbar.maxOver: false
session.screen0.toolbar.autoHide: false
session.screen0.toolbar.tools: iconbar
session.screen0.workspaces: 1
"""

FLUXBOX_PLACES = {"bottom": "BottomCenter", "top": "TopCenter"}

ICEWM_PREFERENCES = """\
TaskBarAtTop={top}
TaskBarShowClock=0
TaskBarShowAPMStatus=0
TaskBarShowMailboxStatus=0
TaskBarShowCPUStatus=0
TaskBarShowNetStatus=0
TaskBarShowMEMStatus=0
TaskBarShowWorkspaces=0
TaskBarShowStartMenu=0
TaskBarShowWindowListMenu=0
TaskBarShowShowDesktopButton=0
TaskBarDoubleHeight=0
ShowTaskBar={shown}
ShowSettingsMenu=0
ShowHelp=0
"""


class Desktop:
    """One window manager: how it starts, and the panel that comes with it."""

    name = None
    # The panel of its own, and the edges it can take; any other edge gets a tint2 task bar.
    own_panel_edges = ()
    # Whether the work area its own panel leaves is exactly the asked strip; else it is read.
    own_panel_exact = True
    # The close box's middle, this many pixels left of the frame's right edge, half way down the
    # title bar, as its default theme draws it.
    close_box = 11
    # Where minimise and maximise stand left of it, drawn or not, clear of the close box's reach.
    beside_close = (27, 43)
    # A Wayland compositor that starts the X server itself, instead of a window manager on Xvfb.
    display_server = False
    # A display server that may start its Xwayland only once an X client connects.
    xwayland_on_demand = False
    # The edge its panel always takes, whatever the case asks.
    fixed_panel = None
    # Whether it has a task bar with a button for each window.
    has_task_bar = True
    # Whether input sent through the X server's test extension reaches the window manager's frames
    # and shortcuts; a Wayland compositor takes its own input from the devices, not from Xwayland.
    input_reaches_wm = True
    # Whether it speaks EWMH at all: names itself on the root, lists its clients.
    ewmh = True
    # Whether it publishes the work area (_NET_WORKAREA); where it does not, a program knows only the
    # screen.
    publishes_work_area = True
    # Whether it puts _NET_FRAME_EXTENTS on the windows it frames; where it does not, the frame is its
    # frame window round the window.
    publishes_extents = True
    # Whether it keeps the game window from moving even while a drag is held, as the window asks: it
    # offers no move to a window whose Motif hints leave it out. Elsewhere a drag carries the window
    # along until the button is let go, and the program puts it back then.
    held_still = False
    # Whether it may sleep on X events it has read already, until another comes (harness/waker.py).
    needs_waking = False
    # Whether it may drop a press soon after a window came or went: its own button grab takes the
    # press, and it lets the press go unseen where it does not know yet which window lies under the
    # pointer. A pupil presses again.
    may_drop_press = False

    def settle(self, x):
        """Returns once what it shows at its start has gone, given the session's X server."""

    def title_buttons(self, frame):
        """The x of each button of the title bar but the close box, the places where a theme draws
        them, drawn or not."""
        return [frame.right - dx for dx in self.beside_close]

    def wm(self, home, edge):
        """(argv, extra environment) of the window manager."""
        raise NotImplementedError

    def take_title_bar(self, session, keys, window):
        """Takes the window's title bar and close box away as the user can through the window
        manager, keys the input of the session; False where it offers no way."""
        return False

    def own_panel(self, home, edge):
        """(argv, extra environment) of its own panel on that edge, or None when the window manager
        draws it itself."""
        return None

    def uses_own_panel(self, edge):
        return edge in self.own_panel_edges


class Openbox(Desktop):
    name = "openbox"
    needs_waking = True

    def wm(self, home, edge):
        return ["openbox", "--sm-disable"], {}

    def take_title_bar(self, session, keys, window):
        # Its window menu on a right press on the title bar, and the menu's "Un/_Decorate". Not
        # Alt+Space: one that came before openbox held the key reached the program, where Space
        # pressed the focused Start (seen under load). A press on the title bar reaches no program,
        # and while the menu shows it holds the keyboard, so "d" goes only where the menu came.
        x, y, width, _ = session.x.frame_rect(window)
        for _ in range(3):
            session.x.wm_settled()
            keys.click(x + width // 3, y + 8, pointer.RIGHT)
            if wait.within(session.x.keyboard_grabbed, 3):
                keys.key("d")
                return True
        raise AssertionError("openbox showed no window menu on a right press on the title bar")


def _kwin_no_border(session, window):
    """KWin's "No titlebar and frame" of the window menu, through a script of KWin's own on the
    session bus: its shortcut has no key unless the user gives it one."""
    script = os.path.join(session.home, "no-border.js")
    # KWin 6 lists the windows by windowList(), KWin 5 by clientList(); a script that calls what is not
    # there ends quietly, in KWin's log alone. KWin 6 tells a script no X window's id either: the
    # window is known there by its process and its title, whose runs of spaces KWin makes one.
    with open(script, "w", encoding="utf-8") as f:
        f.write("(workspace.windowList ? workspace.windowList() : workspace.clientList()).forEach(function (c) {\n"
                "    if (c.windowId !== undefined ? c.windowId == %d\n"
                "                                 : c.pid == %d && c.caption.replace(/\\s+/g, \" \").trim() == %s)\n"
                "        c.noBorder = true;\n"
                "});\n" % (window.id, session.x.pid(window), json.dumps(" ".join(session.x.title(window).split()))))
    watch = xwin.PropertyWatch(session.x.name, session.x.authority, window.id, "_NET_FRAME_EXTENTS")
    try:
        for call in (["/Scripting", "org.kde.kwin.Scripting.loadScript", "string:" + script, "string:no-border"],
                     ["/Scripting", "org.kde.kwin.Scripting.start"]):
            subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.kde.KWin"] + call,
                           env=session.env, check=True, timeout=10, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL)
        # The frame gone tells that the script took it, however soon the program has it back.
        if not watch.changed(10):
            raise AssertionError("KWin's script took no frame away: its frame extents never changed (see %s.log)"
                                 % session.desktop.name)
    finally:
        watch.close()
    return True


class Xfwm4(Desktop):
    close_box = 11
    beside_close = (34, 57)
    name = "xfwm4"
    own_panel_edges = ("bottom", "top", "left")
    # The panel's strip is the size asked plus its border.
    own_panel_exact = False

    def wm(self, home, edge):
        # The settings come from xfconfd, which the session bus starts; the compositor stays off, as
        # it does on a machine without a capable graphics card.
        return ["xfwm4", "--compositor=off", "--sm-client-disable"], {}

    def own_panel(self, home, edge):
        folder = os.path.join(home, "config", "xfce4", "xfconf", "xfce-perchannel-xml")
        os.makedirs(folder, exist_ok=True)
        position, mode = XFCE4_PANEL_PLACES[edge]
        with open(os.path.join(folder, "xfce4-panel.xml"), "w") as f:
            f.write(XFCE4_PANEL_XML.format(position=position, mode=mode, size=THICKNESS[edge]))
        return ["xfce4-panel", "--sm-client-disable", "--disable-wm-check"], {}


class Kwin(Desktop):
    close_box = 18
    beside_close = (48, 78)
    name = "kwin_x11"
    # It offers no move to the game window, which carries no window type.
    held_still = True

    def wm(self, home, edge):
        return ["kwin_x11", "--replace"], {}

    def take_title_bar(self, session, keys, window):
        return _kwin_no_border(session, window)


class Mutter(Desktop):
    close_box = 18
    beside_close = (48, 78)
    name = "mutter"
    # mutter 48 on X11 learns anew which window lies under the pointer only at a later frame of its
    # own after it has framed a window again or let one go, and takes a press before that for one on
    # no window at all (its log under MUTTER_DEBUG=x11 says "Syncing events" where it otherwise says
    # "Replaying events"). Seen under load, on the game window framed again and on Start where the
    # help window had just closed.
    may_drop_press = True

    def wm(self, home, edge):
        return ["mutter", "--x11", "--replace", "--sm-disable"], {}


class Marco(Desktop):
    close_box = 13
    beside_close = (30, 47)
    name = "marco"

    def wm(self, home, edge):
        return ["marco", "--replace", "--sm-disable", "--no-composite"], {}


class Metacity(Desktop):
    close_box = 23
    beside_close = (55, 87)
    name = "metacity"

    def wm(self, home, edge):
        return ["metacity", "--replace", "--sm-disable", "--no-composite"], {}


class Icewm(Desktop):
    close_box = 14
    beside_close = (40, 58)
    name = "icewm"
    own_panel_edges = ("bottom", "top")
    # Its task bar is as high as its theme makes it.
    own_panel_exact = False

    def wm(self, home, edge):
        folder = os.path.join(home, "icewm")
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "preferences"), "w") as f:
            f.write(ICEWM_PREFERENCES.format(top=int(edge == "top"), shown=int(self.uses_own_panel(edge))))
        return ["icewm", "--replace"], {"ICEWM_PRIVCFG": folder}


class Fluxbox(Desktop):
    close_box = 10
    name = "fluxbox"
    own_panel_edges = ("bottom", "top")
    # Its toolbar's strip is the height asked plus the style's borders.
    own_panel_exact = False

    def wm(self, home, edge):
        # A home without ~/.fluxbox is a first start, which writes the default settings over any
        # file named by -rc; the keys, menu and the rest it then copies from the system's defaults.
        folder = os.path.join(home, ".fluxbox")
        os.makedirs(folder, exist_ok=True)
        # No wallpaper: its setter would put up a message window where no setter is installed.
        overlay = os.path.join(home, "fluxbox-overlay")
        with open(overlay, "w") as f:
            f.write("background: none\n")
        init = os.path.join(folder, "init")
        with open(init, "w") as f:
            f.write(FLUXBOX_INIT.format(overlay=overlay, placement=FLUXBOX_PLACES.get(edge, "BottomCenter"),
                                        size=THICKNESS[edge], shown=str(self.uses_own_panel(edge)).lower()))
        return ["fluxbox", "-rc", init], {}


# What i3's configuration wizard writes for a new user who accepts its default (the Windows key as
# the modifier), in the session's XDG_CONFIG_HOME, before i3 starts and reads it; the bar's edge as
# the user sets it there.
I3_START = r"""i3-config-wizard -m win >/dev/null 2>&1
{bar}exec i3
"""
I3_BAR_TOP = r"""sed -i 's/^\(\s*\)status_command i3status$/&\n\1position top/' "$XDG_CONFIG_HOME/i3/config"
"""


class I3(Desktop):
    """i3 as a new user has it: the configuration its wizard writes, with i3bar and i3status. i3 tiles,
    but floats a window of fixed size, as the game window is, by itself; and it keeps floating
    windows where their clients put them."""

    name = "i3"
    # Its title bar holds no buttons.
    close_box = None
    beside_close = ()
    own_panel_edges = ("bottom", "top")
    own_panel_exact = False
    # i3bar shows workspaces and the status line, not a button for each window.
    has_task_bar = False
    publishes_work_area = False
    publishes_extents = False

    def wm(self, home, edge):
        script = os.path.join(home, "i3-start")
        with open(script, "w") as f:
            f.write(I3_START.format(bar=I3_BAR_TOP if edge == "top" else ""))
        return ["sh", script], {}


class Twm(Desktop):
    """twm with Debian's system.twmrc: no EWMH at all, no work area, no panel it knows of; its icon
    manager is its list of windows. A tint2 under it would get a title bar, wait to be placed by
    hand, and reserve nothing."""

    name = "twm"
    # Its title bar: the iconify button at the left end, the resize button at the right; no close box.
    # The resize button draws the window's outline with the X server grabbed, which input through the
    # test extension cannot end (see wm()): it is left alone.
    close_box = None
    fixed_panel = "none"
    own_panel_edges = ("none",)
    has_task_bar = False
    ewmh = False
    publishes_work_area = False
    publishes_extents = False

    def title_buttons(self, frame):
        return [frame.left + 12]

    def wm(self, home, edge):
        # Debian's settings, moving the window itself rather than its outline: twm grabs the X server
        # while it moves an outline, and input through the server's test extension, a client's
        # request, would wait for the grab's end, which waits for that input.
        rc = os.path.join(home, ".twmrc")
        with open("/etc/X11/twm/system.twmrc") as system, open(rc, "w") as f:
            f.write(system.read() + "\nOpaqueMove\n")
        return ["twm", "-f", rc], {}


class Fvwm(Desktop):
    """fvwm with the default configuration it runs for a new user: its RightPanel (pager, window list,
    clock) down the right edge, 120 pixels kept for it. A tint2 beside it would get a title bar of
    fvwm's."""

    name = "fvwm"
    close_box = 15
    # Maximise and iconify.
    beside_close = (33, 51)
    fixed_panel = "right"
    own_panel_edges = ("right",)
    own_panel_exact = False
    # Its window list stands in the RightPanel, not along an edge.
    has_task_bar = False

    def settle(self, x):
        # Its banner, which comes over the middle of the screen soon after it starts, stays for three
        # seconds, and takes the first click there.
        came = wait.within(lambda: x.shown_named("FvwmBanner"), 5)
        if came and not wait.within(lambda: not x.shown_named("FvwmBanner"), 10):
            raise RuntimeError("fvwm's banner does not go")

    def wm(self, home, edge):
        # No ~/.fvwm/config: the default configuration, which puts its own wallpaper up.
        return ["fvwm"], {"FVWM_USERDIR": os.path.join(home, ".fvwm")}


class KwinWayland(Desktop):
    """Plasma's compositor, kwin_wayland, headless on a virtual screen, and its Xwayland; a tint2 task
    bar on that Xwayland stands for Plasma's panel."""

    name = "kwin-wayland"
    close_box = 18
    beside_close = (48, 78)
    display_server = True
    current_desktop = "KDE"
    # tint2 as an X11 dock: KWin publishes the work area it leaves to Xwayland's clients.
    fixed_panel = "bottom"
    input_reaches_wm = False
    held_still = True
    # KWin 6 does (5.27 starts it at once).
    xwayland_on_demand = True

    def wm(self, home, edge):
        # Debian's binary carries a file capability (raising its limits), which a container without
        # that capability refuses to run at all: a copy without it runs the same.
        binary = os.path.join(home, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland") or "/usr/bin/kwin_wayland", binary)
        return [binary, "--virtual", "--xwayland", "--no-lockscreen", "--width", "1280", "--height", "800"], \
            {"KWIN_COMPOSE": "Q"}

    def take_title_bar(self, session, keys, window):
        return _kwin_no_border(session, window)


class GnomeWayland(Desktop):
    """GNOME Shell as a Wayland compositor with a virtual monitor and no screen, and its Xwayland."""

    name = "gnome-wayland"
    close_box = 18
    beside_close = (48, 78)
    display_server = True
    current_desktop = "GNOME"
    # Its top bar: as high as its theme makes it; no task bar at all.
    fixed_panel = "top"
    own_panel_edges = ("top",)
    own_panel_exact = False
    has_task_bar = False
    input_reaches_wm = False

    def wm(self, home, edge):
        return ["gnome-shell", "--headless", "--wayland", "--virtual-monitor", "1280x800"], {}


DESKTOPS = {d.name: d for d in (Openbox(), Xfwm4(), Kwin(), Mutter(), Marco(), Metacity(), Icewm(), Fluxbox(),
                                I3(), Twm(), Fvwm(), GnomeWayland(), KwinWayland())}


def tint2(home, edge):
    """(argv, extra environment) of a tint2 task bar on that edge."""
    rc = os.path.join(home, "tint2rc")
    position, size = TINT2_PLACES[edge]
    with open(rc, "w") as f:
        f.write(TINT2RC.format(position=position, size=size))
    return ["tint2", "-c", rc], {}
