"""Menus, buttons, HUD, screens, hint signs and the intro logos."""

import math

import numpy as np

from .backdrops import cloud, paper, sun, wash
from .canvas import Canvas, densify, downscale, ellipse_pts, hexc, mix, rect_pts
from .enemies import BLACK_PEN, RED_PEN, draw_chalk, draw_pen, draw_plane
from .hero import draw_head, draw_hero
from .items import draw_bebo, draw_cage
from .registry import asset

OUT = hexc("#2a211a")
INK = hexc("#2a2a3a")
STUDIO = "Notebook Games"


# ---------------------------------------------------------------------------
# Buttons: three looks stacked (normal, hover, pressed), label drawn by the game.

def button(name, w, h, col):
    c = Canvas(w, h * 3, name)
    for look in range(3):
        oy = look * h
        fill = col if look == 0 else (mix(col, hexc("#ffffff"), 0.35) if look == 1 else mix(col, hexc("#000000"), 0.18))
        dy = 2 if look == 2 else 0
        sh = Canvas(w, h, name + "-shadow%d" % look)
        if look != 2:
            c.flat(rect_pts(6, oy + 7, w - 9, h - 10, r=min(12, h / 4)), hexc("#000000", 0.22))
        c.shape(rect_pts(3, oy + 3 + dy, w - 9, h - 10, r=min(12, h / 4)), fill, OUT, width=3.4, jitter=0.6,
                grain=0.25)
        if look == 1:
            c.stroke(rect_pts(8, oy + 7, w - 19, h - 18, r=min(8, h / 5)), hexc("#ffffff", 0.9), 2.4, jitter=0.5,
                     closed=True, passes=1)
        del sh
    return c


BUTTONS = {"button01.png": "#9ee07a", "button04.png": "#f5a3a3", "button05.png": "#9cc8f5",
           "button07.png": "#ffd36a"}


def _button(name, col):
    return lambda: button(name.replace(".png", ""), 150, 50, hexc(col))


for _n, _c in BUTTONS.items():
    asset(_n, 150, 150, layout="three 150x50 looks stacked: normal @y0, hover @y50, pressed @y100",
          group="ui")(_button(_n, _c))


@asset("button03.png", 50, 150, layout="three 50x50 looks stacked: normal @y0, hover @y50, pressed @y100",
       group="ui")
def button03():
    return button("button03", 50, 50, hexc("#e8d8ff"))


@asset("sample butt.png", 256, 231, padded="256x256",
       layout="slider fill region u 0.5882352-1.0, v 0.7843137-0.9019607 (x 151-256, y 201-231)", group="ui")
def sample_butt():
    c = Canvas(256, 256, "sample butt")
    c.paste(button("sample-button", 150, 50, hexc("#9ee07a")), 0, 0)
    # The volume slider fill: a wax bar that the game squeezes sideways.
    x0, y0, x1, y1 = 152, 202, 255, 230
    c.shape(rect_pts(x0, y0 + 2, x1 - x0 - 1, y1 - y0 - 4, r=6), hexc("#6cc24a"), OUT, width=2.6, jitter=0.3)
    c.scribble(x0 + 4, y0 + 6, x1 - x0 - 9, 8, hexc("#b8f09a"), spacing=3, width=2.4, angle=15)
    return c


# ---------------------------------------------------------------------------
# HUD: a chalkboard strip (the game writes on it in white), the life icon and
# the crayon meter's frame, at the fractions the level frame cuts them. The game
# draws the strip opaque, so it is dark enough for white text on every theme, and
# the meter's empty part is a mid-grey trough drawn into the strip under the wax:
# both the trough and the white wax stand at least 3:1 against the board.

# Where the crayon meter's wax lands on screen (the gauge at (530, 5), wax y 6-28).
METER_X0, METER_X1, METER_Y0, METER_Y1 = 530, 646, 11, 33


@asset("HUD.png", 1024, 1024, padded="1024x1024",
       layout="bar v0-0.047 (rows 0-48); life icon u0-0.0332 v0.0488-0.0811 (34x33 @y50); "
              "crayon icon u0-0.195 v0.081-0.2083 (200x130 @y83)", group="ui")
