"""School-supply enemies: two pens, the tape spider, the paper plane, the chalk."""

import math

from .canvas import Canvas, densify, ellipse_pts, hexc, rect_pts, rotate_pts
from .registry import asset

OUT = hexc("#1e1b1a")
WHITE = hexc("#fbfbf8")
PAPER = hexc("#f7f5ee")

PEN_W, PEN_H = 48, 96


class PenLook:
    def __init__(self, body, cap, band, light):
        self.body, self.cap, self.band, self.light = body, cap, band, light


BLACK_PEN = PenLook(hexc("#44444f"), hexc("#232329"), hexc("#9b9ba6"), hexc("#6d6d7a"))
RED_PEN = PenLook(hexc("#d8392f"), hexc("#98201a"), hexc("#f2c2a0"), hexc("#ef6a5e"))


def draw_pen(c, look, pose):
    """One pen frame. Origin: feet centre at (24 + dx, 95). Facing right."""
    p = {"dx": 0.0, "dy": 0.0, "lean": 0.0, "sx": 1.0, "sy": 1.0, "legs": 0.0, "run": False,
         "eyes": "open", "look": 1.0, "mouth": "grin", "arms": (20, -20), "sit": 0.0}
    p.update(pose)
    fx = 24 + p["dx"]
    fy = 95 + p["dy"]
    sx, sy = p["sx"], p["sy"]
    lean = math.radians(p["lean"])
    sit = p["sit"]
    H = 74 * sy * (1 - 0.18 * sit)
    W = 10.5 * sx
    base_y = fy - 12 + 6 * sit     # bottom of the body, above the legs

    def R(pts):
        return rotate_pts(pts, fx, fy, lean)

    # Legs.
    ph = p["legs"]
    for k, sgn in enumerate((1, -1)):
        if p["run"]:
            a = math.radians(35 * math.sin(ph + k * math.pi))
        else:
            a = math.radians(8 * sgn)
        if sit > 0:
            a = math.radians(70 + 10 * k) * sit + a * (1 - sit)
        hip = (fx + (3 - 6 * k) * sx, base_y)
        foot = (hip[0] + math.sin(a) * 12, hip[1] + math.cos(a) * 12)
        col = hexc("#3b3b3b") if k else hexc("#555555")
        c.stroke(R([hip, foot]), OUT, 4.6, jitter=0.2, passes=1)
        c.stroke(R([hip, foot]), col, 2.2, jitter=0.1, passes=1)
        c.shape(R(ellipse_pts(foot[0] + 2.5, foot[1] - 1, 4.5, 2.6, 12)), hexc("#2e2e2e"), OUT,
                width=1.6, jitter=0.1)

    # Back arm.
    a0, a1 = p["arms"]
    sh = (fx - 1, base_y - H * 0.48)
    arm = [sh, (sh[0] + math.sin(math.radians(a1)) * 12, sh[1] + math.cos(math.radians(a1)) * 12)]
    c.stroke(R(arm), OUT, 3.6, jitter=0.2, passes=1)

    # Body with rounded ends, writing tip at the bottom.
    top = base_y - H
    tip = [(fx - W * 0.55, base_y - 2), (fx, base_y + 5), (fx + W * 0.55, base_y - 2)]
    c.shape(R(densify(tip, 3, True)), hexc("#c9c9c9"), OUT, width=2.0, jitter=0.2)
    body = rect_pts(fx - W, top + 14 * sy, 2 * W, H - 14 * sy, r=5)
    c.shape(R(body), look.body, OUT, width=3.0, jitter=0.4, grain=0.2)
    c.stroke(R([(fx - W + 3.5, top + 26), (fx - W + 3.5, base_y - 10)]), look.light, 2.4,
             jitter=0.3, passes=1)
    # Grip band.
    c.shape(R(rect_pts(fx - W, base_y - 18, 2 * W, 8, r=1)), look.band, OUT, width=2.0,
            jitter=0.2)
    # Cap with clip on the back side.
    cap = rect_pts(fx - W - 1, top, 2 * W + 2, 22 * sy, r=6)
    c.shape(R(cap), look.cap, OUT, width=3.0, jitter=0.3)
    clip = [(fx - W - 1, top + 5), (fx - W - 5, top + 6), (fx - W - 5, top + 26), (fx - W - 2, top + 28)]
    c.stroke(R(clip), hexc("#b8b8c0"), 2.4, jitter=0.2, passes=1)

    # Face: eyes look towards `look` (1 right, 0 front, -1 left).
    lk = p["look"]
    ey = top + 33 * sy
    for k, ex in enumerate((fx - 4 + 3 * lk, fx + 4.5 + 3 * lk)):
        _eye(c, R, ex, ey, p["eyes"], lk, k)
    my = ey + 10 * sy
    mx = fx + 2 + 3 * lk
    m = p["mouth"]
    if m == "grin":
        c.stroke(R([(mx - 4, my), (mx, my + 2.5), (mx + 4, my - 0.5)]), WHITE, 1.8, jitter=0.1, passes=1)
    elif m == "o":
        c.shape(R(ellipse_pts(mx, my + 1, 2.4, 2.8, 12)), hexc("#111111"), WHITE, width=1.4, jitter=0.1)
    elif m == "wavy":
        c.stroke(R([(mx - 5, my), (mx - 2.5, my - 1.6), (mx, my), (mx + 2.5, my - 1.6), (mx + 5, my)]),
                 WHITE, 1.6, jitter=0.1, passes=1)
    elif m == "grr":
        c.shape(R(rect_pts(mx - 4.5, my - 1.5, 9, 4.5, r=1)), WHITE, hexc("#111111"), width=1.2,
                jitter=0.1)

    # Front arm.
    arm = [sh, (sh[0] + 2 + math.sin(math.radians(a0)) * 12, sh[1] + math.cos(math.radians(a0)) * 12)]
    c.stroke(R(arm), OUT, 3.8, jitter=0.2, passes=1)
    c.stroke(R(arm), hexc("#666666"), 1.6, jitter=0.1, passes=1)

    # Extras.
    if p.get("bang"):
        bx, by = fx + 12, max(3.0, top - 16)
        c.shape(rect_pts(bx - 2.2, by, 4.4, 11, r=2), hexc("#ffd23a"), OUT, width=1.6, jitter=0.1)
        c.shape(ellipse_pts(bx, by + 15, 2.4, 2.4, 10), hexc("#ffd23a"), OUT, width=1.6, jitter=0.1)
    if p.get("question"):
        c.text("?", fx + 14, max(2.0, top - 18), 16, OUT, anchor="ma")
    if p.get("stars") is not None:
        ang = p["stars"]
        cxs, cys = fx, top - 6
        for k in range(3):
            a = ang + k * 2 * math.pi / 3
            px, py = cxs + 13 * math.cos(a), cys + 4 * math.sin(a)
            _star(c, px, py, 3.6)
    if p.get("dust"):
        for k in range(p["dust"]):
            c.shape(ellipse_pts(fx + 10 + 6 * k, 92 - 2 * k, 3 + k, 2.4 + k * 0.6, 10),
                    hexc("#cfcfcf", 0.85), hexc("#8a8a8a"), width=1.2, jitter=0.3)
    if p.get("impact"):
        for k in range(3):
            y = 40 + 10 * k
            c.line(44, y, 47, y - 3 + 3 * k, OUT, 1.8, jitter=0.1, passes=1)
    if p.get("shake"):
        for k in (-1, 1):
            c.stroke([(fx + 14 * k, top + 30), (fx + 16 * k, top + 36), (fx + 14 * k, top + 42)],
                     OUT, 1.4, jitter=0.1, passes=1)


