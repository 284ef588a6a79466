"""What the game relies on in the pictures. A picture that breaks a rule fails the build before anything is written."""

from xml.etree import ElementTree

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
    yield from _library_faults(bitmaps, ElementTree.parse(library_path).getroot())


def _library_faults(bitmaps, library):
    listed = {entry.get("file").removesuffix(".png") for entry in library.iter("bitmap")}
    yield from (f"library.xml lists {name}.png, which is not drawn" for name in sorted(listed - bitmaps.keys()))
    yield from (f"library.xml does not list {name}.png" for name in sorted(bitmaps.keys() - listed))
    for kind in ("bitmap", "symbol"):
        declared = {entry.get("name") for entry in library.iter(kind)}
        used = {node.get(kind) for node in library.iter()} - {None}
        yield from (f"library.xml uses the undeclared {kind} {name}" for name in sorted(used - declared))
