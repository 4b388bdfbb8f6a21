"""Bebos and cages, crayon blocks, floors, belts, particles, the cursor."""

import math

import numpy as np

from .canvas import Canvas, densify, ellipse_pts, hexc, rect_pts, rotate_pts
from .registry import asset

OUT = hexc("#1e1b1a")
WHITE = hexc("#ffffff")


# ---------------------------------------------------------------------------
# Bebos: small round friends drawn in white and light grey, tinted in game.

def draw_bebo(c, x, y, look=1.0, arms="down", eyes="open", hop=0.0, squash=1.0, scale=1.0,
              fill=None):
    """Bebo with feet centre at (x, y), 36x72 frame scale."""
    s = scale
    body_fill = fill or hexc("#f4f4f4")
    y = y - hop
    by = y - 17 * s * squash
    rx, ry = 14 * s, 16 * s * squash
    for sgn in (-1, 1):
        c.shape(ellipse_pts(x + sgn * 6 * s, y - 2.5 * s, 5 * s, 3 * s, 12), hexc("#bdbdbd"), OUT,
                width=1.6 * s, jitter=0.1)
    # Antenna with a bobble.
    ax = x + 2 * s * look
    c.stroke([(x, by - ry + 2), (ax + 2 * s, by - ry - 9 * s), (ax + 4 * s, by - ry - 13 * s)], OUT,
             2.0 * s, jitter=0.1, passes=1)
    c.shape(ellipse_pts(ax + 4 * s, by - ry - 14 * s, 3.2 * s, 3.2 * s, 12), hexc("#dcdcdc"), OUT,
            width=1.5 * s, jitter=0.1)
    c.shape(ellipse_pts(x, by, rx, ry, 32), body_fill, OUT, width=2.6 * s, jitter=0.3, grain=0.2)
    c.stroke(ellipse_pts(x - 5 * s, by - 6 * s, 4 * s, 3 * s, 10, start=3.4, end=4.6), WHITE, 2.0 * s,
             jitter=0.1, passes=1)
    # Arms.
    for sgn in (-1, 1):
        sh = (x + sgn * 12 * s, by + 2 * s)
        if arms == "up":
            hand = (x + sgn * 19 * s, by - 14 * s)
        elif arms == "wave" and sgn == 1:
            hand = (x + 20 * s, by - 10 * s)
        else:
            hand = (x + sgn * 16 * s, by + 9 * s)
        c.stroke([sh, hand], OUT, 2.2 * s, jitter=0.1, passes=1)
    ex = x + 3 * s * look
    for k, dx in enumerate((-5, 5)):
        px = ex + dx * s
        py = by - 2 * s
        if eyes == "closed":
            c.stroke([(px - 3 * s, py + 1 * s), (px, py - 1.5 * s), (px + 3 * s, py + 1 * s)], OUT, 1.6 * s,
                     jitter=0.05, passes=1)
        else:
            c.shape(ellipse_pts(px, py, 3.2 * s, 3.8 * s, 14), WHITE, OUT, width=1.3 * s, jitter=0.05)
            c.shape(ellipse_pts(px + 1.2 * look * s, py + 0.6 * s, 1.6 * s, 2.0 * s, 10), hexc("#111111"),
                    None, jitter=0.02)
    my = by + 7 * s
    if arms == "up":
        c.shape(ellipse_pts(ex, my, 3.4 * s, 2.6 * s, 12), hexc("#555555"), OUT, width=1.2 * s,
                jitter=0.05)
    else:
        c.stroke([(ex - 3 * s, my - 0.5 * s), (ex, my + 1.5 * s), (ex + 3 * s, my - 0.5 * s)], OUT,
                 1.5 * s, jitter=0.05, passes=1)


