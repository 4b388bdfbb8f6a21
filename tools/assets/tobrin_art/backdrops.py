"""Paper backdrops (1024 x 1024), their sign thumbnails, and the level wipe.

Backdrops are exactly 1024 x 1024: the game measures a whole-image region at
the padded size and scrolls the backdrop by it, so a smaller picture would
leave bare screen at the far end of a level. The match's backdrop is the one
exception: it does not scroll, so it is as wide as the window its camera shows.
"""

import math

import numpy as np

from .canvas import Canvas, downscale, ellipse_pts, hexc, mix, paper_noise, rect_pts, densify
from .registry import asset

OUT = hexc("#2a211a")
S = 1024


def paper(name, kind, w=S, h=S, tint=None, line_col=None):
    """Blank paper: 'lined' notebook, 'squared' maths paper or 'sketch' book."""
    c = Canvas(w, h, name)
    rng = c.rng
    base = np.array(tint or {"lined": (0.985, 0.975, 0.94), "squared": (0.975, 0.98, 0.97),
                             "sketch": (0.955, 0.945, 0.925)}[kind], np.float32)
    blot = paper_noise(h, w, rng, 96, 0.018)
    tooth = (rng.random((h, w)).astype(np.float32) - 0.5) * (0.025 if kind == "sketch" else 0.012)
    shade = 1 + blot + tooth
    c.px[..., :3] = np.clip(base[None, None, :] * shade[..., None], 0, 1)
    c.px[..., 3] = 1
    if kind == "lined":
        lc = np.array(line_col or (0.62, 0.76, 0.9), np.float32)
        for y in range(64, h, 32):
            c.px[y:y + 2, :, :3] = c.px[y:y + 2, :, :3] * 0.4 + lc * 0.6
        for x in (96, 99):
            c.px[:, x:x + 1, :3] = c.px[:, x:x + 1, :3] * 0.35 + np.array((0.9, 0.45, 0.45)) * 0.65
    elif kind == "squared":
        lc = np.array(line_col or (0.6, 0.78, 0.74), np.float32)
        for y in range(0, h, 32):
            c.px[y:y + 1, :, :3] = c.px[y:y + 1, :, :3] * 0.45 + lc * 0.55
        for x in range(0, w, 32):
            c.px[:, x:x + 1, :3] = c.px[:, x:x + 1, :3] * 0.45 + lc * 0.55
    return c


def wash(c, y0, y1, colour, strength=0.55, angle=20):
    """Crayon sky wash: loose scribbles fading downwards."""
    step = 70
    for k, y in enumerate(range(y0, y1, step)):
        t = (y - y0) / max(1, (y1 - y0))
        col = (colour[0], colour[1], colour[2], strength * (1 - 0.8 * t))
        c.scribble(0, y, c.w, step + 8, col, spacing=7, width=6, angle=angle + (k % 2) * 8, jitter=2.5,
                   grain=0.55)


def sun(c, x, y, r, col=hexc("#ffd23a")):
    for k in range(12):
        a = k * math.pi / 6
        c.line(x + (r + 10) * math.cos(a), y + (r + 10) * math.sin(a), x + (r + 34) * math.cos(a),
               y + (r + 34) * math.sin(a), col, 7, jitter=1.5)
    c.shape(ellipse_pts(x, y, r, r, 40), col, hexc("#e89a1e"), width=6, jitter=2.0)
    for ex in (x - r * 0.3, x + r * 0.3):
        c.shape(ellipse_pts(ex, y - r * 0.1, r * 0.07, r * 0.1, 10), hexc("#6a4a20"), None, jitter=0.3)
    c.stroke([(x - r * 0.35, y + r * 0.25), (x, y + r * 0.45), (x + r * 0.35, y + r * 0.25)],
             hexc("#6a4a20"), 5, jitter=0.5)


def cloud(c, x, y, s, col=hexc("#ffffff"), outline=hexc("#8fb0d0")):
    pts = []
    bumps = [(0, 0, 1.0), (0.9, -0.35, 0.8), (1.7, 0, 0.9), (0.9, 0.3, 0.9)]
    for bx, by, br in bumps:
        pass
    # Bumpy outline.
    n = 48
    for i in range(n):
        a = 2 * math.pi * i / n
        r = 1 + 0.18 * abs(math.sin(a * 3))
        pts.append((x + math.cos(a) * 70 * s * r, y + math.sin(a) * 32 * s * r))
    c.shape(pts, col, outline, width=5, jitter=2.5, grain=0.25)


