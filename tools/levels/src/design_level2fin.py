"""Level 2-1, "level2fin.tbnl" (desert).

A long page with three bands. The green power-up waits at the start, under the draw and
up-arrow notes: the west edge is a climb (a pen's ledge with a tape spider below it, the
red Bebo's shelf, the pen on the row where the first chalk drops, the orange... see the
notes below) up to a high walkway. The high band runs east over chalk sticks that drop
into the gaps beside its ledges; a chalk guards the yellow Bebo in a pit below the band,
from which a drop leads down to the low band. The red power-up and the last orange Bebo
sit where a chalk hangs under a ledge. The low band (the right arrow) runs east under it
all to the second green power-up and a climb into the east hall, where three chalks pound
the floor on the way to the brown power-up and the last Bebo in a nook. Above the nook a
shaft of ledges leads back up to the high band; the down arrow marks the breakable floor
that drops from that shaft into the nook. Under the hall, the low road runs on beneath a
pen's block (the pen patrols over the road) and steps up to the question mark and the
black warp to the bonus level 3-2. A second breakable floor in the middle band drops onto the second
green power-up.
The high band stops short of the yellow Bebo's chalk, so the pit is dropped into clear of
it; on the exit ledge a block turns the pen east of where the step-up from the road lands, and
a step under the ledge's west end makes that climb 3 rows from the road's platform.
On the west climb the ledge east of the red Bebo and the perch above it keep out of the
two tape spiders' swings, and the first chalk's ledge ends west of the hop from the pen's
ledge to (11-13, 23), so that hop has open sky above it.
The red power-up stands on ground (132-133, 15) joining its ledge to the orange Bebo's, above
the chalk's rest, so it is taken by walking over it rather than over a gap.
"""
from mapkit import Map

COLS, ROWS = 202, 60

# A down arrow seven cells wide and six tall, drawn in back-wall tiles (no solid cell) over a drop.
# A thin shaft under a short head read as a cross at this size: the head is wide and tapers
# over three rows.
DOWN_ARROW = ("..###..",
              "..###..",
              "#######",
              ".#####.",
              "..###..",
              "...#...")


def down_arrow(m, c0, r0):
    for dr, line in enumerate(DOWN_ARROW):
        for dc, ch in enumerate(line):
            if ch == "#" and m.get(c0 + dc, r0 + dr) is None:
                m.tile(c0 + dc, r0 + dr, ":")


