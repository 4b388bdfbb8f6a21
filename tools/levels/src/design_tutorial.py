"""The tutorial, "tutorial.tbnl" (grassy).

A Z through three tiers. Bottom, left to right: walk (movement sign), hop two small
steps (jump sign), then a cliff six rows high where the draw sign asks for crayon steps
(three blocks under the porch are enough). The porch is one column: beyond it the first
pen walks in a well four rows deep and four cells wide, watched from the draw spot and the porch before the
player jumps it to the plateau. Middle, right to left from the up-left arrow: a staircase
of ledges back over the plateau, past the purple Bebo's ledge, to the up-right arrow. Top:
up two ledges (none stacked over the take-off of the next jump), the green Bebo's ledge to
the west, and east over the second pen's trench along the rim to the exit, signposts
pointing east all the way. The orange Bebo sits on a shelf above the start, guarded by the
third pen: seen from the first step, reached by drawing (or by dropping from the middle
tier over a step that keeps each landing in view).
"""
from mapkit import Map

COLS, ROWS = 85, 36


def tutorial():
    m = Map(COLS, ROWS, seed=11)
    m.ground(0, 0, 0, ROWS - 1)                # west wall
    m.ground(COLS - 1, 0, COLS - 1, ROWS - 1)  # east wall
    # Bottom tier.
    m.ground(1, 34, 26, 35)                    # start, movement and jump signs
    m.ground(27, 32, 28, 35)                   # two small steps
    m.ground(29, 30, 34, 35)                   # draw sign in front of the cliff
    m.ground(35, 24, 35, 35)                   # the cliff's porch, six rows up
    m.ground(36, 28, 39, 35)                   # the first pen's well, watched from the porch
    m.ground(40, 24, 56, 35)                   # plateau
    m.ground(57, 26, 60, 35)
    m.ground(61, 30, COLS - 2, 35)             # up-left arrow at the east end
    # Shelf over the start: orange Bebo and its pen.
    m.ground(1, 24, 9, 25)
    # Middle tier, climbing west.
    m.ground(70, 27, 74, 27)
    m.ground(64, 24, 67, 24)
    m.ground(59, 21, 62, 21)
    m.ground(50, 18, 54, 18)
    m.ground(41, 16, 45, 16)
    m.ground(33, 17, 37, 18)                   # purple Bebo's ledge
    m.ground(12, 16, 30, 17)                   # up-right arrow
    # A step on the way down to the orange Bebo, so that each drop lands in view.
    m.ground(10, 20, 11, 20)
    # Top tier.
    m.ground(19, 13, 20, 13)
    m.ground(14, 10, 16, 10)
    m.ground(1, 9, 9, 10)                      # green Bebo's ledge
    m.ground(21, 7, 22, 7)                     # west rim of the second pen's trench
    m.ground(24, 11, 28, 11)                   # the trench's floor, where the pen walks
    m.ground(29, 7, 44, 7)                     # east rim, the way to the exit
    m.ground(48, 6, 52, 6)
    m.ground(57, 5, 61, 5)
    m.ground(66, 4, COLS - 2, 6)               # exit

    # Scenery, kept off the draw spot (columns 29-36) and off the ledges' edges.
    for c, r, name in ((5, 33, "tree"), (17, 33, "house"), (44, 23, "tree"), (64, 29, "hill"),
                       (71, 29, "tree"), (25, 15, "hill"), (30, 6, "tree"), (68, 3, "tree")):
        m.decor(c, r, name)
    for c, r, name in ((8, 33, "flower"), (9, 33, "flowers"), (14, 33, "tuft"), (15, 33, "rock"),
                       (20, 33, "flowers"), (38, 27, "flower"), (48, 23, "mushroom"),
                       (52, 23, "tuft"), (62, 29, "tuft"), (68, 29, "flower"), (75, 29, "fence"),
                       (82, 29, "flowers"), (13, 15, "flower"), (21, 15, "tuft"), (28, 15, "fence"),
                       (25, 10, "flower"), (27, 10, "tuft"), (36, 6, "flowers"), (40, 6, "rock"),
                       (72, 3, "flowers"), (74, 3, "tuft"), (3, 8, "flower"), (8, 8, "tuft"),
                       (60, 25, "tuft"), (2, 23, "flower")):
        m.decor(c, r, name)
    for c, r in ((1, 33), (11, 33), (23, 33), (46, 23), (55, 23), (78, 29), (16, 15), (33, 6),
                 (80, 3)):
        m.decor(c, r, "tuft", front=True)
    # Signposts pointing east, from the green Bebo's ledge along the top to the exit: the
    # last cage is far from the exit, and the way there must read from the map itself.
    for c, r in ((16, 9), (22, 6), (29, 6), (43, 6), (52, 5), (61, 4), (66, 3)):
        m.decor(c, r, "signpost")
    for c, r in ((6, 2), (20, 3), (34, 1), (47, 12), (62, 10), (76, 15), (26, 22), (10, 19)):
        m.decor(c, r, "cloud")
    return m


def build(out_dir):
    tutorial().write(
        f"{out_dir}/tutorial.level",
        dict(name="tutorial", sheet="grassy_tiles.png", backdrop="grassy_backdrop.png",
             music="grassy.mp3", start="64 992", exit="2640 80"),
        comment=__doc__ + "\nDrawn by design_tutorial.py; rerun tools/levels/src/build to change it.")


# The way through, ledge by ledge (first column, last column, row): build checks each
# step with the jump model in physics.py.
ROUTES = [
    ("bottom tier", [(1, 26, 34), (27, 28, 32), (29, 34, 30)], None),
    ("over the first pen's well", [(35, 35, 24), (40, 56, 24)], None),
    ("down from the plateau", [(40, 56, 24), (57, 60, 26), (61, 83, 30)], None),
    ("climb to the exit", [(61, 83, 30), (70, 74, 27), (64, 67, 24), (59, 62, 21),
                           (50, 54, 18), (41, 45, 16), (33, 37, 17), (12, 30, 16),
                           (19, 20, 13), (14, 16, 10), (21, 22, 7), (29, 44, 7), (48, 52, 6),
                           (57, 61, 5), (66, 83, 4)], None),
    ("green Bebo", [(14, 16, 10), (1, 9, 9), (14, 16, 10)], None),
    ("orange Bebo from above", [(12, 30, 16), (10, 11, 20), (1, 9, 24)], None),
]
MAKE = tutorial
