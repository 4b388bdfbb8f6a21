"""Manifest, contact sheet and "in use" mock screens."""

import os

from PIL import Image, ImageDraw, ImageFont

from .canvas import FONT_FILES
from .output import write_png
from .registry import ASSETS, next_pow2


def write_manifest(path, tex_dir):
    lines = ["# file\twidth\theight\tmin_width\tmin_height\tpadded\tlayout"]
    for a in sorted(ASSETS, key=lambda a: a.name.lower()):
        with Image.open(os.path.join(tex_dir, a.name)) as im:
            w, h = im.size
        if w < a.min_w or h < a.min_h:
            raise SystemExit("%s is %dx%d, smaller than its layout needs (%dx%d)" % (a.name, w, h, a.min_w, a.min_h))
        if a.padded != "-":
            pw, ph = (int(v) for v in a.padded.split("x"))
            if (next_pow2(w), next_pow2(h)) != (pw, ph):
                raise SystemExit("%s pads to %dx%d, not %s" % (a.name, next_pow2(w), next_pow2(h), a.padded))
        lines.append("\t".join([a.name, str(w), str(h), str(a.min_w), str(a.min_h), a.padded, a.layout]))
    data = "\n".join(lines) + "\n"
    with open(path, "w", encoding="utf-8") as f:
        f.write(data)


