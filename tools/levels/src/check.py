#!/usr/bin/python3
"""Checks the maps against what the setups place on them.

    /usr/bin/python3 tools/levels/src/check.py [NAME ...]

For every placed object it asks whether it stands where the game will put it: the start,
hint signs, caged Bebos and pens on ground, nothing inside solid cells, floors and
conveyors on empty cells, spiders hanging from a ceiling with room to swing, chalk over a
floor it can drop to, planes in a corridor closed by walls, power-ups and the exit within
reach of a standing player. It prints one line per finding and fails when any is an
error; warnings are for a designer to look at.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import mapkit  # noqa: E402
import placements as P  # noqa: E402


class Level:
    def __init__(self, name):
        self.name = name
        self.head, self.grid = mapkit.read_level(os.path.join(HERE, name + ".level"))
        self.rows, self.cols = len(self.grid), len(self.grid[0])
        self.stamped = set()

    def solid(self, c, r):
        if (c, r) in self.stamped:
            return True
        if 0 <= c < self.cols and 0 <= r < self.rows:
            return self.grid[r][c][0]
        return False

    def visible(self, c, r):
        if 0 <= c < self.cols and 0 <= r < self.rows:
            return 0 <= self.grid[r][c][1] < 64
        return False

    def box_clear(self, x, y, w, h):
        """Cells under a box that are solid."""
        bad = []
        for r in range(math.floor(y / 32), math.floor((y + h - 1) / 32) + 1):
            for c in range(math.floor(x / 32), math.floor((x + w - 1) / 32) + 1):
                if self.solid(c, r):
                    bad.append((c, r))
        return bad

    def landing(self, x, y, h, columns):
        """Where an actor of height h dropped at (x, y) comes to rest: the first solid cell at
        or below its feet in the given columns. Returns the resting top y, or None."""
        r = math.floor((y + h) / 32)
        while r < self.rows + 2:
            if any(self.solid(c, r) for c in columns):
                return r * 32 - h
            r += 1
        return None


# Signs that cannot stand on ground where they are placed, and why (see the level notes).
FLOATING_SIGNS = {
    ("level2fin", 5, 6240, 992): "the down arrow hangs one cell over the breakable floor it "
                                 "points at; the player must stand on that floor to dig",
    ("level2fin", 14, 6192, 1552): "the question mark's post ends 16 px above the ground, "
                                   "over the black warp at its foot; two rocks prop it",
}


def check(name):
    L = Level(name)
    found = []

    def err(msg):
        found.append(("error", msg))

    def warn(msg):
        found.append(("warn", msg))

    info = P.LEVELS.get(name, {})
    W, H = L.cols * 32, L.rows * 32
    for col, row, length, *rest in info.get("floors", []) + info.get("conveyors", []):
        for i in range(length):
            c = col + 1 + i
            if L.visible(c, row) or L.solid(c, row):
                err(f"run at ({col}, {row}) len {length}: cell ({c}, {row}) "
                    "is not empty in the map")
            L.stamped.add((c, row))
            if c >= L.cols or row >= L.rows:
                err(f"run at ({col}, {row}) len {length} leaves the level")

    # a breakable floor is there to be dug through: nothing solid right under it
    for col, row, length in info.get("floors", []):
        under = [col + 1 + i for i in range(length) if L.solid(col + 1 + i, row + 1)]
        if under:
            warn(f"floor at ({col}, {row}) len {length}: solid cells under columns {under} "
                 f"(digging it opens nothing there)")

    # player start
    sx, sy = [int(v) for v in L.head["start"].split()[:2]]
    feet = sy + 96
    if feet % 32:
        err(f"start ({sx}, {sy}): feet at {feet} are not on a row top")
    c = math.floor(sx / 32)
    if not (L.solid(c, feet // 32) or L.solid(c + 1, feet // 32)):
        err(f"start ({sx}, {sy}): no ground under the feet")
    if L.box_clear(sx, sy, 48, 96):
        err(f"start ({sx}, {sy}) overlaps solid cells {L.box_clear(sx, sy, 48, 96)}")

    # exit: a standing player must be able to touch it (centre within 54 of the player's)
    ex, ey = [int(v) for v in L.head["exit"].split()[:2]]
    if name != "multilevel":
        ok = False
        for dx in range(-40, 41, 4):
            px = ex + dx - 24
            land = L.landing(px, ey - 200, 96, [math.floor(px / 32), math.floor(px / 32) + 1])
            if land is not None and not L.box_clear(px, land, 48, 96):
                cy = land + 48
                if (ex - (px + 24)) ** 2 + (ey - cy) ** 2 < 54 ** 2 or abs(ey - cy) < 54 + 133:
                    ok = True
        if not ok:
            warn(f"exit ({ex}, {ey}) has no ground within a jump below it")
        if L.box_clear(ex - 10, ey - 10, 20, 20):
            err(f"exit ({ex}, {ey}) is inside solid cells")
    if not (0 <= ex < W and 0 <= ey < H):
        err(f"exit ({ex}, {ey}) lies outside the level")

    # hints: 128-wide signs whose post ends at y + 97 (level signs and '?' at y + 160)
    hints = info.get("hints", [])
    if name.startswith("overworld"):
        hints = [(12, sx_, sy_) for _, _, _, sx_, sy_ in P.OVERWORLD["entrances"]] + \
                P.OVERWORLD["hints"]
    for kind, x, y in hints:
        bottom = y + (160 if kind in (12, 13, 14, 15, 18) else 97)
        post = math.floor((x + 64) / 32)
        r = math.floor(bottom / 32)
        # ground surface at or a little above the post's foot
        top = None
        for rr in (r - 1, r, r + 1):
            if L.solid(post, rr) and not L.solid(post, rr - 1):
                top = rr * 32
        if top is None or not (-12 <= bottom - top <= 30):
            reason = FLOATING_SIGNS.get((name, kind, x, y))
            if reason:
                warn(f"hint {kind} at ({x}, {y}) floats: {reason}")
            else:
                err(f"hint {kind} at ({x}, {y}): post foot at {bottom} is not on ground")
        if x + 128 > W or y + (160 if kind in (12, 14) else 97) > H + 4:
            err(f"hint {kind} at ({x}, {y}) runs outside the level")
        board = L.box_clear(x + 8, y + 4, 112, min(bottom - y - 20, 76))
        if board:
            warn(f"hint {kind} at ({x}, {y}): board overlaps solid cells {board[:4]}")

    # overworld: the player positions stand on ground, and a player walking the path
    # touches each entrance (centres closer than 34)
    if name.startswith("overworld"):
        for k, (x, y) in P.OVERWORLD["positions"].items():
            c = math.floor(x / 32)
            f = y + 96
            if f % 32 or not (L.solid(c, f // 32) or L.solid(c + 1, f // 32)) or \
                    L.box_clear(x, y, 48, 96):
                err(f"map position {k} at ({x}, {y}) does not stand on the path")
        for label, ex, ey, _, _ in P.OVERWORLD["entrances"]:
            c = math.floor((ex - 24) / 32)
            land = L.landing(ex - 24, ey - 48, 96, [c, c + 1])
            if land is None or abs(land + 48 - ey) >= 34:
                err(f"entrance {label} at ({ex}, {ey}) is out of a walking player's reach")

    # Bebos in 72 x 72 cages: the bottom rests on ground
    for x, y, tint in info.get("bebos", []):
        bottom = y + 72
        cols = [math.floor((x + 8) / 32), math.floor((x + 36) / 32), math.floor((x + 64) / 32)]
        r = math.floor((bottom - 4) / 32) + 1
        top = r * 32
        support = [c for c in cols if L.solid(c, r)]
        if not (-4 <= bottom - top <= 4) or not support:
            err(f"Bebo at ({x}, {y}): cage bottom {bottom} does not rest on ground (row {r})")
        elif len(support) < 2:
            warn(f"Bebo at ({x}, {y}): cage rests on one cell only")
        if L.box_clear(x + 2, y + 2, 68, 68):
            err(f"Bebo at ({x}, {y}): cage overlaps solid cells {L.box_clear(x + 2, y + 2, 68, 68)}")

    # power-ups: some standing place reaches them (player centre within 34)
    for colour, x, y in info.get("powerups", []):
        if L.box_clear(x - 4, y - 4, 8, 8):
            err(f"power-up {colour:08X} at ({x}, {y}) is inside solid cells")
        reach = None
        for dx in range(-32, 33, 4):
            px = x + dx - 24
            land = L.landing(px, y - 48, 96, [math.floor(px / 32), math.floor(px / 32) + 1])
            if land is None:
                continue
            cy = land + 48
            dist = math.hypot(x - (px + 24), y - cy)
            if reach is None or dist < reach:
                reach = dist
        if reach is None:
            err(f"power-up {colour:08X} at ({x}, {y}): nothing below it")
        elif reach >= 34:
            warn(f"power-up {colour:08X} at ({x}, {y}): {reach:.0f} px from a standing player "
                 f"(touch needs < 34; jump for it)")

    # enemies
    for kind, x, y in info.get("enemies", []):
        if kind in (0, 1):
            cols = [math.floor(x / 32), math.floor(x / 32) + 1]
            rest = L.landing(x, y, 96, cols)
            if rest is None:
                err(f"pen {kind} at ({x}, {y}) has nothing under it")
                continue
            if rest - y > 40:
                warn(f"pen {kind} at ({x}, {y}) drops {rest - y:.0f} px before it lands")
            if rest < y - 32:
                err(f"pen {kind} at ({x}, {y}) is spawned inside the ground")
            if L.box_clear(x, rest, 48, 96):
                err(f"pen {kind} at ({x}, {y}) stands in solid cells {L.box_clear(x, rest, 48, 96)}")
            # patrol: the floor run it walks, bounded by ledges or walls
            r = (rest + 96) // 32
            c = math.floor(x / 32)
            lo = hi = c
            while L.solid(lo - 1, r) and not L.solid(lo - 1, r - 1) and not L.solid(lo - 1, r - 2):
                lo -= 1
            while L.solid(hi + 1, r) and not L.solid(hi + 1, r - 1) and not L.solid(hi + 1, r - 2):
                hi += 1
            if kind == 0 and hi - lo + 1 < 4:
                warn(f"black pen at ({x}, {y}): floor run only {hi - lo + 1} cells (cols {lo}-{hi})")
            if abs(sy + 48 - (rest + 48)) < 200 and abs(sx - x) < 260:
                warn(f"pen {kind} at ({x}, {y}) is within {abs(sx - x)} px of the player start")
        elif kind == 7:
            # hangs from (x, y): a ceiling cell right above the pivot, room to swing below
            pc, pr = math.floor(x / 32), math.floor((y - 1) / 32)
            if y > 0 and not L.solid(pc, pr):
                warn(f"spider at ({x}, {y}): no ceiling cell above its pivot")
            hits = set()
            for a in range(-60, 61, 5):
                cx = x + 300 * math.sin(math.radians(a))
                cy = y + 300 * math.cos(math.radians(a))
                for cell in L.box_clear(cx - 20, cy - 20, 40, 40):
                    hits.add(cell)
            if hits:
                warn(f"spider at ({x}, {y}) swings through solid cells {sorted(hits)[:5]}")
            if math.hypot(sx + 24 - x, sy + 48 - y - 300) < 120:
                warn(f"spider at ({x}, {y}) swings near the player start")
        elif kind == 8:
            bx, by = x - 50, y - 50
            # the stick itself covers x 21-81, y 7-96 of its 100 x 100 frame
            if L.box_clear(bx + 21, by + 7, 60, 89):
                err(f"chalk at ({x}, {y}) overlaps solid cells {L.box_clear(bx + 21, by + 7, 60, 89)}")
            cols = [math.floor(bx / 32), math.floor(bx / 32) + 1]
            rest = L.landing(bx, by, 100, cols)
            if rest is None:
                err(f"chalk at ({x}, {y}) has no floor below to drop to")
            else:
                shaft = L.box_clear(bx + 21, by + 7, 60, rest - by + 89)
                if shaft:
                    warn(f"chalk at ({x}, {y}): its drop passes solid cells {shaft[:4]}")
                if rest - by > 600:
                    warn(f"chalk at ({x}, {y}) drops {rest - by} px")
        elif kind == 9:
            bx, by = x - 50, y - 30
            if L.box_clear(bx, by, 100, 60):
                err(f"plane at ({x}, {y}) overlaps solid cells {L.box_clear(bx, by, 100, 60)}")
            # the turn test looks at the two rows above the row of its underside
            r = math.floor((by + 60) / 32)
            rows = (r - 1, r - 2)
            left = right = None
            for c in range(math.floor(bx / 32), -1, -1):
                if any(L.solid(c, rr) for rr in rows):
                    left = c
                    break
            for c in range(math.floor((bx + 100) / 32), L.cols + 1):
                if any(L.solid(c, rr) for rr in rows):
                    right = c
                    break
            if left is None or right is None:
                side = "left" if left is None else "right"
                err(f"plane at ({x}, {y}): no wall to turn at on the {side}")
            else:
                hits = L.box_clear((left + 1) * 32, by, (right - left - 1) * 32, 60)
                if hits:
                    warn(f"plane at ({x}, {y}): corridor cols {left + 1}-{right - 1} "
                         f"holds solid cells {hits[:4]}")

    # no solid cell without a picture, except declared invisible walls at the level rim
    for r in range(L.rows):
        for c in range(L.cols):
            s, t, fg = L.grid[r][c]
            if s and not (0 <= t < 64) and 0 < c < L.cols - 1 and r > 0:
                warn(f"invisible wall at ({c}, {r}) inside the level")
    return found


def main(names):
    if not names:
        names = sorted(f[:-6] for f in os.listdir(HERE) if f.endswith(".level"))
    errors = 0
    for name in names:
        for level, msg in check(name):
            print(f"{name}: {level}: {msg}")
            errors += level == "error"
    print(f"{len(names)} levels checked, {errors} errors")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