def _eye(c, R, ex, ey, kind, lk, k):
    if kind in ("open", "angry", "wide"):
        rr = 3.6 if kind == "wide" else 3.0
        c.shape(R(ellipse_pts(ex, ey, rr, rr + 0.6, 14)), WHITE, OUT, width=1.3, jitter=0.1)
        c.shape(R(ellipse_pts(ex + 1.2 * lk, ey + 0.3, 1.4, 1.7, 10)), hexc("#111111"), None, jitter=0.05)
        if kind == "angry":
            d = 1 if k == 0 else -1
            c.line(*R([(ex - 3.4, ey - 4.5 - d * 1.3), (ex + 3.4, ey - 4.5 + d * 1.3)])[0],
                   *R([(ex - 3.4, ey - 4.5 - d * 1.3), (ex + 3.4, ey - 4.5 + d * 1.3)])[1],
                   WHITE, 1.6, jitter=0.1, passes=1)
    elif kind == "x":
        for a, b in (((ex - 2.5, ey - 2.5), (ex + 2.5, ey + 2.5)), ((ex - 2.5, ey + 2.5), (ex + 2.5, ey - 2.5))):
            q = R([a, b])
            c.line(q[0][0], q[0][1], q[1][0], q[1][1], WHITE, 1.7, jitter=0.1, passes=1)
    elif kind == "swirl":
        pts = [(ex + 0.5 * t * math.cos(t * 1.1), ey + 0.5 * t * math.sin(t * 1.1)) for t in
               [i * 0.5 for i in range(1, 12)]]
        c.stroke(R(pts), WHITE, 1.2, jitter=0.05, passes=1)
    elif kind == "narrow":
        c.shape(R(ellipse_pts(ex, ey + 0.6, 3.0, 1.6, 12)), WHITE, OUT, width=1.2, jitter=0.1)
        c.shape(R(ellipse_pts(ex + 1.2 * lk, ey + 0.6, 1.2, 1.1, 10)), hexc("#111111"), None, jitter=0.05)
    elif kind == "closed":
        q = R([(ex - 2.6, ey), (ex, ey + 1.5), (ex + 2.6, ey)])
        c.stroke(q, WHITE, 1.5, jitter=0.05, passes=1)


