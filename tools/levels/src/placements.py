"""What each level's setup places on its map, copied from the game's level table.

The table in level/LevelSetups.cpp is the source; the test LevelTable.TheDesignTools-
PlaceWhatTheGameSetsUp fails when this copy differs from it, so change both together.
The maps in this folder are drawn around these positions: the preview (preview.py)
draws them over the map and check.py tests them against it.
Positions are world pixels unless noted; floors and conveyors are (column, row, length
[, direction]) anchored one cell left of their first stamped cell.
"""

RED, GREEN, BLUE, YELLOW = 0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00
CYAN, ORANGE, MAGENTA, PURPLE = 0xFF00FFFF, 0xFFFF8000, 0xFFFF00FF, 0xFF8000FF
DARK_BROWN, BLACK, BROWN = 0xFF804000, 0xFF000000, 0xFFAA5500

BLACK_PEN, RED_PEN, SPIDER, CHALK, PLANE = 0, 1, 7, 8, 9

# Hint kinds: 0 movement, 1 jump, 2 draw, 3 high jump, 4-11 arrows, 12/13/15/18 level
# signs, 14 question mark, 16 no drawing, 17 exit.
HINT_NAMES = {0: "move", 1: "jump", 2: "draw", 3: "highjump", 4: "up", 5: "down", 6: "left",
              7: "right", 8: "up-left", 9: "up-right", 10: "down-left", 11: "down-right",
              12: "level", 13: "level", 14: "?", 15: "level", 16: "no draw", 17: "exit", 18: "level"}


def _enemies(*groups):
    out = []
    for kind, points in groups:
        out += [(kind, x, y) for x, y in points]
    return out


