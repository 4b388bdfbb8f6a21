"""The overworld map (four looks, one shape) and the two-player arena."""
from mapkit import Map

# One shape for all four overworld stages; later stages get more scenery as the
# notebook page is coloured in.
OW_COLS, OW_ROWS = 104, 24


def overworld(stage):
    m = Map(OW_COLS, OW_ROWS, seed=100 + stage)
    # Meadow where a new game starts, two rows below the level road so the movement
    # and jump notes stand on it.
    m.ground(0, 21, 14, 23)
    # The road: row 19 from the 1-1 spot to the right edge.
    m.ground(14, 19, OW_COLS - 1, 23)
    # 1-2 hill, reached by a step from the road.
    m.ground(29, 17, 33, 18)
    m.ground(34, 15, 54, 18)
    # The mountain: steps at rows 12 and 10, then the 2-1 top at row 8 whose overhang
    # shelters the 3-1 spot below it.
    m.ground(49, 12, 52, 14)
    m.ground(53, 10, 54, 14)
    m.ground(55, 8, 63, 18)
    m.ground(64, 8, 66, 9)
    # Stepping stone and the 2-2 mesa, high over the 3-1 valley.
    m.ground(69, 7, 70, 7)
    m.ground(72, 6, 80, 7)
    # Ledges back up from the road to the 2-2 mesa, east of it, three rows apart.
    m.ground(81, 7, 83, 7)
    m.ground(76, 16, 78, 16)
    m.ground(80, 13, 82, 13)
    m.ground(85, 10, 87, 10)
    # Right edge: a wall past the exit.
    m.ground(OW_COLS - 1, 0, OW_COLS - 1, 18)

    # Dashed route between the spots (row above the ground it runs on).
    def path(c0, c1, r):
        for c in range(c0, c1 + 1):
            if m.get(c, r) is None:
                m.decor(c, r, "path_h")

    def climb(c, r0, r1):
        for r in range(r0, r1 + 1):
            if m.get(c, r) is None:
                m.decor(c, r, "path_v")

    path(0, 13, 20)
    climb(14, 18, 18)
    path(15, 28, 18)
    path(29, 33, 16)
    path(34, 49, 14)
    path(49, 52, 11)
    path(53, 54, 9)
    path(55, 66, 7)
    path(72, 80, 5)
    path(64, 98, 18)
    # Level spots: a red cross where each entrance stands.
    for c, r in ((16, 17), (40, 13), (62, 6), (67, 17), (75, 4), (87, 17)):
        m.decor(c, r + 1, "spot")

    # Scenery grows with progress.
    scenery = {1: ["tuft"], 2: ["tuft", "flower"], 3: ["tuft", "flower", "flowers", "rock"],
               4: ["tuft", "flower", "flowers", "rock", "mushroom"]}[stage]
    big = {1: [], 2: [(12, 20, "tree")], 3: [(12, 20, "tree"), (44, 14, "house"), (92, 18, "tree")],
           4: [(12, 20, "tree"), (44, 14, "house"), (92, 18, "tree"), (58, 7, "star"),
               (25, 18, "hill"), (80, 18, "hill")]}[stage]
    for c, r, name in big:
        m.decor(c, r, name)
    # Small things only where the route marks are not.
    for c in range(1, OW_COLS - 1):
        if m.rng.random() < 0.12 * stage:
            for r in range(1, OW_ROWS):
                if m.is_ground(c, r) and m.get(c, r - 1) is None:
                    m.decor(c, r - 1, m.rng.choice(scenery))
                    break
    return m


def multilevel():
    m = Map(38, 22, seed=7)
    # The arena floor is tiled by hand: the match rewrites its edges as it shrinks.
    for c in range(15, 35):
        edge = c in (15, 34)
        m.tile(c, 19, "K" if edge else "^")
        m.tile(c, 20, "k" if edge else "#")
        m.tile(c, 21, "k" if edge else "#")
    for c, r in ((16, 6), (20, 4), (29, 7), (33, 5)):
        m.decor(c, r, "cloud")
    m.decor(14, 9, "star")
    m.decor(34, 9, "star")
    return m


# Drawing is off on the overworld, so every spot must be reached with plain jumps.
ROUTES = [
    ("west to east", [(0, 13, 21), (14, 28, 19), (29, 33, 17), (34, 48, 15), (49, 52, 12),
                      (53, 54, 10), (55, 66, 8), (69, 70, 7), (72, 80, 6), (81, 83, 7)], None),
    ("down to the valley", [(64, 66, 8), (64, OW_COLS - 2, 19)], None),
    ("valley back up", [(64, OW_COLS - 2, 19), (76, 78, 16), (80, 82, 13), (85, 87, 10),
                        (81, 83, 7), (72, 80, 6), (69, 70, 7), (55, 66, 8)], None),
    ("mountain back down west", [(55, 63, 8), (53, 54, 10), (49, 52, 12), (34, 48, 15),
                                 (29, 33, 17), (14, 28, 19), (0, 13, 21)], None),
]
MAKE = lambda: overworld(1)


def build(out_dir):
    names = {1: "overworld", 2: "overworld2", 3: "overworld3", 4: "overworld4"}
    for stage, name in names.items():
        overworld(stage).write(
            f"{out_dir}/{name}.level",
            dict(name=f"overworld {stage}", sheet=f"overworld{stage}_tiles.png",
                 backdrop=f"overworld{stage}_backdrop.png", music="overworld.mp3",
                 start="16 576", exit="3216 560"),
            comment=f"""The overworld, stage {stage} of 4 (levels beaten: {
                {1: '0-1', 2: '2-3', 3: '4-5', 4: '6'}[stage]}).
Drawn by design_overworld.py; rerun tools/levels/src/build to change it.
Road on row 19; 1-2 hill on row 15; 2-1 on the mountain top (row 8) whose overhang
shelters 3-1; 2-2 on the mesa (row 6); 3-2 and the exit at the east end of the road.""")
    multilevel().write(
        f"{out_dir}/multilevel.level",
        dict(name="two-player arena", sheet="arena_tiles.png", backdrop="arena_backdrop.png",
             music="match.mp3", start="736 512", exit="64 64"),
        comment="""Two-player arena: a ruler floor in rows 19-21, columns 15-34, that the match
bites away from both ends; 22 and 30 mark the edge pieces. The camera is fixed at
(400, 100), so the screen shows columns 12.5-37.5 and rows 3-21. The exit is off screen:
the match has no Bebos, so its sparkle would otherwise show.
Drawn by design_overworld.py; rerun tools/levels/src/build to change it.""")
