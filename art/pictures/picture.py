"""An RGBA picture to paint shapes on, and the reader of the hand-drawn pixel grids."""

import functools
from pathlib import Path

import numpy as np
from PIL import Image

from palette import BY_LETTER, CLEAR, INK
from shapes import Shape

SPRITES = Path(__file__).parent / "sprites"


class Picture:
    """Painting methods change the picture and return it; those named by a participle return a copy."""

    def __init__(self, width, height, colour=CLEAR):
        self.pixels = np.full((height, width, 4), colour, np.uint8)

    @classmethod
    def of(cls, pixels):
        picture = cls(0, 0)
        picture.pixels = np.array(pixels, np.uint8)
        return picture

    @property
    def width(self):
        return self.pixels.shape[1]

    @property
    def height(self):
        return self.pixels.shape[0]

    @property
    def size(self):
        return self.width, self.height

    @property
    def alpha(self):
        return self.pixels[..., 3]

    def silhouette(self):
        ys, xs = np.nonzero(self.alpha)
        return Shape(zip(xs.tolist(), ys.tolist()))

    def fill(self, shape, colour):
        """Replaces the pixels of `shape`, without blending. What falls outside is dropped."""
        xs, ys = np.array(list(shape), int).reshape(-1, 2).T
        inside = (xs >= 0) & (xs < self.width) & (ys >= 0) & (ys < self.height)
        self.pixels[ys[inside], xs[inside]] = colour
        return self

    def shade(self, shape, ramp, depth=2, outline=INK):
        """Paints `shape` as a solid lit from the upper left, with `depth` pixels of shadow."""
        if outline:
            self.fill(shape.grown(), outline)
        shine = (depth + 1) // 2
        self.fill(shape, ramp.base).fill(shape.rim(-shine, -shine), ramp.light)
        return self.fill(shape.rim(shine, depth), ramp.dark)

    def draw(self, other, x=0, y=0):
        """Blends `other` over this picture with its top-left corner at (x, y)."""
        layer = Image.new("RGBA", self.size)
        layer.paste(other.image(), (x, y))
        self.pixels = np.array(Image.alpha_composite(self.image(), layer))
        return self

    def framed(self, width, height):
        """Centred on a clear picture of the given size."""
        return Picture(width, height).draw(self, (width - self.width) // 2, (height - self.height) // 2)

    def outlined(self, colour=INK):
        """With an outline inside the same frame."""
        return Picture(*self.size).fill(self.silhouette().grown(), colour).draw(self)

    def inked(self):
        """With a dark outline, and so one pixel larger on every side."""
        return self.framed(self.width + 2, self.height + 2).outlined()

    def cropped(self, x, y, width, height):
        return Picture(width, height).draw(self, -x, -y)

    def trimmed(self):
        return Picture.of(self.image().crop(self.image().getbbox()))

    def mirrored(self):
        return Picture.of(self.pixels[:, ::-1])

    def turned(self, quarters):
        """Turned clockwise."""
        return Picture.of(np.rot90(self.pixels, -quarters))

    def enlarged(self, factor):
        return Picture.of(self.pixels.repeat(factor, 0).repeat(factor, 1))

    def recoloured(self, change):
        """With `change(colour)` in place of each visible colour."""
        result = Picture(*self.size)
        for colour in np.unique(self.pixels[self.alpha > 0], axis=0).tolist():
            result.pixels[(self.pixels == colour).all(axis=2)] = change(tuple(colour))
        return result

    def swapped(self, swaps):
        return self.recoloured(lambda colour: swaps.get(colour, colour))

    def sliced(self, insets, width, height):
        """Stretched as a nine-slice; `insets` are top, right, bottom, left."""
        top, right, bottom, left = insets

        def sources(length, head, tail, wanted):
            middle = wanted - head - tail
            stretched = head + np.arange(middle) * (length - head - tail) // middle
            return [*range(head), *stretched, *range(length - tail, length)]

        rows = self.pixels[sources(self.height, top, bottom, height)]
        return Picture.of(rows[:, sources(self.width, left, right, width)])

    def image(self):
        return Image.fromarray(self.pixels, "RGBA")

    def save(self, path):
        path.parent.mkdir(parents=True, exist_ok=True)
        self.image().save(path, optimize=True)


@functools.cache
def grids(sheet):
    """The grids of sprites/<sheet>.txt by name: "[name]", then its rows. A line starting with ";" is a comment."""
    found = {}
    for text in (SPRITES / f"{sheet}.txt").read_text(encoding="utf-8").splitlines():
        if text.startswith("["):
            rows = found[text[1:-1]] = []
        elif text and not text.startswith(";"):
            rows.append(text)
    return found


def sprite(sheet, name):
    """A hand-drawn grid in the palette's letters. Short rows are clear on the right."""
    rows = grids(sheet)[name]
    width = max(map(len, rows))
    return Picture.of([[BY_LETTER[letter] for letter in row.ljust(width, ".")] for row in rows])