def draw_cage(c, ox, oy, open_t=0.0):
    """Cage made of pencils, 72x72 at (ox, oy). open_t 0..1 bursts it open:
    the roof pops up and the pencil bars topple outwards."""
    fade = 1.0 - 0.75 * open_t
    base = rect_pts(ox + 3, oy + 62, 66, 9, r=3)
    c.shape(base, hexc("#c9864a", fade), hexc("#1e1b1a", fade), width=2.4, jitter=0.3)
    cols = ["#e85d4a", "#f2b03a", "#5cb85c", "#4a90d9", "#a065c9"]
    for k in range(5):
        bx = ox + 10 + k * 13
        top, bot = oy + 18, oy + 62
        ang = (k - 2) * 0.32 * open_t + (0.25 * open_t if k == 2 else 0)
        pts = rotate_pts([(bx - 2.6, top), (bx + 2.6, top), (bx + 2.6, bot), (bx - 2.6, bot)], bx, bot, ang)
        c.shape(densify(pts, 5, True), hexc(cols[k], fade), hexc("#1e1b1a", fade), width=1.8, jitter=0.15,
                grain=0.2)
        tip = rotate_pts([(bx - 2.6, top), (bx + 2.6, top), (bx, top - 6)], bx, bot, ang)
        c.shape(densify(tip, 3, True), hexc("#f0d2a8", fade), hexc("#1e1b1a", fade), width=1.2, jitter=0.1)
    ry = oy + 6 - 26 * open_t
    roof = [(ox + 4, ry + 8), (ox + 36, ry - 4), (ox + 68, ry + 8), (ox + 68, ry + 12), (ox + 4, ry + 12)]
    roof = rotate_pts(roof, ox + 36, ry + 6, 0.3 * open_t)
    c.shape(densify(roof, 6, True), hexc("#c9864a", fade), hexc("#1e1b1a", fade), width=2.4, jitter=0.3)
    c.shape(ellipse_pts(ox + 36, ry - 6, 4, 4, 12), hexc("#f2c23a", fade), hexc("#1e1b1a", fade), width=1.6,
            jitter=0.1)


COLLECT_LAYOUT = "cage 72x72: closed 1 @y0, opening 5 @y72, open 1 @y144; Bebo 36x72: idle 1 @y216, look 3 @y288, cheer 5 @y360"


@asset("collectible_sprite_sheet.png", 360, 432, layout=COLLECT_LAYOUT, group="actors")
def collectible_sheet():
    sheet = Canvas(360, 432, "collectible_sprite_sheet")
    c = Canvas(72, 72, "cage-closed")
    draw_cage(c, 0, 0, 0.0)
    sheet.paste(c, 0, 0)
    for i in range(5):
        c = Canvas(72, 72, "cage-open-%d" % i)
        t = (i + 1) / 5.0
        draw_cage(c, 0, 0, t)
        for k in range(i + 1):
            a = k * 1.3 + i
            c.shape(ellipse_pts(36 + 26 * math.cos(a), 30 + 20 * math.sin(a), 3, 3, 10),
                    hexc("#ffe066"), OUT, width=1.0, jitter=0.1)
        sheet.paste(c, i * 72, 72)
    c = Canvas(72, 72, "cage-gone")
    draw_cage(c, 0, 0, 1.0)
    sheet.paste(c, 0, 144)
    c = Canvas(36, 72, "bebo-idle")
    draw_bebo(c, 18, 70, 1.0)
    sheet.paste(c, 0, 216)
    for i, lk in enumerate((0.0, -1.0, 0.0)):
        c = Canvas(36, 72, "bebo-look-%d" % i)
        draw_bebo(c, 18, 70, lk, eyes="closed" if i == 1 and False else "open")
        sheet.paste(c, i * 36, 288)
    for i in range(5):
        c = Canvas(36, 72, "bebo-cheer-%d" % i)
        hop = [0, 6, 10, 6, 0][i]
        draw_bebo(c, 18, 70, 0.0, arms="up" if i in (1, 2, 3) else "wave", hop=hop,
                  squash=0.9 if i in (0, 4) else 1.05, eyes="closed" if i == 2 else "open")
        sheet.paste(c, i * 36, 360)
    return sheet


# ---------------------------------------------------------------------------
# The crayon block: a 32x32 waxy square that fades out in five steps.