def _checker(w, h, s=8):
    img = Image.new("RGB", (w, h), (236, 236, 236))
    d = ImageDraw.Draw(img)
    for y in range(0, h, s):
        for x in range((y // s % 2) * s, w, 2 * s):
            d.rectangle([x, y, x + s - 1, y + s - 1], fill=(214, 214, 214))
    return img


def contact_sheet(tex_dir, out_path):
    cell_w, cell_h, label_h = 190, 150, 30
    cols = 8
    items = sorted(ASSETS, key=lambda a: (a.group, a.name.lower()))
    rows = (len(items) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * cell_w, rows * (cell_h + label_h) + 10), (250, 248, 240))
    font = ImageFont.truetype(FONT_FILES["comic-bold"], 13)
    small = ImageFont.truetype(FONT_FILES["comic"], 11)
    d = ImageDraw.Draw(sheet)
    for i, a in enumerate(items):
        x0 = (i % cols) * cell_w
        y0 = (i // cols) * (cell_h + label_h) + 5
        with Image.open(os.path.join(tex_dir, a.name)) as im:
            im = im.convert("RGBA")
            w, h = im.size
            scale = min((cell_w - 12) / w, (cell_h - 8) / h, 2.0)
            tw, th = max(1, int(w * scale)), max(1, int(h * scale))
            thumb = im.resize((tw, th), Image.NEAREST if scale >= 1 else Image.LANCZOS)
        bg = _checker(tw, th).convert("RGBA")
        bg.alpha_composite(thumb)
        px = x0 + (cell_w - tw) // 2
        py = y0 + (cell_h - th) // 2
        sheet.paste(bg.convert("RGB"), (px, py))
        d.rectangle([px - 1, py - 1, px + tw, py + th], outline=(180, 170, 160))
        d.text((x0 + cell_w // 2, y0 + cell_h + 2), a.name, font=font, fill=(40, 34, 30), anchor="ma")
        d.text((x0 + cell_w // 2, y0 + cell_h + 17), "%d x %d" % (w, h), font=small, fill=(110, 100, 90), anchor="ma")
    write_png(out_path, sheet)


def _load(tex_dir, name):
    return Image.open(os.path.join(tex_dir, name)).convert("RGBA")


def _frame(img, x, y, w, h):
    return img.crop((x, y, x + w, y + h))


def level_mock(tex_dir, out_path, theme, seed_map):
    """A level as a player would see it: backdrop, tiles, actors, HUD, cursor."""
    scr = Image.new("RGBA", (800, 600), (255, 255, 255, 255))
    scr.alpha_composite(_load(tex_dir, "%s_backdrop.png" % theme).crop((0, 200, 800, 800)))
    sheet = _load(tex_dir, "%s_tiles.png" % theme)

    def tile(t):
        return sheet.crop(((t % 8) * 32, (t // 8) * 32, (t % 8) * 32 + 32, (t // 8) * 32 + 32))
    for (col, row), t in seed_map.items():
        scr.alpha_composite(tile(t), (col * 32, row * 32))
    hero = _load(tex_dir, "grey_sprite_sheet.png")
    scr.alpha_composite(_frame(hero, 96 * 1, 96, 48, 96), (300, 384))
    pen = _load(tex_dir, "pen_sprite_sheet.png")
    scr.alpha_composite(_frame(pen, 48, 96, 48, 96), (520, 384))
    red = _load(tex_dir, "red_pen_sprite_sheet.png")
    scr.alpha_composite(_frame(red, 0, 0, 48, 96).transpose(Image.FLIP_LEFT_RIGHT), (700, 224))
    coll = _load(tex_dir, "collectible_sprite_sheet.png")
    scr.alpha_composite(_frame(coll, 0, 216, 36, 72), (120 + 20, 408))
    scr.alpha_composite(_frame(coll, 0, 0, 72, 72), (120, 408))
    plane = _load(tex_dir, "plane_sprite_sheet.png")
    scr.alpha_composite(_frame(plane, 0, 0, 100, 60), (420, 170))
    spider = _load(tex_dir, "tape_spider_sprite_sheet.png")
    sp = _frame(spider, 0, 0, 80, 700).rotate(18, resample=Image.BICUBIC, center=(40, 350))
    scr.alpha_composite(sp.crop((0, 350, 80, 700)), (600, -30))
    block = _load(tex_dir, "fading_block.png").crop((0, 0, 32, 32))
    for k in range(3):
        scr.alpha_composite(block, (352 + 32 * k, 352 - 32 * k))
    chalk = _load(tex_dir, "chalk_sprite_sheet.png")
    scr.alpha_composite(chalk, (200, 60))
    hint = _load(tex_dir, "hint_jump.png")
    scr.alpha_composite(hint, (40, 250))
    hud = _load(tex_dir, "HUD.png")
    bar = hud.crop((0, 0, 1024, 48))
    faded = bar.copy()
    faded.putalpha(bar.getchannel("A").point(lambda v: int(v * 0.6)))
    scr.alpha_composite(faded.crop((0, 0, 800, 48)), (0, 0))
    gauge = _load(tex_dir, "crayongauge.png")
    g = gauge.resize((int(128 * 0.7), 32))
    scr.alpha_composite(g, (530, 5))
    scr.alpha_composite(hud.crop((0, 83, 199, 213)), (500, 1))
    life = hud.crop((0, 50, 34, 83))
    for i in range(3):
        scr.alpha_composite(life, (80 + 32 * i, 3))
    d = ImageDraw.Draw(scr)
    f = ImageFont.truetype(FONT_FILES["comic-bold"], 20)
    d.text((13, 10), "Lives:", font=f, fill="white")
    d.text((240, 12), "Score: 1200", font=f, fill="white")
    d.text((400, 12), "Bebos: 1/4", font=f, fill="white")
    d.text((670, 12), "Time: 312", font=f, fill="white")
    cur = _load(tex_dir, "newer_cursor.png")
    scr.alpha_composite(cur.crop((0, 0, 64, 64)), (470, 300))
    write_png(out_path, scr.convert("RGB"))


def _ground_map(cols=26, ground_row=15):
    m = {}
    for c in range(cols):
        m[(c, ground_row)] = 1 if c not in (0, cols - 1) else (0 if c == 0 else 2)
        for r in range(ground_row + 1, 19):
            m[(c, r)] = 9 if c not in (0, cols - 1) else (8 if c == 0 else 10)
    for c in range(3):
        m[(c + 19, 10)] = (24, 25, 26)[c]
    m[(12, 15)] = 4
    m[(5, 14)] = 41
    m[(9, 14)] = 40
    m[(14, 13)], m[(15, 13)], m[(14, 14)], m[(15, 14)] = 48, 49, 56, 57
    return m


def menu_mock(tex_dir, out_path):
    scr = Image.new("RGBA", (800, 600), (255, 255, 255, 255))
    scr.alpha_composite(_load(tex_dir, "main_menu.png"))
    f = ImageFont.truetype(FONT_FILES["comic-bold"], 24)
    d = ImageDraw.Draw(scr)
    for label, img, x, y in (("Play!", "button01.png", 500, 300), ("Multiplayer", "button05.png", 460, 365),
                             ("Options", "button07.png", 420, 430), ("Credits", "button04.png", 380, 495)):
        b = _load(tex_dir, img).crop((0, 0, 150, 50))
        scr.alpha_composite(b, (x, y))
        d.text((x + 75, y + 25), label, font=f, fill="black", anchor="mm")
    q = _load(tex_dir, "button03.png").crop((0, 50, 50, 100))
    scr.alpha_composite(q, (750, 540))
    d.text((775, 565), "Quit", font=ImageFont.truetype(FONT_FILES["comic-bold"], 16), fill="black", anchor="mm")
    write_png(out_path, scr.convert("RGB"))


def overworld_mock(tex_dir, out_path, stage):
    scr = Image.new("RGBA", (800, 600), (255, 255, 255, 255))
    scr.alpha_composite(_load(tex_dir, "overworld%d_backdrop.png" % stage).crop((0, 100, 800, 700)))
    sheet = _load(tex_dir, "overworld%d_tiles.png" % stage)

    def tile(t):
        return sheet.crop(((t % 8) * 32, (t // 8) * 32, (t % 8) * 32 + 32, (t // 8) * 32 + 32))
    for c in range(26):
        scr.alpha_composite(tile(1 if c else 0), (c * 32, 480))
        for r in (16, 17, 18):
            scr.alpha_composite(tile(9 if c else 8), (c * 32, r * 32))
        if c % 2 == 0:
            scr.alpha_composite(tile(40), (c * 32, 448))
    sign = _load(tex_dir, "hint_level_draw_beat.png")
    scr.alpha_composite(sign, (200, 320))
    scr.alpha_composite(_load(tex_dir, "grassy_background_mini2.png"), (226, 260))
    d = ImageDraw.Draw(scr)
    f = ImageFont.truetype(FONT_FILES["comic-bold"], 22)
    d.multiline_text((262, 330), "LEVEL: \n1-1", font=f, fill=(0, 185, 0), anchor="ma", align="center")
    q = _load(tex_dir, "hint_question.png")
    scr.alpha_composite(q, (500, 320))
    hero = _load(tex_dir, "grey_sprite_sheet.png")
    scr.alpha_composite(_frame(hero, 0, 0, 48, 96), (380, 384))
    write_png(out_path, scr.convert("RGB"))


def write_docs(tex_dir, docs_dir):
    os.makedirs(docs_dir, exist_ok=True)
    contact_sheet(tex_dir, os.path.join(docs_dir, "contact-sheet.png"))
    for theme in ("grassy", "desert", "snowy"):
        level_mock(tex_dir, os.path.join(docs_dir, "mock-level-%s.png" % theme), theme, _ground_map())
    menu_mock(tex_dir, os.path.join(docs_dir, "mock-main-menu.png"))
    overworld_mock(tex_dir, os.path.join(docs_dir, "mock-overworld.png"), 2)


WIPE_STARTS = [(-800, -100), (-150, -500), (-300, -100), (100, -250), (200, -100), (600, -250)]


def check_textures(tex_dir):
    """Layout facts that would otherwise only show up in play."""
    import numpy as np
    alpha = np.asarray(_load(tex_dir, "wipe.png"))[..., 3]
    h, w = alpha.shape
    cover = np.zeros((600, 800), np.uint8)
    for px, py in WIPE_STARTS:
        x0, y0 = max(0, px), max(0, py)
        x1, y1 = min(800, px + w), min(600, py + h)
        if x0 < x1 and y0 < y1:
            part = alpha[y0 - py:y1 - py, x0 - px:x1 - px]
            cover[y0:y1, x0:x1] = np.maximum(cover[y0:y1, x0:x1], part)
    if (cover < 255).any():
        raise SystemExit("wipe.png leaves %d screen pixels uncovered" % int((cover < 255).sum()))
    for a in ASSETS:
        px = np.asarray(_load(tex_dir, a.name)).astype(int)
        seen = px[..., 3] > 0
        near = seen & (px[..., 0] > 200) & (px[..., 2] > 200) & (px[..., 1] < 60)
        if near.any():
            raise SystemExit("%s holds colours close to the magenta key" % a.name)