LEVELS = {
    "tutorial": dict(
        theme="grassy", blocks=40, drawing=True,
        hints=[(0, 320, 1000), (1, 690, 1000), (2, 1000, 875), (8, 2450, 860), (9, 465, 424),
               (17, 2416, 32)],
        enemies=_enemies((BLACK_PEN, [(1152, 640), (128, 700), (736, 128)])),
        powerups=[],
        bebos=[(1100, 473, PURPLE), (150, 218, GREEN), (128, 698, ORANGE)],
    ),
    "newtutorial": dict(
        theme="grassy", blocks=40, drawing=True,
        hints=[(3, 64, 928), (0, 96, 1408), (1, 304, 1408), (2, 1192, 1440), (17, 1696, 32)],
        conveyors=[(4, 17, 18, 0), (0, 23, 4, 1)],
        enemies=_enemies((BLACK_PEN, [(1024, 1024), (1568, 864), (1728, 544), (448, 832),
                                      (1056, 1312)])),
        powerups=[(GREEN, 96, 1088), (GREEN, 1216, 704), (RED, 928, 960)],
        bebos=[(1024, 152, PURPLE), (1344, 88, GREEN)],
    ),
    "level1final": dict(
        theme="grassy", blocks=50, drawing=True,
        hints=[(3, 50, 2110), (6, 910, 2367), (4, 170, 2000), (14, 240, 3936), (17, 200, 128)],
        enemies=[(BLACK_PEN, 656, 3168), (SPIDER, 620, 2000), (SPIDER, 170, 1880),
                 (SPIDER, 720, 800), (SPIDER, 320, 0), (BLACK_PEN, 900, 1900),
                 (BLACK_PEN, 900, 2848), (BLACK_PEN, 120, 1760), (BLACK_PEN, 520, 1480),
                 (BLACK_PEN, 820, 1480)],
        powerups=[(GREEN, 128, 2300), (BLACK, 304, 3856)],
        bebos=[(160, 2264, RED), (900, 2680, BLUE), (304, 570, YELLOW), (768, 952, DARK_BROWN)],
    ),
    "level2fin": dict(
        theme="desert", blocks=75, drawing=True,
        hints=[(4, 416, 1472), (7, 1234, 1760), (2, 96, 1568), (5, 6240, 992), (14, 6192, 1552),
               (17, 6240, 64)],
        floors=[(194, 35, 4), (122, 32, 4)],
        enemies=_enemies(
            (BLACK_PEN, [(4608, 282), (4960, 300), (5216, 300), (6048, 50), (355, 1344),
                         (200, 736), (510, 520), (1250, 96), (1200, 1760), (3840, 384),
                         (3200, 416), (2592, 1344), (3072, 1760), (5984, 1504)]),
            (SPIDER, [(728, 310), (600, 0), (540, 1454)]),
            (CHALK, [(256, 320), (1344, 416), (1760, 608), (1760, 160), (2144, 512), (2784, 288),
                     (3136, 576), (3808, 544), (4288, 576), (4800, 64), (5248, 992),
                     (5568, 1120), (5888, 992), (6144, 800), (6144, 256)])),
        powerups=[(GREEN, 200, 1832), (GREEN, 4000, 1824), (RED, 4256, 464), (BROWN, 5664, 1312),
                  (BLACK, 6256, 1712)],
        bebos=[(800, 762, RED), (4288, 410, ORANGE), (6272, 1272, YELLOW), (0, 570, RED),
               (2048, 378, ORANGE), (3120, 922, YELLOW)],
    ),
    "snowlevel1": dict(
        theme="snowy", blocks=100, drawing=True,
        hints=[(17, 112, 2528)],
        conveyors=[(77, 89, 3, 0), (81, 89, 3, 0), (85, 89, 3, 0), (89, 89, 3, 0), (93, 89, 3, 0)],
        floors=[(3, 82, 3), (14, 75, 6)],
        enemies=_enemies(
            (PLANE, [(448, 192), (768, 1952), (864, 2112), (736, 992), (96, 2464)]),
            (SPIDER, [(2608, 2224), (2640, 1904), (2384, 1648), (2736, 1424), (3088, 1776),
                      (2192, 1200), (2832, 976)]),
            (BLACK_PEN, [(1408, 864), (2528, 864), (2240, 192), (1216, 192), (1632, 1792)]),
            (RED_PEN, [(1088, 2720), (1760, 2720), (3136, 2752), (1184, 1088), (1792, 64),
                       (1120, 448), (1728, 2304), (224, 1984)])),
        powerups=[(GREEN, 1984, 1568), (GREEN, 64, 800), (BROWN, 2048, 2176), (RED, 896, 1344)],
        bebos=[(160, 1658, GREEN), (2048, 1690, BLUE), (2048, 1306, PURPLE), (544, 282, GREEN),
               (3136, 1690, CYAN), (1504, 1114, PURPLE), (3136, 634, GREEN), (1536, 474, BLUE),
               (0, 762, GREEN), (64, 2202, PURPLE)],
    ),
    "level1bonus": dict(
        theme="desert", blocks=75, drawing=False,
        hints=[(17, 1072, 1248), (16, 352, 1376)],
        floors=[(33, 43, 3), (17, 40, 4)],
        enemies=_enemies(
            (BLACK_PEN, [(1408, 1472), (640, 1472), (96, 32), (608, 448), (480, 1184),
                         (1312, 384), (1280, 128)]),
            (CHALK, [(1120, 864), (320, 64), (608, 608), (288, 672)])),
        powerups=[(RED, 64, 384), (RED, 224, 1536), (GREEN, 1440, 1536), (BROWN, 64, 1248)],
        bebos=[],
    ),
    "level2bonus": dict(
        theme="snowy", blocks=75, drawing=False,
        hints=[(17, 7824, 384), (16, 256, 384)],
        conveyors=[(23, 19, 6, 0), (222, 19, 11, 0)],
        enemies=_enemies(
            (RED_PEN, [(1056, 512), (5024, 96), (6752, 512)]),
            (BLACK_PEN, [(1184, 384), (1696, 512), (2720, 512), (3712, 512), (3968, 384),
                         (4576, 384), (4768, 224), (4960, 96), (5664, 96), (6016, 224),
                         (6368, 416)]),
            (CHALK, [(7872, 320)]),
            (PLANE, [(4288, 512)])),
        powerups=[(RED, 4288, 576), (RED, 2208, 576)],
        bebos=[],
    ),
}

# The overworld: entrances (power-up point) and their signs; player positions by map
# position; the exit sign and the first-time hints.
OVERWORLD = dict(
    positions={0: (576, 512), 1: (1344, 384), 2: (2048, 160), 3: (2208, 512), 4: (2432, 96),
               5: (2848, 512)},
    entrances=[("1-1", 528, 576, 464, 448), ("1-2", 1280, 448, 1216, 320),
               ("2-1", 1984, 224, 1920, 96), ("3-1", 2144, 576, 2080, 448),
               ("2-2", 2400, 160, 2336, 32), ("3-2", 2800, 576, 2736, 448)],
    hints=[(17, 3024, 512), (0, 64, 576), (1, 256, 576)],
)

MULTI = dict(players=[(736, 324), (864, 324)], camera=(400, 100))