def hud():
    c = Canvas(1024, 1024, "HUD")
    # Bar: dark green board in a wooden frame, torn at the right edge past the screen. The
    # flat board under the wax keeps the grain from letting the level show through.
    c.flat(rect_pts(0, 0, 1024, 48), hexc("#1f3228"))
    c.shape(rect_pts(0, -6, 1024, 52, r=0), hexc("#1f3228"), None, jitter=0.5, grain=0.25, shade=0.3)
    c.scribble(0, 0, 1024, 44, hexc("#28402f"), spacing=6, width=4, angle=8, grain=0.6)
    c.shape(rect_pts(-4, 40, 1032, 7, r=2), hexc("#b8864a"), OUT, width=2.2, jitter=0.4)
    for x in (190, 236, 382, 662):
        c.line(x, 6, x + 2, 36, hexc("#ffffff", 0.25), 2.0, jitter=0.6, passes=1)
    # The meter's trough: what shows where the wax has been used up.
    c.flat(rect_pts(METER_X0, METER_Y0, METER_X1 - METER_X0, METER_Y1 - METER_Y0), hexc("#8c8c8c"))
    c.px[48:50] = 0
    # Life icon: the hero's head (tinted by the player's colour).
    icon = Canvas(34, 33, "HUD-life")
    draw_head(icon, 17, 17, 12.5)
    c.paste(icon, 0, 50)
    c.px[82:84] = 0
    # Crayon meter frame: the fill image shows through its hollow body, which is cut to
    # the wax's rows so that no board shows inside it.
    g = Canvas(200, 130, "HUD-crayon")
    body = rect_pts(28, 6, 118, 25, r=3)
    g.stroke(body, OUT, 5.0, jitter=0.3, closed=True, passes=1)
    g.stroke(body, hexc("#ffffff"), 2.0, jitter=0.2, closed=True, passes=1)
    g.shape(densify([(146, 7), (159, 18.5), (146, 30)], 4, True), hexc("#d8d8d8"), OUT, width=3.0, jitter=0.2)
    g.shape(rect_pts(20, 7, 9, 23, r=2), hexc("#9a9a9a"), OUT, width=2.4, jitter=0.2)
    for x in (52, 120):
        g.line(x, 7, x, 31, OUT, 2.0, jitter=0.1, passes=1)
    c.paste(g, 0, 86)
    return c


@asset("crayongauge.png", 128, 32, padded="128x32",
       layout="whole image, scaled sideways by the meter; wax in x 0-116, y 6-28", group="ui")
def crayongauge():
    c = Canvas(128, 32, "crayongauge")
    c.shape(rect_pts(0, 6, 116, 22, r=2), hexc("#fafafa"), None, jitter=0.3, grain=0.3)
    c.scribble(0, 8, 116, 18, hexc("#e4e4e4"), spacing=4, width=2.4, angle=12, grain=0.5)
    return c


# The arrow at the screen's edge that points to the open exit: a yellow crayon
# arrow, pointing right about the picture's centre (the game turns it). A dark rim
# round the crayon keeps it readable over a yellow sun or sand; it is drawn into the
# picture because the game turns the arrow, and a turned picture is dear to draw twice.
@asset("exit_arrow.png", 64, 64, padded="64x64", layout="whole image; arrow pointing right, turned about the centre",
       group="ui")
def exit_arrow():
    c = Canvas(64, 64, "exit_arrow")
    col = hexc("#ffd23a")
    rim = hexc("#302418", 0.8)
    c.line(10, 32, 38, 32, rim, 21, jitter=0.2, passes=1)
    c.shape(densify([(58, 32), (33, 12), (33, 52)], 4, True), rim, rim, width=9.0, jitter=0.2)
    c.line(10, 32, 38, 32, OUT, 15, jitter=0.4, passes=1)
    c.line(10, 32, 38, 32, col, 9, jitter=0.4, passes=1)
    c.shape(densify([(58, 32), (33, 12), (33, 52)], 4, True), col, OUT, width=3.4, jitter=0.3)
    return c


# ---------------------------------------------------------------------------
# Whole screens.