def crayon_block(c, ox, oy, fade=0.0, seed_name="block"):
    rng = np.random.default_rng(abs(hash(seed_name)) % 1000 if False else 7)
    alpha = 1.0 - fade * 0.85
    body = rect_pts(ox + 1.5, oy + 1.5, 29, 29, r=4)
    c.shape(body, hexc("#f0f0f0", alpha), hexc("#3a3a3a", alpha), width=2.6, jitter=0.5,
            grain=0.3 + 0.5 * fade)
    for k in range(3):
        y = oy + 8 + k * 8
        c.line(ox + 6, y + 2, ox + 26, y - 2, hexc("#c8c8c8", alpha), 2.6, jitter=0.6, passes=1,
               grain=0.5)
    if fade > 0:
        # Crumbs falling away as the wax fades.
        for k in range(int(fade * 8)):
            x = ox + 4 + (k * 11) % 24
            y = oy + 26 + (k % 3) * 2
            c.shape(ellipse_pts(x, y, 1.6, 1.4, 8), hexc("#bdbdbd", alpha), None, jitter=0.2)


@asset("fading_block.png", 192, 32, layout="6 frames of 32x32 @y0", group="blocks")
def fading_block():
    sheet = Canvas(192, 32, "fading_block")
    for i in range(6):
        c = Canvas(32, 32, "fade-%d" % i)
        crayon_block(c, 0, 0, i / 5.0)
        if i:
            # Holes in the wax grow as it fades.
            rng = np.random.default_rng(40 + i)
            hole = np.clip(rng.random((32, 32)) * 1.0 - (1 - i * 0.15), 0, 1)
            c.px[..., 3] *= (1 - hole * 1.2).clip(0, 1)
        sheet.paste(c, i * 32, 0)
    return sheet


@asset("breakable_blocks.png", 32, 32, layout="1 frame 32x32 @(0,0)", group="blocks")
def breakable_blocks():
    c = Canvas(32, 32, "breakable_blocks")
    c.shape(rect_pts(1, 1, 30, 30, r=3), hexc("#e9b6b6"), OUT, width=2.4, jitter=0.4, grain=0.3)
    c.shape(rect_pts(1, 1, 30, 10, r=3), hexc("#7aa7d9"), None, jitter=0.3, grain=0.3)
    c.stroke([(6, 14), (12, 19), (10, 24), (16, 28)], OUT, 1.6, jitter=0.2, passes=1)
    c.stroke([(24, 13), (20, 19), (25, 24)], OUT, 1.6, jitter=0.2, passes=1)
    c.stroke(rect_pts(1, 1, 30, 30, r=3), OUT, 2.2, jitter=0.3, closed=True, passes=1)
    return c


# ---------------------------------------------------------------------------
# Conveyor: a rubber band over rollers, treads sliding 4 px per frame.

def belt_cell(c, ox, oy, part, frame, direction):
    """part 0 first, 1 middle, 2 last; direction +1 right, -1 left.

    Chevrons on the band slide 4 pixels per frame, so eight frames make one
    seamless loop of two 16-pixel chevron steps."""
    x0 = ox + (2 if part == 0 else -4)
    x1 = ox + (30 if part == 2 else 36)
    r = 12 if part != 1 else 0
    c.shape(rect_pts(x0, oy + 4, x1 - x0, 25, r=r), hexc("#55555f"), None, jitter=0.2, grain=0.2)
    c.shape(rect_pts(x0 + 2, oy + 7, x1 - x0 - 4, 10, r=min(r, 5)), hexc("#8d8d99"), None, jitter=0.2,
            grain=0.2)
    shift = (frame * 4 * direction) % 16
    for k in range(-1, 4):
        x = ox + k * 16 + shift
        lo = ox + (8 if part == 0 else 0)
        hi = ox + 32 - (8 if part == 2 else 0)
        if lo <= x - 3 and x + 3 <= hi:
            d = 4 * direction
            c.stroke([(x - d, oy + 8), (x + d, oy + 12), (x - d, oy + 16)], hexc("#f2c23a"), 2.6,
                     jitter=0.1, passes=1, grain=0.2)
    for rx in ((ox + 12,) if part == 0 else ()) + ((ox + 20,) if part == 2 else ()):
        ang = frame * math.pi / 4 * direction
        c.shape(ellipse_pts(rx, oy + 22, 4.5, 4.5, 14), hexc("#c8c8d0"), hexc("#222222"), width=1.4,
                jitter=0.1)
        c.line(rx - 3 * math.cos(ang), oy + 22 - 3 * math.sin(ang), rx + 3 * math.cos(ang),
               oy + 22 + 3 * math.sin(ang), hexc("#222222"), 1.4, jitter=0.05, passes=1)
    if part == 1:
        for bx in (ox + 8, ox + 24):
            c.shape(ellipse_pts(bx, oy + 23, 2.2, 2.2, 10), hexc("#3a3a42"), None, jitter=0.05)
    c.stroke(rect_pts(x0, oy + 4, x1 - x0, 25, r=r), OUT, 2.4, jitter=0.2, closed=True, passes=1)