def level2fin():
    m = Map(COLS, ROWS, seed=21)
    # Outer walls (the west edge stays open where the corner Bebo's cage reaches it).
    m.ground(0, 21, 0, ROWS - 1)
    m.ground(COLS - 1, 0, COLS - 1, ROWS - 1)

    # ---- Low band: row 58 from the start to the east climb ------------------------
    m.ground(1, 58, 60, ROWS - 1)
    m.ground(61, 56, 66, ROWS - 1)          # dunes
    m.ground(67, 53, 71, ROWS - 1)
    m.ground(72, 50, 75, ROWS - 1)
    m.ground(76, 45, 88, ROWS - 1)          # pen's dune top
    m.ground(89, 50, 91, ROWS - 1)
    m.ground(92, 54, 94, ROWS - 1)
    m.ground(95, 58, 112, ROWS - 1)         # second pen
    m.ground(116, 58, 149, ROWS - 1)        # pit 113-115; green power-up at 125
    # Ladder from the low band up to the east hall.
    m.platform(146, 149, 55)
    m.platform(141, 144, 52)
    m.platform(146, 149, 49)
    m.ground(150, 45, 160, 47)              # hall, west step
    # ---- West climb ----------------------------------------------------------------
    m.ground(2, 52, 8, 52)                  # draw note
    m.ground(12, 49, 15, 49)                # up arrow, under the gap between the ledges
    m.ground(4, 45, 11, 45)                 # pen
    m.ground(16, 45, 21, 45)                # the spider hangs from here
    m.platform(24, 27, 42)
    m.platform(17, 20, 39)
    m.platform(24, 27, 36)
    m.platform(17, 20, 33)
    m.platform(10, 13, 30)
    m.ground(1, 26, 9, 26)                  # pen
    m.ground(23, 26, 28, 27)                # red Bebo
    m.ground(0, 20, 2, 20)                  # red Bebo in the corner
    m.ground(5, 20, 7, 20)                  # the first chalk drops here; ends west of the hop below
    m.ground(14, 20, 19, 20)                # pen
    m.platform(11, 13, 23)
    m.platform(20, 21, 23)                  # back up from the red Bebo
    m.platform(22, 26, 16)
    m.platform(27, 29, 13)                  # both clear of the tape spiders' swings
    m.ground(24, 9, 26, 9)                  # spider's perch
    # ---- High band -----------------------------------------------------------------
    m.ground(28, 6, 48, 6)                  # walkway with a pen
    m.ground(36, 20, 47, 22)                # under-path where a chalk lands
    m.ground(49, 10, 60, 10)                # walkway over two chalks
    m.ground(49, 26, 60, 28)
    m.ground(61, 14, 64, 14)                # orange Bebo, a chalk beside it
    m.ground(65, 22, 72, 24)
    m.ground(69, 18, 74, 18)
    # The band stops short of the chalk's shaft, so the pit can be dropped into clear of it.
    m.ground(75, 14, 92, 15)
    m.ground(90, 31, 101, 32)               # yellow Bebo under the chalk's shaft
    m.ground(102, 36, 107, 36)              # way down to the low band
    m.ground(100, 16, 116, 17)              # pen
    m.ground(121, 15, 128, 16)              # pen at the edge, chalk in the gap beside
    m.ground(129, 16, 131, 17)              # red power-up, clear of the chalk beside it
    m.ground(132, 15, 133, 15)              # ground under the red power-up, above the chalk's rest
    m.ground(134, 15, 137, 15)              # orange Bebo over the chalk
    m.ground(112, 32, 140, 33)              # middle band floor: two chalks land here
    m.reserve_run(122, 32, 4)               # breakable: down to the second green
    m.clear(123, 33, 126, 33)
    m.ground(138, 12, 185, 13)              # pens' road
    m.ground(198, 12, 200, 13)              # the road's end; 186-197 open on the shaft
    m.platform(178, 181, 9)
    m.ground(183, 6, 185, 6)                # a step below the exit ledge: no jump up to it climbs 4 rows
    m.ground(186, 5, 200, 5)                # exit
    m.ground(190, 10, 193, 10)              # catches the top chalk: it stays above the road
    m.ground(187, 4, 187, 4)                # the exit's pen turns here, east of the step-up's landing
    # ---- East hall, shaft and the warp --------------------------------------------
    m.ground(161, 42, 185, 44)              # hall floor, brown power-up
    m.clear(171, 42, 180, 43)               # a trench under the brown power-up: walk under it, or hop to take it
    m.ground(181, 41, 183, 41)              # a step up out of it: 3 rows on to the first plank
    m.ground(186, 42, 200, 42)              # nook floor, last Bebo
    m.ground(150, 14, 185, 28)              # mass between the road and the hall
    m.ground(190, 35, 194, 35)              # shaft floor, level with the breakable run
    m.ground(198, 35, 200, 35)
    m.ground(193, 33, 194, 34)              # a block east of the lower chalk's stick: 3 rows to (195-200, 30)
    m.reserve_run(194, 35, 4)               # breakable, a step below the down arrow
    m.ground(195, 36, 200, 36)              # (the nook's ceiling under the breakable run)
    m.clear(195, 36, 198, 36)
    m.platform(186, 189, 38)
    for r in (30, 24, 18):
        m.platform(195, 200, r)
    for r in (27, 21, 15):
        m.platform(186, 189, r)
    m.ground(150, 56, 175, ROWS - 1)        # low road under the hall
    m.ground(176, 56, 190, ROWS - 1)        # the road runs on under the pen's block
    m.ground(180, 50, 188, 51)              # pen, on a block over the road
    m.ground(191, 54, 200, ROWS - 1)        # question mark and warp
    for c in (195, 196):
        m.decor(c, 53, "rock")              # the sign's post stands on the rocks

    # Desert scenery: big cacti and pyramids on the wide floors, small things between.
    for c, r, name in ((20, 57, "tree"), (47, 57, "hill"), (80, 44, "tree"), (104, 57, "hill"),
                       (130, 57, "tree"), (165, 55, "hill"), (40, 5, "tree"), (86, 13, "hill"),
                       (108, 15, "tree"), (150, 11, "tree"), (172, 11, "hill"), (193, 4, "tree"),
                       (30, 57, "house"), (170, 41, "tree"), (3, 25, "tree")):
        m.decor(c, r, name)
    m.scatter(1, COLS - 2, ["mushroom", "rock", "tuft", "flower"], every=7)
    for c, r in ((10, 4), (60, 2), (95, 6), (130, 3), (160, 6), (110, 27), (30, 36), (175, 50)):
        m.decor(c, r, "cloud")
    # Arrows over the two drops a walker meets without warning: off the plateau's east end
    # down the steps towards the second pen, and off the pen's ledge (100-116, 16) into
    # the yellow Bebo's pit, which the walkway above hides.
    down_arrow(m, 90, 43)
    down_arrow(m, 93, 16)
    return m


