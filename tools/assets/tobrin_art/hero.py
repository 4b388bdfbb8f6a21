"""Tobrin, the grey crayon-drawn hero: play sheet, death sheet, icons.

The figure is drawn in light greys with dark outlines because the game tints
it by multiplying with the power-up or player colour.
"""

import math

from .canvas import Canvas, ellipse_pts, hexc, rect_pts, rotate_pts, translate, densify
from .registry import asset

OUT = hexc("#262320")
SKIN = hexc("#ececec")
SHIRT = hexc("#cfcfcf")
PANTS = hexc("#a9a9a9")
SHOE = hexc("#7a7a7a")
HAIR = hexc("#5c5c5c")

FW, FH = 48, 96


def _limb(c, pts, width, colour, jitter=0.35):
    c.stroke(pts, OUT, width + 3.6, jitter=jitter, passes=1, grain=0.15)
    c.stroke(pts, colour, width, jitter=jitter * 0.6, passes=1, grain=0.25)


def _leg_pts(hip, angle, knee, length=26):
    """Hip point, thigh angle from vertical (+ forward) and knee bend."""
    hx, hy = hip
    a = math.radians(angle)
    kx = hx + math.sin(a) * length * 0.5
    ky = hy + math.cos(a) * length * 0.5
    b = math.radians(angle - knee)
    fx = kx + math.sin(b) * length * 0.5
    fy = ky + math.cos(b) * length * 0.5
    return [(hx, hy), (kx, ky), (fx, fy)]


def _arm_pts(sh, angle, elbow, length=20):
    sx, sy = sh
    a = math.radians(angle)
    ex = sx + math.sin(a) * length * 0.5
    ey = sy + math.cos(a) * length * 0.5
    b = math.radians(angle + elbow)
    hx = ex + math.sin(b) * length * 0.5
    hy = ey + math.cos(b) * length * 0.5
    return [(sx, sy), (ex, ey), (hx, hy)]


def draw_hero(c, fx, fy, pose=None, scale=1.0):
    """Draw the hero standing with feet centre at (fx, fy), facing right.

    pose keys: bob, lean (deg), legs [(angle, knee), (angle, knee)],
    arms [(angle, elbow), (angle, elbow)], eyes ('open'|'half'|'closed'|'x'|'wide'),
    mouth ('smile'|'o'|'flat'|'frown'), sy (vertical squash).
    """
    p = {"bob": 0.0, "lean": 0.0, "legs": [(8, 0), (-8, 0)], "arms": [(-20, 10), (20, -10)],
         "eyes": "open", "mouth": "smile", "sy": 1.0}
    if pose:
        p.update(pose)
    s = scale
    sy = p["sy"]
    hip_y = fy - 30 * s * sy + p["bob"]
    hip = (fx, hip_y)
    shoulder_y = hip_y - 26 * s * sy
    lean = math.radians(p["lean"])
    top_x = fx + math.sin(lean) * 26 * s
    head_c = (top_x + 1 * s, shoulder_y - 14 * s * sy)

    # Back limbs first, front limbs last, so the body sits between them.
    la, lk = p["legs"][1]
    back_leg = _leg_pts(hip, la, lk, 28 * s * sy)
    _limb(c, back_leg, 5.2 * s, hexc("#9a9a9a"))
    _shoe(c, back_leg[-1], s, la - lk)
    aa, ae = p["arms"][1]
    back_arm = _arm_pts((top_x - 1 * s, shoulder_y + 3 * s), aa, ae, 21 * s)
    _limb(c, back_arm, 4.4 * s, hexc("#bcbcbc"))

    # Torso: a slightly tapered shirt.
    tw_top, tw_bot = 10 * s, 11.5 * s
    torso = [(top_x - tw_top, shoulder_y), (top_x + tw_top, shoulder_y),
             (fx + tw_bot, hip_y + 3 * s), (fx - tw_bot, hip_y + 3 * s)]
    torso = densify(torso, 4, closed=True)
    c.shape(torso, SHIRT, OUT, width=3.2, jitter=0.5, grain=0.25)
    # A crayon on the shirt: the hero's badge.
    c.line(top_x - 4 * s, shoulder_y + 10 * s, top_x + 4 * s, shoulder_y + 6 * s, hexc("#6f6f6f"),
           width=2.6 * s, jitter=0.2, passes=1)

    fa, fk = p["legs"][0]
    front_leg = _leg_pts(hip, fa, fk, 28 * s * sy)
    _limb(c, front_leg, 5.4 * s, PANTS)
    _shoe(c, front_leg[-1], s, fa - fk)

    # Head.
    hx, hy = head_c
    r = 14 * s
    c.shape(ellipse_pts(hx, hy, r, r * (0.95 + 0.05 * sy), 36), SKIN, OUT, width=3.2, jitter=0.5,
            grain=0.2)
    # Scribbly hair tuft.
    tuft = [(hx - 9 * s, hy - 10 * s), (hx - 3 * s, hy - 17 * s), (hx + 1 * s, hy - 11 * s),
            (hx + 6 * s, hy - 18 * s), (hx + 8 * s, hy - 10 * s)]
    c.stroke(tuft, HAIR, 2.6 * s, jitter=0.4, passes=1)
    _face(c, hx + 3 * s, hy + 1 * s, s, p["eyes"], p["mouth"])

    fa2, fe2 = p["arms"][0]
    front_arm = _arm_pts((top_x + 1 * s, shoulder_y + 3 * s), fa2, fe2, 21 * s)
    _limb(c, front_arm, 4.6 * s, SKIN)
    hand = front_arm[-1]
    c.shape(ellipse_pts(hand[0], hand[1], 3.2 * s, 3.2 * s, 12), SKIN, OUT, width=2.2, jitter=0.2)