def hills(c, base_y, amp, col, outline, phase=0.0, period=520, width=6):
    pts = [(0, c.h)]
    for x in range(0, c.w + 16, 16):
        y = base_y - amp * (0.6 + 0.4 * math.sin(2 * math.pi * x / period + phase)) \
            - amp * 0.25 * math.sin(2 * math.pi * x / (period * 0.43) + phase * 2)
        pts.append((x, y))
    pts.append((c.w, c.h))
    c.fill(pts, col, jitter=1.5, grain=0.45, angle=25, shade=0.2)
    c.stroke(pts[1:-1], outline, width, jitter=1.5)


def _grassy_scene(c, saturation=1.0):
    wash(c, 0, 520, mix(hexc("#7ec0f0"), hexc("#d8d8d8"), 1 - saturation), 0.45)
    sun(c, 840, 170, 70, mix(hexc("#ffd23a"), hexc("#d0d0d0"), 1 - saturation))
    for x, y, s in ((180, 150, 1.0), (560, 260, 0.8), (420, 90, 0.6), (960, 380, 0.7)):
        cloud(c, x, y, s)
    hills(c, 780, 140, mix(hexc("#a8dc8a"), hexc("#d8d8d8"), 1 - saturation), hexc("#6aa85a"), 0.5, 700)
    hills(c, 900, 90, mix(hexc("#7cc85e"), hexc("#c8c8c8"), 1 - saturation), hexc("#3f8f2e"), 2.0, 480)
    rng = c.rng
    for k in range(18):
        x = rng.integers(20, 1000)
        y = rng.integers(860, 1000)
        col = [hexc("#e85d4a"), hexc("#f2b03a"), hexc("#a065c9"), hexc("#ffffff")][k % 4]
        for j in range(5):
            a = j * 2 * math.pi / 5
            c.shape(ellipse_pts(x + 7 * math.cos(a), y + 7 * math.sin(a), 5, 5, 10), col, OUT, width=1.6,
                    jitter=0.4)
        c.shape(ellipse_pts(x, y, 4, 4, 10), hexc("#ffe066"), None, jitter=0.2)


@asset("grassy_backdrop.png", 1024, 1024, padded="1024x1024", layout="whole image, parallax backdrop",
       group="backdrops", palette=True)
def grassy_backdrop():
    c = paper("grassy_backdrop", "lined")
    _grassy_scene(c)
    return c


@asset("desert_backdrop.png", 1024, 1024, padded="1024x1024", layout="whole image, parallax backdrop",
       group="backdrops", palette=True)
def desert_backdrop():
    c = paper("desert_backdrop", "squared", tint=(0.99, 0.965, 0.92))
    wash(c, 0, 560, hexc("#f7b27a"), 0.4, angle=160)
    sun(c, 220, 190, 90, hexc("#ffc83a"))
    for x, y in ((640, 150), (900, 260)):
        c.line(x - 60, y, x + 60, y, hexc("#e8946a"), 6, jitter=2)
        c.line(x - 30, y + 16, x + 80, y + 16, hexc("#e8946a"), 6, jitter=2)
    # Pyramids far away.
    for x, s in ((620, 1.0), (800, 0.7)):
        pts = [(x, 560 - 200 * s), (x + 190 * s, 760), (x - 190 * s, 760)]
        c.shape(densify(pts, 20, True), hexc("#f0cf8a"), hexc("#b8864a"), width=6, jitter=1.5, grain=0.4)
        c.line(x, 560 - 200 * s, x + 40 * s, 760, hexc("#d9a860"), 5, jitter=1.0)
    hills(c, 800, 90, hexc("#f5d98f"), hexc("#c9a060"), 0.3, 600)
    hills(c, 920, 70, hexc("#efc878"), hexc("#b8864a"), 2.4, 420)
    for x in (120, 430, 980):
        c.shape(rect_pts(x - 14, 760, 28, 110, r=14), hexc("#6ab04a"), OUT, width=5, jitter=1.2)
        c.shape(rect_pts(x - 46, 790, 22, 50, r=11), hexc("#6ab04a"), OUT, width=4, jitter=1.0)
        c.line(x - 35, 835, x - 14, 835, OUT, 5, jitter=0.5)
    return c


@asset("snowy_backdrop.png", 1024, 1024, padded="1024x1024", layout="whole image, parallax backdrop",
       group="backdrops", palette=True)
