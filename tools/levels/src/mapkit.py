"""Drawing level maps in code and writing them as .level sources.

A map is drawn with materials (ground, platform, explicit tiles); `autotile` turns
ground and platform runs into the sheet's edge tiles, so a ground shape only has to be
painted, not tiled by hand. Every sheet shares the same tile indexes
(tools/assets/README.md), so one map vocabulary serves every theme.
"""
import random

TILE = 32
EMPTY = None

# (solid, type, foreground) -> map character, and a name for the legend comment.
CELLS = [
    ((True, 0, False), "(", "ground surface, left corner"),
    ((True, 1, False), "^", "ground surface"),
    ((True, 2, False), ")", "ground surface, right corner"),
    ((True, 3, False), "!", "ground surface, one tile wide"),
    ((True, 4, False), "p", "ground surface, pebbles"),
    ((True, 5, False), "s", "ground surface, seeds"),
    ((True, 6, False), "q", "ground surface, fossil"),
    ((True, 7, False), "o", "floating ground block"),
    ((True, 8, False), "[", "ground body, left edge"),
    ((True, 9, False), "#", "ground body"),
    ((True, 10, False), "]", "ground body, right edge"),
    ((True, 11, False), "|", "ground body, one tile wide"),
    ((True, 12, False), "%", "ground body, stones"),
    ((True, 13, False), "&", "ground body, fossil"),
    ((True, 14, False), "$", "ground body, seeds"),
    ((False, 15, False), ":", "back wall"),
    ((True, 16, False), "L", "ground underside, left"),
    ((True, 17, False), "u", "ground underside"),
    ((True, 18, False), "J", "ground underside, right"),
    ((True, 19, False), "v", "ground underside, one tile wide"),
    ((True, 20, False), "B", "book block"),
    ((True, 21, False), "X", "crate"),
    ((True, 22, False), "K", "cracked surface piece"),
    ((False, 23, False), ";", "back wall variant"),
    ((True, 24, False), "<", "platform, left end"),
    ((True, 25, False), "=", "platform"),
    ((True, 26, False), ">", "platform, right end"),
    ((True, 27, False), "-", "platform, one tile"),
    ((True, 28, False), "b", "book block 2"),
    ((True, 29, False), "x", "crate 2"),
    ((True, 30, False), "k", "cracked body piece"),
    ((True, 31, False), "*", "star block"),
    ((False, 32, False), ",", "back wall fill"),
    ((False, 33, False), "'", "back wall fill 2"),
    ((False, 34, False), "`", "back wall fill 3"),
    ((False, 35, False), '"', "back wall fill 4"),
    ((True, 36, False), "{", "rope bridge, left post"),
    ((True, 37, False), "~", "rope bridge"),
    ((True, 38, False), "}", "rope bridge, right post"),
    ((False, 39, False), "i", "small signpost"),
    ((False, 40, False), "t", "grass tuft / path across"),
    ((False, 40, True), "w", "grass tuft in front"),
    ((False, 41, False), "f", "flower / path down"),
    ((False, 42, False), "g", "two flowers"),
    ((False, 43, False), "r", "rock"),
    ((False, 44, False), "m", "mushroom / cactus / snowman"),
    ((False, 45, False), "n", "fence"),
    ((False, 46, False), "j", "signpost"),
    ((False, 47, False), "c", "cloud / level spot"),
    ((False, 48, False), "1", "tree, top left"),
    ((False, 49, False), "2", "tree, top right"),
    ((False, 56, False), "3", "tree, bottom left"),
    ((False, 57, False), "4", "tree, bottom right"),
    ((False, 50, False), "5", "hill, top left"),
    ((False, 51, False), "6", "hill, top right"),
    ((False, 58, False), "7", "hill, bottom left"),
    ((False, 59, False), "8", "hill, bottom right"),
    ((False, 52, False), "H", "house, top left"),
    ((False, 53, False), "I", "house, top right"),
    ((False, 60, False), "N", "house, bottom left"),
    ((False, 61, False), "M", "house, bottom right"),
    ((False, 54, False), "S", "star, top left"),
    ((False, 55, False), "U", "star, top right"),
    ((False, 62, False), "V", "star, bottom left"),
    ((False, 63, False), "W", "star, bottom right"),
    ((True, 64, False), "@", "invisible wall"),
    ((False, 64, False), ".", "empty"),
]
CHAR_OF = {cell: ch for cell, ch, _ in CELLS}
CELL_OF = {ch: cell for cell, ch, _ in CELLS}
NAME_OF = {ch: name for _, ch, name in CELLS}

