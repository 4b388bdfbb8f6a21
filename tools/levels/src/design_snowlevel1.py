"""Level 3-1, "snowlevel1.tbnl" (snowy).

The biggest page: ten Bebos spread over a snowy mountain, the exit at the bottom left.
Top: from the start (a green power-up and a Bebo in the corner) up a staircase of solid
steps, three rows each with nothing overhead, past a paper plane patrolling between two
icicle blocks to a Bebo on the staircase's top, then the long summit hall with two black
pens and a red pen on a shelf (the hall's floor dips a row under it, so the hall is walked
through under the shelf, not climbed over it); holes in the hall floor drop to a red pen's corridor with a
Bebo and, far east, by a ledge halfway down, to a Bebo on the east rim. Middle: a corridor with two black pens
whose east end overhangs the spider cave, where seven tape spiders hang from ledges over
four Bebos and the second green power-up (the ledges keep out of the swings, so the ledge
of the Bebo under the power-up breaks into a hop where a spider's swing dips); west of it a plane over a snow field (its west icicle
stands at column 18, so its beat stays on the screen of a player waiting at the
corridor's west end to drop past it), the red
pen that the red power-up lets you break, and a Bebo in a west alcove. Bottom: two planes
stacked over the west slope, a black pen, the brown power-up at the foot of the cave, and
the low ridge whose breakable floor drops onto the exit floor; the lower plane flies at
head height, so the floor under it sinks into a trench, with a hole at its west end onto
that breakable floor, under the last Bebo's shelf. A second breakable floor under the
exit sign drops into the pit below it. The pit at the very bottom has two red pens and a
row of left-pushing belts leading to a third.
Signposts with red crayon arrows stand where a ledge ends over a drop whose landing is off
screen (the summit hall's holes, both ends of the red pen's ledge, the corridor's east end
over the cave, the east rim's west end), at the east rim's dead end pointing back west,
toward the Bebos off the usual way (east from the cave's first ledge, west over the gap
in the snow field) and along the way down to the exit (the red power-up's ledge, the west
alcove, the brown power-up's ledge, the trench's hole, the breakable floor, the pit). The exit stands in an igloo, so the "EXIT" sign points
at a door even before the last Bebo opens it.
"""
from mapkit import Map

COLS, ROWS = 107, 92
# The snowy sheet's arrow signposts (its star cells) and its right-pointing signpost.
ARROW = {"down": "S", "left": "U", "down_left": "V", "down_right": "W", "right": "j"}