def snowy_backdrop():
    c = paper("snowy_backdrop", "sketch", tint=(0.95, 0.96, 0.975))
    wash(c, 0, 600, hexc("#a9c8ec"), 0.45)
    for x, h, w in ((160, 420, 300), (460, 520, 360), (800, 460, 320), (1040, 380, 280)):
        pts = [(x, 900 - h), (x + w, 900), (x - w, 900)]
        c.shape(densify(pts, 24, True), hexc("#9fb8d4"), hexc("#5d7896"), width=6, jitter=2, grain=0.4)
        cap = [(x, 900 - h), (x + w * 0.35, 900 - h * 0.65), (x + w * 0.12, 900 - h * 0.58),
               (x - w * 0.05, 900 - h * 0.66), (x - w * 0.35, 900 - h * 0.62)]
        c.shape(densify(cap, 12, True), hexc("#ffffff"), hexc("#7f98b6"), width=4, jitter=1.2)
    hills(c, 930, 60, hexc("#ffffff"), hexc("#8fb0d0"), 1.0, 500)
    rng = c.rng
    for k in range(70):
        x, y = rng.integers(0, 1024), rng.integers(0, 880)
        r = 5 + rng.random() * 7
        for j in range(3):
            a = j * math.pi / 3 + rng.random()
            c.line(x - r * math.cos(a), y - r * math.sin(a), x + r * math.cos(a), y + r * math.sin(a),
                   hexc("#ffffff"), 2.6, jitter=0.3, passes=1)
            c.line(x - r * math.cos(a), y - r * math.sin(a), x + r * math.cos(a), y + r * math.sin(a),
                   hexc("#8fb0d0", 0.6), 1.0, jitter=0.3, passes=1)
    return c


# The match never scrolls: its camera stays at (400, 100), so the screen shows world x
# 400-1200 and y 100-700 of a backdrop that sits at the world origin. The picture is
# therefore twice as wide as the others and its "VS" is centred on that window.
ARENA_W = 2048
ARENA_VIEW_X, ARENA_VIEW_Y = 800, 400
# The match's scoreboard, in backdrop pixels (the screen's plus the camera's (400, 100)):
# "Matches Won:", then each player's count. No doodle goes under it.
ARENA_TEXT = ((650, 135, 950, 180), (600, 180, 800, 280), (800, 180, 1000, 280))


def arena_clear_of_text(left, top, right, bottom):
    return all(right <= l or r <= left or bottom <= t or b <= top for l, t, r, b in ARENA_TEXT)


@asset("arena_backdrop.png", 2048, 1024, padded="2048x1024", layout="whole image at the world origin; the "
       "match camera shows x 400-1200, y 100-700", group="backdrops", palette=True)
def arena_backdrop():
    c = paper("arena_backdrop", "squared", w=ARENA_W, tint=(0.97, 0.975, 0.99), line_col=(0.7, 0.75, 0.9))
    wash(c, 0, 1024, hexc("#c8b8f0"), 0.3, angle=135)
    rng = c.rng
    for k in range(52):
        x, y = rng.integers(30, ARENA_W - 30), rng.integers(30, 1000)
        r = 14 + rng.random() * 18
        while not arena_clear_of_text(x - r - 4, y - r - 4, x + r + 4, y + r + 4):
            x, y = rng.integers(30, ARENA_W - 30), rng.integers(30, 1000)
        pts = []
        for i in range(10):
            a = -math.pi / 2 + i * math.pi / 5
            rr = r if i % 2 == 0 else r * 0.45
            pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
        col = [hexc("#ffe066"), hexc("#ff9a8a"), hexc("#9ad0ff"), hexc("#a8e08a")][k % 4]
        c.shape(densify(pts, 6, True), col, hexc("#6a5a8a"), width=3, jitter=0.8)
    # The ring's top stays under the scoreboard.
    cx, cy = ARENA_VIEW_X, ARENA_VIEW_Y + 50
    c.crayon_text("VS", cx, cy, 260, hexc("#e0604a", 0.5), font="display", anchor="mm")
    c.stroke(ellipse_pts(cx, cy + 10, 250, 170, 60), hexc("#6a5a8a", 0.5), 8, jitter=4, closed=True)
    return c


# ---------------------------------------------------------------------------
# Overworld: one sketchbook map page, coloured in a little more at every
# progress stage (1 = pencil sketch ... 4 = all coloured, with a rainbow).

