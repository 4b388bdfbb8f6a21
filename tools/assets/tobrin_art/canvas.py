"""Crayon-on-paper drawing toolkit.

Everything is drawn into a straight-alpha float RGBA numpy array. Cairo only
rasterises coverage masks (smooth, anti-aliased shapes); the wax look comes
from streaky grain textures applied per stroke, so every brush mark carries
the same hand-made texture whatever its size.

All randomness comes from generators seeded by the asset's name, so two runs
produce identical pixels.
"""

import math
import zlib

import cairo
import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT_DIR_COMIC = "/usr/share/fonts/opentype/comic-neue"
FONT_FILES = {
    "comic": FONT_DIR_COMIC + "/ComicNeue-Regular.otf",
    "comic-bold": FONT_DIR_COMIC + "/ComicNeue-Bold.otf",
    "display": "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf",
    "sans-bold": "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
}


def seed_of(name):
    return zlib.crc32(name.encode("utf-8"))


def rng_for(name):
    return np.random.default_rng(seed_of(name))


def hexc(value, alpha=1.0):
    """'#rrggbb' -> (r, g, b, a) floats."""
    value = value.lstrip("#")
    return (int(value[0:2], 16) / 255.0, int(value[2:4], 16) / 255.0,
            int(value[4:6], 16) / 255.0, alpha)


def mix(c1, c2, t):
    return tuple(a + (b - a) * t for a, b in zip(c1, c2))


# --------------------------------------------------------------------------
# Wax textures. One streak field per angle, tiled over any canvas.

_TEX_SIZE = 256
_tex_cache = {}


def _blur_dir(field, angle_deg, reach):
    dx = math.cos(math.radians(angle_deg))
    dy = math.sin(math.radians(angle_deg))
    acc = np.zeros_like(field)
    for k in range(-reach, reach + 1):
        acc += np.roll(np.roll(field, int(round(k * dy)), 0), int(round(k * dx)), 1)
    return acc / (2 * reach + 1)


def wax_texture(angle):
    """Streaky wax coverage in 0..1 (1 = full wax), tileable, for an angle."""
    angle = int(angle) % 180
    if angle in _tex_cache:
        return _tex_cache[angle]
    r = np.random.default_rng(1000 + angle)
    base = r.random((_TEX_SIZE, _TEX_SIZE)).astype(np.float32)
    streak = _blur_dir(base, angle, 7)
    streak = (streak - streak.mean()) / (streak.std() + 1e-6)
    fine = r.random((_TEX_SIZE, _TEX_SIZE)).astype(np.float32)
    wax = np.clip(0.95 + 0.22 * streak - 0.18 * (fine > 0.93), 0.0, 1.0)
    _tex_cache[angle] = wax
    return wax


def tile_tex(tex, h, w, ox=0, oy=0):
    th, tw = tex.shape
    ys = (np.arange(h) + oy) % th
    xs = (np.arange(w) + ox) % tw
    return tex[np.ix_(ys, xs)]


def paper_noise(h, w, rng, scale=64, amount=1.0):
    """Smooth low-frequency blotches in -1..1 for paper and sky washes."""
    gh, gw = h // scale + 3, w // scale + 3
    grid = rng.random((gh, gw)).astype(np.float32) * 2 - 1
    img = Image.fromarray(((grid + 1) * 127.5).astype(np.uint8), "L")
    img = img.resize((gw * scale, gh * scale), Image.BICUBIC)
    arr = np.asarray(img, np.float32)[:h, :w] / 127.5 - 1
    return arr * amount


# --------------------------------------------------------------------------
# Geometry helpers: shapes are lists of (x, y) points.

def ellipse_pts(cx, cy, rx, ry, n=40, rot=0.0, start=0.0, end=None):
    pts = []
    if end is None:
        for i in range(n):
            a = start + 2 * math.pi * i / n
            pts.append(_rot(cx + rx * math.cos(a), cy + ry * math.sin(a), cx, cy, rot))
    else:
        for i in range(n + 1):
            a = start + (end - start) * i / n
            pts.append(_rot(cx + rx * math.cos(a), cy + ry * math.sin(a), cx, cy, rot))
    return pts


def _rot(x, y, cx, cy, rot):
    if rot == 0:
        return (x, y)
    c, s = math.cos(rot), math.sin(rot)
    dx, dy = x - cx, y - cy
    return (cx + dx * c - dy * s, cy + dx * s + dy * c)