def _shoe(c, foot, s, angle):
    x, y = foot
    pts = rotate_pts(ellipse_pts(x + 3 * s, y - 1 * s, 6.5 * s, 3.6 * s, 16), x, y,
                     math.radians(-angle * 0.3))
    c.shape(pts, SHOE, OUT, width=2.4, jitter=0.2, grain=0.2)


def _face(c, x, y, s, eyes, mouth):
    ex1, ex2 = x - 4.5 * s, x + 4.5 * s
    ey = y - 2.5 * s
    for ex in (ex1, ex2):
        if eyes == "open":
            c.shape(ellipse_pts(ex, ey, 1.9 * s, 2.6 * s, 12), OUT, None, jitter=0.1, grain=0.05)
        elif eyes == "wide":
            c.shape(ellipse_pts(ex, ey, 2.8 * s, 3.3 * s, 14), hexc("#ffffff"), OUT, width=1.6,
                    jitter=0.1)
            c.shape(ellipse_pts(ex + 0.6 * s, ey, 1.2 * s, 1.4 * s, 10), OUT, None, jitter=0.05)
        elif eyes == "half":
            c.line(ex - 2.2 * s, ey + 0.5 * s, ex + 2.2 * s, ey + 0.5 * s, OUT, width=2.2, jitter=0.1,
                   passes=1)
            c.shape(ellipse_pts(ex, ey + 1.2 * s, 1.6 * s, 1.2 * s, 10), OUT, None, jitter=0.05)
        elif eyes == "closed":
            c.stroke([(ex - 2.4 * s, ey), (ex, ey + 1.4 * s), (ex + 2.4 * s, ey)], OUT, 1.8,
                     jitter=0.1, passes=1)
        elif eyes == "x":
            c.line(ex - 2.4 * s, ey - 2.4 * s, ex + 2.4 * s, ey + 2.4 * s, OUT, 1.9, jitter=0.1, passes=1)
            c.line(ex - 2.4 * s, ey + 2.4 * s, ex + 2.4 * s, ey - 2.4 * s, OUT, 1.9, jitter=0.1, passes=1)
    my = y + 5 * s
    if mouth == "smile":
        c.stroke([(x - 4 * s, my - 0.5 * s), (x, my + 2.2 * s), (x + 4 * s, my - 0.8 * s)], OUT,
                 1.8, jitter=0.1, passes=1)
    elif mouth == "o":
        c.shape(ellipse_pts(x, my + 0.6 * s, 2.0 * s, 2.4 * s, 12), hexc("#555555"), OUT, width=1.4,
                jitter=0.05)
    elif mouth == "frown":
        c.stroke([(x - 3.5 * s, my + 1.6 * s), (x, my - 0.4 * s), (x + 3.5 * s, my + 1.6 * s)], OUT,
                 1.8, jitter=0.1, passes=1)
    else:
        c.line(x - 3 * s, my + 0.5 * s, x + 3 * s, my + 0.5 * s, OUT, 1.8, jitter=0.1, passes=1)


def hero_frame(name, pose, w=FW, h=FH, fx=None, fy=None, scale=1.0):
    c = Canvas(w, h, name)
    draw_hero(c, fx if fx is not None else w / 2 - 1, fy if fy is not None else h - 3, pose, scale)
    return c


def walk_pose(i):
    ph = 2 * math.pi * i / 8
    sw = math.sin(ph)
    front = 30 * sw
    back = -30 * sw
    # The knee bends on the leg that swings forward through the air.
    fk = 32 * max(0.0, math.cos(ph)) if sw > -0.2 else 6
    bk = 32 * max(0.0, -math.cos(ph)) if sw < 0.2 else 6
    bob = -2.2 * abs(math.cos(ph))
    return {"bob": bob + 1.0, "lean": 5, "legs": [(front, fk), (back, bk)],
            "arms": [(-34 * sw, 25), (34 * sw, 25)]}


