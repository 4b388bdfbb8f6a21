"""Level 3-2, "level2bonus.tbnl" (snowy, bonus: no drawing, no Bebos).

A long run across a snowfield, one screen high, for points. From the start plateau (the
"no drawing" note) down onto a left-pushing belt and past a red pen guarding the ground
under a black pen's ledge, then pits to jump and the first red power-up to break pens
with. Past the middle, a paper plane patrols over the second red power-up between two
ledges with pens; from there a high road of ledges (pens on each, a red pen on the
highest) runs east over the ground, which has pits of its own. Both ways meet by a red
pen before a long belt that pushes back, a step up two rows, and the exit plateau two
rows above it, where a chalk stick pounds the ground beside the sign.
"""
from mapkit import Map

COLS, ROWS = 252, 20
FLOOR = ROWS - 1

# Ground columns (first column, last column, top row), down to the bottom of the page.
GROUND = [(0, 13, 15), (14, 23, FLOOR), (30, 42, FLOOR), (47, 62, FLOOR), (66, 80, FLOOR),
          (81, 95, FLOOR), (100, 121, FLOOR), (122, 150, FLOOR), (151, 160, FLOOR),
          (165, 180, FLOOR), (185, 222, FLOOR), (234, 236, FLOOR), (237, 239, 17),
          (240, COLS - 1, 15)]
# Ledges (first column, last column, row).
LEDGES = {"P1": (35, 42, 15), "P2": (56, 60, 15), "P3": (122, 128, 15), "P4": (139, 144, 15),
          "STEP": (145, 147, 11), "P5": (149, 154, 10), "P6": (156, 168, 6),
          "P7": (174, 182, 6), "P8": (185, 192, 10), "P9": (196, 203, 16)}


def level2bonus():
    m = Map(COLS, ROWS, seed=32)
    for c0, c1, r in GROUND:
        m.ground(c0, r, c1, FLOOR)
    m.ground(COLS - 1, 0, COLS - 1, FLOOR)
    m.reserve_run(23, FLOOR, 6)
    m.reserve_run(222, FLOOR, 11)
    for name, (c0, c1, r) in LEDGES.items():
        if c1 - c0 >= 6:
            m.ground(c0, r, c1, r)
        else:
            m.platform(c0, c1, r)
    m.tile(128, 14, "x")                    # ice blocks the plane turns at
    m.tile(138, 14, "x")
    m.tile(138, 15, "x")
    for c, r, name in ((4, 14, "tree"), (17, 18, "mushroom"), (33, 18, "tree"), (38, 14, "flower"),
                       (50, 18, "tree"), (58, 14, "mushroom"), (70, 18, "house"), (76, 18, "tree"),
                       (88, 18, "mushroom"), (104, 18, "tree"), (112, 18, "flowers"),
                       (125, 14, "mushroom"), (145, 18, "tree"), (158, 5, "flower"),
                       (168, 18, "tree"), (178, 5, "mushroom"), (190, 18, "house"),
                       (200, 15, "flower"), (208, 18, "tree"), (216, 18, "mushroom"),
                       (234, 18, "tree"), (242, 14, "mushroom")):
        m.decor(c, r, name)
    for c in (9, 20, 40, 53, 73, 92, 108, 118, 133, 155, 171, 196, 212, 238, 250):
        top = next(r for c0, c1, r in GROUND if c0 <= c <= c1) if any(
            c0 <= c <= c1 for c0, c1, _ in GROUND) else None
        if top is not None and m.get(c, top - 1) is None:
            m.decor(c, top - 1, "tuft", front=True)
    for c, r in ((12, 3), (45, 2), (80, 4), (110, 2), (150, 2), (200, 3), (230, 2)):
        m.decor(c, r, "cloud")
    return m


def _l(name):
    return LEDGES[name]


ROUTES = [
    ("ground road", [(0, 13, 15), (14, 23, FLOOR), (24, 29, FLOOR), (30, 42, FLOOR),
                     (47, 62, FLOOR), (66, 80, FLOOR), (81, 95, FLOOR), (100, 121, FLOOR),
                     (122, 150, FLOOR), (151, 160, FLOOR), (165, 180, FLOOR),
                     (185, 222, FLOOR)], None),
    ("over the red pen", [(30, 42, FLOOR), _l("P1"), (47, 62, FLOOR)], None),
    ("high road", [(100, 121, FLOOR), _l("P3"), (129, 150, FLOOR), _l("P4"), _l("STEP"),
                   _l("P5"), _l("P6"),
                   _l("P7"), _l("P8"), _l("P9"), (185, 222, FLOOR)], None),
    ("last stretch", [(185, 222, FLOOR), (223, 233, FLOOR), (234, 236, FLOOR),
                      (237, 239, 17), (240, COLS - 2, 15)], None),
]
MAKE = level2bonus


def build(out_dir):
    level2bonus().write(
        f"{out_dir}/level2bonus.level",
        dict(name="3-2", sheet="snowy_tiles.png", backdrop="snowy_backdrop.png",
             music="snowy.mp3", start="64 384", exit="7990 432"),
        comment=__doc__ + "\nDrawn by design_level2bonus.py; rerun tools/levels/src/build to change it.")
