#!/usr/bin/python3
"""Draws each level as the game would lay it out, with everything its setup places.

    /usr/bin/python3 tools/levels/src/preview.py [--grid] [--full] [NAME ...]

writes docs/levels/NAME.png: backdrop, tiles from the level's sheet, stamped floors and
conveyors, hint signs, caged Bebos, enemies (sprite, and the reach of their movement),
power-ups, the player start and the exit. --grid adds cell numbers every 10 cells;
--full writes an unscaled copy to /tmp/levels/NAME.png for close looks.
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
sys.path.insert(0, HERE)
import mapkit  # noqa: E402
import placements as P  # noqa: E402

TEX = os.path.join(ROOT, "assets", "textures")
_cache = {}


def img(name):
    if name not in _cache:
        _cache[name] = Image.open(os.path.join(TEX, name)).convert("RGBA")
    return _cache[name]


def frame(name, x, y, w, h):
    return img(name).crop((x, y, x + w, y + h))


def tinted(im, argb):
    r, g, b = (argb >> 16) & 255, (argb >> 8) & 255, argb & 255
    px = im.copy()
    data = [(p[0] * r // 255, p[1] * g // 255, p[2] * b // 255, p[3]) for p in px.getdata()]
    px.putdata(data)
    return px


HINT_IMAGES = {0: "hint_movement.png", 1: "hint_jump.png", 2: "hint_draw.png",
               3: "hint_highjump.png", 4: "hint_up.png", 5: "hint_down.png",
               6: "hint_left.png", 7: "hint_right.png", 8: "hint_up_left.png",
               9: "hint_up_right.png", 10: "hint_down_left.png", 11: "hint_down_right.png",
               12: "hint_level_draw.png", 13: "hint_level_draw_beat.png",
               14: "hint_question.png", 15: "hint_draw_no_beat.png", 16: "hint_no_draw.png",
               17: "hint_exit.png", 18: "hint_draw_no_beatdesert.png"}


def render(name, head, grid, info, reserved_runs, grid_marks=False):
    cols, rows = len(grid[0]), len(grid)
    W, H = cols * 32, rows * 32
    canvas = Image.new("RGBA", (W, H), (255, 255, 255, 255))
    # The game shows the backdrop at its own size, scrolled as the camera moves; tiled
    # at that size it looks on the preview as it does on a screen.
    back = img(head["backdrop"]).copy()
    back.putalpha(110)    # faded, so the map reads first (and the picture stays small)
    for by in range(0, H, back.height):
        for bx in range(0, W, back.width):
            canvas.alpha_composite(back, (bx, by))
    sheet = img(head["sheet"])
    fg_cells = []
    for r in range(rows):
        for c in range(cols):
            solid, t, fg = grid[r][c]
            if 0 <= t < 64:
                tile = sheet.crop(((t % 8) * 32, (t // 8) * 32, (t % 8) * 32 + 32, (t // 8) * 32 + 32))
                if fg:
                    fg_cells.append((tile, c, r))
                else:
                    canvas.alpha_composite(tile, (c * 32, r * 32))
            elif solid:   # invisible wall: mark it faintly for the designer
                d = ImageDraw.Draw(canvas)
                d.rectangle((c * 32, r * 32, c * 32 + 31, r * 32 + 31), outline=(255, 0, 255, 160))
    d = ImageDraw.Draw(canvas)
    # floors and conveyors, stamped one column right of their anchor
    for kind, run in reserved_runs:
        col, row, length = run[0], run[1], run[2]
        for i in range(length):
            c = col + 1 + i
            if kind == "floor":
                canvas.alpha_composite(frame("breakable_blocks.png", 0, 0, 32, 32), (c * 32, row * 32))
            else:
                direction = run[3]
                oy = (0 if direction else 96) + (32 if length == 1 or 0 < i < length - 1 else 0 if i == 0 else 64)
                canvas.alpha_composite(frame("conveyor_belt_tiles.png", 0, oy, 32, 32), (c * 32, row * 32))
    # hints
    for hint in info.get("hints", []):
        kind, x, y = hint[:3]
        canvas.alpha_composite(img(HINT_IMAGES[kind]), (int(x), int(y)))
        if len(hint) > 3:
            d.text((x + 30, y + 40), "LEVEL:\n  " + hint[3], fill=(0, 120, 0, 255))
    # Bebos in cages
    for x, y, tint in info.get("bebos", []):
        bebo = tinted(frame("collectible_sprite_sheet.png", 0, 216, 36, 72), tint)
        canvas.alpha_composite(bebo, (int(x) + 20, int(y)))
        canvas.alpha_composite(frame("collectible_sprite_sheet.png", 0, 0, 72, 72), (int(x), int(y)))
    # enemies
    for kind, x, y in info.get("enemies", []):
        if kind in (0, 1):
            sheet_name = "pen_sprite_sheet.png" if kind == 0 else "red_pen_sprite_sheet.png"
            canvas.alpha_composite(frame(sheet_name, 0, 96, 48, 96), (int(x), int(y)))
            d.rectangle((x, y, x + 47, y + 96), outline=(0, 0, 0, 255) if kind == 0 else (220, 0, 0, 255))
        elif kind == 7:
            spr = frame("tape_spider_sprite_sheet.png", 0, 0, 80, 700)
            canvas.alpha_composite(spr, (int(x) - 40, int(y) - 350))
            for a in range(-60, 61, 4):
                px, py = x + 300 * math.sin(math.radians(a)), y + 300 * math.cos(math.radians(a))
                d.ellipse((px - 2, py - 2, px + 2, py + 2), fill=(120, 0, 160, 200))
            for a in (-60, 60):
                px, py = x + 300 * math.sin(math.radians(a)), y + 300 * math.cos(math.radians(a))
                d.ellipse((px - 25, py - 25, px + 25, py + 25), outline=(120, 0, 160, 255), width=2)
            d.ellipse((x - 5, y - 5, x + 5, y + 5), fill=(120, 0, 160, 255))
        elif kind == 8:
            canvas.alpha_composite(img("chalk_sprite_sheet.png"), (int(x) - 50, int(y) - 50))
            d.rectangle((x - 50, y - 50, x + 49, y + 49), outline=(0, 120, 255, 255))
        elif kind == 9:
            canvas.alpha_composite(frame("plane_sprite_sheet.png", 0, 0, 100, 60), (int(x) - 50, int(y) - 30))
            d.rectangle((x - 50, y - 30, x + 49, y + 29), outline=(0, 160, 0, 255))
    # power-ups: a column of particles above the trigger point
    for colour, x, y in info.get("powerups", []):
        rgb = ((colour >> 16) & 255, (colour >> 8) & 255, colour & 255, 255)
        for k in range(8):
            d.ellipse((x - 5, y - 8 * k - 5, x + 5, y - 8 * k + 5), fill=rgb[:3] + (255 - 25 * k,))
        d.ellipse((x - 10, y - 10, x + 10, y + 10), outline=(0, 0, 0, 255), width=2)
    # player start and exit
    sx, sy = [float(v) for v in head["start"].split()[:2]]
    canvas.alpha_composite(frame("grey_sprite_sheet.png", 0, 0, 48, 96), (int(sx), int(sy)))
    d.rectangle((sx, sy, sx + 47, sy + 96), outline=(255, 140, 0, 255), width=2)
    ex, ey = [float(v) for v in head["exit"].split()[:2]]
    d.ellipse((ex - 30, ey - 30, ex + 30, ey + 30), outline=(255, 200, 0, 255), width=4)
    d.ellipse((ex - 6, ey - 6, ex + 6, ey + 6), fill=(255, 200, 0, 255))
    for extra in info.get("markers", []):
        x, y, label = extra
        d.rectangle((x, y, x + 47, y + 96), outline=(0, 90, 255, 255), width=2)
        d.text((x + 2, y - 14), label, fill=(0, 90, 255, 255))
    for tile, c, r in fg_cells:
        canvas.alpha_composite(tile, (c * 32, r * 32))
    if grid_marks:
        font = ImageFont.load_default()
        for c in range(0, cols, 10):
            d.line((c * 32, 0, c * 32, H), fill=(255, 0, 0, 90))
            for r in range(0, rows, 10):
                d.text((c * 32 + 2, r * 32 + 2), f"{c},{r}", fill=(200, 0, 0, 255), font=font)
        for r in range(0, rows, 10):
            d.line((0, r * 32, W, r * 32), fill=(255, 0, 0, 90))
    return canvas


def lay_out(canvas, scale=0.4, max_w=1600, max_h=1400):
    """Scale, then cut a wide level into stacked strips or a tall one into side-by-side
    columns, so the picture stays readable within max_w."""
    W, H = canvas.size
    w, h = int(W * scale), int(H * scale)
    small = canvas.resize((w, h), Image.LANCZOS).convert("RGB")
    if w > max_w:
        n = math.ceil(w / max_w)
        sw = math.ceil(w / n)
        out = Image.new("RGB", (sw, n * (h + 8)), (40, 40, 40))
        for i in range(n):
            out.paste(small.crop((i * sw, 0, min(w, (i + 1) * sw), h)), (0, i * (h + 8)))
        return out
    if h > max_h and w * 2 + 8 <= max_w:
        n = min(max_w // (w + 8), math.ceil(h / max_h))
        sh = math.ceil(h / n)
        out = Image.new("RGB", (n * (w + 8), sh), (40, 40, 40))
        for i in range(n):
            out.paste(small.crop((0, i * sh, w, min(h, (i + 1) * sh))), (i * (w + 8), 0))
        return out
    return small


def level_info(name):
    if name in P.LEVELS:
        return P.LEVELS[name]
    if name.startswith("overworld"):
        o = P.OVERWORLD
        info = dict(hints=[], powerups=[], markers=[])
        for label, ex, ey, sx, sy in o["entrances"]:
            info["powerups"].append((P.MAGENTA, ex, ey))
            info["hints"].append((12, sx, sy, label))
        info["hints"] += o["hints"]
        for k, (x, y) in o["positions"].items():
            info["markers"].append((x, y, f"pos {k}"))
        return info
    if name == "multilevel":
        return dict(markers=[(x, y, f"P{i + 1}") for i, (x, y) in enumerate(P.MULTI["players"])])
    return {}


def main(argv):
    grid_marks = "--grid" in argv
    full = "--full" in argv
    names = [a for a in argv if not a.startswith("--")]
    src = HERE
    if not names:
        names = sorted(f[:-6] for f in os.listdir(src) if f.endswith(".level"))
    out_dir = os.path.join(ROOT, "docs", "levels")
    os.makedirs(out_dir, exist_ok=True)
    for name in names:
        head, grid = mapkit.read_level(os.path.join(src, name + ".level"))
        info = level_info(name)
        runs = [("floor", f) for f in info.get("floors", [])] + \
               [("conveyor", c) for c in info.get("conveyors", [])]
        canvas = render(name, head, grid, info, runs, grid_marks)
        if name == "multilevel":   # show what the fixed camera frames
            d = ImageDraw.Draw(canvas)
            d.rectangle((400, 100, 1199, 699), outline=(255, 0, 0, 255), width=3)
        if full:
            os.makedirs("/tmp/levels", exist_ok=True)
            canvas.convert("RGB").save(f"/tmp/levels/{name}.png")
        # a 256-colour palette keeps the committed pictures small
        picture = lay_out(canvas).quantize(256, method=Image.Quantize.MEDIANCUT,
                                           dither=Image.Dither.NONE)
        picture.save(os.path.join(out_dir, name + ".png"), optimize=True)
        print("wrote", os.path.join("docs", "levels", name + ".png"))


if __name__ == "__main__":
    main(sys.argv[1:])