def rotate_pts(pts, cx, cy, rot):
    return [_rot(x, y, cx, cy, rot) for x, y in pts]


def translate(pts, dx, dy):
    return [(x + dx, y + dy) for x, y in pts]


def rect_pts(x, y, w, h, r=0.0, n_corner=5):
    if r <= 0:
        return _densify([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], 12)
    pts = []
    corners = [(x + w - r, y + r, -math.pi / 2), (x + w - r, y + h - r, 0.0),
               (x + r, y + h - r, math.pi / 2), (x + r, y + r, math.pi)]
    for cx, cy, a0 in corners:
        for i in range(n_corner + 1):
            a = a0 + (math.pi / 2) * i / n_corner
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return _densify(pts, 12)


def _densify(pts, step, closed=True):
    out = []
    m = len(pts)
    rng_end = m if closed else m - 1
    for i in range(rng_end):
        x0, y0 = pts[i]
        x1, y1 = pts[(i + 1) % m]
        d = math.hypot(x1 - x0, y1 - y0)
        k = max(1, int(d / step))
        for j in range(k):
            t = j / k
            out.append((x0 + (x1 - x0) * t, y0 + (y1 - y0) * t))
    if not closed:
        out.append(pts[-1])
    return out


def densify(pts, step=8, closed=False):
    return _densify(pts, step, closed)


def wobble(pts, amp, rng, closed=True):
    """Hand jitter: a smooth random drift plus a little per-point shake."""
    if amp <= 0 or len(pts) < 2:
        return list(pts)
    n = len(pts)
    ph = rng.random(4) * 2 * math.pi
    fr = 1 + rng.integers(1, 4, size=2)
    out = []
    for i, (x, y) in enumerate(pts):
        t = i / n
        ox = math.sin(2 * math.pi * fr[0] * t + ph[0]) * 0.7 + math.sin(2 * math.pi * 5 * t + ph[1]) * 0.3
        oy = math.sin(2 * math.pi * fr[1] * t + ph[2]) * 0.7 + math.sin(2 * math.pi * 4 * t + ph[3]) * 0.3
        out.append((x + amp * (ox + (rng.random() - 0.5) * 0.4), y + amp * (oy + (rng.random() - 0.5) * 0.4)))
    return out


def _smooth_path(ctx, pts, closed):
    n = len(pts)
    if n < 3:
        ctx.move_to(*pts[0])
        for p in pts[1:]:
            ctx.line_to(*p)
        if closed:
            ctx.close_path()
        return
    ctx.move_to(*pts[0])
    rng_end = n if closed else n - 1
    for i in range(rng_end):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else p2
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        ctx.close_path()


def raster(w, h, draw):
    """Coverage mask (float 0..1, h x w) of whatever `draw(ctx)` fills/strokes."""
    surf = cairo.ImageSurface(cairo.FORMAT_A8, w, h)
    ctx = cairo.Context(surf)
    ctx.set_source_rgba(0, 0, 0, 1)
    draw(ctx)
    surf.flush()
    stride = surf.get_stride()
    arr = np.ndarray((h, stride), np.uint8, buffer=surf.get_data())[:, :w]
    return arr.astype(np.float32) / 255.0


# --------------------------------------------------------------------------

