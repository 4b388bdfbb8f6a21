#!/usr/bin/python3
"""Copy the game's faces out of Debian font packages into assets/fonts/.

The game opens a face by file name and, like the original, expects the face's
own family name to be that file name without ".ttf". So each display face is
renamed inside its name table (the OFL wants a derivative to drop the
upstream's reserved names anyway) and its licence is written beside it. The
outlines are untouched, except that the marker face is cut down to Latin:
its full Japanese glyph set weighs 6 MB.

Run through tools/fonts/install-fonts, which first installs the packages.
Output is byte-for-byte the same on every run for the same package versions.
"""

import os
import subprocess
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "fonts")

# Printable ASCII, Latin-1 and the typographic punctuation a text editor
# slips into strings (curly quotes, dashes, ellipsis, euro).
LATIN = (list(range(0x20, 0x7F)) + list(range(0xA0, 0x100)) +
         [0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2026, 0x20AC])

FACES = [
    # (file in assets/fonts, Debian package, source file, new family or None,
    #  subfamily, cut to Latin, what it is used for)
    ("Gadzoox.ttf", "fonts-cabinsketch",
     "/usr/share/fonts/truetype/cabinsketch/CabinSketch-Bold.ttf",
     "Gadzoox", "Bold", False,
     "titles: hatched, crayon-like bold display face"),
    ("Galapogos BRK.ttf", "fonts-eurofurence",
     "/usr/share/fonts/truetype/eurofurence/eurof55.ttf",
     "Galapogos BRK", "Regular", False,
     "body text and the big score lines: rounded sans"),
    ("Seriffic Grunge.ttf", "fonts-yusei-magic",
     "/usr/share/fonts/truetype/yusei-magic/YuseiMagic-Regular.ttf",
     "Seriffic Grunge", "Regular", True,
     "buttons, HUD and most screens: felt-marker handwriting"),
    ("LiberationSans-Regular.ttf", "fonts-liberation2",
     "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
     None, None, False,
     "built-in font 0: metric-compatible with Arial"),
]


def package_version(package):
    return subprocess.run(["dpkg-query", "-W", "-f=${Version}", package],
                          check=True, capture_output=True, text=True).stdout


def original_name(font):
    return font["name"].getDebugName(4) or font["name"].getDebugName(1)


def rename(font, family, subfamily):
    name = font["name"]
    full = family if subfamily == "Regular" else f"{family} {subfamily}"
    postscript = family.replace(" ", "") + "-" + subfamily
    # Typographic family names would override the legacy ones in some
    # renderers and bring the upstream name back.
    name.removeNames(nameID=16)
    name.removeNames(nameID=17)
    name.removeNames(nameID=3)
    for name_id, text in ((1, family), (2, subfamily), (3, f"Tobrin: {full}"),
                          (4, full), (6, postscript)):
        name.setName(text, name_id, 3, 1, 0x409)
        name.setName(text, name_id, 1, 0, 0)


def cut_to_latin(font):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=LATIN)
    subsetter.subset(font)


def licence_text(target, package, source, original, changes):
    version = package_version(package)
    with open(f"/usr/share/doc/{package}/copyright", encoding="utf-8") as f:
        copyright_file = f.read()
    return (f"{target}\n{'=' * len(target)}\n\n"
            f"Original face: {original} ({os.path.basename(source)})\n"
            f"Debian package: {package} {version}\n"
            f"Changes: {changes}\n"
            f"Rebuilt by tools/fonts/install-fonts.\n\n"
            f"The package's copyright file follows unchanged.\n\n"
            f"{copyright_file}")


def build(target, package, source, family, subfamily, latin_only, use):
    font = TTFont(source, recalcTimestamp=False)
    original = original_name(font)
    changes = []
    if latin_only:
        cut_to_latin(font)
        changes.append("glyphs cut to Latin-1 and common punctuation")
    if family:
        rename(font, family, subfamily)
        changes.append(f'family renamed to "{family}" (outlines unchanged)')
    out = os.path.join(OUT, target)
    if changes:
        font.save(out)
    else:
        with open(source, "rb") as src, open(out, "wb") as dst:
            dst.write(src.read())
        changes.append("none (byte-for-byte copy)")
    licence = os.path.join(OUT, f"LICENSE-{target[:-4].replace(' ', '')}.txt")
    with open(licence, "w", encoding="utf-8") as f:
        f.write(licence_text(target, package, source, original, "; ".join(changes)))
    print(f"{target:28} <- {original} [{package}]  ({use})")


def main():
    os.makedirs(OUT, exist_ok=True)
    for face in FACES:
        build(*face)
    return 0


if __name__ == "__main__":
    sys.exit(main())
