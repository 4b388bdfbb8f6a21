"""Writing PNG files that are byte-identical from run to run."""

import io

import numpy as np
from PIL import Image

from .canvas import Canvas


def to_pil(obj):
    if isinstance(obj, Canvas):
        return obj.to_image()
    return obj


def encode_png(img, palette=False):
    """PNG bytes with no metadata chunks.

    Opaque images drop their alpha channel. `palette` quantises big painted
    pictures (backdrops, screens) to 256 colours; Pillow's quantiser is
    deterministic, and the paper grain hides the banding.
    """
    arr = np.asarray(img)
    opaque = arr.shape[2] == 4 and bool((arr[..., 3] == 255).all())
    if opaque:
        img = img.convert("RGB")
    if palette:
        if opaque:
            img = img.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
        elif set(np.unique(arr[..., 3]).tolist()) <= {0, 255}:
            # Pillow's RGBA quantiser rounds alpha (255 becomes 254), so keep
            # alpha exact: quantise the colours and give transparency its own index.
            rgb = img.convert("RGB").quantize(colors=255, method=Image.Quantize.MEDIANCUT,
                                               dither=Image.Dither.NONE)
            idx = np.asarray(rgb).copy()
            idx[arr[..., 3] == 0] = 255
            pal = rgb.getpalette()[:765]
            pal += [0] * (768 - len(pal))
            img = Image.fromarray(idx, "P")
            img.putpalette(pal)
            img.info["transparency"] = 255
            buf = io.BytesIO()
            img.save(buf, format="PNG", optimize=True, transparency=255)
            return buf.getvalue()
    buf = io.BytesIO()
    img.save(buf, format="PNG", optimize=True)
    return buf.getvalue()


def write_png(path, obj, palette=False):
    data = encode_png(to_pil(obj), palette)
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return len(data)
    except OSError:
        pass
    with open(path, "wb") as f:
        f.write(data)
    return len(data)