def title(c, text, x, y, size, col, outline=OUT):
    c.crayon_text(text, x, y, size, col, font="display", anchor="mm", outline=outline, outline_w=max(3, size // 14))


def doodle_star(c, x, y, r, col):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rr = r if i % 2 == 0 else r * 0.45
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    c.shape(densify(pts, 5, True), col, OUT, width=max(2, r / 8), jitter=0.6)


@asset("main_menu.png", 800, 600, layout="whole image at (0,0)", group="screens", palette=True)
def main_menu():
    c = paper("main_menu", "lined", 800, 600)
    wash(c, 0, 300, hexc("#9cd0f4"), 0.35)
    sun(c, 720, 80, 40)
    cloud(c, 140, 80, 0.7)
    title(c, "Tobrin", 290, 130, 130, hexc("#8a8a8a"))
    c.text("a crayon adventure", 290, 215, 30, INK, font="comic-bold", anchor="mm")
    # The hero and two caged Bebos down the left.
    h = Canvas(800, 600, "menu-hero")
    draw_hero(h, 150, 560, {"arms": [(-150, 20), (20, -10)], "eyes": "open"}, scale=2.6)
    c.paste(h, 0, 0)
    for x, col in ((270, "#f5a3a3"), (330, "#9cc8f5")):
        b = Canvas(80, 80, "menu-bebo-%d" % x)
        draw_bebo(b, 22, 70, 0.0, fill=hexc(col))
        draw_cage(b, 0, 0, 0.0)
        c.paste(b, x - 36, 500)
    for x, y, r, col in ((600, 200, 16, "#ffe066"), (470, 270, 10, "#f5a3a3"), (760, 260, 12, "#9cc8f5")):
        doodle_star(c, x, y, r, hexc(col))
    c.stroke([(440, 560), (560, 590), (700, 575)], hexc("#6cc24a"), 8, jitter=2)
    return c


# The rectangles (left, top, right, bottom) that the options and credits screens write
# their texts in over "blue_back.png", and the titles' ink: the doodles keep out of them
# so every label sits on plain paper (tests/assets/ScreenArtTest.cpp checks the picture).
BLUE_PAPER_TEXT = (
    (0, 163, 175, 400),    # options: "Music Volume", "Sound Effects:", "OFF/ON"
    (200, 100, 400, 200),  # options: "AUDIO :"
    (400, 100, 800, 200),  # options: "CONTROLS :"
    (250, 28, 550, 90),    # the "Options" and "Credits" titles
    (0, 100, 420, 550),    # credits: role titles
    (430, 100, 800, 550),  # credits: names
    (100, 275, 750, 550),  # credits: special thanks
)


def clear_of_text(left, top, right, bottom, margin=6):
    return all(right + margin <= l or r <= left - margin or bottom + margin <= t or b <= top - margin
               for l, t, r, b in BLUE_PAPER_TEXT)


def blue_paper(name, doodles):
    c = paper(name, "squared", 800, 600, tint=(0.45, 0.62, 0.86), line_col=(0.75, 0.85, 0.98))
    if doodles:
        rng = c.rng
        stars = 0
        while stars < 7:
            x = int(rng.integers(20, 780))
            y = int(rng.integers(20, 580))
            r = 10 + int(rng.integers(0, 10))
            if not clear_of_text(x - r - 3, y - r - 3, x + r + 3, y + r + 3):
                continue
            doodle_star(c, x, y, r, hexc("#ffe066", 0.8))
            stars += 1
        # Margin rules along the top and bottom edges, above and below every text.
        for y in (14, 586):
            assert clear_of_text(40, y - 8, 760, y + 8)
            c.stroke([(40, y), (400, y + 4), (760, y - 3)], hexc("#ffffff", 0.6), 5, jitter=3)
    return c


@asset("blue_back.png", 800, 600, layout="whole image at (0,0)", group="screens", palette=True)
def blue_back():
    return blue_paper("blue_back", True)


@asset("blue_back_blank.png", 800, 600, layout="whole image at (0,0)", group="screens", palette=True)
def blue_back_blank():
    return blue_paper("blue_back_blank", False)


@asset("transparent_purple.png", 800, 600, layout="whole image at (0,0), see-through overlay", group="screens")
def transparent_purple():
    c = Canvas(800, 600, "transparent_purple")
    c.px[..., :3] = hexc("#3a2466")[:3]
    yy, xx = np.mgrid[0:600, 0:800].astype(np.float32)
    d = np.hypot((xx - 400) / 400, (yy - 300) / 300)
    c.px[..., 3] = 0.28 + 0.3 * np.clip(d, 0, 1.4)
    return c


def key_cap(c, x, y, label, w=48):
    c.shape(rect_pts(x, y, w, 44, r=8), hexc("#fbfbf6"), OUT, width=3, jitter=0.5)
    # Comic Neue has no arrow glyphs; DejaVu draws them.
    font = "comic-bold" if label.isascii() else "sans-bold"
    c.text(label, x + w / 2, y + 22, 22 if len(label) < 4 else 16, INK, font=font, anchor="mm")


def chart_row(c, y, keys, text, x=60):
    for k, lab in enumerate(keys):
        key_cap(c, x + k * 56, y, lab, 48 if len(lab) < 3 else 48)
    c.text(text, x + len(keys) * 56 + 14, y + 22, 26, INK, font="comic-bold", anchor="lm")


@asset("controls.png", 800, 600, layout="whole image at (0,0); button at (325,450)", group="screens",
       palette=True)
def controls():
    c = paper("controls", "lined", 800, 600)
    title(c, "Controls", 400, 50, 60, hexc("#f2c23a"))
    chart_row(c, 96, ["W", "Spc", "\u2191", "8"], "jump")
    chart_row(c, 152, ["A", "\u2190", "4"], "walk left")
    chart_row(c, 208, ["D", "\u2192", "6"], "walk right")
    chart_row(c, 264, ["S", "\u2193", "5"], "dig (brown power-up)")
    chart_row(c, 320, ["Esc"], "pause")
    c.shape(rect_pts(60, 376, 48, 60, r=22), hexc("#fbfbf6"), OUT, width=3, jitter=0.5)
    c.fill(rect_pts(62, 378, 22, 26, r=10), hexc("#e85d4a"))
    c.line(84, 378, 84, 404, OUT, 2, passes=1)
    c.text("hold to draw crayon blocks", 124, 406, 26, INK, anchor="lm")
    c.text("Stand still to refill the crayon.", 124, 438, 20, hexc("#5a5a6a"), font="comic", anchor="lm")
    b = Canvas(800, 600, "controls-blocks")
    for k in range(3):
        b.shape(rect_pts(640 + 34 * k, 300 - 34 * k, 32, 32, r=4), hexc("#e85d4a"), OUT, width=3, jitter=0.5)
    draw_hero(b, 660, 298, {"arms": [(-150, 20), (20, -10)]}, scale=1.0)
    c.paste(b, 0, 0)
    return c


@asset("controls_multi.png", 800, 600, layout="whole image at (0,0); button at (325,450)", group="screens",
       palette=True)
def controls_multi():
    c = paper("controls_multi", "lined", 800, 600)
    title(c, "Two Players", 400, 50, 60, hexc("#9cc8f5"))
    c.text("Player 1", 200, 110, 32, hexc("#b8302a"), anchor="mm")
    c.text("Player 2", 600, 110, 32, hexc("#2a5ab8"), anchor="mm")
    for x0, keys in ((60, ("W", "A", "D")), (460, ("\u2191", "\u2190", "\u2192"))):
        for k, (lab, txt) in enumerate(zip(keys, ("jump", "left", "right"))):
            key_cap(c, x0 + 40, 140 + 58 * k, lab)
            c.text(txt, x0 + 110, 162 + 58 * k, 28, INK, anchor="lm")
    c.text("Push your friend off the desk!\nThe floor crumbles every five seconds.", 400, 360, 26, INK,
           anchor="mm", align="center")
    return c


@asset("pauseLayer.png", 800, 600, layout="whole image at (0,0), see-through; buttons 225-575 x 200-450",
       group="screens")
def pause_layer():
    c = Canvas(800, 600, "pauseLayer")
    c.px[..., :3] = hexc("#141a2a")[:3]
    c.px[..., 3] = 0.55
    board = rect_pts(200, 100, 400, 370, r=18)
    c.shape(board, hexc("#2f4a3a", 0.92), hexc("#b8864a"), width=10, jitter=1.0, grain=0.2)
    c.scribble(215, 115, 370, 340, hexc("#3d5c4a", 0.6), spacing=8, width=4, angle=10, grain=0.6)
    return c


@asset("loading.png", 800, 600, layout="whole image at (0,0)", group="screens", palette=True)
def loading():
    c = paper("loading", "sketch", 800, 600)
    h = Canvas(800, 600, "loading-hero")
    draw_hero(h, 400, 420, walk_like(), scale=2.2)
    c.paste(h, 0, 0)
    for k in range(3):
        c.shape(rect_pts(470 + 40 * k, 388, 30, 30, r=4), hexc("#f0f0f0"), OUT, width=3, jitter=0.5)
    c.stroke([(200, 424), (600, 424)], OUT, 4, jitter=1.5)
    c.crayon_text("Loading...", 400, 500, 56, hexc("#8a8a8a"), font="display", anchor="mm", outline=OUT)
    return c


def walk_like():
    from .hero import walk_pose
    return walk_pose(2)


@asset("prompt_screen.png", 800, 600, layout="whole image at (0,0)", group="screens", palette=True)
def prompt_screen():
    c = paper("prompt_screen", "lined", 800, 600)
    c.text("Free every Bebo\nto open the way out!", 420, 318, 26, INK, anchor="mm", align="center")
    c.stroke([(290, 360), (340, 372), (380, 366)], hexc("#e85d4a"), 5, jitter=1.0)
    return c


@asset("top_help.png", 800, 120, layout="whole image at (0,0)", group="screens")
def top_help():
    c = Canvas(800, 120, "top_help")
    title(c, "Help the Bebos!", 400, 62, 70, hexc("#f5a3a3"))
    return c


@asset("kidnap.png", 800, 120, layout="whole image at (0,120)", group="screens")
def kidnap():
    c = Canvas(800, 120, "kidnap")
    for k, look in enumerate((BLACK_PEN, RED_PEN, BLACK_PEN)):
        p = Canvas(48, 96, "kidnap-pen-%d" % k)
        draw_pen(p, look, {"run": True, "legs": k * 1.4, "lean": 8, "eyes": "angry", "mouth": "grr"})
        c.paste(p, 250 + 90 * k, 0)
    pl = Canvas(100, 60, "kidnap-plane")
    draw_plane(pl)
    c.paste(pl, 540, 20)
    c.text("The school supplies have locked the Bebos in cages.", 400, 106, 24, INK, anchor="mm")
    return c


@asset("pinky_sad.png", 160, 160, layout="whole image at (100,240)", group="screens")
def pinky_sad():
    c = Canvas(160, 160, "pinky_sad")
    big = Canvas(80, 80, "pinky-small")
    draw_bebo(big, 22, 70, 0.0, fill=hexc("#f7b4cf"))
    from .canvas import downscale
    del downscale
    b = Canvas(160, 160, "pinky-big")
    draw_bebo(b, 80, 150, 0.0, scale=2.0, fill=hexc("#f7b4cf"), eyes="closed")
    c.paste(b, 0, 0)
    c.shape(ellipse_pts(62, 92, 3, 6, 12), hexc("#8ec8f0"), OUT, width=1.4, jitter=0.2)
    cage = Canvas(160, 160, "pinky-cage")
    for k in range(5):
        x = 18 + k * 31
        cage.shape(rect_pts(x - 4, 20, 8, 136, r=3), hexc(["#e85d4a", "#f2b03a", "#5cb85c", "#4a90d9", "#a065c9"][k], 0.95),
                   OUT, width=2.4, jitter=0.4)
    cage.shape(rect_pts(4, 8, 152, 16, r=5), hexc("#c9864a"), OUT, width=3, jitter=0.4)
    c.paste(cage, 0, 0)
    del big
    return c


@asset("ScoreTally.png", 800, 600, layout="whole image at (0,0), frame around the tally text", group="screens")
def score_tally():
    c = Canvas(800, 600, "ScoreTally")
    c.stroke(rect_pts(14, 14, 772, 572, r=30), hexc("#ffe066"), 10, jitter=2.5, closed=True)
    for x, y, r in ((60, 60, 28), (740, 60, 28), (60, 540, 22), (740, 540, 22)):
        doodle_star(c, x, y, r, hexc("#ffe066"))
    b = Canvas(800, 600, "tally-bebos")
    for k, col in enumerate(("#f5a3a3", "#9ee07a", "#9cc8f5", "#ffd36a")):
        draw_bebo(b, 120 + k * 50 if k < 2 else 580 + (k - 2) * 50, 590, 0.0, arms="up", fill=hexc(col))
    c.paste(b, 0, -10)
    return c


@asset("SelectScreen.png", 800, 600, layout="whole image at (0,0), cards behind the three save slots",
       group="screens")
def select_screen():
    c = Canvas(800, 600, "SelectScreen")
    for k, col in enumerate(("#e85d4a", "#4fae3a", "#4a90d9")):
        y = 92 + 150 * k
        c.shape(rect_pts(160, y, 490, 142, r=16), hexc("#fbf8ee", 0.95), hexc(col), width=6, jitter=1.2,
                grain=0.1)
        c.shape(rect_pts(110, y + 20, 42, 56, r=4), hexc("#fbfbf6"), OUT, width=3, jitter=0.5)
        c.text(str(k + 1), 131, y + 48, 34, hexc(col), anchor="mm")
    return c


@asset("winner.png", 422, 300, layout="whole image at (189,140)", group="screens")
def winner():
    # The screen writes "You Win !" and "Your Final Score Is :" over this picture's top
    # third and the score just above the cup, so the wreath only rises along the sides,
    # below the text, and cradles the score; the stars sit outside the text's width.
    c = Canvas(422, 300, "winner")
    for side in (-1, 1):
        for k in range(7):
            t = math.radians(38 + k * 14)
            x = 211 + side * 180 * math.sin(t)
            y = 180 + 110 * math.cos(t)
            c.shape(ellipse_pts(x, y, 16, 8, 14, rot=side * (t + 0.6)), hexc("#7cc85e"), OUT, width=2.4,
                    jitter=0.4)
    for x, y, r in ((22, 40, 18), (400, 40, 18)):
        doodle_star(c, x, y, r, hexc("#ffe066"))
    cup = [(160, 210), (262, 210), (244, 262), (178, 262)]
    c.shape(densify(cup, 8, True), hexc("#ffd23a"), OUT, width=4, jitter=0.6)
    c.shape(rect_pts(176, 262, 70, 20, r=4), hexc("#c98f2a"), OUT, width=3.4, jitter=0.5)
    return c


@asset("loser.png", 460, 320, layout="whole image at (170,120)", group="screens")
def loser():
    c = Canvas(460, 320, "loser")
    c.shape(ellipse_pts(230, 120, 110, 40, 30), hexc("#9aa0b0"), OUT, width=5, jitter=2)
    for k in range(6):
        x = 150 + 32 * k
        c.line(x, 170, x - 10, 210, hexc("#6a9ad0"), 4, jitter=0.6)
    broken = [(120, 270), (220, 250), (226, 270), (126, 292)]
    c.shape(densify(broken, 6, True), hexc("#9a9a9a"), OUT, width=4, jitter=0.6)
    broken2 = [(250, 262), (340, 278), (336, 298), (246, 282)]
    c.shape(densify(broken2, 6, True), hexc("#9a9a9a"), OUT, width=4, jitter=0.6)
    c.shape(densify([(340, 278), (372, 292), (336, 298)], 4, True), hexc("#d8d8d8"), OUT, width=3, jitter=0.4)
    return c


# ---------------------------------------------------------------------------
# Intro logos. "Vesk2.png" slides down to (-110, -149): its picture sits in
# the area the screen then shows, x 110-910, y 149-478. "MarloLogo.png" slides
# in from the right to (0, 329) and fills the screen's lower part.

@asset("Vesk2.png", 1024, 512, padded="1024x512", layout="whole image; shown through x 110-910, y 149-478",
       group="screens")
def studio_logo():
    c = Canvas(1024, 512, "Vesk2")
    cx, cy = 510, 300
    book = rect_pts(cx - 120, cy - 120, 240, 170, r=10)
    c.shape(book, hexc("#4a90d9"), OUT, width=6, jitter=1.0)
    c.shape(rect_pts(cx - 100, cy - 104, 200, 138, r=6), hexc("#fbf8ee"), OUT, width=3, jitter=0.6)
    for k in range(5):
        c.line(cx - 90, cy - 80 + 24 * k, cx + 90, cy - 80 + 24 * k, hexc("#9cc3e6"), 3, jitter=0.5, passes=1)
    for k in range(7):
        x = cx - 96 + 32 * k
        c.stroke(ellipse_pts(x, cy - 120, 8, 12, 16, start=math.pi * 0.9, end=math.pi * 2.1), OUT, 4, jitter=0.3)
    c.stroke([(cx - 70, cy - 10), (cx - 30, cy - 60), (cx + 10, cy - 20), (cx + 60, cy - 70)], hexc("#e85d4a"), 8,
             jitter=1.0)
    c.crayon_text(STUDIO, cx, cy + 110, 64, hexc("#2a2a3a"), font="display", anchor="mm")
    return c


@asset("MarloLogo.png", 800, 271, layout="whole image; slides to (0,329)", group="screens")
def game_logo():
    c = Canvas(800, 271, "MarloLogo")
    c.shape(rect_pts(40, 10, 720, 230, r=24), hexc("#fbf8ee"), hexc("#f2c23a"), width=8, jitter=1.5, grain=0.1)
    title(c, "Tobrin", 460, 110, 120, hexc("#8a8a8a"))
    c.text("a crayon adventure", 460, 196, 28, INK, anchor="mm")
    h = Canvas(800, 271, "logo-hero")
    draw_hero(h, 150, 226, {"arms": [(-150, 20), (-160, -10)], "eyes": "open"}, scale=2.0)
    c.paste(h, 0, 0)
    return c


# ---------------------------------------------------------------------------
# Hints. Ordinary hints are sticky notes and crayon arrows, 128 x 96 pictures
# that float in the air. Level signs are 128 x 160 boards on a post; the
# game writes "LEVEL:" and the number in the board (x 12-112 from y 10) and
# hangs the world thumbnail above it.

def sticky(name, col=hexc("#fff3a0"), rot=-0.04):
    c = Canvas(128, 128, name)
    note = rect_pts(8, 6, 112, 84, r=4)
    from .canvas import rotate_pts
    note = rotate_pts(note, 64, 48, rot)
    c.flat(translate_pts(note, 3, 4), hexc("#000000", 0.15))
    c.shape(note, col, OUT, width=3, jitter=0.6, grain=0.15)
    c.shape(rotate_pts(rect_pts(46, 2, 36, 12, r=1), 64, 48, rot), hexc("#efe3b8", 0.85), hexc("#8c7b4e"), width=1.4,
            jitter=0.2)
    return c


def translate_pts(pts, dx, dy):
    return [(x + dx, y + dy) for x, y in pts]


def arrow(c, angle_deg, col=hexc("#e85d4a")):
    a = math.radians(angle_deg)
    cx, cy = 64, 48
    L = 40
    tail = (cx - L * math.cos(a), cy + L * math.sin(a))
    tip = (cx + L * math.cos(a), cy - L * math.sin(a))
    c.line(tail[0], tail[1], tip[0] - 14 * math.cos(a), tip[1] + 14 * math.sin(a), OUT, 17, jitter=0.6, passes=1)
    c.line(tail[0], tail[1], tip[0] - 14 * math.cos(a), tip[1] + 14 * math.sin(a), col, 11, jitter=0.6, passes=1)
    left = (tip[0] - 26 * math.cos(a - 0.6), tip[1] + 26 * math.sin(a - 0.6))
    right = (tip[0] - 26 * math.cos(a + 0.6), tip[1] + 26 * math.sin(a + 0.6))
    c.shape(densify([tip, left, right], 4, True), col, OUT, width=3.4, jitter=0.4)


ARROWS = {"hint_up.png": 90, "hint_down.png": 270, "hint_left.png": 180, "hint_right.png": 0,
          "hint_up_left.png": 135, "hint_up_right.png": 45, "hint_down_left.png": 225,
          "hint_down_right.png": 315}


def _arrow_hint(name, ang):
    def make():
        c = Canvas(128, 128, name.replace(".png", ""))
        arrow(c, ang)
        return c
    return make


for _n, _a in ARROWS.items():
    asset(_n, 128, 96, layout="whole image; picture in top 128x96", group="hints")(_arrow_hint(_n, _a))


def note_text(c, text, y=48, size=20):
    c.text(text, 64, y, size, INK, font="comic-bold", anchor="mm", align="center", spacing=2)


@asset("hint_movement.png", 128, 96, layout="whole image; picture in top 128x96", group="hints")
def hint_movement():
    c = sticky("hint_movement")
    note_text(c, "A or D\nor the arrows\nto walk", 46, 18)
    return c


@asset("hint_jump.png", 128, 96, layout="whole image; picture in top 128x96", group="hints")
def hint_jump():
    # Besides the keys, the note shows what the first pen will teach the hard way: a pen
    # hurts on every side, top included, so it is jumped clean over, never onto.
    c = sticky("hint_jump", hexc("#c8f0a8"), 0.04)
    note_text(c, "W, Space or Up\nto jump", 26, 15)
    pen = Canvas(48, 96, "hint_jump-pen")
    draw_pen(pen, BLACK_PEN, {"eyes": "angry", "mouth": "grr"})
    c.paste(downscale(pen, 16, 32), 26, 50)
    red = hexc("#e23b2e")
    for x0, y0, x1, y1 in ((34, 48, 34, 43), (20, 66, 15, 66), (48, 66, 53, 66), (22, 54, 18, 50),
                           (46, 54, 50, 50)):
        c.line(x0, y0, x1, y1, red, 2.4, jitter=0.2, passes=1)
    c.text("Pens hurt\non every\nside!", 86, 66, 13, red, font="comic-bold", anchor="mm", align="center",
           spacing=0)
    return c


@asset("hint_draw.png", 128, 96, layout="whole image; picture in top 128x96", group="hints")
def hint_draw():
    c = sticky("hint_draw", hexc("#ffd0e0"), -0.03)
    note_text(c, "Hold the left\nmouse button\nto draw blocks", 46, 16)
    return c


@asset("hint_highjump.png", 128, 96, layout="whole image; picture in top 128x96", group="hints")
def hint_highjump():
    c = sticky("hint_highjump", hexc("#c8f0a8"), 0.03)
    c.shape(ellipse_pts(26, 46, 10, 10, 16), hexc("#00d000"), OUT, width=2.4, jitter=0.3)
    note_text(c, "  Green =\n  high jump!", 46, 17)
    return c


@asset("hint_no_draw.png", 128, 96, layout="whole image; picture in top 128x96", group="hints")
def hint_no_draw():
    c = sticky("hint_no_draw", hexc("#ffd8c0"), -0.05)
    c.line(40, 62, 84, 20, hexc("#6a6a6a"), 10, jitter=0.4, passes=1)
    c.stroke(ellipse_pts(62, 42, 30, 30, 30), hexc("#d8302a"), 6, jitter=0.5, closed=True, passes=1)
    c.line(41, 21, 83, 63, hexc("#d8302a"), 6, jitter=0.4, passes=1)
    c.text("no drawing here", 64, 82, 14, INK, anchor="mm")
    return c


@asset("hint_question.png", 128, 160, layout="whole image; sign 128x160 on a post", group="hints")
def hint_question():
    # The question mark alone told a player nothing to do: the board says that something
    # is hidden close by, and the arrow sends the eye up first.
    c = board("hint_question", hexc("#f0e0c0"))
    c.crayon_text("?", 30, 40, 58, hexc("#a065c9"), font="display", anchor="mm", outline=OUT)
    up = hexc("#e85d4a")
    c.line(92, 54, 92, 22, OUT, 11, jitter=0.3, passes=1)
    c.line(92, 54, 92, 22, up, 6, jitter=0.3, passes=1)
    c.shape(densify([(92, 8), (80, 26), (104, 26)], 4, True), up, OUT, width=2.6, jitter=0.2)
    c.text("Something is\nhidden nearby!", 64, 76, 14, INK, font="comic-bold", anchor="mm", align="center",
           spacing=0)
    return c


@asset("hint_exit.png", 128, 96, layout="whole image; sign 128x96 on a post", group="hints")
def hint_exit():
    c = Canvas(128, 128, "hint_exit")
    c.shape(rect_pts(58, 40, 12, 56, r=2), hexc("#9c6434"), OUT, width=2.6, jitter=0.3)
    sign = [(6, 8), (100, 8), (122, 30), (100, 52), (6, 52)]
    c.shape(densify(sign, 6, True), hexc("#6cc24a"), OUT, width=3.4, jitter=0.5)
    c.text("EXIT", 56, 30, 28, hexc("#ffffff"), font="comic-bold", anchor="mm", stroke=2, stroke_colour=OUT)
    return c


def board(name, col, post=True):
    c = Canvas(128, 160, name)
    if post:
        c.shape(rect_pts(58, 90, 12, 70, r=2), hexc("#9c6434"), OUT, width=2.6, jitter=0.3)
    c.shape(rect_pts(4, 2, 120, 92, r=10), col, OUT, width=3.6, jitter=0.6, grain=0.15)
    return c


def level_sign(name, col, beaten=False, bonus=False):
    c = board(name, col)
    if bonus:
        c.text("BONUS", 64, 80, 14, hexc("#8a3ab0"), font="comic-bold", anchor="mm")
        for x in (18, 110):
            doodle_star(c, x, 80, 7, hexc("#ffe066"))
    if beaten:
        doodle_star(c, 108, 14, 13, hexc("#ffd23a"))
        c.stroke([(16, 76), (24, 84), (38, 70)], hexc("#2f9a2a"), 4, jitter=0.3, passes=1)
    return c


@asset("hint_level_draw.png", 128, 160, layout="whole image; board holds text x 12-112, y 10-120", group="hints")
def hint_level_draw():
    return level_sign("hint_level_draw", hexc("#fbf3de"))


@asset("hint_level_draw_beat.png", 128, 160, layout="whole image; board holds text x 12-112, y 10-120",
       group="hints")
def hint_level_draw_beat():
    return level_sign("hint_level_draw_beat", hexc("#fff6c8"), beaten=True)


@asset("hint_draw_no_beat.png", 128, 160, layout="whole image; board holds text x 12-112, y 10-120",
       group="hints")
def hint_draw_no_beat():
    return level_sign("hint_draw_no_beat", hexc("#f3e6ff"), beaten=True, bonus=True)


@asset("hint_draw_no_beatdesert.png", 128, 160, layout="whole image; board holds text x 12-112, y 10-120",
       group="hints")
def hint_draw_no_beatdesert():
    return level_sign("hint_draw_no_beatdesert", hexc("#ffe8c8"), beaten=True, bonus=True)