def _star(c, x, y, r):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    c.shape(pts, hexc("#ffd23a"), OUT, width=1.2, jitter=0.05, grain=0.1)


def pen_rows():
    """The twelve animation rows: (row y, list of poses)."""
    rows = []
    rows.append([{}])                                                   # STAND
    rows.append([{"run": True, "legs": i * math.pi / 2, "lean": 8, "dy": -1.5 * abs(math.sin(i * math.pi / 2)),
                  "arms": (40 * math.sin(i * math.pi / 2), -40 * math.sin(i * math.pi / 2)),
                  "eyes": "angry", "mouth": "grr"} for i in range(4)])  # RUN
    rows.append([{"look": 0.6}, {"look": 0.0, "sx": 0.9}, {"look": -0.6}])  # TURN
    alert = []
    for i, (dy, sy) in enumerate([(0, 0.9), (-6, 1.08), (-10, 1.02), (-8, 1.0), (-2, 1.0), (0, 0.92), (0, 1.0)]):
        alert.append({"dy": dy, "sy": sy, "eyes": "wide", "mouth": "o", "bang": i >= 1,
                      "arms": (-150, 150) if 1 <= i <= 3 else (20, -20)})
    rows.append(alert)                                                  # ALERT
    rows.append([{"lean": -14 + 2.5 * i, "dust": max(0, 3 - i // 2), "eyes": "wide", "mouth": "o",
                  "arms": (-60, -90)} for i in range(6)])               # STOP
    rows.append([{"eyes": "narrow", "look": 1.0, "arms": (-120, 20), "mouth": "wavy"}])  # LOOK
    rows.append([{"eyes": "narrow", "look": 0.6, "question": True},
                 {"eyes": "narrow", "look": 0.0, "sx": 0.9, "question": True},
                 {"eyes": "narrow", "look": -0.6, "question": True}])   # SEARCH_TURN
    rows.append([{"lean": -4 * i, "sx": 1.0 - 0.06 * i, "eyes": "x" if i >= 2 else "wide", "mouth": "o",
                  "impact": i >= 1, "dx": 2 - 0.5 * i} for i in range(6)])  # CRASH
    rows.append([{"dx": (-2, 2, -1.5, 1.5)[i], "lean": -8 + (-2, 2, -1, 1)[i], "eyes": "x",
                  "mouth": "wavy", "shake": True} for i in range(4)])  # CRASH_SHAKE
    rows.append([{"lean": -8, "eyes": "swirl", "mouth": "wavy"},
                 {"lean": -14, "eyes": "swirl", "mouth": "wavy", "sit": 0.25},
                 {"lean": -20, "eyes": "swirl", "mouth": "o", "sit": 0.55},
                 {"lean": -24, "eyes": "swirl", "mouth": "o", "sit": 0.85, "dy": 1},
                 {"lean": -22, "eyes": "swirl", "mouth": "wavy", "sit": 1.0}])  # CRASH_FALL
    rows.append([{"lean": -22, "eyes": "swirl", "mouth": "wavy", "sit": 1.0, "stars": i * 2 * math.pi / 12}
                 for i in range(12)])                                   # DAZED
    rec = []
    for i in range(10):
        t = i / 9.0
        rec.append({"lean": -22 * (1 - t) + (3 * math.sin(i * 2.0) if 4 <= i <= 7 else 0),
                    "sit": max(0.0, 1 - t * 1.4), "eyes": "swirl" if i < 3 else ("closed" if i < 6 else "open"),
                    "mouth": "wavy" if i < 7 else "grin"})
    rows.append(rec)                                                    # RECOVER
    return rows


def pen_sheet(name, look):
    rows = pen_rows()
    sheet = Canvas(576, 1152, name)
    for r, poses in enumerate(rows):
        for i, pose in enumerate(poses):
            c = Canvas(PEN_W, PEN_H, "%s-%d-%d" % (name, r, i))
            draw_pen(c, look, pose)
            sheet.paste(c, i * PEN_W, r * 96)
    return sheet


PEN_LAYOUT = "48x96 frames, rows y0..y1056: 1,4,3,7,6,1,3,6,4,5,12,10"


@asset("pen_sprite_sheet.png", 576, 1152, layout=PEN_LAYOUT, group="actors")
def black_pen_sheet():
    return pen_sheet("pen_sprite_sheet", BLACK_PEN)


@asset("red_pen_sprite_sheet.png", 576, 1152, layout=PEN_LAYOUT, group="actors")
def red_pen_sheet():
    return pen_sheet("red_pen_sprite_sheet", RED_PEN)


# ---------------------------------------------------------------------------
# Tape spider. The sprite turns about its centre (40, 350), which is where
# the tape is stuck; the spider hangs 300 pixels below it.

def draw_spider(c, look, blink=False):
    px, py = 40, 350
    tape_col = hexc("#efe3b8", 0.92)
    tape = [(px - 7, py - 10), (px + 7, py - 12), (px + 6, 628), (px - 6, 628)]
    c.shape(densify(tape, 8, True), tape_col, hexc("#8c7b4e"), width=2.0, jitter=0.5, grain=0.15)
    for y in range(py + 10, 620, 26):
        c.line(px - 5, y, px + 5, y + 3, hexc("#d4c48e"), 1.4, jitter=0.3, passes=1)
    # Torn top end: a little tab stuck to the ceiling.
    c.shape(rect_pts(px - 12, py - 16, 24, 10, r=2), hexc("#e6d7a3"), hexc("#8c7b4e"), width=2.0, jitter=0.4)
    sx, sy = 40, 652
    for k in range(4):
        for sgn in (-1, 1):
            a = math.radians(-40 + k * 28)
            kx = sx + sgn * (18 + 4 * math.cos(a)) * 1.0
            ky = sy - 6 + k * 6
            fx = sx + sgn * (33 - k * 1.5)
            fy = sy + 2 + k * 9
            leg = [(sx + sgn * 8, sy - 4 + k * 4), (kx, ky - 10), (fx, fy)]
            c.stroke(leg, OUT, 3.0, jitter=0.3, passes=1)
    c.shape(ellipse_pts(sx, sy, 20, 18, 30), hexc("#4a4a4a"), OUT, width=3.0, jitter=0.5)
    c.stroke([(sx - 12, sy - 8), (sx - 6, sy - 13)], hexc("#8a8a8a"), 2.2, jitter=0.2, passes=1)
    for k, ex in enumerate((sx - 7 + 5 * look, sx + 6 + 5 * look)):
        ey = sy + 1
        c.shape(ellipse_pts(ex, ey, 5.2, 6.0, 16), WHITE, OUT, width=1.6, jitter=0.1)
        if blink:
            c.line(ex - 4, ey, ex + 4, ey, OUT, 1.6, jitter=0.05, passes=1)
        else:
            c.shape(ellipse_pts(ex + 2.2 * look, ey + 1.5, 2.2, 2.6, 12), hexc("#111111"), None, jitter=0.05)
    c.stroke([(sx - 5 + 4 * look, sy + 11), (sx + 4 * look, sy + 13), (sx + 5 + 4 * look, sy + 11)], WHITE,
             1.6, jitter=0.1, passes=1)


@asset("tape_spider_sprite_sheet.png", 320, 1400,
       layout="80x700 frames: A 1 @(0,0), turn A 3 @(80,0), B 1 @(0,700), turn B 3 @(80,700)", group="actors")
def tape_spider_sheet():
    sheet = Canvas(320, 1400, "tape_spider_sprite_sheet")
    row_a = [1.0, 0.6, 0.0, -0.6]
    row_b = [-1.0, -0.6, 0.0, 0.6]
    for r, looks in enumerate((row_a, row_b)):
        for i, lk in enumerate(looks):
            c = Canvas(80, 700, "spider-%d-%d" % (r, i))
            draw_spider(c, lk, blink=(i == 2))
            sheet.paste(c, i * 80, r * 700)
    return sheet


# ---------------------------------------------------------------------------
# Paper plane, folded from lined notebook paper, nose to the right.

def draw_plane(c, bob=0.0, pitch=0.0, squeeze=1.0, face=1.0, flap=0.0):
    cx, cy = 50, 30 + bob
    s = squeeze

    def P(pts):
        return rotate_pts([(cx + (x - cx) * s, y) for x, y in pts], cx, cy, math.radians(pitch))
    nose = (cx + 44 * face, cy + 2)
    tail_top = (cx - 42 * face, cy - 16 - flap)
    tail_bot = (cx - 40 * face, cy + 10)
    keel = (cx - 36 * face, cy + 20)
    far_wing = [nose, tail_top, (cx - 30 * face, cy - 4)]
    c.shape(P(densify(far_wing, 6, True)), hexc("#dcdcd2"), OUT, width=2.4, jitter=0.3)
    body = [nose, (cx - 30 * face, cy - 2), keel, tail_bot]
    c.shape(P(densify(body, 6, True)), hexc("#e8e6dc"), OUT, width=2.4, jitter=0.3)
    near_wing = [nose, (cx - 44 * face, cy - 6 + flap * 0.5), (cx - 26 * face, cy + 6)]
    c.shape(P(densify(near_wing, 6, True)), PAPER, OUT, width=2.8, jitter=0.3)
    for k in range(3):
        x0 = cx - 34 * face + k * 9 * face
        c.line(*P([(x0, cy - 4 + k), (x0 + 26 * face, cy - 1 + k * 0.5)])[0],
               *P([(x0, cy - 4 + k), (x0 + 26 * face, cy - 1 + k * 0.5)])[1],
               hexc("#9cc3e6"), 1.2, jitter=0.1, passes=1)
    if abs(face) > 0.2:
        ex, ey = cx + 18 * face, cy + 3
        q = P([(ex, ey)])[0]
        c.shape(ellipse_pts(q[0], q[1], 3.6, 4.0, 14), WHITE, OUT, width=1.4, jitter=0.05)
        c.shape(ellipse_pts(q[0] + 1.3 * face, q[1] + 0.5, 1.6, 1.9, 10), hexc("#111111"), None, jitter=0.05)
        q = P([(cx + 6 * face, cy + 4)])[0]
        c.shape(ellipse_pts(q[0], q[1], 3.0, 3.4, 14), WHITE, OUT, width=1.3, jitter=0.05)
        c.shape(ellipse_pts(q[0] + 1.2 * face, q[1] + 0.5, 1.4, 1.7, 10), hexc("#111111"), None, jitter=0.05)
        b = P([(ex - 6 * face, ey - 6), (ex + 4 * face, ey - 4)])
        c.line(b[0][0], b[0][1], b[1][0], b[1][1], OUT, 1.5, jitter=0.05, passes=1)


def draw_plane_front(c):
    cx, cy = 50, 30
    wing = [(cx - 40, cy - 6), (cx + 40, cy - 6), (cx + 4, cy + 2), (cx - 4, cy + 2)]
    c.shape(densify(wing, 6, True), PAPER, OUT, width=2.6, jitter=0.3)
    keel = [(cx - 5, cy), (cx + 5, cy), (cx, cy + 22)]
    c.shape(densify(keel, 4, True), hexc("#dcdcd2"), OUT, width=2.2, jitter=0.2)
    for ex in (cx - 10, cx + 10):
        c.shape(ellipse_pts(ex, cy - 12, 3.6, 4.0, 14), WHITE, OUT, width=1.4, jitter=0.05)
        c.shape(ellipse_pts(ex, cy - 11.5, 1.6, 1.9, 10), hexc("#111111"), None, jitter=0.05)


@asset("plane_sprite_sheet.png", 800, 120, layout="100x60 frames: fly 8 @y0, turn 3 @y60", group="actors")
def plane_sheet():
    sheet = Canvas(800, 120, "plane_sprite_sheet")
    for i in range(8):
        ph = 2 * math.pi * i / 8
        c = Canvas(100, 60, "plane-fly-%d" % i)
        draw_plane(c, bob=2.5 * math.sin(ph), pitch=-4 * math.cos(ph), flap=2 * math.sin(ph * 2))
        sheet.paste(c, i * 100, 0)
    c = Canvas(100, 60, "plane-turn-0")
    draw_plane(c, squeeze=0.55, face=1.0, pitch=-6)
    sheet.paste(c, 0, 60)
    c = Canvas(100, 60, "plane-turn-1")
    draw_plane_front(c)
    sheet.paste(c, 100, 60)
    c = Canvas(100, 60, "plane-turn-2")
    draw_plane(c, squeeze=0.55, face=-1.0, pitch=6)
    sheet.paste(c, 200, 60)
    return sheet


# ---------------------------------------------------------------------------
# Chalk: one still frame, also shown whole on the story screen.

def draw_chalk(c, ox=0, oy=0, scale=1.0):
    s = scale
    cx = ox + 50 * s
    body = rect_pts(cx - 17 * s, oy + 10 * s, 34 * s, 80 * s, r=9 * s)
    body = rotate_pts(body, cx, oy + 50 * s, math.radians(6))
    c.shape(body, hexc("#fbfbf6"), OUT, width=3.4 * s, jitter=0.6, grain=0.25)
    for k in range(4):
        y = oy + (24 + 16 * k) * s
        c.line(cx - 12 * s, y, cx - 6 * s, y + 2 * s, hexc("#c8c8c0"), 2.0 * s, jitter=0.3, passes=1)
    for sgn, ex in ((1, cx - 7 * s), (-1, cx + 8 * s)):
        ey = oy + 40 * s
        c.shape(ellipse_pts(ex, ey, 5 * s, 5.6 * s, 14), hexc("#ffffff"), OUT, width=1.6 * s, jitter=0.1)
        c.shape(ellipse_pts(ex + 1.5 * s, ey + 1 * s, 2.2 * s, 2.6 * s, 12), hexc("#111111"), None, jitter=0.05)
        c.line(ex - 6 * s, ey - (9 + 2 * sgn) * s, ex + 6 * s, ey - (9 - 2 * sgn) * s, OUT, 2.4 * s,
               jitter=0.1, passes=1)
    c.shape(rect_pts(cx - 7 * s, oy + 53 * s, 15 * s, 6 * s, r=2 * s), hexc("#ffffff"), OUT, width=1.8 * s,
            jitter=0.1)
    c.line(cx - 2 * s, oy + 53 * s, cx - 2 * s, oy + 59 * s, OUT, 1.2 * s, jitter=0.05, passes=1)
    c.line(cx + 3 * s, oy + 53 * s, cx + 3 * s, oy + 59 * s, OUT, 1.2 * s, jitter=0.05, passes=1)
    rng = c.rng
    for k in range(10):
        x = cx + (rng.random() - 0.5) * 60 * s
        y = oy + (86 + rng.random() * 10) * s
        c.shape(ellipse_pts(x, y, 2.2 * s, 1.6 * s, 8), hexc("#e8e8e2", 0.8), None, jitter=0.2)


@asset("chalk_sprite_sheet.png", 100, 100, layout="100x100 single frame @(0,0)", group="actors")
def chalk_sheet():
    c = Canvas(100, 100, "chalk_sprite_sheet")
    draw_chalk(c)
    return c
