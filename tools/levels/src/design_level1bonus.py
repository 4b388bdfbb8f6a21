"""Level 2-2, "level1bonus.tbnl" (desert, bonus: no drawing, no Bebos).

A desert tower to climb and come down again with jumps alone. The start shares a
corner with the "no drawing" note and a red power-up for a flying start. Through a hole
in the floor above, the brown power-up waits at the west end: dig through the breakable
floor further east to drop into the east pit, where the green power-up's high jump
reaches the exit ledge at once (the short way). Without it, the long way climbs the west
wall past two chalk sticks to a pen's ledge, the second red power-up at the top corner,
a walk past three pens across the top, and a descent of the east side to the exit ledge,
where a chalk pounds the ground by the sign.
The start's floor runs east to the step, whose ledge begins east of the little platform
above it: the step is jumped under open sky, and from it the platform is a three-row hop.
"""
from mapkit import Map

COLS, ROWS = 47, 51

LEDGES = [
    # west climb
    ("A1", 12, 15, 36), ("A2", 5, 9, 33), ("A3", 12, 15, 30), ("A4", 3, 6, 27),
    ("A5", 11, 14, 24), ("A6", 3, 6, 21), ("A7", 10, 13, 18), ("A8", 15, 17, 15),
    ("P17", 20, 24, 17), ("T2", 9, 12, 12), ("RED", 1, 6, 13), ("T4", 14, 17, 9),
    # top and the east side, down in walk-offs and short hops
    ("P7", 22, 42, 7), ("P4", 1, 6, 4), ("P15", 38, 44, 15), ("D1", 33, 36, 18),
    ("D2", 27, 30, 21), ("D3", 21, 24, 24), ("D4", 27, 30, 28), ("D5", 37, 41, 32),
]


def level1bonus():
    m = Map(COLS, ROWS, seed=22)
    m.ground(0, 0, 0, ROWS - 1)
    m.ground(COLS - 1, 0, COLS - 1, ROWS - 1)
    # Bottom: start corner, the note's step, the wall to the east pit, the pit.
    m.ground(1, 49, 11, ROWS - 1)
    m.ground(12, 46, 16, ROWS - 1)          # east of the plank above, so its step is open sky
    m.ground(17, 41, 17, ROWS - 1)
    m.ground(18, 49, COLS - 2, ROWS - 1)
    m.platform(8, 10, 43)                   # up through the hole in the floor above
    m.ground(1, 40, 8, 40)                  # brown power-up
    m.ground(12, 40, 23, 40)                # pen; breakable at 18-21
    m.reserve_run(17, 40, 4)
    m.ground(31, 42, 38, 43)                # exit ledge, breakable blocks under it
    m.reserve_run(33, 43, 3)
    for name, c0, c1, r in LEDGES:
        if c1 - c0 >= 6 or name in ("RED", "P4"):
            m.ground(c0, r, c1, r)
        else:
            m.platform(c0, c1, r)
    for c, r, name in ((3, 48, "mushroom"), (14, 45, "rock"), (22, 48, "tree"), (30, 48, "flower"),
                       (40, 48, "mushroom"), (5, 39, "flowers"), (14, 39, "rock"), (22, 16, "tree"),
                       (26, 6, "mushroom"), (34, 6, "tree"), (40, 14, "flower"), (33, 41, "rock")):
        m.decor(c, r, name)
    return m


def _l(name):
    for n, c0, c1, r in LEDGES:
        if n == name:
            return (c0, c1, r)
    raise KeyError(name)


ROUTES = [
    ("start to the brown power-up", [(1, 11, 49), (12, 16, 46), (8, 10, 43), (1, 8, 40)], None),
    ("dig, then the high jump", [(18, 45, 49), (31, 38, 42)], 0),
    ("west climb", [(12, 23, 40)] + [_l(n) for n in ("A1", "A2", "A3", "A4", "A5", "A6", "A7",
                                                     "A8", "P17", "A8", "T2", "RED")], None),
    ("top", [_l(n) for n in ("RED", "T2", "T4", "P7", "P15", "D1", "D2", "D3", "D4", "D5")] +
     [(31, 38, 42)], None),
]
MAKE = level1bonus


def build(out_dir):
    level1bonus().write(
        f"{out_dir}/level1bonus.level",
        dict(name="2-2", sheet="desert_tiles.png", backdrop="desert_backdrop.png",
             music="desert.mp3", start="64 1472", exit="1240 1296"),
        comment=__doc__ + "\nDrawn by design_level1bonus.py; rerun tools/levels/src/build to change it.")