def snowlevel1():
    m = Map(COLS, ROWS, seed=31)
    # Rim: the east wall, the bottom, and the west wall below the corner Bebo.
    m.ground(COLS - 1, 0, COLS - 1, ROWS - 1)
    m.ground(0, 27, 0, ROWS - 1)
    m.ground(1, 90, COLS - 2, ROWS - 1)

    # ---- Top -------------------------------------------------------------------------
    m.ground(0, 26, 10, 27)                 # start, green power-up, corner Bebo
    # A staircase of solid steps, three rows each, up to the Bebo under the plane: nothing
    # hangs over a step, so no jump up it bangs into a ledge overhead.
    m.ground(9, 23, 10, 27)
    m.ground(11, 20, 12, 27)
    m.ground(13, 17, 14, 27)
    m.ground(15, 14, 16, 27)
    m.ground(17, 11, 23, 27)                # Bebo under the plane; no shaft beside the hall
    m.tile(9, 4, "x")                       # icicle blocks the plane turns at
    m.tile(9, 5, "x")
    m.tile(23, 4, "x")
    m.tile(23, 5, "x")
    m.ground(24, 9, 43, 10)                 # summit hall, west half
    m.ground(48, 9, 89, 10)                 # east half; holes at 44-47 and 90-93
    m.ground(94, 9, COLS - 2, 10)
    m.ground(52, 5, 60, 5)                  # red pen's shelf
    # The shelf hangs three rows over the hall: too low to walk under, and climbing onto it
    # takes a jump of four rows onto the red pen. Under it the floor sinks a row instead,
    # so the hall is walked through.
    m.clear(50, 9, 62, 9)
    m.ground(28, 17, 62, 18)                # red pen and Bebo
    # Under the hall's east hole a ledge halfway down to the rim, in view from the hall. It
    # stops a cell short of the hole's east edge, so a run through the hole passes it.
    m.ground(89, 16, 92, 16)
    m.ground(88, 22, COLS - 2, 23)          # east rim Bebo

    # ---- Middle ----------------------------------------------------------------------
    m.ground(30, 30, 90, 30)                # two pens; a spider hangs from its east end
    m.tile(18, 29, "x")                     # icicle blocks for the second plane: its beat stays
    m.tile(18, 30, "x")                     # on screen from the corridor's west end
    m.tile(31, 29, "x")                     # (hangs under the corridor's west end)
    m.ground(10, 35, 21, 36)                # snow field under that plane; drop at 22-25
    m.ground(26, 35, 33, 36)
    m.ground(34, 37, 56, 38)                # red pen and Bebo
    m.ground(18, 43, 33, 44)                # red power-up
    m.ground(1, 54, 12, 55)                 # west alcove Bebo
    m.platform(14, 17, 48)
    m.platform(8, 10, 51)
    # Spider cave.
    m.ground(66, 37, 71, 37)                # overhang: spider over the Bebo below
    m.ground(63, 43, 70, 43)                # Bebo
    m.ground(56, 50, 64, 50)                # green power-up
    # The spider hanging west of the ledge under the green power-up dips into the Bebo's
    # ledge at the west end of its swing: the ledge breaks there into a hop.
    m.ground(60, 55, 64, 55)                # Bebo
    m.ground(68, 55, 70, 55)
    m.ground(72, 51, 76, 51)                # spider
    m.ground(79, 49, 81, 49)                # step down to it from the ledge east of it, in view
    m.ground(82, 44, 90, 44)                # spider
    m.ground(94, 55, COLS - 2, 55)          # Bebo; a spider hangs under it
    m.ground(82, 59, 86, 59)                # spider
    m.ground(77, 70, 86, 70)                # under two spiders: one hangs from it, one swings over it
    m.platform(74, 77, 40)
    m.platform(95, 98, 48)
    m.platform(90, 93, 60)                  # between the swings of the two spiders below

    # ---- Bottom ----------------------------------------------------------------------
    m.ground(42, 59, 54, 60)                # black pen
    m.tile(16, 59, "x")                     # icicles for the two stacked planes
    m.tile(16, 60, "x")
    m.tile(31, 59, "x")
    m.tile(31, 60, "x")
    m.tile(19, 64, "x")
    m.tile(19, 65, "x")
    m.tile(34, 64, "x")
    m.tile(34, 65, "x")
    m.ground(1, 65, 12, 66)                 # red pen on the west slope
    # The lower plane flies at head height over a floor at row 69, so under its beat the
    # floor drops a row into a trench the player can walk but not jump in; the trench's
    # ends lie outside the plane's reach. A hole at its west end drops onto the breakable
    # floor, under the Bebo's shelf.
    m.ground(37, 69, 40, 70)                # floor east of the planes
    m.ground(18, 70, 36, 70)                # trench under the lower plane
    m.ground(1, 71, 13, 72)                 # Bebo over the third plane
    m.ground(56, 69, 73, 70)                # brown power-up
    m.ground(14, 75, 60, 76)                # red pen; breakable floor at 15-20
    m.reserve_run(14, 75, 6)
    m.clear(15, 76, 20, 76)
    m.ground(1, 82, 20, 84)                 # exit floor, under the dig above
    m.reserve_run(3, 82, 3)                 # breakable under the exit sign, over the pit
    m.clear(4, 83, 6, 84)
    m.platform(21, 22, 86)
    m.ground(16, 88, 70, 89)                # pit with two red pens
    m.ground(71, 89, 77, 89)
    for c in range(78, 97):
        if c in (81, 85, 89, 93):
            m.tile(c, 89, "o")              # single blocks between the belts
    for start in (77, 81, 85, 89, 93):
        m.reserve_run(start, 89, 3)
    m.ground(97, 89, COLS - 2, 89)          # third red pen

    # Signposts with crayon arrows (the snowy sheet's cells 54, 55, 62, 63 and the right
    # signpost) where a ledge ends over a drop whose landing is off screen, at the east
    # rim's dead end, and along the way down to the exit.
    for c, r, way in ((43, 8, "down"), (89, 8, "down"),            # holes in the summit hall
                      (28, 16, "down_left"), (62, 16, "down_right"),  # ends of the red pen's ledge
                      (104, 21, "left"), (88, 21, "down_left"),     # east rim: back west, drop
                      (90, 29, "down"),                             # corridor's east end: the cave
                      (90, 43, "right"),                            # on to the Bebo east of the cave
                      (26, 34, "down_left"),                        # the gap onto the red power-up's ledge
                      (18, 42, "down_left"),                        # on to the west alcove
                      (56, 68, "down_left"),                        # brown power-up's ledge, to the exit
                      (12, 53, "down_right"),                       # alcove to the last Bebo's shelf
                      (18, 69, "down_left"),                        # trench's hole to the exit floor
                      (21, 74, "down_left"),                        # breakable floor to the exit
                      (33, 87, "left"), (60, 87, "left"), (73, 88, "left")):  # the pit, back west
        m.tile(c, r, ARROW[way])
    # The exit is an igloo, so the "EXIT" sign points at a door before the exit opens.
    m.decor(11, 81, "house")
    for c, r, name in ((4, 25, "tree"), (18, 10, "mushroom"), (30, 8, "tree"), (40, 8, "flowers"),
                       (64, 8, "tree"), (84, 8, "mushroom"), (97, 8, "tree"), (33, 16, "flower"),
                       (56, 16, "tree"), (92, 21, "mushroom"), (36, 29, "tree"),
                       (60, 29, "flower"), (70, 29, "tree"), (22, 34, "tree"), (44, 36, "flowers"),
                       (22, 42, "mushroom"), (62, 42, "flower"), (97, 54, "tree"),
                       (45, 58, "tree"), (25, 69, "tree"), (36, 69, "flower"), (4, 70, "mushroom"),
                       (66, 68, "tree"), (30, 74, "tree"), (45, 74, "mushroom"), (16, 81, "tree"),
                       (24, 87, "tree"), (45, 87, "mushroom"), (62, 87, "tree")):
        m.decor(c, r, name)
    for c, r in ((8, 25), (26, 8), (48, 8), (76, 8), (100, 8), (40, 29), (54, 29), (28, 34),
                 (50, 36), (8, 81), (38, 74), (52, 74), (30, 87), (66, 87)):
        m.decor(c, r, "tuft", front=True)
    return m


