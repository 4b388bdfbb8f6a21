#!/usr/bin/python3
"""Draw the game's texts in the game's faces and check that each one fits.

Writes docs/fonts-sample.png: eight 800 x 600 mock screens (level HUD,
pause, tally, win, options, file select, credits, main menu and prompt) laid out with the same
rectangles, newline tricks and button sizes the game uses, so the faces can be
judged as a player sees them. Prints a table of every string that wraps where
it should not or overflows its rectangle, and exits 1 if there is any, or if a
face lacks a printable ASCII glyph or carries the wrong family name.

A font "height" here is the cell height, ascent + descent, as the original's
Windows fonts took it: the screens place lines by leading newlines and expect
one line to advance by exactly that height.
"""

import os
import sys

from fontTools.ttLib import TTFont
from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
FONTS = os.path.join(ROOT, "assets", "fonts")
OUT = os.path.join(ROOT, "docs", "fonts-sample.png")

GADZOOX, GALAPOGOS, SERIFFIC, FONT0 = ("Gadzoox.ttf", "Galapogos BRK.ttf",
                                       "Seriffic Grunge.ttf",
                                       "LiberationSans-Regular.ttf")
CENTRE, RIGHT, VCENTRE = 1, 2, 4

problems = []
_cache = {}


def face(name, height):
    """Pillow font whose ascent + descent is `height` pixels."""
    key = (name, height)
    if key not in _cache:
        path = os.path.join(FONTS, name)
        tt = TTFont(path)
        cell = tt["hhea"].ascent - tt["hhea"].descent
        em = height * tt["head"].unitsPerEm / cell
        _cache[key] = ImageFont.truetype(path, round(em))
    return _cache[key]


def argb(c):
    return ((c >> 16) & 255, (c >> 8) & 255, c & 255, (c >> 24) & 255)


def wrap(font, text, width):
    """Lines as a word-breaking DrawText lays them out, plus what went wrong."""
    lines, issues = [], []
    for para in text.split("\n"):
        words = para.split(" ")
        line = words[0]
        for w in words[1:]:
            trial = line + " " + w
            if font.getlength(trial) <= width:
                line = trial
            else:
                lines.append(line)
                issues.append(f"wraps before '{w}'")
                line = w
        lines.append(line)
        if font.getlength(line) > width:
            issues.append(f"'{line}' is {font.getlength(line):.0f} px in {width}")
    return lines, issues


def text_box(img, fname, height, text, rect, colour, flags=0, shadow=None,
             where="", may_wrap=False):
    left, top, right, bottom = rect
    font = face(fname, height)
    lines, issues = wrap(font, text, right - left)
    if issues and not may_wrap:
        problems.append((where or text.strip()[:40], fname, height, "; ".join(issues)))
    y0 = top
    if flags & VCENTRE:
        y0 = top + (bottom - top - height * len(lines)) // 2
    draw = ImageDraw.Draw(img)
    passes = [(4, shadow)] if shadow is not None else []
    for offset, col in passes + [(0, colour)]:
        if (col >> 24) == 0:
            continue
        for i, line in enumerate(lines):
            w = font.getlength(line)
            x = left
            if flags & CENTRE:
                x = left + (right - left - w) / 2
            elif flags & RIGHT:
                x = right - w
            draw.text((x + offset, y0 + i * height + offset), line, font=font,
                      fill=argb(col))


def button(img, label, x, y, w=150, h=50, colour=0xFF000000, tint=(255, 236, 150)):
    draw = ImageDraw.Draw(img)
    draw.rounded_rectangle((x, y, x + w - 1, y + h - 1), radius=10, fill=tint,
                           outline=(90, 90, 90), width=2)
    text_box(img, SERIFFIC, 27, label, (x, y, x + w, y + h), colour,
             CENTRE | VCENTRE, where=f"button '{label}' {w}x{h}")


def screen(fill):
    return Image.new("RGBA", (800, 600), fill)


def tally():
    img = screen((70, 110, 200, 255))
    button(img, "Continue", 325, 450)
    args = dict(rect=(0, 0, 800, 600), colour=0xFFFFFFFF, flags=CENTRE, shadow=0xFF808080)
    text_box(img, SERIFFIC, 27, "\n\n\n\nDraw Limit For Bonus: 100\nAmount of Times Drawn: 40\n"
             "Draw Bonus: (100 - 40) x 2 = 120", **args)
    text_box(img, SERIFFIC, 27, "\nOld Score: 12480", **args)
    text_box(img, SERIFFIC, 27, "\n\n\n\n\n\n\n\nFinished Level in Under 30 Seconds!\n"
             "Time Bonus: 1000", **args)
    text_box(img, SERIFFIC, 27, "\n\nLevel Score: 400", **args)
    text_box(img, SERIFFIC, 27, "\n\n\n\n\n\n\n\n\n\n\nOld Score + LevelScore + Draw Bonus + "
             "Time Bonus = New Score", **args)
    text_box(img, GALAPOGOS, 48, "\n\n\nYour New Score Is :\n 14000",
             (0, 185, 800, 500), 0xFFFFFFFF, CENTRE, 0xFF808080)
    return img


