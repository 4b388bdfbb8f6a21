"""Level 1-2, "level1final.tbnl" (grassy).

A tall climb from the bottom of a notebook page to the exit near its top left corner.
Bottom: ruler ledges zig-zag up past a black pen; under the first roof, a question mark
sign stands below the black warp to the bonus level 2-2, its arrow pointing straight at
it; a two-cell ruler step just east of the sign's post lies under the warp, so that a
jump straight up from the step's west end enters it. Middle: a pen on a ledge (Z2's
west end is a step up, so that the ledge is three rows above it), the blue Bebo above
it, then Z4, Z5 and Z6 up the east side (none of them under another's jump) and the left
arrow on Z6 pointing over the gap onto ARROW, a step below the long floor where a tape
spider swings across the way to the red Bebo and the green power-up; with the high jump,
up the green sign's step and onto the up arrow's ledge, with three clear columns of
floor between the two so that neither jump starts under an overhang, then past a second
spider (the left wall stops short of its arc) to L61 and L54a, neither
over the other, and the ledge where two pens walk. Top: a zig-zag swept by the third
spider at the dark brown Bebo, the west zig-zag (U1, U2, U3 by the west wall) to the
yellow Bebo's ledge, then east and up (U5, U6, U7, UE) to the walkway UE, from which the
exit sign is in view: one jump west over the arc of the spider hanging from the top of
the page, while it swings west, lands on the exit walkway, which lies inside that arc.
"""
from mapkit import Map

COLS, ROWS = 34, 130

# (first column, last column, row, material): 'G' ground, 'P' ruler platform.
LEDGES = {
    # bottom
    "R1": (21, 25, 125, "P"), "R2": (27, 31, 122, "P"), "R3": (20, 24, 119, "P"),
    "R4": (14, 18, 116, "P"), "R5": (6, 12, 113, "G"), "R6": (1, 4, 110, "G"),
    "R7": (7, 10, 107, "P"), "R8": (12, 14, 104, "P"), "P102": (15, 26, 102, "G"),
    # lower middle
    "Z1": (28, 31, 99, "P"), "Z2": (19, 23, 96, "G"), "WARP": (10, 11, 126, "P"), "P92": (25, 32, 92, "G"),
    "Z3": (17, 21, 89, "P"), "BLUE": (26, 32, 86, "G"), "Z4": (17, 21, 83, "P"),
    "Z5": (25, 27, 80, "P"), "Z6": (29, 32, 77, "P"),
    # middle (UP65, L61, BROWN, U1 and U2 stop where the spiders' swings begin)
    "MAIN": (1, 21, 73, "G"), "ARROW": (22, 24, 74, "G"), "STEP69": (1, 3, 69, "G"),
    "UP65": (7, 8, 65, "G"), "L61": (13, 16, 60, "P"), "P62": (18, 29, 62, "G"),
    "P58": (1, 6, 58, "G"), "L54a": (8, 11, 55, "P"), "R58": (30, 32, 58, "P"),
    "L54b": (26, 29, 54, "P"), "P50": (14, 27, 50, "G"),
    # top
    "E1": (30, 32, 47, "P"), "E2": (23, 26, 44, "P"), "E3": (29, 32, 41, "P"),
    "E4": (22, 25, 38, "P"), "E5": (28, 31, 35, "P"), "BROWN": (21, 24, 32, "G"),
    "U1": (16, 19, 29, "P"), "U2": (6, 12, 26, "P"), "U3": (1, 4, 23, "P"),
    "SPIDER24": (19, 25, 24, "G"), "YELLOW": (8, 12, 20, "G"), "U5": (15, 19, 17, "P"),
    "U6": (22, 26, 14, "P"), "U7": (28, 31, 11, "P"), "UE": (17, 24, 8, "G"), "EXIT": (7, 12, 7, "G"),
}


def level1final():
    m = Map(COLS, ROWS, seed=12)
    m.ground(0, 0, 0, ROWS - 1)
    m.ground(COLS - 1, 0, COLS - 1, ROWS - 1)
    m.ground(1, 128, COLS - 2, ROWS - 1)
    thick = {"MAIN": 2, "P102": 2, "P92": 1, "BLUE": 1, "P50": 1,
             "R5": 2, "P58": 1, "P62": 1}
    for name, (c0, c1, r, kind) in LEDGES.items():
        if kind == "P":
            m.platform(c0, c1, r)
        else:
            m.ground(c0, r, c1, r + thick.get(name, 1) - 1)
    # Z2's west end is a step up, so that P92 is three rows above it and not four.
    m.ground(19, 95, 20, 95)
    # The spider hanging under P58 swings past the page's left edge: the wall stops short
    # of its arc.
    m.clear(0, 62, 0, 67)

    for c, r, name in ((3, 127, "tree"), (14, 127, "flowers"), (17, 127, "house"),
                       (22, 127, "tuft"), (25, 127, "fence"), (31, 127, "flower"),
                       (9, 112, "mushroom"), (2, 109, "flower"), (17, 101, "tree"),
                       (23, 101, "flowers"), (30, 91, "tuft"), (27, 85, "flower"),
                       (2, 72, "tuft"), (10, 72, "tree"), (13, 72, "flowers"), (20, 72, "rock"),
                       (8, 64, "flower"), (24, 61, "tuft"), (6, 57, "flowers"),
                       (20, 49, "tree"), (24, 49, "flower"), (22, 31, "flowers"),
                       (21, 23, "tree"), (24, 23, "flower"), (8, 19, "tuft"),
                       (11, 6, "flower"), (23, 7, "flowers")):
        m.decor(c, r, name)
    for c, r in ((6, 127), (28, 127), (16, 72), (2, 49 + 8), (15, 49), (31, 76)):
        m.decor(c, r, "tuft", front=True)
    for c, r in ((5, 3), (20, 5), (28, 16), (4, 36), (12, 44), (27, 66), (8, 84), (13, 95),
                 (4, 119), (25, 112)):
        m.decor(c, r, "cloud")
    return m


def _l(name):
    c0, c1, r, _ = LEDGES[name]
    return (c0, c1, r)


FLOOR = (1, COLS - 2, 128)
ROUTES = [
    ("bottom", [FLOOR] + [_l(n) for n in ("R1", "R2", "R3", "R4", "R5", "R6", "R7", "R8",
                                          "P102")], None),
    ("lower middle", [_l(n) for n in ("P102", "Z1", "Z2", "P92", "Z3", "BLUE", "Z4", "Z5",
                                      "Z6", "ARROW", "MAIN")], None),
    ("middle, west side", [_l(n) for n in ("MAIN", "STEP69", "UP65", "L61", "L54a", "P50")], 0),
    ("middle, east side", [_l(n) for n in ("L61", "P62", "R58", "L54b", "P50")], 0),
    ("top", [_l(n) for n in ("P50", "E1", "E2", "E3", "E4", "E5", "BROWN", "U1", "U2", "U3",
                             "YELLOW", "U5", "U6", "U7", "UE", "EXIT")], None),
]
MAKE = level1final


def build(out_dir):
    level1final().write(
        f"{out_dir}/level1final.level",
        dict(name="1-2", sheet="grassy_tiles.png", backdrop="grassy_backdrop.png",
             music="grassy.mp3", start="928 4000", exit="256 208"),
        comment=__doc__ + "\nDrawn by design_level1final.py; rerun tools/levels/src/build to change it.")
