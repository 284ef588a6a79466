"""What the game relies on in the pictures. A picture that breaks a rule fails the build before anything is written."""

from xml.etree import ElementTree

import math

import numpy as np

import palette as c
from terrain import BUSH_ANCHORS, NARROWEST_TOWER, TOWER_INSETS, VINE_TOP

TEXTURE_COUNT = 35
FIXED_SIZES = {
    "vedera-sprite-": (34, 30),
    "monkey/": (34, 30),
    "shoottarget-": (72, 20),
    "bulle-bg-weapon": (35, 27),
    "bulle-bg-grenade": (18, 18),
    "bulle-bg-monkeylocator": (44, 42),
    "game-banana": (20, 14),
    "game-ananas": (12, 20),
    "game-shuriken": (16, 16),
    "anim_banana_light": (160, 6),
    "scenery/day": (720, 480),
    "scenery/sunset": (720, 480),
}
SERIES_OF_ONE_SIZE = ("anim-death", "anim_explode", "effects/clink", "title/loading")
# The roof ends at which each bush may stand: "l", "r" or both.
BUSH_ENDS = ("l", "r", "l", "lr", "lr", "lr", "l", "r", "r", "lr")


def _bush_keeps_clear(index, bush):
    """A bush is solid, so it must leave the middle of the roof to the monkey."""
    reach = 9 if index == 9 else 14
    offsets = [x - BUSH_ANCHORS[index][0] for x, _ in bush.silhouette()]
    ends = BUSH_ENDS[index]
    return ("l" not in ends or max(offsets) <= reach) and ("r" not in ends or min(offsets) >= -reach)


def _rules():
    """Yields (prefix of names, test, what is required)."""
    for prefix, size in FIXED_SIZES.items():
        yield prefix, lambda picture, size=size: picture.size == size, f"be {size[0]} x {size[1]}"
    for prefix in ("terrain/hole", "terrain/bush"):
        yield prefix, lambda picture: np.isin(picture.alpha, (0, 255)).all(), "have alpha 0 or 255 only"
    for prefix in ("terrain/tower", "terrain/girder", "scenery/"):
        yield prefix, lambda picture: picture.alpha.min() == 255, "be opaque"
    yield "terrain/hole", lambda hole: hole.trimmed().size == hole.size, "be cropped tightly"
    yield "terrain/hole", lambda hole: all(28 <= side <= 32 for side in hole.size), "be about 30 across"
    yield "terrain/girder", lambda girder: girder.width >= 120, "be at least 120 wide"
    top, right, _, left = TOWER_INSETS
    yield "terrain/tower", lambda skin: skin.width > left + right and skin.height > top, "be larger than its insets"

    # Decorations are picked at random on each device. Off the tower they would add solid pixels for one player only.
    yield "terrain/vines", lambda vines: not vines.alpha[:VINE_TOP].any(), f"be clear in the top {VINE_TOP} rows"
    yield "terrain/vines", lambda vines: vines.width <= NARROWEST_TOWER - 6, "fit the narrowest tower"
    yield "terrain/grass", lambda grass: grass.width >= 63, "cover the widest roof"
    yield "terrain/wear", lambda wear: wear.width >= 57 and wear.height >= 294, "cover the largest tower"
    for kind, (width, height) in (("lit", (10, 11)), ("dark", (10, 11)), ("glass", (10, 11)), ("shuttered", (11, 15))):
        yield f"terrain/window_{kind}", lambda w, x=width, y=height: w.width < x and w.height < y, "fit its slot"

    allowed = {c.CLEAR, *c.BAND_GREYS}
    yield "monkey/band", lambda band: set(map(tuple, band.pixels.reshape(-1, 4).tolist())) <= allowed, "be grey"
    yield "vedera-sprite-", lambda pose: pose.alpha[-1].any(), "stand on its last row"


def faults(textures, bitmaps, library_path):
    """Yields a line for each broken rule."""
    pictures = textures | bitmaps

    def named(prefix):
        return {name: picture for name, picture in pictures.items() if name.startswith(prefix)}

    if len(textures) != TEXTURE_COUNT:
        yield f"the atlas must hold {TEXTURE_COUNT} textures, not {len(textures)}"
    for prefix, holds, requirement in _rules():
        if not named(prefix):
            yield f"no picture is named {prefix}"
        yield from (f"{name} must {requirement}" for name, picture in named(prefix).items() if not holds(picture))
    for prefix in SERIES_OF_ONE_SIZE:
        if len({picture.size for picture in named(prefix).values()}) != 1:
            yield f"the pictures {prefix}* must have one size"
    for index in range(len(BUSH_ANCHORS)):
        if not _bush_keeps_clear(index, bitmaps[f"terrain/bush{index + 1}"]):
            yield f"terrain/bush{index + 1} reaches too far toward the middle of the roof"
    yield from decoration_faults(bitmaps)
    yield from _library_faults(bitmaps, ElementTree.parse(library_path).getroot())