def options():
    img = screen((95, 150, 230, 255))
    text_box(img, GADZOOX, 34, "\nOptions", (0, 0, 800, 600), 0xFF000000, CENTRE, 0xFFFFFFFF)
    grey = dict(colour=0xFF000000, flags=CENTRE, shadow=0xFF808080)
    text_box(img, SERIFFIC, 27, "AUDIO :", (200, 100, 400, 200), **grey)
    text_box(img, SERIFFIC, 27, "CONTROLS :", (400, 100, 800, 200), **grey)
    text_box(img, SERIFFIC, 27, "Music Volume\n\nSound Effects:\nOFF/ON", (0, 163, 175, 400), **grey)
    draw = ImageDraw.Draw(img)
    for y, col in ((160, (0, 0, 255)), (215, (255, 0, 0))):
        draw.rectangle((238, y, 338, y + 30), fill=col)
    for label, x, y, col in (("-", 190, 150, 0xFF0000FF), ("+", 340, 150, 0xFF0000FF),
                             ("-", 190, 205, 0xFFFF0000), ("+", 340, 205, 0xFFFF0000)):
        button(img, label, x, y, 50, 50, col)
    for label, x, y in (("Single", 525, 150), ("Multiplayer", 525, 200), ("Main Menu", 325, 450)):
        button(img, label, x, y)
    button(img, "Quit", 750, 540, 50, 50)
    return img


def level():
    img = screen((246, 242, 226, 255))
    draw = ImageDraw.Draw(img)
    for y in range(60, 600, 24):  # notebook rules
        draw.line((0, y, 800, y), fill=(170, 200, 230))
    draw.rectangle((0, 0, 799, 28), fill=(255, 255, 255, 255))
    white = 0xFFFFFFFF
    hud = Image.new("RGBA", (800, 600), (0, 0, 0, 0))
    draw_hud = ImageDraw.Draw(hud)
    draw_hud.rectangle((0, 0, 799, 28), fill=(40, 40, 40, 150))
    img.alpha_composite(hud)
    text_box(img, SERIFFIC, 27, "Lives:", (13, 5, 80, 40), white, where="HUD 'Lives:' before the icons at x=80")
    for i in range(3):
        draw.ellipse((80 + 32 * i + 4, 5, 80 + 32 * i + 24, 25), fill=(120, 120, 120))
    draw.rectangle((500, 1, 525, 26), fill=(230, 120, 40))  # crayon gauge icon
    draw.rectangle((530, 5, 650, 22), fill=(120, 120, 120))
    text_box(img, SERIFFIC, 27, "Score: 12345", (240, 7, 390, 50), white)
    text_box(img, SERIFFIC, 27, "Bebos: 2/5", (400, 7, 500, 50), white,
             where="HUD 'Bebos: 2/5' before the gauge icon at x=500")
    text_box(img, SERIFFIC, 27, "Time: 120", (670, 7, 800, 50), white)
    text_box(img, SERIFFIC, 48, "15", (100, 250, 192, 346), 0xFFD70000, CENTRE, 0xFFFFFFFF)
    draw.rectangle((120, 346, 152, 410), fill=(128, 128, 128))
    draw.rectangle((560, 400, 680, 530), fill=(250, 250, 250), outline=(0, 0, 0))
    text_box(img, SERIFFIC, 24, "LEVEL: \n2-1", (572, 410, 672, 520), 0xFFFF8000, CENTRE)
    text_box(img, SERIFFIC, 32, "Your crayon meter is empty.  Stand still to recharge it.",
             (0, 221, 800, 250), 0xFFFF0000, CENTRE)
    return img


def pause():
    img = level()
    img.alpha_composite(Image.new("RGBA", (800, 600), (20, 20, 60, 170)))
    text_box(img, GADZOOX, 34, "\n\n\nPAUSE", (0, 0, 800, 600), 0xFFFFCC66, CENTRE, 0xFFCC6633)
    text_box(img, SERIFFIC, 27, "Level: 3 - 2", (300, 160, 500, 210), 0xFFFFFFFF, CENTRE)
    for label, x, y in (("Resume", 325, 200), ("Restart", 225, 300),
                        ("Main Menu", 425, 300), ("Exit Level", 325, 400)):
        button(img, label, x, y)
    return img


