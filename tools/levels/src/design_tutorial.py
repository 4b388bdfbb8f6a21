"""The tutorial, "tutorial.tbnl" (grassy).

A Z through three tiers. Bottom, left to right: walk (movement sign), hop two small
steps (jump sign), then a cliff too high to jump where the draw sign asks for crayon
steps; a black pen patrols the top of the cliff. Middle, right to left from the up-left
arrow: a staircase of ledges back over the pen's plateau, past the purple Bebo's ledge,
to the up-right arrow. Top, left to right: two ledges up to a walkway patrolled by a
second pen, then stepping stones to the exit. The orange Bebo sits on a shelf above the
start, guarded by the third pen: seen from the first step, reached by drawing (or by
dropping from the middle tier over a step that keeps each landing in view). The green Bebo
is on a ledge off the top tier's start.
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
    m.ground(29, 30, 36, 35)                   # draw sign in front of the cliff
    m.ground(37, 23, 56, 35)                   # the cliff and the first pen's plateau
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
    m.ground(19, 13, 21, 13)
    m.ground(13, 10, 15, 10)
    m.ground(1, 9, 9, 10)                      # green Bebo's ledge
    m.ground(17, 7, 19, 7)                     # landing, a gap short of the pen's walkway
    m.ground(21, 7, 44, 8)                     # walkway with the second pen
    m.ground(48, 6, 52, 6)
    m.ground(57, 5, 61, 5)
    m.ground(66, 4, COLS - 2, 6)               # exit

    # Scenery, kept off the draw spot (columns 29-36) and off the ledges' edges.
    for c, r, name in ((5, 33, "tree"), (17, 33, "house"), (44, 22, "tree"), (64, 29, "hill"),
                       (71, 29, "tree"), (25, 15, "hill"), (30, 6, "tree"), (68, 3, "tree")):
        m.decor(c, r, name)
    for c, r, name in ((8, 33, "flower"), (9, 33, "flowers"), (14, 33, "tuft"), (15, 33, "rock"),
                       (20, 33, "flowers"), (40, 22, "flower"), (48, 22, "mushroom"),
                       (52, 22, "tuft"), (62, 29, "tuft"), (68, 29, "flower"), (75, 29, "fence"),
                       (82, 29, "flowers"), (13, 15, "flower"), (21, 15, "tuft"), (28, 15, "fence"),
                       (24, 6, "flower"), (27, 6, "tuft"), (36, 6, "flowers"), (40, 6, "rock"),
                       (72, 3, "flowers"), (74, 3, "tuft"), (3, 8, "flower"), (8, 8, "tuft"),
                       (60, 25, "tuft"), (2, 23, "flower")):
        m.decor(c, r, name)
    for c, r in ((1, 33), (11, 33), (23, 33), (46, 22), (55, 22), (78, 29), (16, 15), (33, 6),
                 (80, 3)):
        m.decor(c, r, "tuft", front=True)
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
    ("bottom tier", [(1, 26, 34), (27, 28, 32), (29, 36, 30)], None),
    ("down from the plateau", [(37, 56, 23), (57, 60, 26), (61, 83, 30)], None),
    ("climb to the exit", [(61, 83, 30), (70, 74, 27), (64, 67, 24), (59, 62, 21),
                           (50, 54, 18), (41, 45, 16), (33, 37, 17), (12, 30, 16),
                           (19, 21, 13), (13, 15, 10), (17, 19, 7), (21, 44, 7), (48, 52, 6),
                           (57, 61, 5), (66, 83, 4)], None),
    ("green Bebo", [(13, 15, 10), (1, 9, 9), (13, 15, 10)], None),
    ("orange Bebo from above", [(12, 30, 16), (10, 11, 20), (1, 9, 24)], None),
]
MAKE = tutorial