IDLE = [
    {"eyes": "open"},
    {"eyes": "half", "bob": 0.5},
    {"eyes": "closed", "bob": 1.0},
    {"eyes": "half", "bob": 0.5},
]

JUMP = [
    {"sy": 0.86, "bob": 2, "legs": [(30, 60), (-20, -10)], "arms": [(20, 20), (40, 20)], "lean": 8,
     "mouth": "flat"},
    {"sy": 1.06, "legs": [(-8, 0), (-18, 0)], "arms": [(-150, 10), (-140, 10)], "lean": 4,
     "mouth": "o", "eyes": "wide"},
    {"sy": 1.0, "legs": [(20, 40), (-12, 10)], "arms": [(-160, 20), (-130, 20)], "lean": 2,
     "mouth": "o", "eyes": "wide"},
    {"sy": 0.98, "legs": [(40, 70), (10, 50)], "arms": [(-130, 30), (-110, 30)], "lean": 0,
     "mouth": "smile", "eyes": "open"},
    {"sy": 1.0, "bob": -1, "legs": [(35, 55), (-15, 25)], "arms": [(-140, 25), (-100, -20)], "lean": 3,
     "mouth": "smile", "eyes": "open"},
]


@asset("grey_sprite_sheet.png", 384, 288, layout="48x96 frames: idle 4 @y0, walk 8 @y96, jump 5 @y192",
       group="actors")
def grey_sprite_sheet():
    sheet = Canvas(384, 288, "grey_sprite_sheet")
    for i, pose in enumerate(IDLE):
        sheet.paste(hero_frame("hero-idle-%d" % i, pose), i * FW, 0)
    for i in range(8):
        sheet.paste(hero_frame("hero-walk-%d" % i, walk_pose(i)), i * FW, 96)
    for i, pose in enumerate(JUMP):
        sheet.paste(hero_frame("hero-jump-%d" % i, pose), i * FW, 192)
    return sheet


# ---------------------------------------------------------------------------
# Death: the drawing is scrunched into a paper ball that pops a cloud of
# crayon dust. The figure stays centred near x 29 so that the game's 52-pixel
# shift for a mirrored sprite keeps it where the hero stood.

DW = 110
FIG_X = 29


def _paper_ball(c, x, y, r, eyes=True, seed=0):
    pts = []
    n = 14
    rng = c.rng
    for i in range(n):
        a = 2 * math.pi * i / n
        rr = r * (0.82 + 0.3 * rng.random())
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    c.shape(pts, hexc("#e2e2e2"), OUT, width=2.8, jitter=0.4)
    for k in range(4):
        a0 = rng.random() * 6.28
        c.stroke([(x + r * 0.6 * math.cos(a0), y + r * 0.6 * math.sin(a0)),
                  (x + r * 0.1 * math.cos(a0 + 2), y + r * 0.1 * math.sin(a0 + 2)),
                  (x + r * 0.55 * math.cos(a0 + 3.5), y + r * 0.55 * math.sin(a0 + 3.5))],
                 hexc("#8a8a8a"), 1.4, jitter=0.3, passes=1)
    if eyes:
        for ex in (x - r * 0.3, x + r * 0.3):
            ey = y - r * 0.1
            d = r * 0.17
            c.line(ex - d, ey - d, ex + d, ey + d, OUT, 1.8, jitter=0.1, passes=1)
            c.line(ex - d, ey + d, ex + d, ey - d, OUT, 1.8, jitter=0.1, passes=1)


def _dust(c, x, y, radius, count, alpha, rng):
    for k in range(count):
        a = rng.random() * 2 * math.pi
        d = radius * (0.35 + 0.65 * rng.random())
        px, py = x + math.cos(a) * d * 1.3, y + math.sin(a) * d * 0.8
        rr = 2 + rng.random() * 4
        col = hexc("#bdbdbd", alpha) if k % 3 else hexc("#7d7d7d", alpha)
        c.shape(ellipse_pts(px, py, rr, rr * 0.8, 10), col, None, jitter=0.5, grain=0.5)


def _shavings(c, x, y, rng, n=5, alpha=1.0):
    for k in range(n):
        px = x + (rng.random() - 0.5) * 40
        py = y + (rng.random() - 0.5) * 6
        ang = rng.random() * 3.14
        pts = ellipse_pts(px, py, 4.5, 1.6, 10, rot=ang)
        c.shape(pts, hexc("#a8a8a8", alpha), hexc("#262320", alpha), width=1.4, jitter=0.1)


