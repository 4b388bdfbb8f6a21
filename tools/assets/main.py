"""Regenerates every texture of the game into assets/textures/.

Usage: main.py [--only NAME ...] [--no-docs]
"""

import argparse
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from tobrin_art import registry  # noqa: E402
from tobrin_art import hero, enemies, items, tiles, backdrops, ui  # noqa: E402,F401
from tobrin_art.output import write_png  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "textures")
DOCS_DIR = os.path.join(ROOT, "docs")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", nargs="*", default=None)
    ap.add_argument("--no-docs", action="store_true")
    args = ap.parse_args()
    os.makedirs(OUT_DIR, exist_ok=True)
    total = 0
    made = {}
    for a in registry.ASSETS:
        if args.only and a.name not in args.only:
            continue
        t0 = time.time()
        pic = a.func()
        size = write_png(os.path.join(OUT_DIR, a.name), pic, a.palette)
        total += size
        made[a.name] = pic
        print("%-34s %6.1f KB %5.2fs" % (a.name, size / 1024.0, time.time() - t0), flush=True)
    if args.only is None:
        from tobrin_art import docs
        docs.write_manifest(os.path.join(HERE, "manifest.tsv"), OUT_DIR)
        docs.check_textures(OUT_DIR)
        if not args.no_docs:
            docs.write_docs(OUT_DIR, DOCS_DIR)
    print("total %.2f MB" % (total / 1048576.0))


if __name__ == "__main__":
    main()
