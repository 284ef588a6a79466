"""Explosions, and the small things that the wind and the shots leave in the air."""

import random

import palette as c
from picture import Picture, sprite
from shapes import blade, disc, polar, star, union

BLAST_SIZE = 84
MIDDLE = BLAST_SIZE / 2
SMOKE = c.Ramp(c.MIST, c.STEEL, c.SLATE)


def _ring(seed, count, distance, radius):
    """Puffs round the middle of the blast."""
    rng = random.Random(seed)
    return [
        disc(
            *polar(MIDDLE, MIDDLE, distance * rng.uniform(0.9, 1.1), (i + rng.uniform(-0.2, 0.2)) / count),
            radius * rng.uniform(0.8, 1.15),
        )
        for i in range(count)
    ]


def _sparks(near, far, radius):
    def spark(i):
        reach = 1 if i % 2 else 0.9
        return blade([polar(MIDDLE, MIDDLE, distance * reach, i / 10 + 0.03) for distance in (near, far)], radius)

    return union(spark(i) for i in range(10))


def _flash():
    picture = Picture(BLAST_SIZE, BLAST_SIZE)
    spikes = [36, 15, 26, 14, 33, 16, 24, 13, 38, 15, 27, 14, 32, 16, 25, 14, 35, 15, 23, 14]
    for scale, colour in ((1, c.ORANGE), (0.86, c.YELLOW), (0.66, c.WHITE)):
        picture.fill(star(MIDDLE, MIDDLE, [radius * scale for radius in spikes], 0.02), colour)
    return picture.outlined(c.WINE)


def _fireball():
    picture = Picture(BLAST_SIZE, BLAST_SIZE).fill(_sparks(22, 41, 2.6), c.YELLOW)
    for puff in _ring(1, 9, 19, 10):
        picture.shade(puff, c.Ramp(c.GOLD, c.ORANGE, c.RED), 3, outline=None)
    picture.shade(disc(MIDDLE, MIDDLE, 14) | union(_ring(2, 7, 13, 8)), c.BANANA_RAMP, 3, outline=None)
    picture.fill((disc(MIDDLE, MIDDLE, 8) | union(_ring(3, 6, 8, 5.5))).moved(-1, -1), c.WHITE)
    return picture.outlined(c.WINE)


def _burning_smoke():
    picture = Picture(BLAST_SIZE, BLAST_SIZE).fill(_sparks(34, 41, 1.6), c.GOLD)
    for puff in _ring(4, 10, 23, 9.5):
        picture.shade(puff.moved(0, -1), c.Ramp(c.STEEL, c.SLATE, c.NIGHT), 3, outline=None)
    for puff in _ring(5, 8, 15, 8):
        picture.shade(puff, c.Ramp(c.GOLD, c.ORANGE, c.RED), 3, outline=None)
    picture.fill(union(_ring(6, 7, 10, 5)), c.YELLOW).fill(union(_ring(7, 5, 3.5, 4.5)), c.CLEAR)
    return picture.outlined()


def _last_smoke():
    picture = Picture(BLAST_SIZE, BLAST_SIZE)
    for puff in _ring(4, 10, 28, 6.5) + _ring(8, 7, 22, 3.5):
        picture.shade(puff.moved(0, -3), SMOKE, 2, outline=None)
    return picture.outlined(c.NIGHT).fill(union(_ring(9, 6, 14, 1.6) + _ring(10, 9, 36, 1.3)), c.GOLD)


def textures():
    blast = (_flash(), _fireball(), _burning_smoke(), _last_smoke())
    found = {f"anim_explode{index}": frame for index, frame in enumerate(blast)}
    found |= {name: sprite("effects", name).inked().swapped({c.INK: c.PINE}) for name in ("leaf1", "leaf2", "leaf3")}
    return found | {"curveitem": sprite("effects", "dot").inked(), "waterdrop": sprite("effects", "drop")}


def bitmaps():
    glint = Picture(28, 28).fill(star(14, 14, [13, 4, 8, 4] * 4), c.YELLOW).fill(star(14, 14, [9, 3.5] * 4), c.WHITE)
    sparks = union(blade([polar(14, 14, 6, i / 8), polar(14, 14, 12.5, i / 8)], 1.4) for i in range(8))
    return {"clink0": glint.outlined(), "clink1": Picture(28, 28).fill(sparks, c.LEMON).outlined()}