def file_select():
    img = screen((120, 160, 220, 255))
    text_box(img, SERIFFIC, 30, "\nSelect a File", (0, 0, 800, 600), 0xFF000000, CENTRE)
    for n, top, col in ((1, 110, 0xFFD70000), (2, 260, 0xFF008000), (3, 410, 0xFF0000FF)):
        text_box(img, SERIFFIC, 30, f"File {n}", (0, top, 800, top + 65), col, CENTRE)
        for line in ("Score: 123450", "\nLives: 3", "\n\nHigh Score: 999999"):
            text_box(img, SERIFFIC, 30, line, (0, top + 30, 800, top + 265), col, CENTRE)
        for label, x in (("New Game", 180), ("Continue", 480)):
            button(img, label, x, top - 10)
    return img


def credits():
    img = screen((10, 10, 30, 255))
    text_box(img, GADZOOX, 34, "\nCredits", (0, 0, 800, 600), 0xFFB60000, CENTRE, 0xFF0000FF)
    text_box(img, SERIFFIC, 27, "Executive Producer: \nProducer\\Artist: \nGame Designer: \n"
             "Technical Director: \nProduct Manager:", (0, 100, 420, 550), 0xFF00D700,
             RIGHT, 0xFFB60000)
    text_box(img, SERIFFIC, 27, "Ada Crayonworth\nBenji Sketchley\nCora Doodle\nDev Pixelsson\n"
             "Eli Notebook", (430, 100, 800, 550), 0xFFFFFF00, 0, 0xFF8000FF)
    text_box(img, SERIFFIC, 27, "Special Thanks:", (100, 275, 750, 550), 0xFFFF8000, 0, 0xFF0000D7)
    text_box(img, SERIFFIC, 27, "\n- Mum and Dad\n- The Bebos\n- Everyone who played",
             (100, 275, 750, 550), 0xFFFFFFFF, 0, 0xFF000000)
    button(img, "Main Menu", 325, 450)
    return img


def win():
    img = screen((0, 0, 0, 255))
    text_box(img, GALAPOGOS, 48, "\n\n\nYou Win !", (0, 0, 800, 600), 0xFFFFFFFF, CENTRE, 0xFF808080)
    text_box(img, GALAPOGOS, 48, "Your Final Score Is :\n\n 14000", (0, 200, 800, 400),
             0xFFFFFFFF, CENTRE, 0xFF808080)
    button(img, "Main Menu", 325, 450)
    text_box(img, GALAPOGOS, 24, "Galapogos BRK at 24: the quick brown fox jumps over the lazy dog.",
             (20, 530, 780, 600), 0xFFFFFFFF, CENTRE, may_wrap=True)
    return img


def menus():
    img = screen((250, 214, 120, 255))
    text_box(img, GADZOOX, 44, "Tobrin", (0, 40, 800, 600), 0xFF303030, CENTRE, 0xFFFFFFFF,
             where="Gadzoox at 44 (main menu)")
    text_box(img, GADZOOX, 34, "\n\n\nYou\nLOSE", (0, 0, 300, 600), 0xFFFFCC66, CENTRE, 0xFFCC6633)
    for label, x, y in (("Play!", 500, 300), ("Multiplayer", 460, 365),
                        ("Options", 420, 430), ("Credits", 380, 495)):
        button(img, label, x, y)
    button(img, "Quit", 750, 540, 50, 50)
    text_box(img, SERIFFIC, 30, "\n\n\nOR", (0, 400, 300, 600), 0xFF000000, CENTRE)
    button(img, "TUTORIAL", 75, 420)
    button(img, "GO!", 75, 530)
    text_box(img, FONT0, 15, "Tobrin (c) its makers. Built-in font 0 at 15 px, as under the intro.",
             (0, 580, 800, 600), 0xFF000000, CENTRE, where="font 0 line")
    return img


def check_faces():
    for name, family in ((GADZOOX, "Gadzoox"), (GALAPOGOS, "Galapogos BRK"),
                         (SERIFFIC, "Seriffic Grunge"), (FONT0, None)):
        tt = TTFont(os.path.join(FONTS, name))
        cmap = tt.getBestCmap()
        missing = "".join(chr(c) for c in range(0x20, 0x7F) if c not in cmap)
        if missing:
            problems.append(("ASCII coverage", name, 0, f"missing {missing!r}"))
        if family and tt["name"].getDebugName(1) != family:
            problems.append(("family name", name, 0, tt["name"].getDebugName(1)))


def main():
    check_faces()
    shots = [level(), pause(), tally(), win(), options(), file_select(), credits(), menus()]
    sheet = Image.new("RGBA", (1610, 2430), (255, 255, 255, 255))
    for i, shot in enumerate(shots):
        sheet.paste(shot, ((i % 2) * 810, (i // 2) * 610))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    sheet.convert("RGB").save(OUT, optimize=True)
    print(f"wrote {os.path.relpath(OUT, ROOT)}")
    for where, name, height, what in problems:
        print(f"DOES NOT FIT: {where} [{name} {height}]: {what}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
