#!/usr/bin/python3
"""Writes every .level source of the game from the design scripts beside it."""
import sys

import design_overworld

MODULES = [design_overworld]


def main(out_dir):
    for module in MODULES:
        module.build(out_dir)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
