"""The desktops a school runs, as the session starts them: a window manager with the settings a new
user gets, and its own panel where it has one (else a tint2 task bar), each configured in the
session's own home, so that nothing of the machine's desktop reaches it.

A panel is asked for on one edge, 30 pixels thick across the screen or 60 wide down its left side, so
that every desktop leaves the same work area."""

import os

# The edge's thickness in pixels: the work area is the screen less this strip.
THICKNESS = {"bottom": 30, "top": 30, "left": 60}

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
    # The edge its panel always takes, whatever the case asks.
    fixed_panel = None
    # Whether it has a task bar with a button for each window.
    has_task_bar = True
    # Whether input sent through the X server's test extension reaches the window manager's frames
    # and shortcuts; a Wayland compositor takes its own input from the devices, not from Xwayland.
    input_reaches_wm = True

    def wm(self, home, edge):
        """(argv, extra environment) of the window manager."""
        raise NotImplementedError

    def own_panel(self, home, edge):
        """(argv, extra environment) of its own panel on that edge, or None when the window manager
        draws it itself."""
        return None

    def uses_own_panel(self, edge):
        return edge in self.own_panel_edges


class Openbox(Desktop):
    name = "openbox"

    def wm(self, home, edge):
        return ["openbox", "--sm-disable"], {}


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

    def wm(self, home, edge):
        return ["kwin_x11", "--replace"], {}


class Mutter(Desktop):
    close_box = 18
    beside_close = (48, 78)
    name = "mutter"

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
                                GnomeWayland())}


def tint2(home, edge):
    """(argv, extra environment) of a tint2 task bar on that edge."""
    rc = os.path.join(home, "tint2rc")
    position, size = TINT2_PLACES[edge]
    with open(rc, "w") as f:
        f.write(TINT2RC.format(position=position, size=size))
    return ["tint2", "-c", rc], {}
