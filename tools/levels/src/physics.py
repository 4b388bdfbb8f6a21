"""The player's movement rules, frame by frame, for checking jumps against a map.

A model of the game's player physics at 60 frames per second: the movement step, the
single-player controls (walk, jump) and the collision world's gravity and tile
resolution. It is for sizing gaps and ledges while drawing maps, not a replacement for
playing the level.
"""
import math

TILE = 32
GRAVITY = 0.08
MAX_FALL = 4.0
SPEED = 5.0
W, H = 48, 97          # box: sprite 48 x 96, box one pixel taller
SPRITE_H = 96


class Body:
    def __init__(self, solid, x, y, high_jump=False):
        self.solid = solid          # solid(column, row) -> bool
        self.x, self.y = float(x), float(y)
        self.vx = self.vy = 0.0
        self.jumping = False
        self.jump_held = False
        self.high = high_jump

    # box
    @property
    def left(self):
        return int(self.x)

    @property
    def top(self):
        return int(self.y)

    def s(self, c, r):
        if c < 0:
            c = 0
        if r < 0:
            r = 0
        return self.solid(c, r)

    def on_ground(self):
        c = max(0, math.floor(self.x / TILE))
        r = max(0, math.floor((self.y + SPRITE_H) / TILE))
        ty = r * TILE
        return ((self.s(c, r) or self.s(c + 1, r)) and self.vy >= 0 and self.top < ty
                and self.top + H > ty and (self.s(c + 1, r - 1) or not self.s(c, r - 1)))

    def blocked_left(self):
        c = max(0, math.floor(self.x / TILE))
        r = max(0, math.floor((self.y + SPRITE_H) / TILE))
        ux = c * TILE
        nx = self.left + int(self.vx)
        return (self.s(c, r - 2) or self.s(c, r - 1)) and ux < nx < ux + TILE

    def blocked_right(self):
        c = max(0, math.floor((self.x + W) / TILE))
        r = max(0, math.floor((self.y + SPRITE_H) / TILE))
        tx = c * TILE
        nx = self.left + int(self.vx)
        return (self.s(c, r - 1) or self.s(c, r - 2)) and nx < tx and nx + W > tx

    def hits_ceiling(self):
        if self.vy >= 0:
            return False
        c = max(0, math.floor(self.x / TILE))
        r = max(0, math.floor(self.y / TILE))
        bx, by = self.left + 5, self.top

        def touch(cx, cy):
            hor = (cx + TILE >= bx) if cx < bx else (bx + W >= cx)
            return hor and by < cy <= by + H
        a = self.s(c, r + 1) and touch(c * TILE, (r + 1) * TILE)
        a2 = touch((c + 1) * TILE, (r + 1) * TILE) and self.s(c + 1, r + 1)
        return a or a2

    def step(self, left=False, right=False, jump=False):
        # movement step of the entity
        self.x += self.vx * SPEED
        self.y += self.vy * SPEED
        if self.x < 0:
            self.x -= SPEED * self.vx
        if self.y < 0:
            self.y -= SPEED * self.vy
        # controls
        if jump and self.on_ground() and not self.jump_held:
            self.jumping = True
            self.vy = -5.5 if self.high else -3.0
            self.jump_held = True
        if not jump and self.jump_held:
            self.jump_held = False
        if left:
            self.vx = -1.0
            if self.blocked_left():
                self.vx = 0.0
        if right:
            self.vx = 1.0
            if self.blocked_right():
                self.vx = 0.0
        if not left and not right:
            self.vx = 0.0
        # rising gravity
        if self.vy > 0:
            self.jumping = False
        elif self.jumping:
            self.vy += 0.25 if self.high else GRAVITY
        # falling gravity
        if not self.jumping and self.vy < MAX_FALL and not self.on_ground():
            self.vy += GRAVITY
        elif self.vy < MAX_FALL:
            self.vy += GRAVITY
        # tile resolution
        f8, f4, f2, f1 = self.hits_ceiling(), self.on_ground(), self.blocked_left(), self.blocked_right()
        r0 = max(0, math.floor(self.y / TILE))
        if f8 and not f2:
            self.vy = 0.0
            self.jumping = False
            self.y = (r0 + 1) * TILE + 3
        if f4:
            rg = max(0, math.floor((self.y + SPRITE_H) / TILE))
            self.vy = 0.0
            self.jumping = False
            self.y = rg * TILE - H + 1
        if f1 and not f8:
            cr = max(0, math.floor((self.x + W) / TILE))
            self.vx = 0.0
            self.x = cr * TILE - W
        cl = math.floor(self.x / TILE)
        if cl < 0:
            cl = 1
        rl = max(0, math.floor(self.y / TILE))
        if f2 and not f8:
            self.vx = 0.0
            self.x = cl * TILE + 34
        if f2 and f8:
            if self.s(cl, rl + 1) and (self.s(cl + 1, rl + 1) or self.s(cl + 2, rl + 1)
                                       or (cl != 0 and self.s(cl - 1, rl - 1))):
                self.vy = 0.0
                self.jumping = False
                self.y = (rl + 1) * TILE + 3
                if self.s(cl, rl):
                    self.vx = 0.0
                    self.x = cl * TILE + 34


