"""Every colour of the game. Shadows lean to blue-violet, lights to warm yellow.

The letter beside a colour stands for it in the pixel grids of sprites/.
"""

from typing import NamedTuple

CLEAR = (0, 0, 0, 0)
BY_LETTER = {".": CLEAR}


def _colour(letter, rgb):
    BY_LETTER[letter] = (*bytes.fromhex(rgb), 255)
    return BY_LETTER[letter]


INK = _colour("K", "1d1730")
NIGHT = _colour("N", "332a4d")
SLATE = _colour("E", "4f4d73")
STEEL = _colour("e", "777d9f")
MIST = _colour("m", "a8b1c9")
CLOUD = _colour("c", "d9e4f2")
WHITE = _colour("W", "ffffff")
CREAM = _colour("C", "fff4d6")

UMBER = _colour("f", "63302f")
FUR = _colour("F", "9c5430")
CARAMEL = _colour("L", "cb8140")
TAN = _colour("s", "e8a974")
SKIN = _colour("S", "ffdcaa")

WINE = _colour("b", "7c2f48")
BRICK = _colour("B", "b54a42")
CLAY = _colour("r", "dc7453")
RED = _colour("R", "e8384f")
PINK = _colour("P", "ff94a0")

ORANGE = _colour("O", "ee7f26")
GOLD = _colour("G", "f7b423")
YELLOW = _colour("Y", "ffdf3d")
LEMON = _colour("y", "fff7a6")

PINE = _colour("p", "16464a")
FERN = _colour("d", "22724b")
GREEN = _colour("g", "41a347")
LIME = _colour("l", "96d44c")

ABYSS = _colour("D", "0b2733")
DEEP_TEAL = _colour("T", "13414e")
TEAL = _colour("t", "1e6a73")
AQUA = _colour("a", "3aa09b")
MINT = _colour("M", "9ae6cd")

NAVY = _colour("n", "283c7a")
BLUE = _colour("U", "3669b5")
SKY = _colour("k", "55a9ee")
ICE = _colour("i", "aee4fa")

PLUM = _colour("V", "553a80")
ORCHID = _colour("v", "a5558f")
ROSE = _colour("o", "ea7c85")
PEACH = _colour("h", "ffb57e")

TAUPE = _colour("z", "877b8a")
STONE = _colour("Z", "c0b2a2")
SAND = _colour("x", "e8dbbd")

# The headband's greys, dark to light. The game recolours them by level; 64 gives the level's own colour.
BAND_GREYS = (_colour("1", "2c2c2c"), _colour("2", "404040"), _colour("3", "4b4b4b"))


class Ramp(NamedTuple):
    """One material: in the light, as it is, and in the shade."""

    light: tuple
    base: tuple
    dark: tuple


FUR_RAMP = Ramp(CARAMEL, FUR, UMBER)
SKIN_RAMP = Ramp(CREAM, SKIN, TAN)
BANANA_RAMP = Ramp(LEMON, YELLOW, GOLD)
LEAF_RAMP = Ramp(LIME, GREEN, FERN)
SHADED_LEAF_RAMP = Ramp(GREEN, FERN, PINE)
RED_RAMP = Ramp(PINK, RED, WINE)
METAL_RAMP = Ramp(WHITE, MIST, STEEL)


def mix(start, end, share):
    """The colour `share` (0 to 1) of the way from `start` to `end`: for haze and sky bands."""
    return tuple(round(a + (b - a) * share) for a, b in zip(start, end))


def translucent(colour, opacity):
    return (*colour[:3], round(255 * opacity))
