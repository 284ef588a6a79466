"""The kit of the menus: nine-slice windows and buttons, trimmings and icons. docs/art.md lists the insets."""

import random

import palette as c
from foliage import clump, frond, vine
from hud import plate
from picture import Picture, grids, sprite
from shapes import blade, disc, line, rect, rounded

SLICE_SIZE = 24
ICON_SIZE = 16

# A button's face (lit edge, face, lip) in its "out" and "over" looks.
BUTTONS = {
    "main": (c.Ramp(c.LEMON, c.YELLOW, c.ORANGE), c.Ramp(c.WHITE, c.LEMON, c.GOLD)),
    "quiet": (c.Ramp(c.AQUA, c.TEAL, c.DEEP_TEAL), c.Ramp(c.MINT, c.mix(c.TEAL, c.AQUA, 0.25), c.DEEP_TEAL)),
    "fire": (c.Ramp(c.PINK, c.mix(c.RED, c.WINE, 0.2), c.WINE), c.Ramp(c.PEACH, c.RED, c.WINE)),
}
DISABLED = c.Ramp(c.SLATE, c.mix(c.SLATE, c.NIGHT, 0.5), c.NIGHT)


def _button(ramp):
    size = SLICE_SIZE
    face = rounded(1, 1, size - 2, size - 5, 4)
    picture = plate(size, size, 5, c.INK, ramp.dark).fill(face, ramp.base)
    picture.fill(face.rim(0, 2), c.mix(ramp.base, ramp.dark, 0.35)).fill(face.rim(-1, -1), ramp.light)
    return picture.fill(rect(3, 3, 2, 1) | rect(3, 4, 1, 1), c.mix(ramp.light, c.WHITE, 0.5))


def _window():
    size = 32
    picture = plate(size, size, 7, c.INK, c.TEAL, c.TEAL, c.TEAL, c.ABYSS, c.DEEP_TEAL)
    bevel = rounded(1, 1, size - 2, size - 2, 6)
    picture.fill(bevel.rim(-2, -2) - rounded(3, 3, size - 6, size - 6, 4), c.AQUA)
    picture.fill(bevel.rim(0, -1), c.MINT).fill(bevel.rim(1, 1), c.DEEP_TEAL)
    for x in (4, size - 4):
        for y in (4, size - 4):
            picture.shade(disc(x, y, 2), c.Ramp(c.LEMON, c.GOLD, c.ORANGE), 1)
    return picture


def _window_texture():
    """Faint leaves; no leaf touches the edge, so the tile repeats without a seam."""
    picture = Picture(48, 48)
    for spine in ([(3, 19), (7, 7), (20, 4)], [(28, 28), (41, 31), (44, 43)]):
        picture.fill(blade(spine, 3.6) - line(*spine), c.translucent(c.AQUA, 0.07))
    return picture


def _well(edge, floor):
    """A box sunk into the window."""
    picture = plate(SLICE_SIZE, SLICE_SIZE, 4, edge, floor)
    return picture.fill(rounded(1, 1, SLICE_SIZE - 2, SLICE_SIZE - 2, 3).rim(0, -1), c.mix(floor, c.INK, 0.3))


def _tile(*colours):
    return plate(SLICE_SIZE, SLICE_SIZE, 4, *colours)


def _banner():
    width, height = 64, 28
    board = rounded(1, 1, width - 2, height - 2, 3)
    wood = c.mix(c.FUR, c.UMBER, 0.3)
    picture = Picture(width, height).shade(board, c.Ramp(c.CARAMEL, wood, c.UMBER), 2)
    for x, y, length in ((1, 8, 17), (30, 6, 20), (44, 17, 18), (1, 20, 9), (20, 21, 14)):
        picture.fill(rect(x, y, length, 1), c.mix(wood, c.UMBER, 0.5))
    for x in (6, width - 6):
        picture.shade(disc(x, 13, 2), c.METAL_RAMP, 1, c.UMBER)
    return picture


def _corner_leaves():
    """A sprig for a window's top-left corner, which goes at (12, 10) of this picture."""
    rng = random.Random(2)
    picture = Picture(52, 56)
    vine(picture, 13, 14, 36, c.LEAF_RAMP, rng)
    for bend, tip, ramp in (
        ((30, 8), (46, 14), c.SHADED_LEAF_RAMP),
        ((6, 20), (6, 38), c.SHADED_LEAF_RAMP),
        ((21, 6), (35, 4), c.LEAF_RAMP),
        ((11, 7), (3, 3), c.LEAF_RAMP),
        ((8, 14), (3, 23), c.LEAF_RAMP),
    ):
        frond(picture, [(15, 13), bend, tip], 4.2, ramp, c.PINE)
    clump(picture, 15, 13, 7, c.LEAF_RAMP, rng)
    return picture.draw(sprite("terrain", "flower"), 15, 10).outlined()


def _icons():
    drawn = {name: sprite("icons", name).trimmed() for name in grids("icons")}
    drawn |= {"previous": drawn["next"].mirrored(), "first": drawn["last"].mirrored()}
    drawn |= {"up": drawn["next"].turned(3), "down": drawn["next"].turned(1)}
    return {f"icon_{name}": icon.inked().framed(ICON_SIZE, ICON_SIZE) for name, icon in drawn.items()}


def bitmaps():
    found = {
        "window": _window(),
        "window_texture": _window_texture(),
        "panel": _well(c.TEAL, c.ABYSS),
        "plaque": _tile(c.INK, c.TEAL, c.translucent(c.ABYSS, 0.9)),
        "input": _well(c.INK, c.CREAM),
        "row_out": _tile(c.ABYSS, c.mix(c.DEEP_TEAL, c.TEAL, 0.45)),
        "row_over": _tile(c.YELLOW, c.TEAL),
        "tile_out": _tile(c.INK, c.AQUA, c.TEAL),
        "tile_over": _tile(c.INK, c.YELLOW, c.GOLD, c.TEAL),
        "tile_disabled": _tile(c.INK, c.DEEP_TEAL, c.ABYSS),
        "button_disabled": _button(DISABLED),
        "banner": _banner(),
        "leaves_left": _corner_leaves(),
        "leaves_right": _corner_leaves().mirrored(),
    }
    for kind, (out, over) in BUTTONS.items():
        found |= {f"button_{kind}_out": _button(out), f"button_{kind}_over": _button(over)}
    return found | _icons()
