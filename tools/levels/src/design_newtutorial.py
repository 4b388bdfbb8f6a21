"""Level 1-1, "newtutorial.tbnl" (grassy).

A climb in four tiers that uses every move the tutorial taught and adds the high jump.
Bottom, east: walk, jump a pit, hop over a black pen, then a shaft whose first ledge is
too high to jump (the draw sign stands at its foot), climbed by a staircase up the east wall
and back west, no ledge within reach over another's take-off. Second tier, west: a pen on a long
ledge, the red power-up on a perch to take while jumping down to a slab where the next
pen walks, and the high-jump sign on a step above a nook holding the green power-up.
Third tier: with the high jump, up ledges to the right-pushing belt, then the long
left-pushing belt (walk against it; a step on the west wall halves the climb to it), and down east to the second green power-up.
Top: up past the last pen (a bump at its ledge's east end turns it and lowers the climb) to the
top's first ledge, whose west end runs under the green Bebo's ledge with a full jump of room.
From there the way goes round that ledge on the west, where nothing hangs over a take-off:
a one-cell step, then a step beside the purple Bebo's ledge, from which the green Bebo's
ledge is a plain jump right (as it is from the purple Bebo's ledge's east end), and on to
the exit. Whichever Bebo is freed last, the way back to the exit is that jump. Falls only set the player back
to a lower tier, except the pit in the first corridor.
"""
from mapkit import Map

COLS, ROWS = 60, 50


def newtutorial():
    m = Map(COLS, ROWS, seed=21)
    m.ground(0, 0, 0, ROWS - 1)
    m.ground(COLS - 1, 0, COLS - 1, ROWS - 1)
    # Bottom tier: start corridor, pit, pen ledge, draw spot and the shaft.
    m.ground(1, 47, 19, ROWS - 1)
    m.ground(23, 47, 27, ROWS - 1)
    m.ground(28, 44, 35, ROWS - 1)
    m.ground(36, 48, COLS - 2, ROWS - 1)
    m.ground(46, 42, 51, 42)        # first shaft ledge: one crayon block below it
    # A staircase up the east wall and back, each ledge clear of the ones above its
    # take-off (the old zig-zag bonked into the pen's ledge from its third step).
    m.ground(53, 39, 55, 39)
    m.ground(56, 36, COLS - 2, 36)
    m.ground(51, 33, 52, 33)
    # Second tier.
    m.ground(36, 30, 49, 31)        # pen's ledge at the top of the shaft
    m.ground(27, 31, 30, 31)        # red power-up perch
    m.ground(8, 35, 38, 37)         # slab with the pen
    m.ground(1, 35, 3, 37)          # nook with the green power-up
    m.ground(4, 32, 7, 37)          # step with the high-jump sign
    m.ground(9, 29, 20, 29)         # pen's ledge
    m.ground(6, 26, 8, 26)
    m.reserve_run(0, 23, 4)         # right-pushing belt
    m.ground(1, 20, 1, 20)          # a step on the wall halves the climb to the next belt
    m.reserve_run(4, 17, 18)        # left-pushing belt
    # Third tier, going east again.
    m.ground(25, 20, 29, 20)
    m.ground(35, 23, 40, 23)        # second green power-up
    m.ground(46, 20, COLS - 2, 21)  # last pen
    m.ground(57, 19, COLS - 2, 19)  # a bump the pen turns at: a lower climb to the ledge above
    # Top.
    m.ground(46, 14, 52, 14)        # its west end: a take-off 160 px under the green Bebo's ledge
    # Round the green Bebo's ledge on the west, nothing over a take-off: a one-cell step (any
    # wider and one end reaches under that ledge or the next step), then a step beside the
    # purple Bebo's ledge, a plain jump below the green Bebo's. A ledge in row 9 reaching
    # under the green Bebo's ledge put the head against its underside.
    m.ground(40, 11, 40, 11)
    m.ground(37, 8, 38, 8)
    m.ground(30, 7, 36, 7)          # purple Bebo; its east end is the take-off to the green Bebo's ledge
    m.ground(42, 5, 46, 5)          # green Bebo
    m.ground(50, 4, COLS - 2, 6)    # exit

    for c, r, name in ((13, 46, "tree"), (24, 46, "flowers"), (17, 46, "flower"), (2, 46, "tuft"),
                       (44, 47, "tree"), (48, 47, "mushroom"), (55, 47, "house"),
                       (15, 34, "tree"), (22, 34, "flowers"), (26, 34, "tuft"), (12, 34, "rock"),
                       (40, 29, "flower"), (44, 29, "tree"), (38, 29, "tuft"),
                       (13, 28, "flowers"), (18, 28, "tuft"), (37, 23, "flower"),
                       (51, 19, "tree"), (55, 19, "flowers"), (48, 19, "fence"),
                       (31, 6, "tuft"), (45, 4, "flower"), (52, 3, "tree"), (57, 3, "flowers"),
                       (27, 19, "flower"), (40, 8, "tuft")):
        m.decor(c, r, name)
    for c, r in ((5, 46), (26, 46), (33, 43), (10, 34), (30, 34), (57, 18), (55, 3)):
        m.decor(c, r, "tuft", front=True)
    for c, r in ((8, 3), (22, 6), (36, 2), (12, 12), (27, 12), (55, 10), (30, 41), (8, 40)):
        m.decor(c, r, "cloud")
    return m


def build(out_dir):
    newtutorial().write(
        f"{out_dir}/newtutorial.level",
        dict(name="1-1", sheet="grassy_tiles.png", backdrop="grassy_backdrop.png",
             music="grassy.mp3", start="40 1408", exit="1860 80"),
        comment=__doc__ + "\nDrawn by design_newtutorial.py; rerun tools/levels/src/build to change it.")


ROUTES = [
    ("first corridor", [(1, 19, 47), (23, 27, 47), (28, 35, 44), (36, 58, 48)], None),
    ("shaft, after one crayon block", [(46, 51, 42), (53, 55, 39), (56, 58, 36), (51, 52, 33),
                                       (36, 49, 30), (27, 30, 31), (8, 38, 35), (4, 7, 32),
                                       (1, 3, 35)], None),
    ("high-jump climb", [(1, 3, 35), (4, 7, 32), (9, 20, 29), (6, 8, 26), (1, 4, 23),
                         (1, 1, 20), (5, 22, 17), (25, 29, 20), (35, 40, 23)], 0),
    ("top, high jump", [(35, 40, 23), (46, 58, 20), (57, 58, 19), (46, 52, 14), (40, 40, 11),
                        (37, 38, 8), (30, 36, 7), (42, 46, 5), (50, 58, 4)], 0),
    ("top, after the high jump", [(46, 52, 14), (40, 40, 11), (37, 38, 8), (30, 36, 7),
                                  (37, 38, 8), (42, 46, 5), (50, 58, 4)], None),
]
MAKE = newtutorial