ROUTES = [
    ("start to the summit hall, high jump", [(0, 8, 26), (9, 10, 23), (11, 12, 20),
                                             (13, 14, 17), (15, 16, 14), (17, 23, 11),
                                             (24, 43, 9)], 0),
    ("start to the summit hall", [(0, 8, 26), (9, 10, 23), (11, 12, 20), (13, 14, 17),
                                  (15, 16, 14), (17, 23, 11), (24, 43, 9)], None),
    ("summit to the corridors", [(24, 43, 9), (28, 62, 17), (30, 90, 30)], None),
    ("summit east to the rim", [(24, 43, 9), (48, 49, 9), (50, 62, 10), (63, 89, 9),
                                (94, 104, 9), (89, 92, 16), (88, 104, 22),
                                (30, 90, 30)], None),
    ("west of the middle", [(30, 90, 30), (26, 33, 35), (34, 56, 37), (26, 33, 35),
                            (10, 21, 35), (18, 33, 43), (14, 17, 48), (8, 10, 51), (1, 12, 54),
                            (1, 13, 71), (18, 36, 70), (37, 40, 69), (18, 36, 70),
                            (1, 13, 71)], None),
    ("into the cave", [(30, 90, 30), (92, 95, 48), (94, 104, 55)], None),
    ("cave, west side", [(82, 90, 44), (74, 77, 40), (63, 70, 43), (56, 64, 50), (68, 70, 55),
                         (60, 64, 55), (68, 70, 55), (72, 76, 51), (80, 86, 59), (90, 93, 60),
                         (77, 86, 70), (56, 73, 69)], None),
    ("cave, back up with the high jump", [(60, 64, 55), (68, 70, 55), (72, 76, 51),
                                          (82, 90, 44)], 0),
    ("cave to the west slope", [(56, 64, 50), (42, 54, 59), (37, 40, 69)], None),
    ("to the exit", [(56, 73, 69), (14, 60, 75), (1, 20, 82)], None),
    ("shelf, hole, exit", [(18, 36, 70), (1, 13, 71), (14, 19, 75), (1, 20, 82)], None),
    ("the pit and back up", [(16, 70, 88), (21, 22, 86), (1, 20, 82)], None),
]
MAKE = snowlevel1


def build(out_dir):
    snowlevel1().write(
        f"{out_dir}/snowlevel1.level",
        dict(name="3-1", sheet="snowy_tiles.png", backdrop="snowy_backdrop.png",
             music="snowy.mp3", start="192 736", exit="400 2576"),
        comment=__doc__ + "\nDrawn by design_snowlevel1.py; rerun tools/levels/src/build to change it.")