ROUTES = [
    ("west climb with the high jump", [(1, 60, 58), (2, 8, 52), (12, 15, 49), (16, 21, 45),
                                       (24, 27, 42), (17, 20, 39), (24, 27, 36), (17, 20, 33),
                                       (10, 13, 30), (1, 9, 26)], 0),
    ("west climb, upper", [(1, 9, 26), (11, 13, 23), (14, 19, 20), (22, 26, 16), (27, 29, 13),
                           (24, 26, 9), (28, 48, 6)], None),
    ("high band", [(28, 48, 6), (49, 60, 10), (61, 64, 14), (69, 74, 18), (75, 95, 14),
                   (100, 116, 16), (121, 128, 15), (129, 132, 16), (134, 137, 15),
                   (138, 185, 12), (178, 181, 9), (183, 185, 6), (186, 200, 5)], None),
    ("chalk pit under the orange Bebo", [(65, 72, 22), (69, 74, 18)], None),
    ("low band", [(1, 60, 58), (61, 66, 56), (67, 71, 53), (72, 75, 50), (76, 88, 45),
                  (89, 91, 50), (92, 94, 54), (95, 112, 58), (116, 149, 58)], None),
    ("east hall", [(116, 149, 58), (146, 149, 55), (141, 144, 52), (146, 149, 49),
                   (150, 160, 45), (161, 170, 42), (171, 180, 44), (181, 183, 41), (184, 200, 42)], None),

    ("shaft up to the road", [(184, 200, 42), (181, 183, 41), (186, 189, 38), (190, 192, 35), (193, 194, 33),
                              (195, 200, 30),
                              (186, 189, 27), (195, 200, 24), (186, 189, 21), (195, 200, 18),
                              (186, 189, 15), (138, 185, 12)], None),
    ("into the shaft", [(138, 185, 12), (186, 189, 15)], None),
    ("the warp and back", [(150, 190, 56), (191, 200, 54), (150, 190, 56)], None),
    ("yellow Bebo and down", [(75, 95, 14), (95, 101, 31), (102, 107, 36), (95, 112, 58)], None),
    ("middle band", [(121, 128, 15), (112, 140, 32), (141, 144, 52)], None),
    ("corner Bebo", [(11, 13, 23), (5, 7, 20), (0, 2, 20), (5, 7, 20), (11, 13, 23)], None),
    ("red Bebo", [(14, 19, 20), (23, 28, 26), (20, 21, 23), (14, 19, 20)], None),
]
MAKE = level2fin


def build(out_dir):
    level2fin().write(
        f"{out_dir}/level2fin.level",
        dict(name="2-1", sheet="desert_tiles.png", backdrop="desert_backdrop.png",
             music="desert.mp3", start="64 1760", exit="6400 112"),
        comment=__doc__ + "\nDrawn by design_level2fin.py; rerun tools/levels/src/build to change it.")
