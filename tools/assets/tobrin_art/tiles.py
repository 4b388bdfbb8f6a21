"""Level tile sheets: 8 x 8 tiles of 32 x 32 in a 256 x 256 image.

Every theme shares one index layout so level files read the same way in all
of them (README lists it):

  row 0  0-7   ground surface: top-left, top, top-right, single column, top variants
  row 1  8-15  ground body: left, middle, right, single column, body variants, 15 dark back wall
  row 2 16-23  ground bottom: bottom-left, bottom, bottom-right, single; 20/21 block, 22 crumbling
               edge (top), 23 back wall variant
  row 3 24-31  platforms: left, middle, right, single; 28/29 blocks, 30 crumbling edge (body),
               31 block
  row 4 32-39  32-35 back wall (non-solid look), 36-39 bridge left/middle/right, sign post
  row 5 40-47  small decorations (tufts, flowers, rocks...)
  row 6/7      four 2 x 2 decorations: 48 49/56 57, 50 51/58 59, 52 53/60 61, 54 55/62 63
"""

import math

from .canvas import Canvas, densify, ellipse_pts, hexc, mix, rect_pts
from .registry import asset

T = 32
OUT = hexc("#2a211a")

THEMES = {
    "grassy": {"top": "#6cc24a", "top2": "#3f8f2e", "body": "#b97d4b", "body2": "#94603a",
               "wall": "#7a5236", "plat": "#f2c23a", "plat2": "#d99a1e", "block": "#e86a4a",
               "block2": "#4a90d9", "accent": "#ffffff"},
    "desert": {"top": "#f5d98f", "top2": "#d9b060", "body": "#e0a060", "body2": "#c07a3c",
               "wall": "#a8683a", "plat": "#c98f55", "plat2": "#9c6434", "block": "#f0c86a",
               "block2": "#d97a4a", "accent": "#fff4d6"},
    "snowy": {"top": "#ffffff", "top2": "#cfe2f4", "body": "#8fb2d0", "body2": "#6f90b0",
              "wall": "#5d7896", "plat": "#bfe3f7", "plat2": "#7fb8e0", "block": "#e9f4ff",
              "block2": "#a8c8e8", "accent": "#ffffff"},
    "arena": {"top": "#f5d25a", "top2": "#d9a82a", "body": "#b87840", "body2": "#955c2e",
              "wall": "#7a4a26", "plat": "#f5d25a", "plat2": "#d9a82a", "block": "#e86a4a",
              "block2": "#4a90d9", "accent": "#ffffff"},
    "overworld": {"top": "#7ccf5a", "top2": "#4f9f3a", "body": "#c9935f", "body2": "#a87448",
                  "wall": "#8a6040", "plat": "#f2c23a", "plat2": "#d99a1e", "block": "#e86a4a",
                  "block2": "#4a90d9", "accent": "#ffffff"},
}


def _grey(col, amount):
    """Pull a colour towards pencil grey (uncoloured parts of the map)."""
    g = 0.3 * col[0] + 0.59 * col[1] + 0.11 * col[2]
    g = 0.55 + 0.45 * g
    return mix(col, (g, g, g, col[3]), amount)