class Canvas:
    """Float RGBA picture with crayon brushes."""

    def __init__(self, w, h, name, bg=None):
        self.w, self.h = int(w), int(h)
        self.name = name
        self.rng = rng_for(name)
        self.px = np.zeros((self.h, self.w, 4), np.float32)
        if bg is not None:
            self.px[:, :] = bg

    # ---- compositing -------------------------------------------------
    def over(self, rgb, alpha, x0=0, y0=0):
        """Composite a layer (rgb h x w x 3 or a colour) with coverage alpha."""
        h, w = alpha.shape
        xa, ya = max(0, x0), max(0, y0)
        xb, yb = min(self.w, x0 + w), min(self.h, y0 + h)
        if xa >= xb or ya >= yb:
            return
        a = alpha[ya - y0:yb - y0, xa - x0:xb - x0][..., None]
        if np.ndim(rgb) == 1 or isinstance(rgb, tuple):
            src = np.asarray(rgb[:3], np.float32)[None, None, :]
        else:
            src = rgb[ya - y0:yb - y0, xa - x0:xb - x0]
        dst = self.px[ya:yb, xa:xb]
        da = dst[..., 3:4]
        out_a = a + da * (1 - a)
        safe = np.where(out_a > 1e-6, out_a, 1.0)
        dst[..., :3] = (src * a + dst[..., :3] * da * (1 - a)) / safe
        dst[..., 3:4] = out_a

    def erase(self, mask):
        self.px[..., 3] *= (1 - mask)

    def paste(self, other, x, y, opacity=1.0):
        self.over(other.px[..., :3], other.px[..., 3] * opacity, int(x), int(y))

    def mask(self, draw):
        return raster(self.w, self.h, draw)

    # ---- brushes -----------------------------------------------------
    def _wax(self, mask, colour, angle, grain, shade_var, seed_off):
        """Apply the wax texture to a coverage mask and composite it."""
        rows = np.flatnonzero(mask.any(axis=1))
        if rows.size == 0:
            return
        cols = np.flatnonzero(mask.any(axis=0))
        y0, y1, x0, x1 = rows[0], rows[-1] + 1, cols[0], cols[-1] + 1
        mask = mask[y0:y1, x0:x1]
        tex = wax_texture(angle)
        ox, oy = int(self.rng.integers(0, 256)), int(self.rng.integers(0, 256))
        t = tile_tex(tex, y1 - y0, x1 - x0, ox + x0, oy + y0)
        cov = mask * (1 - grain * (1 - t))
        alpha = np.clip(cov * colour[3], 0, 1)
        shade = 1 - shade_var * (1 - t)
        rgb = np.asarray(colour[:3], np.float32)[None, None, :] * shade[..., None]
        self.over(rgb, alpha, int(x0), int(y0))

    def fill(self, pts, colour, jitter=0.8, grain=0.35, angle=None, shade=0.18, closed=True):
        if angle is None:
            angle = int(self.rng.integers(20, 70))
        pts = wobble(pts, jitter, self.rng, closed)
        m = self.mask(lambda c: (_smooth_path(c, pts, True), c.fill()))
        self._wax(m, colour, angle, grain, shade, 0)

    def fill_mask(self, m, colour, grain=0.35, angle=None, shade=0.18):
        if angle is None:
            angle = int(self.rng.integers(20, 70))
        self._wax(m, colour, angle, grain, shade, 0)

    def stroke(self, pts, colour, width=3.0, jitter=0.8, closed=False, grain=0.45,
               passes=2, cap=cairo.LINE_CAP_ROUND):
        """A crayon line: drawn twice with different wobble, like a real hand."""
        for p in range(passes):
            w = width * (1.0 if p == 0 else 0.65)
            wp = wobble(pts, jitter * (1 if p == 0 else 1.3), self.rng, closed)

            def draw(c, wp=wp, w=w):
                c.set_line_width(w)
                c.set_line_cap(cap)
                c.set_line_join(cairo.LINE_JOIN_ROUND)
                _smooth_path(c, wp, closed)
                c.stroke()
            m = self.mask(draw)
            ang = int(self.rng.integers(0, 180))
            self._wax(m, colour, ang, grain if p == 0 else grain * 1.3, 0.1, p)

    def line(self, x0, y0, x1, y1, colour, width=3.0, jitter=0.6, **kw):
        self.stroke(densify([(x0, y0), (x1, y1)], 6), colour, width, jitter, **kw)

    def shape(self, pts, fill, outline, width=3.0, jitter=0.8, grain=0.3, angle=None, shade=0.18):
        """Filled shape with a crayon outline: the basic building block."""
        if fill is not None:
            self.fill(pts, fill, jitter * 0.5, grain, angle, shade)
        if outline is not None:
            self.stroke(pts, outline, width, jitter, closed=True)

    def flat(self, pts, colour, closed=True):
        """Crisp shape without texture (panels, masks)."""
        m = self.mask(lambda c: (_smooth_path(c, pts, closed), c.fill()))
        self.over(colour, m * colour[3])

    def polygon_flat(self, pts, colour):
        def draw(c):
            c.move_to(*pts[0])
            for p in pts[1:]:
                c.line_to(*p)
            c.close_path()
            c.fill()
        m = self.mask(draw)
        self.over(colour, m * colour[3])

    def scribble(self, x, y, w, h, colour, spacing=5.0, width=3.0, angle=35, jitter=1.2, grain=0.5):
        """Back-and-forth colouring-in zigzag inside a box (a kid filling an area)."""
        pts = []
        rad = math.radians(angle)
        dx, dy = math.cos(rad), math.sin(rad)
        diag = math.hypot(w, h)
        n = int(diag / spacing) + 2
        cx, cy = x + w / 2, y + h / 2
        for i in range(n):
            off = (i - n / 2) * spacing
            px, py = cx - dy * off, cy + dx * off
            a = (px - dx * diag, py - dy * diag)
            b = (px + dx * diag, py + dy * diag)
            pts += [a, b] if i % 2 == 0 else [b, a]

        def draw(c):
            c.rectangle(x, y, w, h)
            c.clip()
            c.set_line_width(width)
            c.set_line_join(cairo.LINE_JOIN_ROUND)
            wp = wobble(pts, jitter, self.rng, False)
            c.move_to(*wp[0])
            for p in wp[1:]:
                c.line_to(*p)
            c.stroke()
        m = self.mask(draw)
        self._wax(m, colour, angle, grain, 0.15, 0)

    # ---- text --------------------------------------------------------
    def text(self, s, x, y, size, colour, font="comic-bold", anchor="la", stroke=0,
             stroke_colour=None, spacing=4, align="left"):
        f = ImageFont.truetype(FONT_FILES[font], size)
        img = Image.new("L", (self.w, self.h), 0)
        d = ImageDraw.Draw(img)
        if stroke and stroke_colour is not None:
            simg = Image.new("L", (self.w, self.h), 0)
            ImageDraw.Draw(simg).multiline_text((x, y), s, font=f, fill=255, anchor=anchor,
                                                stroke_width=stroke, stroke_fill=255,
                                                spacing=spacing, align=align)
            self.over(stroke_colour, np.asarray(simg, np.float32) / 255.0 * stroke_colour[3])
        d.multiline_text((x, y), s, font=f, fill=255, anchor=anchor, spacing=spacing, align=align)
        self.over(colour, np.asarray(img, np.float32) / 255.0 * colour[3])

    def text_size(self, s, size, font="comic-bold"):
        f = ImageFont.truetype(FONT_FILES[font], size)
        l, t, r, b = f.getbbox(s)
        return r - l, b - t

    def crayon_text(self, s, x, y, size, colour, font="comic-bold", anchor="la", outline=None,
                    outline_w=3):
        """Text with a wax grain so it belongs with the drawings (titles only)."""
        f = ImageFont.truetype(FONT_FILES[font], size)
        if outline is not None:
            simg = Image.new("L", (self.w, self.h), 0)
            ImageDraw.Draw(simg).multiline_text((x, y), s, font=f, fill=255, anchor=anchor,
                                                stroke_width=outline_w, stroke_fill=255,
                                                align="center")
            self.fill_mask(np.asarray(simg, np.float32) / 255.0, outline, grain=0.2, shade=0.1)
        img = Image.new("L", (self.w, self.h), 0)
        ImageDraw.Draw(img).multiline_text((x, y), s, font=f, fill=255, anchor=anchor, align="center")
        self.fill_mask(np.asarray(img, np.float32) / 255.0, colour, grain=0.3, shade=0.2)

    # ---- output ------------------------------------------------------
    def to_image(self):
        arr = np.clip(self.px * 255 + 0.5, 0, 255).astype(np.uint8)
        # Fully transparent pixels carry no colour: zero them so files stay
        # small and identical whatever was painted and erased there.
        arr[arr[..., 3] == 0] = 0
        return Image.fromarray(arr, "RGBA")

    def crop(self, x, y, w, h, name=None):
        c = Canvas(w, h, name or self.name + "-crop")
        c.px[:] = self.px[y:y + h, x:x + w]
        return c


def downscale(canvas, w, h, name=None):
    """Resize a canvas (premultiplied to avoid dark fringes)."""
    px = canvas.px.copy()
    px[..., :3] *= px[..., 3:4]
    img = Image.fromarray(np.clip(px * 255 + 0.5, 0, 255).astype(np.uint8), "RGBA")
    img = img.resize((w, h), Image.LANCZOS)
    arr = np.asarray(img, np.float32) / 255.0
    a = arr[..., 3:4]
    arr[..., :3] = np.where(a > 1e-6, arr[..., :3] / np.maximum(a, 1e-6), 0)
    out = Canvas(w, h, name or canvas.name + "-small")
    out.px[:] = np.clip(arr, 0, 1)
    return out
