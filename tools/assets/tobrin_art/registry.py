"""The list of every image the game loads, with what its layout needs.

Each generator registers itself with the file name the game asks for and the
minimum size its frames or regions need. `padded` names the texture size the
game must end up with after rounding up to powers of two, for images whose
regions are given as fractions of that size (tile sheets, the HUD, cursor
halves, backdrops); "-" when any size that fits the layout works.
"""

ASSETS = []


class Asset:
    def __init__(self, name, func, min_w, min_h, padded, layout, group, palette):
        self.name = name
        self.func = func
        self.min_w = min_w
        self.min_h = min_h
        self.padded = padded
        self.layout = layout
        self.group = group
        self.palette = palette


def asset(name, min_w, min_h, padded="-", layout="whole image", group="misc", palette=False):
    def register(func):
        ASSETS.append(Asset(name, func, min_w, min_h, padded, layout, group, palette))
        return func
    return register


def next_pow2(n):
    p = 1
    while p < n:
        p *= 2
    return p