BIG_DECOR = {"tree": (48, 49, 56, 57), "hill": (50, 51, 58, 59), "house": (52, 53, 60, 61),
             "star": (54, 55, 62, 63)}
SMALL_DECOR = {"tuft": 40, "flower": 41, "flowers": 42, "rock": 43, "mushroom": 44,
               "fence": 45, "signpost": 46, "cloud": 47, "path_h": 40, "path_v": 41, "spot": 47}


class Map:
    """A grid of cells; material 'G' (ground), 'P' (platform) or an explicit cell."""

    def __init__(self, columns, rows, seed=1):
        self.w, self.h = columns, rows
        self.mat = [[None] * columns for _ in range(rows)]
        self.rng = random.Random(seed)
        self.reserved = set()    # cells the game stamps (floors, conveyors): keep empty

    def inside(self, c, r):
        return 0 <= c < self.w and 0 <= r < self.h

    def put(self, c, r, value):
        if self.inside(c, r):
            self.mat[r][c] = value

    def get(self, c, r):
        return self.mat[r][c] if self.inside(c, r) else None

    # --- shapes -------------------------------------------------------------------
    def ground(self, c0, r0, c1, r1):
        """Solid ground over columns c0..c1 and rows r0..r1 (inclusive)."""
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.put(c, r, "G")

    def clear(self, c0, r0, c1, r1):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.put(c, r, None)

    def platform(self, c0, c1, r):
        for c in range(c0, c1 + 1):
            self.put(c, r, "P")

    def tile(self, c, r, ch):
        self.put(c, r, ("X", ch))

    def decor(self, c, r, name, front=False):
        """A small decoration standing in cell (c, r) (on the ground below it)."""
        if name in BIG_DECOR:
            tl, tr, bl, br = BIG_DECOR[name]
            for dc, dr, t in ((0, -1, tl), (1, -1, tr), (0, 0, bl), (1, 0, br)):
                self.put(c + dc, r + dr, ("X", CHAR_OF[(False, t, False)]))
        else:
            self.put(c, r, ("X", CHAR_OF[(False, SMALL_DECOR[name], front)]))

    def backwall(self, c0, r0, c1, r1, ch=":"):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                if self.get(c, r) is None:
                    self.put(c, r, ("X", ch))

    def reserve_run(self, column, row, length):
        """Cells a floor or conveyor anchored at (column, row) stamps: keep them empty."""
        for i in range(length):
            self.put(column + 1 + i, row, None)
            self.reserved.add((column + 1 + i, row))

    def is_ground(self, c, r):
        return self.get(c, r) == "G"

    def solid(self, c, r):
        """Solid as the game will see it once floors and conveyors are stamped."""
        if (c, r) in self.reserved:
            return True
        if not self.inside(c, r):
            return False
        v = self.mat[r][c]
        if v in ("G", "P"):
            return True
        if isinstance(v, tuple):
            return CELL_OF[v[1]][0]
        return False

    def free(self, c, r):
        """Empty: no solid cell and nothing drawn (a crayon block may go here)."""
        return self.inside(c, r) and self.mat[r][c] is None and (c, r) not in self.reserved

    def scatter(self, c0, c1, names, every=5, row_hint=None, front_tufts=True, avoid=()):
        """Sprinkle small decorations on the ground surfaces of columns c0..c1."""
        for c in range(max(0, c0), min(self.w, c1 + 1)):
            if self.rng.random() > 1.0 / every:
                continue
            for r in range(1, self.h):
                if self.is_ground(c, r) and self.get(c, r - 1) is None and (c, r - 1) not in avoid:
                    name = self.rng.choice(names)
                    self.decor(c, r - 1, name, front=(name == "tuft" and front_tufts
                                                      and self.rng.random() < 0.3))
                    break

    # --- tiling and output --------------------------------------------------------
    def autotile(self, variants=True):
        g = lambda c, r: (self.get(c, r) == "G") if (0 <= c < self.w and r < self.h) else (r >= 0)
        out = [[None] * self.w for _ in range(self.h)]
        for r in range(self.h):
            for c in range(self.w):
                v = self.mat[r][c]
                if v == "G":
                    up, down = g(c, r - 1), g(c, r + 1)
                    left, right = g(c - 1, r), g(c + 1, r)
                    if not up:
                        if not down and not left and not right:
                            t = 7
                        elif left and right:
                            t = 1
                            if variants and self.rng.random() < 0.08:
                                t = self.rng.choice((4, 5, 6))
                        else:
                            t = 0 if right else 2 if left else 3
                    elif not down:
                        t = 17 if left and right else 16 if right else 18 if left else 19
                    else:
                        t = 9 if left and right else 8 if right else 10 if left else 11
                        if t == 9 and variants and self.rng.random() < 0.05:
                            t = self.rng.choice((12, 13, 14))
                    out[r][c] = CHAR_OF[(True, t, False)]
                elif v == "P":
                    left = self.get(c - 1, r) == "P"
                    right = self.get(c + 1, r) == "P"
                    t = 25 if left and right else 24 if right else 26 if left else 27
                    out[r][c] = CHAR_OF[(True, t, False)]
                elif isinstance(v, tuple):
                    out[r][c] = v[1]
                else:
                    out[r][c] = "."
        return ["".join(row) for row in out]

    def write(self, path, head, comment=""):
        rows = self.autotile()
        used = sorted({ch for row in rows for ch in row} - {"."}, key=lambda ch: (CELL_OF[ch][1], ch))
        lines = []
        if comment:
            lines += ["# " + line if line else "#" for line in comment.strip().splitlines()]
        for key in ("name", "sheet", "backdrop", "scene1", "scene5", "music", "start", "exit"):
            if key in head:
                lines.append(f"{key}: {head[key]}")
        for ch in used:
            solid, t, fg = CELL_OF[ch]
            lines.append(f"legend: {ch} {'T' if solid else 'F'} {t} {'T' if fg else 'F'}"
                         f"    {NAME_OF[ch]}")
        lines.append("map:")
        lines += rows
        with open(path, "w") as f:
            f.write("\n".join(lines) + "\n")
        return rows


def read_level(path):
    """Head, legend and rows of a .level source (the same reading the compiler does)."""
    head, legend, rows = {}, {".": (False, 64, False)}, []
    in_map = False
    for line in open(path).read().splitlines():
        if in_map:
            rows.append(line)
            continue
        t = line.strip()
        if not t or t.startswith("#"):
            continue
        key, _, value = t.partition(":")
        key, value = key.strip(), value.strip()
        if key == "map":
            in_map = True
        elif key == "legend":
            sym, solid, typ, fg = value.split()[:4]
            legend[sym] = (solid == "T", int(typ), fg == "T")
        else:
            head[key] = value
    while rows and not rows[-1].strip():
        rows.pop()
    width = max(len(r) for r in rows)
    grid = [[legend[(r[c] if c < len(r) else ".").replace(" ", ".")] for c in range(width)]
            for r in rows]
    return head, grid
