#!/usr/bin/env python3
"""Regenerates the game's pixel art as XPM files in assets/.

Run from anywhere:  python3 assets/tools/make_art.py
Only the Python standard library is used.  After regenerating, rebuild the
help picture JPEG from its XPM (see README in this folder):

    convert assets/portrait.xpm -interlace none -quality 90 assets/portrait.jpg
"""

import math
import os
import sys

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))


# ---------------------------------------------------------------------------
# Small canvas + XPM writer
# ---------------------------------------------------------------------------

class Canvas:
    def __init__(self, w, h, fill=None):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[y][x]
        return None

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c):
        """Filled rectangle, corners inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c):
        for x in range(x0, x1 + 1):
            self.set(x, y0, c)
            self.set(x, y1, c)
        for y in range(y0, y1 + 1):
            self.set(x0, y, c)
            self.set(x1, y, c)

    def ellipse(self, cx, cy, rx, ry, c):
        """Filled ellipse; cx, cy may be fractional (pixel centres at .0)."""
        for y in range(self.h):
            for x in range(self.w):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0:
                    self.set(x, y, c)

    def stroke(self, pts, c, size=1):
        """Polyline drawn with a square brush of `size` pixels."""
        half = (size - 1) / 2.0
        for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
            n = int(max(abs(x1 - x0), abs(y1 - y0)) * 4) + 1
            for i in range(n + 1):
                t = i / n
                x = x0 + (x1 - x0) * t
                y = y0 + (y1 - y0) * t
                bx = int(math.floor(x - half + 0.5))
                by = int(math.floor(y - half + 0.5))
                for yy in range(by, by + size):
                    for xx in range(bx, bx + size):
                        self.set(xx, yy, c)

    def blit_ascii(self, x0, y0, rows, keys):
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in keys:
                    self.set(x0 + i, y0 + j, keys[ch])


def write_xpm(path, name, canvas, palette, hotspot=None):
    """palette: list of (colour name, xpm char, xpm colour value)."""
    used = {c for row in canvas.px for c in row}
    entries = [p for p in palette if p[0] in used]
    missing = used - {p[0] for p in palette}
    if missing:
        raise SystemExit("%s: colours without palette entry: %r" % (path, missing))
    chars = {p[0]: p[1] for p in entries}
    header = "%d %d %d 1" % (canvas.w, canvas.h, len(entries))
    if hotspot:
        header += " %d %d" % hotspot
    out = ["/* XPM */", "static const char *const %s[] = {" % name,
           '/* columns rows colours chars-per-pixel%s */' % (" hotspot" if hotspot else ""),
           '"%s",' % header]
    for cname, ch, value in entries:
        out.append('"%s c %s",' % (ch, value))
    out.append("/* pixels */")
    for j, row in enumerate(canvas.px):
        line = '"%s"' % "".join(chars[c] for c in row)
        out.append(line + ("," if j < canvas.h - 1 else ""))
    out.append("};")
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("\n".join(out) + "\n")
    print("wrote %s (%dx%d, %d colours)" % (os.path.relpath(path), canvas.w, canvas.h, len(entries)))


# ---------------------------------------------------------------------------
# Faces (grin0, grin1, angry)
# ---------------------------------------------------------------------------

# The disc: 63 px across, centre on pixel (31, 31), radius 31.5, so it covers
# columns/rows 0..62; row 63 and column 63 stay transparent.
FACE_CX, FACE_CY, FACE_R = 31, 31, 31.5

FACE_PAL = [
    (None, ".", "None"),
    ("black", "#", "#000000"),
    ("yellow", "y", "#FFFF00"),
    ("red", "r", "#FF0000"),
    ("white", "w", "#FFFFFF"),
    ("mouth", "m", "#800000"),
]


def in_disc(x, y):
    return (x - FACE_CX) ** 2 + (y - FACE_CY) ** 2 <= FACE_R ** 2


def face_base(fill):
    cv = Canvas(64, 64)
    for y in range(64):
        for x in range(64):
            if in_disc(x, y):
                edge = any(not in_disc(x + dx, y + dy)
                           for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                cv.set(x, y, "black" if edge else fill)
    # Eyes: 7 x 13 ovals, tops on row 17, 9 px apart, mirrored about column 31.
    for ex in (23, 39):
        for y in range(17, 30):
            for x in range(ex - 3, ex + 4):
                if ((x - ex) / 3.6) ** 2 + ((y - 23) / 6.6) ** 2 <= 1.0:
                    cv.set(x, y, "black")
    return cv


def grin(frame):
    cv = face_base("yellow")
    half = 23            # mouth spans columns 8..54
    top_c, top_mid = 34.0, 39.0      # upper lip: corners / middle
    low_mid = 54.0                   # lower lip middle (frame 0)
    drop = 4 if frame else 0

    def upper(dx):
        t = dx / half
        return top_c + (top_mid - top_c) * (1 - t * t)

    def lower(dx):
        t = dx / half
        y = top_c + (low_mid - top_c) * (1 - t * t)
        # the middle part of the lower lip (with its teeth) moves down as a
        # whole; towards the corners the extra opening fades out
        a = abs(dx)
        w = 1.0 if a <= 15 else max(0.0, (half - a) / (half - 15))
        return y + drop * w

    inside = set()
    for x in range(FACE_CX - half, FACE_CX + half + 1):
        dx = x - FACE_CX
        yu, yl = upper(dx), lower(dx)
        for y in range(64):
            if yu - 0.5 <= y <= yl + 0.5:
                inside.add((x, y))

    def edge(x, y):
        return any((x + i, y + j) not in inside
                   for i in (-1, 0, 1) for j in (-1, 0, 1))

    lips = set()
    for (x, y) in inside:
        if edge(x, y):
            lips.add((x, y))
    # second pixel row on the lips so the mouth line reads as bold as the rim
    bold = set()
    for (x, y) in inside - lips:
        if (x, y - 1) in lips and (x, y - 2) not in inside:
            bold.add((x, y))
        if (x, y + 1) in lips and (x, y + 2) not in inside:
            bold.add((x, y))
    lips |= bold
    for (x, y) in inside:
        cv.set(x, y, "black" if (x, y) in lips else "mouth")

    def lip_bottom(x):       # lowest black pixel of the upper lip in column x
        y = 0
        while (x, y) not in lips:
            y += 1
        while (x, y + 1) in lips:
            y += 1
        return y

    def lip_top(x):          # highest black pixel of the lower lip in column x
        y = 63
        while (x, y) not in lips:
            y -= 1
        while (x, y - 1) in lips:
            y -= 1
        return y

    # Four square upper teeth, 6 px wide, black gaps on columns 17,24,31,38,45.
    for i in range(4):
        x0 = 18 + 7 * i
        cols = range(x0, x0 + 6)
        bottom = max(lip_bottom(x) for x in cols) + 6
        for x in cols:
            for y in range(lip_bottom(x) + 1, bottom):
                cv.set(x, y, "white")
            cv.set(x, bottom, "black")
        for x in (x0 - 1, x0 + 6):
            for y in range(lip_bottom(x) + 1, bottom + 1):
                cv.set(x, y, "black")

    # Two small lower teeth in the middle (columns 26..30 and 32..36).
    for x0 in (26, 32):
        cols = range(x0, x0 + 5)
        top = min(lip_top(x) for x in cols) - 4
        for x in cols:
            cv.set(x, top, "black")
            for y in range(top + 1, lip_top(x)):
                cv.set(x, y, "white")
        for x in (x0 - 1, x0 + 5):
            for y in range(top, lip_top(x)):
                cv.set(x, y, "black")
    return cv


def angry():
    cv = face_base("red")
    # Left eyebrow: slopes down towards the nose and flicks up at the inner
    # end; the right one is its mirror image.
    cv.stroke([(12.5, 8.5), (24.5, 13.5), (27.5, 10.5)], "black", size=2)
    # mirror everything left of the centre column onto the right
    for y in range(0, 16):
        for x in range(0, 31):
            if cv.get(x, y) == "black" and in_disc(x, y):
                cv.set(62 - x, y, "black")
    # Frowning mouth: downturned arc, columns 15..47, rows 42..51.
    pts = []
    for i in range(0, 65):
        a = math.pi * i / 64
        x = 31 - 15.5 * math.cos(a)
        y = 50.0 - 8.0 * math.sin(a)
        pts.append((x, y))
    mouth = Canvas(64, 64)
    mouth.stroke(pts, "black", size=2)
    for y in range(64):
        for x in range(32):
            if mouth.get(x, y) == "black":
                cv.set(x, y, "black")
                cv.set(62 - x, y, "black")
    return cv


# ---------------------------------------------------------------------------
# Program icon
# ---------------------------------------------------------------------------

ICON_PAL = [
    (None, ".", "None"),
    ("white", "w", "#FFFFFF"),
    ("lgrey", "l", "#C0C0C0"),
    ("grey", "g", "#808080"),
    ("dgrey", "d", "#686868"),
    ("black", "#", "#000000"),
    ("navy", "n", "#000080"),
    ("magenta", "m", "#FF00FF"),
    ("red", "r", "#FF0000"),
]

CYRILLIC_5 = {
    "К": ["#..#",
          "#.#.",
          "##..",
          "#.#.",
          "#..#"],
    "Л": [".###",
          ".#.#",
          ".#.#",
          ".#.#",
          "##.#"],
    "А": [".##.",
          "#..#",
          "####",
          "#..#",
          "#..#"],
    "С": [".##",
          "#..",
          "#..",
          "#..",
          ".##"],
}

DIGIT_2 = [
    "..###..",
    ".#####.",
    "##...##",
    "##...##",
    ".....##",
    ".....##",
    "....##.",
    "...###.",
    "..###..",
    ".##....",
    "##.....",
    "##.....",
    "##.....",
    "#######",
    "#######",
]


def icon():
    cv = Canvas(32, 32)
    # Mouse body: an egg tilted so that its front (cable end) points up-left.
    cx, cy = 21.5, 12.0
    ang = math.radians(30)
    fx, fy = -math.sin(ang), -math.cos(ang)      # unit vector towards the front
    sx, sy = -fy, fx                              # unit vector to the right side
    length = 10.4

    def width(v):            # half width along the body; narrower at the front
        return 6.9 - 1.0 * (v / length)

    def inside(x, y):
        dx, dy = x - cx, y - cy
        v = dx * fx + dy * fy
        u = dx * sx + dy * sy
        return (u / width(v)) ** 2 + (v / length) ** 2 <= 1.0

    for y in range(32):
        for x in range(32):
            if not inside(x, y):
                continue
            edge = any(not inside(x + i, y + j)
                       for i, j in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            if edge:
                cv.set(x, y, "black")
                continue
            # light from the upper left
            d = ((x - cx) * 0.75 + (y - cy) * 0.66) / length
            cv.set(x, y, "white" if d < -0.25 else "lgrey" if d < 0.35 else "grey")
    # seam between the buttons and the body (grey) and the button split (navy)
    seam = []
    for k in range(-5, 6):
        u = k * 0.95
        v = 3.2 + 0.02 * u * u
        seam.append((cx + u * sx + v * fx, cy + u * sy + v * fy))
    for (x, y) in seam:
        xi, yi = int(round(x)), int(round(y))
        if cv.get(xi, yi) in ("white", "lgrey", "grey"):
            cv.set(xi, yi, "grey")
    for t in (4.4, 5.4, 6.4, 7.4, 8.4):
        x, y = cx + t * fx, cy + t * fy
        xi, yi = int(round(x)), int(round(y))
        if cv.get(xi, yi) != "black":
            cv.set(xi, yi, "navy")

    # Cable: leaves the front of the mouse, makes a loop along the top, bends
    # round the top-left corner and runs down the left edge.
    cable = [
        "...dddddddddddddd",
        "..ddddddddddddddddd",
        ".dd...dd....dd...dd",
        "dd...dd......dd",
        "dd...dd......dd",
        "dd...ddd....ddd",
        "dd....dddddddd",
        "dd......dddd",
    ] + ["dd"] * 24
    cv.blit_ascii(0, 0, cable, {"d": "dgrey"})

    # Big magenta 2 in the lower left.
    cv.blit_ascii(3, 16, DIGIT_2, {"#": "magenta"})
    # The word "КЛАСС" along the bottom right.
    x = 10
    for ch in "КЛАСС":
        glyph = CYRILLIC_5[ch]
        cv.blit_ascii(x, 26, glyph, {"#": "red"})
        x += len(glyph[0]) + 1
    return cv


# ---------------------------------------------------------------------------
# Hand cursors
# ---------------------------------------------------------------------------

CURSOR_PAL = [
    (None, ".", "None"),
    ("black", "#", "#000000"),
    ("white", "w", "#FFFFFF"),
    ("lgrey", "l", "#C0C0C0"),
    ("grey", "g", "#808080"),
]

# Two-colour hand, hot spot (6, 0) at the index finger's tip.
HAND = [
    "......##",
    ".....#ww#",
    ".....#ww#",
    ".....#ww#",
    ".....#ww#",
    ".....#ww###",
    ".....#ww#ww###",
    ".....#ww#ww#ww##",
    ".##..#ww#ww#ww#w#",
    "#ww#.#ww#ww#ww#w#",
    "#www##ww#ww#ww#w#",
    ".#www#wwwwwwwwww#",
    ".#wwwwwwwwwwwwww#",
    "..#wwwwwwwwwwwww#",
    "..#wwwwwwwwwwwww#",
    "...#wwwwwwwwwwww#",
    "...#wwwwwwwwwww#",
    "....#wwwwwwwwww#",
    "....#wwwwwwwwww#",
    ".....#wwwwwwww#",
    ".....#wwwwwwww#",
    ".....##########",
]

# Sixteen-colour hand, hot spot (12, 1) at the index finger's tip.
HAND16 = [
    "",
    "...........###",
    "..........#wwl#",
    "..........#wwl#",
    "..........#wwl#",
    "..........#wwl#",
    "..........#wwl#",
    "..........#wwl#",
    "..........#wwl####",
    "..........#wwl#wwl#",
    "..........#wwl#wwl####",
    "..........#wwl#wwl#wwl#",
    "..........#wwl#wwl#wwl###",
    ".###......#wwl#wwl#wwl#wl#",
    "#wwl#.....#wwl#wwl#wwl#wl#",
    "#wwwl#....#wwl#wwl#wwl#wl#",
    "#wwwwl#...#wwl#wwl#wwl#wl#",
    ".#wwwwl#..#wwl#wwl#wwl#wl#",
    ".#wwwwwl#.#wwwwwwwwwwwwwl#",
    "..#wwwwwl##wwwwwwwwwwwwwl#",
    "..#wwwwwwwwwwwwwwwwwwwwwl#",
    "...#wwwwwwwwwwwwwwwwwwwwl#",
    "...#wwwwwwwwwwwwwwwwwwwl#",
    "....#wwwwwwwwwwwwwwwwwwl#",
    "....#wwwwwwwwwwwwwwwwwl#",
    ".....#wwwwwwwwwwwwwwwwl#",
    ".....#wwwwwwwwwwwwwwwl#",
    "......#wllllllllllllll#",
    "......################",
]


def cursor(rows):
    cv = Canvas(32, 32)
    cv.blit_ascii(0, 0, rows, {"#": "black", "w": "white", "l": "lgrey", "g": "grey"})
    return cv


# ---------------------------------------------------------------------------
# Help window picture: a friendly computer on a school desk
# ---------------------------------------------------------------------------

PORTRAIT_COLOURS = {
    "wall": "#CFE6F5", "wall2": "#B9D8EE", "frame": "#8A5A2B", "sky": "#7CC4F2",
    "sun": "#FFD93B", "cloud": "#FFFFFF", "grass": "#5DBB4A",
    "desk": "#C8874A", "desk2": "#A86A34", "desk3": "#E0A46A",
    "case": "#EDE6D2", "case2": "#CFC6AE", "case3": "#A89F88",
    "screen": "#1F3F8F", "screen2": "#2C56B5", "black": "#000000",
    "white": "#FFFFFF", "yellow": "#FFFF00", "mred": "#800000",
    "key": "#F4F1E8", "key2": "#BDB6A2", "led": "#36D04A",
    "mouse": "#F7F7F7", "mouse2": "#C0C0C0", "cable": "#686868",
    "pot": "#D9623B", "pot2": "#B04A28", "leaf": "#3FA34D", "leaf2": "#2C7D38",
    "pencil": "#F2C230", "pencil2": "#E26A6A", "ruler": "#F5E6A0",
}


def portrait():
    W, H = 120, 156
    cv = Canvas(W, H, "wall")
    # wallpaper stripes
    for x in range(0, W, 12):
        cv.rect(x, 0, x + 1, 99, "wall2")
    # window with sun, cloud and a hill
    cv.rect(70, 6, 113, 34, "frame")
    cv.rect(72, 8, 111, 32, "sky")
    cv.ellipse(100, 15, 5.5, 5.5, "sun")
    for i in range(8):
        a = i * math.pi / 4
        cv.set(int(round(100 + 8 * math.cos(a))), int(round(15 + 8 * math.sin(a))), "sun")
    cv.ellipse(80, 16, 5, 3, "cloud")
    cv.ellipse(85, 14, 4, 3.5, "cloud")
    cv.ellipse(89, 17, 4, 2.5, "cloud")
    cv.ellipse(92, 38, 26, 10, "grass")
    cv.rect(70, 33, 113, 34, "frame")
    cv.rect(91, 8, 92, 32, "frame")
    cv.rect(72, 20, 111, 21, "frame")
    # tidy the hill back inside the window
    for y in range(6, 50):
        for x in range(60, 120):
            if 72 <= x <= 111 and 8 <= y <= 32:
                continue
            if cv.get(x, y) == "grass":
                cv.set(x, y, "wall2" if (x % 12) < 2 else "wall")
    cv.frame(70, 6, 113, 34, "frame")
    cv.frame(71, 7, 112, 33, "frame")

    # desk
    cv.rect(0, 108, W - 1, H - 1, "desk")
    cv.rect(0, 108, W - 1, 109, "desk3")
    cv.rect(0, 140, W - 1, 142, "desk2")
    for y in (118, 127, 149):
        for x in range(0, W):
            if (x * 7 + y) % 23 < 9:
                cv.set(x, y, "desk2")

    # monitor
    cv.rect(16, 40, 98, 102, "case")
    cv.frame(16, 40, 98, 102, "black")
    cv.rect(17, 97, 97, 101, "case2")
    cv.rect(17, 41, 18, 96, "white")
    cv.rect(96, 41, 97, 101, "case2")
    cv.rect(24, 47, 90, 92, "black")
    cv.rect(25, 48, 89, 91, "screen")
    cv.rect(25, 48, 89, 49, "screen2")
    cv.rect(25, 48, 26, 91, "screen2")
    cv.rect(86, 99, 89, 100, "led")
    cv.rect(44, 103, 70, 106, "case3")
    cv.frame(44, 103, 70, 106, "black")
    cv.rect(36, 106, 78, 111, "case2")
    cv.frame(36, 106, 78, 111, "black")

    # smiling face on the screen
    scx, scy, sr = 50, 69, 13.5
    for y in range(48, 92):
        for x in range(25, 90):
            d2 = (x - scx) ** 2 + (y - scy) ** 2
            if d2 <= sr ** 2:
                cv.set(x, y, "black" if d2 > (sr - 1.2) ** 2 else "yellow")
    cv.rect(45, 62, 46, 66, "black")
    cv.rect(54, 62, 55, 66, "black")
    for x in range(41, 60):
        dx = x - scx
        y = int(round(71 + 5.5 * (1 - (dx / 9.5) ** 2)))
        top = int(round(71 + 1.5 * (1 - (dx / 9.5) ** 2)))
        for yy in range(top, y + 1):
            cv.set(x, yy, "mred")
        cv.set(x, y, "black")
        cv.set(x, top, "black")
    cv.rect(47, 73, 53, 74, "white")
    # arrow pointer on the screen, pointing at the face
    arrow = [
        "#",
        "##",
        "#w#",
        "#ww#",
        "#www#",
        "#wwww#",
        "#wwwww#",
        "#wwwwww#",
        "#wwww###",
        "#w##w#",
        "##.#ww#",
        "....#w#",
        ".....##",
    ]
    cv.blit_ascii(68, 72, arrow, {"#": "black", "w": "white"})

    # keyboard
    cv.rect(12, 116, 80, 131, "key2")
    cv.frame(12, 116, 80, 131, "black")
    for row, y in enumerate((118, 122, 126)):
        off = (0, 2, 4)[row]
        for x in range(15 + off, 77, 6):
            if x + 4 <= 78:
                cv.rect(x, y, x + 3, y + 2, "key")
    cv.rect(30, 128, 62, 129, "key")

    # mouse with its cable running to the monitor
    cv.stroke([(101, 114), (102, 110), (104, 106), (103, 102), (99, 100)], "cable", size=2)
    cv.ellipse(101, 123, 7, 9.5, "mouse")
    for y in range(110, 136):
        for x in range(90, 114):
            d = ((x - 101) / 7) ** 2 + ((y - 123) / 9.5) ** 2
            if d <= 1 and d > 0.72:
                cv.set(x, y, "black")
            elif d <= 1 and x > 104 and y > 122:
                cv.set(x, y, "mouse2")
    for x in range(95, 108):
        if cv.get(x, 120) != "black":
            cv.set(x, 120, "mouse2")
    cv.rect(101, 114, 101, 119, "black")

    # pencil cup on the left
    for x0, top, col in ((3, 86, "pencil"), (6, 82, "pencil2"), (9, 88, "leaf")):
        cv.rect(x0, top, x0 + 1, 100, col)
        cv.set(x0, top - 1, "desk3")
        cv.set(x0 + 1, top - 1, "desk3")
        cv.set(x0, top - 2, "black")
    cv.rect(1, 98, 12, 113, "pot")
    cv.rect(10, 99, 11, 112, "pot2")
    cv.frame(1, 98, 12, 113, "black")
    cv.rect(2, 99, 11, 100, "pot2")
    return cv


def main():
    face_pal = FACE_PAL
    write_xpm(os.path.join(ASSETS, "grin0.xpm"), "grin0_xpm", grin(0), face_pal)
    write_xpm(os.path.join(ASSETS, "grin1.xpm"), "grin1_xpm", grin(1), face_pal)
    write_xpm(os.path.join(ASSETS, "angry.xpm"), "angry_xpm", angry(), face_pal)
    write_xpm(os.path.join(ASSETS, "icon.xpm"), "icon_xpm", icon(), ICON_PAL)
    write_xpm(os.path.join(ASSETS, "hand.xpm"), "hand_xpm", cursor(HAND), CURSOR_PAL, (6, 0))
    write_xpm(os.path.join(ASSETS, "hand16.xpm"), "hand16_xpm", cursor(HAND16), CURSOR_PAL, (12, 1))
    chars = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    pal = [(name, chars[i], value) for i, (name, value) in enumerate(PORTRAIT_COLOURS.items())]
    write_xpm(os.path.join(ASSETS, "portrait.xpm"), "portrait_xpm", portrait(), pal)


if __name__ == "__main__":
    sys.exit(main())