def jump_figures():
    """Peak height and flight lengths of a standing and a running jump on flat ground."""
    out = {}
    for high in (False, True):
        floor_row = 20
        solid = lambda c, r: r >= floor_row
        b = Body(solid, 320, floor_row * TILE - 96, high)
        b.step()
        y0 = b.y
        peak = y0
        frames = 0
        airborne = False
        b.step(right=True, jump=True)
        x0 = b.x
        while True:
            b.step(right=True, jump=False)
            frames += 1
            peak = min(peak, b.y)
            if b.y != y0:
                airborne = True
            if airborne and b.on_ground() and b.y == y0:
                break
            if frames > 400:
                break
        out["high" if high else "normal"] = dict(peak=y0 - peak, frames=frames + 1, run=b.x - x0)
    return out


if __name__ == "__main__":
    for k, v in jump_figures().items():
        print(k, v)


def standing_y(row):
    """Sprite y of a player standing on the ground cell row `row`."""
    return row * TILE - 96


def can_jump(solid, a, b, high=False, max_frames=240):
    """Whether a player standing on ledge a = (c0, c1, row) can reach ledge b (the same
    form) with one jump or by walking off a's end, steering with the arrow keys.

    Tries take-off points along a, both directions, and a handful of steering patterns
    (hold, hold late, let go early); success is standing on b afterwards."""
    ac0, ac1, ar = a
    bc0, bc1, br = b
    toward_right = (bc0 + bc1) >= (ac0 + ac1)
    xs = range(ac0 * TILE - 40, (ac1 + 1) * TILE + 8, 6)
    for x0 in xs:
        probe = Body(solid, x0, standing_y(ar), high)
        if not probe.on_ground() or probe.blocked_left() or probe.blocked_right():
            continue
        for d in (toward_right, not toward_right):
            for start, stop, jump in ((0, 999, True), (8, 999, True), (16, 999, True),
                                      (0, 10, True), (0, 20, True), (0, 999, False),
                                      (0, -1, False), (0, -6, False), (0, -12, False)):
                body = Body(solid, x0, standing_y(ar), high)
                body.step()
                if not body.on_ground():
                    break
                airborne = False
                left_ground = None
                for f in range(max_frames):
                    # a negative stop means: let go that many frames after leaving the ground
                    if stop < 0:
                        steer = left_ground is None or f < left_ground - stop - 1
                    else:
                        steer = start <= f < stop
                    body.step(left=steer and not d, right=steer and d, jump=jump and f < 3)
                    grounded = body.on_ground()
                    if not grounded:
                        if not airborne:
                            left_ground = f
                        airborne = True
                    elif airborne:
                        row = math.floor((body.y + SPRITE_H) / TILE)
                        col = math.floor(body.x / TILE)
                        if row == br and (bc0 <= col <= bc1 or bc0 <= col + 1 <= bc1):
                            return True
                        break
                    if body.y > 10000:
                        break
    return False


def check_route(solid, route, high_from=None):
    """Checks each step of a route, a list of ledges (c0, c1, row); high_from is the index
    from which the high jump is active. Returns the failing steps."""
    bad = []
    for i in range(len(route) - 1):
        high = high_from is not None and i >= high_from
        if not can_jump(solid, route[i], route[i + 1], high):
            bad.append((route[i], route[i + 1]))
    return bad