def overworld_backdrop(stage):
    c = paper("overworld%d_backdrop" % stage, "sketch")
    sat = {1: 0.2, 2: 0.5, 3: 0.8, 4: 1.0}[stage]

    def col(h):
        return mix(hexc(h), hexc("#cfcfcf"), 1 - sat)
    wash(c, 0, 420, col("#8ec8f4"), 0.35 + 0.1 * sat)
    if stage == 4:
        for k, h in enumerate(("#e85d4a", "#f2a33a", "#ffe066", "#6cc24a", "#4a90d9", "#a065c9")):
            c.stroke(ellipse_pts(512, 620, 430 - 16 * k, 380 - 16 * k, 60, start=math.pi * 1.05, end=math.pi * 1.95),
                     hexc(h, 0.7), 14, jitter=2.0)
    sun(c, 880, 150, 60, col("#ffd23a"))
    for x, y, s in ((200, 140, 0.9), (520, 220, 0.7)):
        cloud(c, x, y, s, outline=hexc("#9aa8b8"))
    # Three lands side by side: meadow, desert, snow.
    hills(c, 760, 120, col("#a8dc8a"), hexc("#6a8a5a"), 0.2, 640)
    for x in (140, 300):
        c.shape(ellipse_pts(x, 700, 46, 40, 24), col("#5cb844"), OUT, width=4, jitter=1.2)
        c.line(x, 740, x, 790, hexc("#7a5236"), 8, jitter=0.8)
    pts = [(560, 560), (700, 780), (420, 780)]
    c.shape(densify(pts, 20, True), col("#f0cf8a"), hexc("#8a7a5a"), width=5, jitter=1.2)
    pts = [(860, 470), (1040, 780), (680, 780)]
    c.shape(densify(pts, 20, True), col("#b8cce4"), hexc("#6a7a8a"), width=5, jitter=1.2)
    c.shape(densify([(860, 470), (920, 570), (800, 570)], 12, True), hexc("#ffffff"), hexc("#6a7a8a"), width=4,
            jitter=1.0)
    hills(c, 900, 70, col("#8cd070"), hexc("#5a7a4a"), 1.7, 460)
    # Compass rose in the corner, as a kid draws a map.
    cx, cy = 110, 930
    c.stroke(ellipse_pts(cx, cy, 50, 50, 40), hexc("#7a6a5a"), 4, jitter=0.8, closed=True)
    for k in range(4):
        a = k * math.pi / 2
        tip = (cx + 62 * math.cos(a), cy + 62 * math.sin(a))
        c.shape(densify([tip, (cx + 12 * math.cos(a + 1.57), cy + 12 * math.sin(a + 1.57)),
                         (cx + 12 * math.cos(a - 1.57), cy + 12 * math.sin(a - 1.57))], 8, True),
                col("#e85d4a") if k == 3 else hexc("#f0e6d0"), hexc("#5a4a3a"), width=3, jitter=0.5)
    c.text("N", cx, cy - 92, 30, hexc("#5a4a3a"), anchor="mm")
    return c


def _ow(stage):
    return lambda: overworld_backdrop(stage)


for _s in (1, 2, 3, 4):
    asset("overworld%d_backdrop.png" % _s, 1024, 1024, padded="1024x1024",
          layout="whole image, parallax backdrop; progress stage %d" % _s, group="backdrops",
          palette=True)(_ow(_s))


# ---------------------------------------------------------------------------
# Sign thumbnails: a 76 x 60 snapshot of the theme, drawn 26 px right of and
# 60 px above a level sign. The file is the padded 128 x 64 with the picture
# in its top-left corner.

def thumbnail(name, painter):
    big = Canvas(304, 240, name + "-big", bg=(1, 1, 1, 1))
    painter(big)
    small = downscale(big, 68, 50, name + "-small")
    c = Canvas(128, 64, name)
    frame = rect_pts(1, 2, 74, 56, r=3)
    c.shape(frame, hexc("#ffffff"), OUT, width=2.4, jitter=0.3, grain=0.05)
    c.paste(small, 4, 5)
    c.stroke(rect_pts(4, 5, 68, 50), hexc("#5a4a3a"), 1.4, jitter=0.2, closed=True, passes=1)
    # A strip of tape holding the photo on the sign.
    c.shape(rect_pts(28, 0, 20, 8, r=1), hexc("#efe3b8", 0.85), hexc("#8c7b4e"), width=1.2, jitter=0.2)
    return c