def _library_faults(bitmaps, library):
    listed = {entry.get("file").removesuffix(".png") for entry in library.iter("bitmap")}
    yield from (f"library.xml lists {name}.png, which is not drawn" for name in sorted(listed - bitmaps.keys()))
    yield from (f"library.xml does not list {name}.png" for name in sorted(bitmaps.keys() - listed))
    for kind in ("bitmap", "symbol"):
        declared = {entry.get("name") for entry in library.iter(kind)}
        used = {node.get(kind) for node in library.iter()} - {None}
        yield from (f"library.xml uses the undeclared {kind} {name}" for name in sorted(used - declared))


# How the map renderer places the decorations of a tower, relative to its roof's left end: each tower's
# windows, wear, the wear's top margin and the windows' spacing, and the margins that all towers share.
TOWER_MODELS = (
    (("window_lit", "window_dark"), "wear_masonry", 22, (10, 11)),
    (("window_shuttered",), "wear_concrete", 16, (11, 15)),
    (("window_glass", "window_dark"), "wear_masonry", 22, (10, 11)),
)
WEAR_SIDE, WINDOWS_TOP, WINDOWS_SIDE, VINE_SIDE, GRASS_SIDE, VINE_REFERENCE = 4, 27, 8, 3, 1, 22
TOWER_WIDTHS = range(NARROWEST_TOWER, 66)
TOWER_HEIGHTS = (140, 141, 225, 309, 310)
PADDING = 80


def _stamp(canvas, mask, x, y):
    """Marks the visible pixels of `mask` with its top-left corner at (x, y) of the tower."""
    ys, xs = np.nonzero(mask)
    canvas[ys + y + PADDING, xs + x + PADDING] = True


def _decorated(pictures, model, width, height):
    """Every pixel that some random draw of the decorations can cover, on a tower whose roof is row 0."""
    windows, wear, margin, (dx, dy) = model
    canvas = np.zeros((height + 2 * PADDING, width + 2 * PADDING), bool)

    # The wear is a block cut from its picture, never larger than the tower.
    wear_width = min(width - 2 * WEAR_SIDE, pictures[wear].width)
    wear_height = min(height - margin, pictures[wear].height)
    _stamp(canvas, np.ones((max(wear_height, 0), max(wear_width, 0))), WEAR_SIDE, margin)

    for name in ("vines1", "vines2", "vines3"):
        vine = pictures[name].alpha > 0
        _stamp(canvas, vine, VINE_SIDE, margin - VINE_REFERENCE)
        _stamp(canvas, vine[:, ::-1], width - VINE_SIDE - vine.shape[1], margin - VINE_REFERENCE)

    for name in ("grass1", "grass2", "grass3", "grass4"):
        _stamp(canvas, pictures[name].alpha[:, : width - 2 * GRASS_SIDE] > 0, GRASS_SIDE, 0)

    # Any of the tower's windows may fill any slot of a grid sized after the first one drawn.
    sizes = [pictures[name].size for name in windows]
    any_window = np.zeros((max(h for _, h in sizes), max(w for w, _ in sizes)), bool)
    for name in windows:
        any_window[: pictures[name].height, : pictures[name].width] |= pictures[name].alpha > 0
    for first in windows:
        window_width, window_height = pictures[first].size
        columns = math.floor((width - 2 * WINDOWS_SIDE - window_width) / dx) + 1
        x0 = width / 2 - (columns * dx - (dx - window_width)) / 2
        for top in range(WINDOWS_TOP - 2, WINDOWS_TOP + 3):
            rows = math.floor(((height - top) * 0.9 - window_height) / dy)
            for row in range(max(rows, 0) if columns > 0 else 0):
                for column in range(columns):
                    _stamp(canvas, any_window, int(x0 + column * dx), int(top + row * dy))
    # The tower reaches the bottom of the map: what hangs below is never drawn.
    return canvas[: PADDING + height]


def decoration_faults(bitmaps):
    """Windows, wear, vines and grass are drawn at random on each device, and the towers are opaque, so the
    solid pixels stay the same for every player as long as no decoration reaches beyond its tower."""
    pictures = {name.removeprefix("terrain/"): picture for name, picture in bitmaps.items()}
    for index, model in enumerate(TOWER_MODELS, 1):
        for width in TOWER_WIDTHS:
            for height in TOWER_HEIGHTS:
                decorated = _decorated(pictures, model, width, height)
                decorated[PADDING:, PADDING : PADDING + width] = False
                if decorated.any():
                    yield f"the decorations of tower {index}, {width} x {height}, reach beyond it"
                    break


def shipped_bitmaps(folder):
    """The terrain pictures as data/ holds them."""
    from PIL import Image

    from picture import Picture

    return {
        f"terrain/{path.stem}": Picture.of(np.array(Image.open(path).convert("RGBA")))
        for path in sorted((folder / "terrain").glob("*.png"))
    }


if __name__ == "__main__":
    import sys
    from pathlib import Path

    stray = list(decoration_faults(shipped_bitmaps(Path(__file__).resolve().parents[2] / "data/library")))
    print("\n".join(stray) or "the decorations stay on every tower")
    sys.exit(1 if stray else 0)