@asset("grey_die_sheet.png", 440, 288, layout="110x96 frames: 4 @y0, 4 @y96, 2 @y192", group="actors")
def grey_die_sheet():
    sheet = Canvas(440, 288, "grey_die_sheet")
    frames = []
    # 0: hit, eyes wide.
    frames.append(lambda c: draw_hero(c, FIG_X, 93, {"eyes": "x", "mouth": "o", "lean": -12,
                                                       "arms": [(-150, 20), (150, -20)],
                                                       "legs": [(15, 0), (-15, 0)]}))
    # 1-2: scrunching down.
    frames.append(lambda c: draw_hero(c, FIG_X, 93, {"eyes": "x", "mouth": "o", "sy": 0.78,
                                                       "arms": [(-100, 60), (100, -60)],
                                                       "legs": [(40, 80), (-40, -80)]}, scale=0.92))

    def f2(c):
        draw_hero(c, FIG_X, 93, {"eyes": "x", "mouth": "frown", "sy": 0.55,
                                 "arms": [(-60, 90), (60, -90)], "legs": [(60, 110), (-60, -110)]},
                  scale=0.8)
        for k in range(6):
            a = k * 1.1
            c.stroke([(FIG_X + 12 * math.cos(a), 72 + 10 * math.sin(a)),
                      (FIG_X - 10 * math.cos(a + 1), 70 - 8 * math.sin(a + 1))],
                     hexc("#8a8a8a"), 1.6, jitter=0.6, passes=1)
    frames.append(f2)

    def ball(r, y, dust_r, dust_n, dust_a, eyes=True, shav=0):
        def f(c):
            if dust_n:
                _dust(c, FIG_X + 20, y - 6, dust_r, dust_n, dust_a, c.rng)
            if shav:
                _shavings(c, FIG_X + 10, 92, c.rng, shav)
            if r > 0:
                _paper_ball(c, FIG_X, y, r, eyes)
        return f
    frames.append(ball(15, 78, 0, 0, 0))                 # 3: a scrunched ball
    frames.append(ball(13, 62, 24, 14, 0.9))            # 4: pops up, dust bursts
    frames.append(ball(12, 52, 36, 22, 0.8))            # 5
    frames.append(ball(12, 66, 46, 24, 0.6, shav=3))    # 6: falls back
    frames.append(ball(12, 81, 52, 20, 0.4, shav=4))    # 7: lands
    frames.append(ball(12, 79, 56, 12, 0.25, shav=5))   # 8: small bounce
    frames.append(ball(12, 81, 0, 0, 0, shav=5))        # 9: rests until the restart

    origins = [(0, 0), (110, 0), (220, 0), (330, 0), (0, 96), (110, 96), (220, 96), (330, 96),
               (0, 192), (110, 192)]
    for i, (f, (ox, oy)) in enumerate(zip(frames, origins)):
        c = Canvas(DW, 96, "hero-die-%d" % i)
        f(c)
        sheet.paste(c, ox, oy)
    return sheet


# ---------------------------------------------------------------------------
# Icons.

def _head(c, x, y, r, eyes="open", mouth="smile"):
    c.shape(ellipse_pts(x, y, r, r, 36), SKIN, OUT, width=max(2.4, r / 5), jitter=0.4)
    s = r / 14
    tuft = [(x - 9 * s, y - 10 * s), (x - 3 * s, y - 17 * s), (x + 1 * s, y - 11 * s),
            (x + 6 * s, y - 18 * s), (x + 8 * s, y - 10 * s)]
    c.stroke(tuft, HAIR, max(2.2, 2.6 * s), jitter=0.3, passes=1)
    _face(c, x + 2 * s, y + 1 * s, s, eyes, mouth)


def draw_head(c, x, y, r, eyes="open", mouth="smile"):
    _head(c, x, y, r, eyes, mouth)


@asset("icon.png", 64, 64, padded="64x64", layout="64x64 window icon", group="ui")
def icon():
    c = Canvas(256, 256, "icon")
    _icon_art(c)
    from .canvas import downscale
    return downscale(c, 64, 64, "icon64")


@asset("icon256.png", 256, 256, padded="256x256", layout="256x256 desktop icon", group="ui")
def icon256():
    c = Canvas(256, 256, "icon")
    _icon_art(c)
    return c


def _icon_art(c):
    paper = rect_pts(10, 10, 236, 236, r=44)
    c.shape(paper, hexc("#fbf7ea"), OUT, width=9, jitter=1.2, grain=0.05)
    for yy in range(62, 240, 36):
        c.line(22, yy, 234, yy, hexc("#9cc3e6"), width=3, jitter=0.6, passes=1)
    c.line(62, 16, 62, 240, hexc("#e88b8b"), width=3, jitter=0.6, passes=1)
    _head(c, 128, 124, 78, "open", "smile")
    # A crayon tucked in front.
    body = [(150, 236), (234, 152), (248, 166), (164, 250)]
    body = rotate_pts(densify(body, 6, True), 200, 200, 0)
    c.shape(body, hexc("#f2a33a"), OUT, width=6, jitter=0.6)
