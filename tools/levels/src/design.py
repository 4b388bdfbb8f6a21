#!/usr/bin/python3
"""Writes every .level source of the game from the design scripts beside it."""
import sys

import design_overworld
import design_level1bonus
import design_level1final
import design_level2bonus
import design_level2fin
import design_snowlevel1
import design_newtutorial
import design_tutorial

MODULES = [design_overworld, design_tutorial, design_newtutorial, design_level1final,
           design_level2fin, design_snowlevel1,
           design_level1bonus, design_level2bonus]


def main(out_dir):
    for module in MODULES:
        module.build(out_dir)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
