"""The two bitmap fonts of the match scene: one set of glyphs, plain and with a shadow."""

import unicodedata

import palette as c
from picture import Picture, grids
from shapes import Shape

SIZE = 16
CAPITAL_TOP = 4
SPACE_ADVANCE = 3
MARKS = "\u0300\u0301\u0302\u0303\u0308\u030a\u0327"
CEDILLA = MARKS[-1]


def _width(shape):
    return max(x for x, _ in shape) + 1


def _block(characters, rows):
    glyphs = zip(*(row.split() for row in rows), strict=True)
    return {
        character: Shape((x, y) for y, row in enumerate(glyph) for x, pixel in enumerate(row) if pixel == "#")
        for character, glyph in zip(characters, glyphs, strict=True)
    }


def _composed(letter, mark, below):
    offset = (_width(letter) - _width(mark)) // 2
    top = 7 if below else min(y for _, y in letter) - 3
    return letter.moved(max(-offset, 0), 0) | mark.moved(max(offset, 0), top)


def _shapes():
    """Each character's pixels, with row 0 at the top of a capital."""
    blocks = dict(grids("font"))
    marks = _block(MARKS, blocks.pop("marks"))
    shapes = {}
    for characters, rows in blocks.items():
        shapes |= _block(characters, rows)
    for character in map(chr, range(0xC0, 0x100)):
        base, *accents = unicodedata.normalize("NFD", character)
        if accents:
            letter = shapes["ı" if base == "i" else base]
            shapes[character] = _composed(letter, marks[accents[0]], accents[0] == CEDILLA)
    return dict(sorted(shapes.items()))


def glyphs(shadow):
    """Maps each character to its picture, and to the metrics of the font's descriptor."""
    found = {" ": (Picture(1, 1), {"x-offset": 0, "y-offset": 0, "advance": SPACE_ADVANCE})}
    for character, shape in _shapes().items():
        placed = shape.moved(1, CAPITAL_TOP)
        picture = Picture(SIZE, SIZE)
        if shadow:
            picture.fill((placed | placed.moved(0, 1)).grown(), c.INK)
        left, top, *_ = picture.fill(placed, c.WHITE).image().getbbox()
        found[character] = (picture.trimmed(), {"x-offset": left - 1, "y-offset": top, "advance": _width(shape) + 1})
    return found