class Painter:
    def __init__(self, theme, name, stage=4):
        self.pal = {k: hexc(v) for k, v in THEMES[theme].items()}
        self.theme = theme
        if theme == "overworld":
            grey = {1: 0.85, 2: 0.55, 3: 0.3, 4: 0.0}[stage]
            self.pal = {k: _grey(v, grey) for k, v in self.pal.items()}
        self.stage = stage
        # Draw on a margin so strokes can run over the tile edges and be cut clean.
        self.c = Canvas(256, 256, name)

    def cell(self, idx):
        return (idx % 8) * T, (idx // 8) * T

    def surface_y(self, x, phase=0):
        return 7 + 1.5 * math.sin(2 * math.pi * x / 32 + phase) + 0.7 * math.sin(2 * math.pi * x / 16)

    def ground(self, idx, top=False, left=False, right=False, bottom=False, variant=0):
        c = self.c
        ox, oy = self.cell(idx)
        x0 = ox + (3 if left else 0)
        x1 = ox + T - (3 if right else 0)
        y0 = oy + (4 if top else 0)
        y1 = oy + T - (3 if bottom else 0)
        sub = Canvas(T + 16, T + 16, "%s-%d" % (c.name, idx))
        dx, dy = 8 - ox, 8 - oy
        body = self.pal["body"]
        sub.scribble(x0 + dx - 2, y0 + dy, (x1 - x0) + 4, (y1 - y0), body, spacing=3.2, width=4.2, angle=40,
                     jitter=0.6, grain=0.3)
        sub.scribble(x0 + dx, y0 + dy + 8, (x1 - x0), (y1 - y0) - 8, self.pal["body2"], spacing=9, width=2.0,
                     angle=-35, jitter=0.6, grain=0.5)
        if variant == 1:
            sub.shape(ellipse_pts(ox + dx + 12, oy + dy + 20, 4, 3, 12), hexc("#9a9a9a"), OUT, width=1.6, jitter=0.2)
            sub.shape(ellipse_pts(ox + dx + 22, oy + dy + 12, 2.5, 2, 10), hexc("#b0b0b0"), OUT, width=1.4, jitter=0.2)
        elif variant == 2:
            sub.stroke(ellipse_pts(ox + dx + 16, oy + dy + 18, 7, 5, 18, start=0.2, end=5.8), hexc("#f0e6d0"),
                       2.0, jitter=0.2, passes=1)
            sub.line(ox + dx + 10, oy + dy + 18, ox + dx + 22, oy + dy + 18, hexc("#f0e6d0"), 1.6, jitter=0.2,
                     passes=1)
        elif variant == 3:
            for k in range(3):
                sub.shape(ellipse_pts(ox + dx + 7 + 9 * k, oy + dy + 14 + (k % 2) * 8, 1.8, 1.8, 8),
                          hexc("#5a4030"), None, jitter=0.1)
        if top:
            pts = [(ox + dx - 4 + i, oy + dy + self.surface_y(i - 4)) for i in range(0, T + 9, 2)]
            band = pts + [(ox + dx + T + 4, oy + dy + 14), (ox + dx - 4, oy + dy + 14)]
            edge = [(ox + dx - 4 + i, oy + dy + 16 + 1.2 * math.sin(2 * math.pi * (i - 4) / 16)) for i in range(0, T + 9, 2)]
            band = pts + list(reversed(edge))
            sub.fill(band, self.pal["top"], jitter=0.0, grain=0.2, angle=80)
            sub.stroke(edge, self.pal["top2"], 2.0, jitter=0.2, passes=1)
            if self.theme in ("grassy", "overworld"):
                for k in range(4):
                    gx = ox + dx + 4 + 8 * k + (variant % 2) * 3
                    gy = oy + dy + self.surface_y(gx - ox - dx)
                    sub.line(gx, gy + 1, gx - 1.5, gy - 4, self.pal["top2"], 1.6, jitter=0.2, passes=1)
            if self.theme == "snowy":
                for k in range(3):
                    sub.shape(ellipse_pts(ox + dx + 6 + 10 * k, oy + dy + 10, 2, 1.4, 8), self.pal["top2"], None, jitter=0.2)
            if self.theme == "arena":
                for k in range(8):
                    tx = ox + dx + 4 * k
                    sub.line(tx, oy + dy + 8, tx, oy + dy + (11 if k % 4 else 13), OUT, 1.2, jitter=0.05, passes=1)
            sub.stroke(pts, OUT, 2.8, jitter=0.25, passes=1)
        if left:
            sub.line(x0 + dx, y0 + dy + (self.surface_y(3) - 4 if top else -4), x0 + dx, y1 + dy + 4, OUT, 2.8,
                     jitter=0.4, passes=1)
        if right:
            sub.line(x1 + dx, y0 + dy + (self.surface_y(29) - 4 if top else -4), x1 + dx, y1 + dy + 4, OUT, 2.8,
                     jitter=0.4, passes=1)
        if bottom:
            sub.line(x0 + dx - 4, y1 + dy, x1 + dx + 4, y1 + dy, OUT, 2.8, jitter=0.4, passes=1)
        # Keep only the tile itself; outside a rounded edge corner stays clear.
        keep = sub.crop(8, 8, T, T)
        if top:
            for xx in range(T):
                cut = int(self.surface_y(xx) - 2)
                keep.px[:max(0, cut), xx, 3] = 0
        c.paste(keep, ox, oy)

    def crumble(self, idx, top):
        """Cracked floor piece: the next one to fall in the match arena."""
        self.ground(idx, top=top)
        c = self.c
        ox, oy = self.cell(idx)
        c.stroke([(ox + 16, oy + (6 if top else 0)), (ox + 12, oy + 12), (ox + 18, oy + 20), (ox + 14, oy + 32)],
                 OUT, 2.0, jitter=0.2, passes=1)
        c.stroke([(ox + 12, oy + 12), (ox + 5, oy + 16)], OUT, 1.6, jitter=0.2, passes=1)
        c.stroke([(ox + 18, oy + 20), (ox + 26, oy + 24)], OUT, 1.6, jitter=0.2, passes=1)
        # Ragged bites out of both sides so it reads as breaking on either end.
        for side in (0, 1):
            for k in range(3):
                y = oy + (8 if top else 2) + k * 9
                x = ox + (1 if side == 0 else 31)
                m = c.mask(lambda cx, x=x, y=y: (cx.arc(x, y, 3.2 + k % 2, 0, 6.3), cx.fill()))
                c.erase(m)

    def platform(self, idx, left, right):
        c = self.c
        ox, oy = self.cell(idx)
        x0 = ox + (3 if left else -2)
        x1 = ox + T - (3 if right else -2)
        sub = Canvas(T + 16, T + 16, "%s-p%d" % (c.name, idx))
        d = 8 - ox
        e = 8 - oy
        r = 5 if (left or right) else 0
        sub.shape(rect_pts(x0 + d, oy + e + 3, x1 - x0, 14, r=r), self.pal["plat"], None, jitter=0.3, grain=0.3)
        sub.scribble(x0 + d, oy + e + 12, x1 - x0, 5, self.pal["plat2"], spacing=3, width=2.4, angle=10)
        if self.theme in ("grassy", "overworld", "arena"):
            for k in range(4):
                tx = ox + d + 4 + 8 * k
                sub.line(tx, oy + e + 3, tx, oy + e + 8, OUT, 1.2, jitter=0.05, passes=1)
        elif self.theme == "snowy":
            for k in range(2):
                sub.shape(ellipse_pts(ox + d + 8 + 16 * k, oy + e + 19, 2.2, 4.5, 10), hexc("#dff2ff"), OUT,
                          width=1.2, jitter=0.1)
        else:
            for k in range(2):
                sub.shape(ellipse_pts(ox + d + 8 + 16 * k, oy + e + 10, 1.4, 1.4, 8), OUT, None, jitter=0.05)
        sub.stroke(rect_pts(x0 + d, oy + e + 3, x1 - x0, 14, r=r), OUT, 2.6, jitter=0.3, closed=True, passes=1)
        c.paste(sub.crop(8, 8, T, T), ox, oy)

    def block(self, idx, col, kind=0):
        c = self.c
        ox, oy = self.cell(idx)
        c.shape(rect_pts(ox + 2, oy + 2, 28, 28, r=3), col, OUT, width=2.6, jitter=0.4, grain=0.3)
        if kind == 0:   # a book seen from the spine
            c.line(ox + 2, oy + 9, ox + 30, oy + 9, OUT, 1.6, jitter=0.2, passes=1)
            c.line(ox + 2, oy + 23, ox + 30, oy + 23, OUT, 1.6, jitter=0.2, passes=1)
            c.line(ox + 9, oy + 15, ox + 23, oy + 15, hexc("#fff4c0"), 2.2, jitter=0.2, passes=1)
        elif kind == 1:  # a crate
            c.line(ox + 4, oy + 4, ox + 28, oy + 28, OUT, 1.6, jitter=0.2, passes=1)
            c.line(ox + 28, oy + 4, ox + 4, oy + 28, OUT, 1.6, jitter=0.2, passes=1)
        else:           # a star block
            pts = []
            for i in range(10):
                a = -math.pi / 2 + i * math.pi / 5
                r = 9 if i % 2 == 0 else 4
                pts.append((ox + 16 + r * math.cos(a), oy + 16 + r * math.sin(a)))
            c.shape(pts, hexc("#ffe066"), OUT, width=1.4, jitter=0.1)

    def wall(self, idx, variant=0):
        c = self.c
        ox, oy = self.cell(idx)
        col = mix(self.pal["wall"], hexc("#ffffff"), 0.15)
        c.scribble(ox - 1, oy - 1, T + 2, T + 2, col, spacing=3.4, width=4.0, angle=130, grain=0.4)
        if variant:
            c.stroke(ellipse_pts(ox + 16, oy + 16, 6, 4, 14), OUT, 1.4, jitter=0.3, closed=True, passes=1)

    def bridge(self, idx, part):
        c = self.c
        ox, oy = self.cell(idx)
        c.line(ox - 1, oy + 4, ox + 33, oy + 4, hexc("#8a5a30"), 2.4, jitter=0.2, passes=1)
        c.shape(rect_pts(ox + 1, oy + 10, 30, 8, r=2), hexc("#d9a066"), OUT, width=2.0, jitter=0.2)
        for k in range(2):
            c.line(ox + 8 + 16 * k, oy + 4, ox + 8 + 16 * k, oy + 10, hexc("#8a5a30"), 1.6, jitter=0.1, passes=1)
        if part in (0, 2):
            px = ox + (4 if part == 0 else 28)
            c.shape(rect_pts(px - 3, oy + 2, 6, 30, r=2), hexc("#9c6434"), OUT, width=2.0, jitter=0.2)

    def post(self, idx):
        c = self.c
        ox, oy = self.cell(idx)
        c.shape(rect_pts(ox + 13, oy + 2, 6, 30, r=2), hexc("#9c6434"), OUT, width=2.0, jitter=0.2)
        c.shape(rect_pts(ox + 3, oy + 4, 26, 12, r=2), hexc("#e8c48a"), OUT, width=2.0, jitter=0.2)
        c.stroke([(ox + 9, oy + 10), (ox + 22, oy + 10), (ox + 18, oy + 7)], OUT, 1.6, jitter=0.1, passes=1)


def arrow_post(p, idx, dx, dy):
    """A snowy signpost whose board carries a bold red crayon arrow pointing (dx, dy)."""
    c = p.c
    ox, oy = p.cell(idx)
    c.shape(rect_pts(ox + 13, oy + 18, 6, 14, r=2), hexc("#9c6434"), OUT, width=2.0, jitter=0.2)
    c.shape(rect_pts(ox + 2, oy + 1, 28, 21, r=3), hexc("#e8c48a"), OUT, width=2.0, jitter=0.2)
    c.line(ox + 4, oy + 3, ox + 28, oy + 3, hexc("#ffffff"), 2.4, jitter=0.3, passes=1)
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    cx, cy, half = ox + 16, oy + 12.5, 7.5 if dx and dy else 8.5
    tip = (cx + ux * half, cy + uy * half)
    red = hexc("#d8402a")
    c.line(cx - ux * half, cy - uy * half, tip[0] - ux * 2, tip[1] - uy * 2, red, 3.2, jitter=0.1, passes=2)
    head = [(tip[0] - ux * 7 + uy * 6, tip[1] - uy * 7 - ux * 6), tip, (tip[0] - ux * 7 - uy * 6, tip[1] - uy * 7 + ux * 6)]
    c.shape(densify(head, 3, True), red, OUT, width=1.4, jitter=0.1)


def _flower(c, x, y, col):
    c.line(x, y, x, y - 12, hexc("#3f8f2e"), 2.0, jitter=0.2, passes=1)
    for k in range(5):
        a = k * 2 * math.pi / 5
        c.shape(ellipse_pts(x + 4 * math.cos(a), y - 14 + 4 * math.sin(a), 3, 3, 10), col, OUT, width=1.2,
                jitter=0.1)
    c.shape(ellipse_pts(x, y - 14, 2.2, 2.2, 8), hexc("#ffe066"), OUT, width=1.0, jitter=0.05)


def decorations(p):
    """Rows 5 to 7: theme decorations (drawn on the whole sheet, no tiling)."""
    c = p.c
    th = p.theme

    def at(idx):
        return p.cell(idx)

    # Small ones, row 5.
    x, y = at(40)
    for k in range(5):
        c.line(x + 8 + 4 * k, y + 31, x + 6 + 5 * k - 4 + k, y + 18 + (k % 2) * 4, hexc("#4f9f3a") if th != "snowy"
               else hexc("#a8c8e8"), 2.0, jitter=0.3, passes=1)
    x, y = at(41)
    _flower(c, x + 16, y + 31, hexc("#e85d4a") if th != "snowy" else hexc("#8ec8f0"))
    x, y = at(42)
    _flower(c, x + 10, y + 31, hexc("#a065c9"))
    _flower(c, x + 22, y + 31, hexc("#f2b03a"))
    x, y = at(43)
    c.shape(ellipse_pts(x + 16, y + 25, 12, 7, 20), hexc("#a9a9a9"), OUT, width=2.2, jitter=0.4)
    x, y = at(44)
    if th == "desert":
        c.shape(rect_pts(x + 12, y + 8, 8, 24, r=4), hexc("#5aa040"), OUT, width=2.0, jitter=0.3)
        c.shape(rect_pts(x + 4, y + 14, 6, 10, r=3), hexc("#5aa040"), OUT, width=1.8, jitter=0.3)
    elif th == "snowy":
        c.shape(ellipse_pts(x + 16, y + 24, 8, 8, 16), hexc("#ffffff"), OUT, width=2.0, jitter=0.2)
        c.shape(ellipse_pts(x + 16, y + 12, 5.5, 5.5, 14), hexc("#ffffff"), OUT, width=2.0, jitter=0.2)
        c.shape(ellipse_pts(x + 18, y + 12, 2.5, 1, 6), hexc("#f28a30"), None, jitter=0.05)
    else:
        c.shape(ellipse_pts(x + 16, y + 20, 11, 7, 18, start=math.pi, end=2 * math.pi), hexc("#e85d4a"), OUT,
                width=2.0, jitter=0.2)
        c.shape(rect_pts(x + 12, y + 20, 8, 11, r=2), hexc("#f4efe0"), OUT, width=2.0, jitter=0.2)
    x, y = at(45)
    for k in range(2):
        c.shape(rect_pts(x + 4 + 18 * k, y + 8, 6, 24, r=2), hexc("#f0e6d0"), OUT, width=1.8, jitter=0.2)
    c.line(x, y + 14, x + 32, y + 14, OUT, 2.0, jitter=0.2, passes=1)
    c.line(x, y + 24, x + 32, y + 24, OUT, 2.0, jitter=0.2, passes=1)
    x, y = at(46)
    p.post(46)
    x, y = at(47)
    c.shape(ellipse_pts(x + 16, y + 18, 13, 8, 20), hexc("#ffffff"), OUT, width=2.0, jitter=0.5)

    # Big ones, 2 x 2 in rows 6 and 7.
    def big(idx):
        ox, oy = at(idx)
        return ox, oy

    ox, oy = big(48)
    if th == "desert":
        c.shape(rect_pts(ox + 24, oy + 6, 16, 58, r=8), hexc("#5aa040"), OUT, width=2.6, jitter=0.4)
        c.shape(rect_pts(ox + 8, oy + 20, 10, 22, r=5), hexc("#5aa040"), OUT, width=2.2, jitter=0.4)
        c.shape(rect_pts(ox + 46, oy + 14, 10, 20, r=5), hexc("#5aa040"), OUT, width=2.2, jitter=0.4)
        c.line(ox + 13, oy + 40, ox + 24, oy + 40, OUT, 2.2, jitter=0.2, passes=1)
        c.line(ox + 40, oy + 32, ox + 51, oy + 32, OUT, 2.2, jitter=0.2, passes=1)
    elif th == "snowy":
        for k, (w, yy) in enumerate(((26, 8), (20, 22), (14, 34))):
            pts = [(ox + 32, oy + yy - 6), (ox + 32 + w, oy + yy + 22), (ox + 32 - w, oy + yy + 22)]
            c.shape(densify(pts, 5, True), hexc("#3f7f5a"), OUT, width=2.2, jitter=0.3)
            c.line(ox + 32 - w * 0.6, oy + yy + 20, ox + 32 + w * 0.6, oy + yy + 20, hexc("#ffffff"), 3, jitter=0.4, passes=1)
        c.shape(rect_pts(ox + 27, oy + 54, 10, 10, r=1), hexc("#8a5a30"), OUT, width=2.0, jitter=0.2)
    else:
        c.shape(rect_pts(ox + 26, oy + 34, 12, 30, r=3), hexc("#8a5a30"), OUT, width=2.4, jitter=0.3)
        c.shape(ellipse_pts(ox + 32, oy + 24, 26, 20, 30), hexc("#4fae3a"), OUT, width=2.6, jitter=0.8)
        for k in range(3):
            c.shape(ellipse_pts(ox + 20 + 12 * k, oy + 20 + (k % 2) * 8, 3, 3, 10), hexc("#e85d4a"), OUT, width=1.2,
                    jitter=0.1)
    ox, oy = big(50)
    if th == "desert":
        pts = [(ox + 32, oy + 6), (ox + 62, oy + 63), (ox + 2, oy + 63)]
        c.shape(densify(pts, 6, True), hexc("#f0c86a"), OUT, width=2.6, jitter=0.4)
        for k in range(1, 4):
            c.line(ox + 32 - 7 * k, oy + 6 + 14 * k, ox + 32 + 7 * k, oy + 6 + 14 * k, OUT, 1.4, jitter=0.2, passes=1)
    elif th == "snowy":
        c.shape(ellipse_pts(ox + 32, oy + 50, 16, 14, 24), hexc("#ffffff"), OUT, width=2.4, jitter=0.3)
        c.shape(ellipse_pts(ox + 32, oy + 28, 12, 11, 22), hexc("#ffffff"), OUT, width=2.4, jitter=0.3)
        c.shape(ellipse_pts(ox + 32, oy + 10, 9, 8, 20), hexc("#ffffff"), OUT, width=2.2, jitter=0.3)
        c.shape(densify([(ox + 33, oy + 10), (ox + 44, oy + 12), (ox + 33, oy + 13)], 3, True), hexc("#f28a30"), OUT,
                width=1.2, jitter=0.1)
        for ex in (ox + 29, ox + 36):
            c.shape(ellipse_pts(ex, oy + 7, 1.4, 1.4, 8), OUT, None, jitter=0.05)
        c.line(ox + 20, oy + 24, ox + 8, oy + 16, hexc("#8a5a30"), 2.2, jitter=0.2, passes=1)
        c.line(ox + 44, oy + 24, ox + 56, oy + 16, hexc("#8a5a30"), 2.2, jitter=0.2, passes=1)
    else:
        c.shape(ellipse_pts(ox + 32, oy + 50, 30, 16, 30, start=math.pi, end=2 * math.pi), hexc("#58b844"), OUT,
                width=2.4, jitter=0.6)
        c.line(ox + 2, oy + 50, ox + 62, oy + 50, OUT, 2.4, jitter=0.3, passes=1)
    ox, oy = big(52)
    if th == "desert":
        c.shape(ellipse_pts(ox + 32, oy + 50, 28, 12, 26), hexc("#b8865a"), OUT, width=2.4, jitter=0.4)
        c.shape(ellipse_pts(ox + 20, oy + 46, 8, 3, 12), hexc("#f4efe0"), OUT, width=1.6, jitter=0.2)
    elif th == "snowy":
        c.shape(ellipse_pts(ox + 32, oy + 60, 28, 26, 30, start=math.pi, end=2 * math.pi), hexc("#e9f4ff"), OUT,
                width=2.4, jitter=0.4)
        c.shape(ellipse_pts(ox + 32, oy + 62, 8, 10, 14, start=math.pi, end=2 * math.pi), hexc("#5d7896"), OUT,
                width=2.0, jitter=0.2)
        for k in range(3):
            c.line(ox + 8 + k * 4, oy + 44 - k * 8, ox + 56 - k * 4, oy + 44 - k * 8, hexc("#a8c8e8"), 1.4, jitter=0.3,
                   passes=1)
    else:
        c.shape(rect_pts(ox + 10, oy + 28, 44, 35, r=2), hexc("#f4e3c0"), OUT, width=2.4, jitter=0.3)
        c.shape(densify([(ox + 4, oy + 30), (ox + 32, oy + 6), (ox + 60, oy + 30)], 6, True), hexc("#e85d4a"), OUT,
                width=2.4, jitter=0.3)
        c.shape(rect_pts(ox + 26, oy + 44, 12, 19, r=2), hexc("#8a5a30"), OUT, width=2.0, jitter=0.2)
        c.shape(rect_pts(ox + 14, oy + 36, 8, 8), hexc("#9cd0f0"), OUT, width=1.6, jitter=0.2)
    if th == "snowy":
        # The snowy levels draw no star; its four cells hold signposts whose crayon arrows
        # point the way where a ledge ends over a drop the player cannot see.
        for idx, (dx, dy) in ((54, (0, 1)), (55, (-1, 0)), (62, (-1, 1)), (63, (1, 1))):
            arrow_post(p, idx, dx, dy)
        return
    ox, oy = big(54)
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = 26 if i % 2 == 0 else 12
        pts.append((ox + 32 + r * math.cos(a), oy + 34 + r * math.sin(a)))
    c.shape(densify(pts, 5, True), hexc("#ffe066"), OUT, width=2.6, jitter=0.4)
    for ex in (ox + 27, ox + 37):
        c.shape(ellipse_pts(ex, oy + 32, 1.6, 2.2, 8), OUT, None, jitter=0.05)
    c.stroke([(ox + 27, oy + 39), (ox + 32, oy + 42), (ox + 37, oy + 39)], OUT, 1.6, jitter=0.1, passes=1)


def overworld_marks(p):
    """Overworld rows 5 and 6 replace a few decorations with map marks."""
    c = p.c
    ink = hexc("#7a5236")
    for idx, horiz in ((40, True), (41, False)):
        ox, oy = p.cell(idx)
        c.px[oy:oy + T, ox:ox + T] = 0
        for k in range(4):
            if horiz:
                c.line(ox + 2 + 8 * k, oy + 24, ox + 6 + 8 * k, oy + 24, ink, 3.0, jitter=0.2, passes=1)
            else:
                c.line(ox + 16, oy + 2 + 8 * k, ox + 16, oy + 6 + 8 * k, ink, 3.0, jitter=0.2, passes=1)
    ox, oy = p.cell(47)
    c.px[oy:oy + T, ox:ox + T] = 0
    red = hexc("#e0402e") if p.stage > 1 else hexc("#888888")
    c.line(ox + 6, oy + 8, ox + 26, oy + 28, red, 4.5, jitter=0.3, passes=1)
    c.line(ox + 26, oy + 8, ox + 6, oy + 28, red, 4.5, jitter=0.3, passes=1)


def build_sheet(theme, name, stage=4):
    p = Painter(theme, name, stage)
    # Row 0: surfaces.
    p.ground(0, top=True, left=True)
    p.ground(1, top=True)
    p.ground(2, top=True, right=True)
    p.ground(3, top=True, left=True, right=True)
    p.ground(4, top=True, variant=1)
    p.ground(5, top=True, variant=3)
    p.ground(6, top=True, variant=2)
    p.ground(7, top=True, left=True, right=True, bottom=True)
    # Row 1: body.
    p.ground(8, left=True)
    p.ground(9)
    p.ground(10, right=True)
    p.ground(11, left=True, right=True)
    p.ground(12, variant=1)
    p.ground(13, variant=2)
    p.ground(14, variant=3)
    p.wall(15)
    # Row 2: bottoms, blocks, the crumbling top edge.
    p.ground(16, left=True, bottom=True)
    p.ground(17, bottom=True)
    p.ground(18, right=True, bottom=True)
    p.ground(19, left=True, right=True, bottom=True)
    p.block(20, p.pal["block"], 0)
    p.block(21, p.pal["block2"], 1)
    p.crumble(22, top=True)
    p.wall(23, 1)
    # Row 3: platforms, blocks, the crumbling body edge.
    p.platform(24, True, False)
    p.platform(25, False, False)
    p.platform(26, False, True)
    p.platform(27, True, True)
    p.block(28, p.pal["block2"], 0)
    p.block(29, p.pal["block"], 1)
    p.crumble(30, top=False)
    p.block(31, p.pal["plat"], 2)
    # Row 4: back walls, bridge, post.
    for i in range(4):
        p.wall(32 + i, i % 2)
    p.bridge(36, 0)
    p.bridge(37, 1)
    p.bridge(38, 2)
    p.post(39)
    decorations(p)
    if theme == "overworld":
        overworld_marks(p)
    return p.c


TILE_LAYOUT = "8x8 tiles of 32x32 (see README for indexes)"


@asset("grassy_tiles.png", 256, 256, padded="256x256", layout=TILE_LAYOUT, group="tiles")
def grassy_tiles():
    return build_sheet("grassy", "grassy_tiles")


@asset("desert_tiles.png", 256, 256, padded="256x256", layout=TILE_LAYOUT, group="tiles")
def desert_tiles():
    return build_sheet("desert", "desert_tiles")


@asset("snowy_tiles.png", 256, 256, padded="256x256", layout=TILE_LAYOUT, group="tiles")
def snowy_tiles():
    return build_sheet("snowy", "snowy_tiles")


@asset("arena_tiles.png", 256, 256, padded="256x256",
       layout=TILE_LAYOUT + "; 22 and 30 are the shrinking floor's edge", group="tiles")
def arena_tiles():
    return build_sheet("arena", "arena_tiles")


def _overworld(stage):
    return lambda: build_sheet("overworld", "overworld%d_tiles" % stage, stage)


for _s in (1, 2, 3, 4):
    asset("overworld%d_tiles.png" % _s, 256, 256, padded="256x256",
          layout=TILE_LAYOUT + "; progress stage %d" % _s, group="tiles")(_overworld(_s))