@asset("conveyor_belt_tiles.png", 256, 192,
       layout="32x32 cells, 8 frames per row; rows y0/32/64 right first/middle/last, y96/128/160 left",
       group="blocks")
def conveyor():
    sheet = Canvas(256, 192, "conveyor_belt_tiles")
    for row in range(6):
        direction = 1 if row < 3 else -1
        part = row % 3
        for f in range(8):
            cell = Canvas(40, 32, "belt-%d-%d" % (row, f))
            belt_cell(cell, 4, 0, part, f, direction)
            sheet.paste(cell.crop(4, 0, 32, 32), f * 32, row * 32)
    return sheet


# ---------------------------------------------------------------------------
# Particles (tinted in game, so white), and the cursor pair.

@asset("Particle01.png", 16, 16, padded="16x16", layout="whole image, centred on spawn point",
       group="particles")
def particle01():
    c = Canvas(64, 64, "particle01")
    pts = []
    for i in range(8):
        a = -math.pi / 2 + i * math.pi / 4
        r = 30 if i % 2 == 0 else 11
        pts.append((32 + r * math.cos(a), 32 + r * math.sin(a)))
    c.shape(densify(pts, 4, True), hexc("#ffffff"), hexc("#b0b0b0"), width=5, jitter=0.6, grain=0.15)
    from .canvas import downscale
    return downscale(c, 16, 16, "particle01-16")


@asset("Particle02.png", 16, 16, padded="16x16", layout="whole image, centred on spawn point",
       group="particles")
def particle02():
    c = Canvas(64, 64, "particle02")
    c.shape(ellipse_pts(32, 32, 26, 24, 24), hexc("#ffffff", 0.95), None, jitter=2.0, grain=0.45)
    c.shape(ellipse_pts(32, 32, 15, 14, 20), hexc("#ffffff"), None, jitter=1.0, grain=0.2)
    from .canvas import downscale
    return downscale(c, 16, 16, "particle02-16")


@asset("newer_cursor.png", 128, 64, padded="128x64",
       layout="left half (u 0-0.5) cursor, right half (u 0.5-1) can't-draw marker; hotspot top-left",
       group="ui")
def cursor():
    c = Canvas(128, 64, "newer_cursor")
    # A crayon pointing up-left; its tip is the hot spot at (0, 0).
    body = [(2, 2), (14, 6), (40, 32), (32, 40), (6, 14)]
    c.shape(densify([(12, 6), (40, 32), (32, 40), (6, 12)], 4, True), hexc("#f4f4f4"), OUT, width=3.0,
            jitter=0.3)
    c.shape(densify([(1, 1), (13, 5), (6, 12)], 3, True), hexc("#bdbdbd"), OUT, width=2.6, jitter=0.2)
    c.line(18, 13, 11, 20, hexc("#8a8a8a"), 2.4, jitter=0.2, passes=1)
    c.line(30, 25, 23, 32, hexc("#8a8a8a"), 2.4, jitter=0.2, passes=1)
    del body
    # The can't-draw marker sits over the crayon's body.
    mx, my = 64 + 26, 26
    c.stroke(ellipse_pts(mx, my, 14, 14, 28), OUT, 8.0, jitter=0.2, closed=True, passes=1)
    c.stroke(ellipse_pts(mx, my, 14, 14, 28), hexc("#f4f4f4"), 4.0, jitter=0.1, closed=True, passes=1)
    c.line(mx - 10, my - 10, mx + 10, my + 10, OUT, 8.0, jitter=0.1, passes=1)
    c.line(mx - 9, my - 9, mx + 9, my + 9, hexc("#f4f4f4"), 4.0, jitter=0.05, passes=1)
    return c