def _thumb_grassy(c):
    c.px[..., :3] = (0.78, 0.9, 1.0)
    sun(c, 250, 50, 24)
    hills(c, 170, 50, hexc("#7cc85e"), hexc("#3f8f2e"), 0.5, 300, width=5)
    c.shape(ellipse_pts(80, 150, 26, 22, 20), hexc("#4fae3a"), OUT, width=4, jitter=0.8)
    c.line(80, 170, 80, 200, hexc("#8a5a30"), 8, jitter=0.5)


def _thumb_desert(c):
    c.px[..., :3] = (1.0, 0.86, 0.7)
    sun(c, 60, 50, 24, hexc("#ffc83a"))
    c.shape(densify([(180, 60), (270, 180), (90, 180)], 10, True), hexc("#f0cf8a"), OUT, width=5, jitter=0.8)
    hills(c, 200, 30, hexc("#efc878"), hexc("#b8864a"), 1.0, 260, width=5)
    c.shape(rect_pts(40, 120, 16, 70, r=8), hexc("#6ab04a"), OUT, width=4, jitter=0.6)


def _thumb_snowy(c):
    c.px[..., :3] = (0.8, 0.88, 0.98)
    for x, h in ((90, 150), (220, 180)):
        c.shape(densify([(x, 200 - h), (x + 110, 200), (x - 110, 200)], 12, True), hexc("#9fb8d4"), OUT,
                width=5, jitter=0.8)
        c.shape(densify([(x, 200 - h), (x + 40, 200 - h * 0.62), (x - 40, 200 - h * 0.62)], 8, True),
                hexc("#ffffff"), OUT, width=3, jitter=0.5)
    hills(c, 215, 20, hexc("#ffffff"), hexc("#8fb0d0"), 1.0, 200, width=4)


@asset("grassy_background_mini2.png", 76, 60, layout="whole image; picture in top-left 76x60", group="signs")
def thumb_grassy():
    return thumbnail("grassy_background_mini2", _thumb_grassy)


@asset("desert_background_mini2.png", 76, 60, layout="whole image; picture in top-left 76x60", group="signs")
def thumb_desert():
    return thumbnail("desert_background_mini2", _thumb_desert)


@asset("snowy_background_mini2.png", 76, 60, layout="whole image; picture in top-left 76x60", group="signs")
def thumb_snowy():
    return thumbnail("snowy_background_mini2", _thumb_snowy)


# ---------------------------------------------------------------------------
# Wipe: six copies of this 1024 x 1024 picture cover the screen at their
# start positions (-800,-100) (-150,-500) (-300,-100) (100,-250) (200,-100)
# (600,-250) and slide away diagonally one after the other. Each copy shows
# a band x + y in [840, 1210], so piece k covers the screen's diagonal band
# x + y in [-60 + 250 k, 310 + 250 k]: neighbours overlap, and the six tile
# the whole 800 x 600 screen. The band is torn paper with crayon scribble.

WIPE_BAND = (840, 1210)


def wipe_mask():
    yy, xx = np.mgrid[0:S, 0:S].astype(np.float32)
    s = xx + yy
    d = xx - yy
    tear_lo = WIPE_BAND[0] + 10 * np.sin(d / 23.0) + 6 * np.sin(d / 7.3)
    tear_hi = WIPE_BAND[1] + 10 * np.sin(d / 19.0 + 1) + 6 * np.sin(d / 6.1)
    inside = (s >= tear_lo) & (s <= tear_hi)
    return inside.astype(np.float32)


@asset("wipe.png", 1024, 1024, padded="1024x1024",
       layout="whole image; six copies at the level-entry start positions cover 800x600", group="ui",
       palette=True)
def wipe():
    c = Canvas(S, S, "wipe")
    m = wipe_mask()
    base = paper("wipe-paper", "lined")
    c.px[..., :3] = base.px[..., :3]
    c.px[..., 3] = m
    # Crayon scribble stripes along the band.
    for k, h in enumerate(("#f2c23a", "#e85d4a", "#4a90d9", "#6cc24a")):
        off = WIPE_BAND[0] + 40 + k * 62
        pts = [(x, off - x) for x in range(-40, 1100, 40)]
        c.stroke(pts, hexc(h, 0.8), 18, jitter=3.0)
    edge_lo = [(x, WIPE_BAND[0] - x) for x in range(-20, 1100, 24)]
    edge_hi = [(x, WIPE_BAND[1] - x) for x in range(-20, 1100, 24)]
    c.stroke(edge_lo, OUT, 6, jitter=2.0)
    c.stroke(edge_hi, OUT, 6, jitter=2.0)
    c.px[..., 3] *= m
    return c
