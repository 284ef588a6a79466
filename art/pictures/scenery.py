"""Skies and far skylines. They stay paler and flatter than the terrain, so that nobody aims at them."""

import math
import random
from typing import NamedTuple

import numpy as np

import palette as c
from foliage import clump, frond, vine
from picture import Picture
from shapes import disc, ellipse, line, polygon, rect, stroke, union

BACKGROUND_SIZE = (720, 480)
# A match mostly shows rows 110 to 430, with the roofs near this one.
BACKGROUND_HORIZON = 300
MENU_SIZE = (480, 320)


class Daylight(NamedTuple):
    sky: tuple  # from the zenith down to the horizon
    haze: tuple
    wall: tuple
    leaves: c.Ramp
    glow: tuple
    cloud: c.Ramp
    sun: tuple  # its height above the horizon, and its radius


DAY = Daylight(
    sky=(c.mix(c.BLUE, c.SKY, 0.6), c.SKY, c.mix(c.SKY, c.ICE, 0.55), c.ICE, c.mix(c.ICE, c.CREAM, 0.7)),
    haze=c.mix(c.ICE, c.CREAM, 0.3),
    wall=c.mix(c.BLUE, c.AQUA, 0.45),
    leaves=c.Ramp(c.mix(c.LIME, c.AQUA, 0.6), c.mix(c.FERN, c.AQUA, 0.75), c.TEAL),
    glow=c.CREAM,
    cloud=c.Ramp(c.WHITE, c.mix(c.WHITE, c.ICE, 0.25), c.mix(c.CLOUD, c.SKY, 0.22)),
    sun=(138, 15),
)
SUNSET = Daylight(
    sky=(c.mix(c.PLUM, c.NAVY, 0.5), c.PLUM, c.ORCHID, c.ROSE, c.PEACH, c.mix(c.PEACH, c.LEMON, 0.6)),
    haze=c.mix(c.ROSE, c.PEACH, 0.45),
    wall=c.mix(c.PLUM, c.ORCHID, 0.15),
    leaves=c.Ramp(c.ORCHID, c.PLUM, c.mix(c.PLUM, c.NIGHT, 0.6)),
    glow=c.LEMON,
    cloud=c.Ramp(c.PEACH, c.ROSE, c.mix(c.ORCHID, c.ROSE, 0.35)),
    sun=(76, 34),
)


def _sky(size, horizon, stops):
    """Flat bands whose edges are knit together by two rows of chequers."""
    width, height = size
    band_height, bands = 14, 18
    ys, xs = np.mgrid[:height, :width]
    band = np.clip((ys + 2 * ((xs + ys) % 2) - horizon) // band_height + bands, 0, bands - 1)
    channels = [np.interp(band / (bands - 1), np.linspace(0, 1, len(stops)), values) for values in zip(*stops)]
    return Picture.of(np.dstack(channels).round())


def _sun(picture, x, y, radius, glow):
    for extra in (34, 19, 8):
        picture.draw(Picture(*picture.size).fill(disc(x, y, radius + extra), c.translucent(glow, 0.13)))
    picture.fill(disc(x, y, radius), glow).fill(disc(x, y, radius - 3), c.mix(glow, c.WHITE, 0.6))


def _cloud(width, height, ramp, seed):
    """A heap of puffs with a shaded, flattened underside."""
    rng = random.Random(seed)
    puffs, skirts = [], []
    x = 9
    while x < width - 8:
        rise = max(7, height * (1 - abs(x / width - 0.45) * 1.45) * rng.uniform(0.72, 1))
        radius = min(rise * 0.46, 14)
        puffs.append(ellipse(x, height - rise + radius, radius * 1.1, radius))
        skirts.append(ellipse(x, height - rise * 0.33, min(radius * 2, x, width - x), rise * 0.36))
        x += max(6, radius * 1.45)
    heap = union(puffs + skirts).where(lambda x, y: y < height)
    picture = Picture(width, height).fill(heap, ramp.dark)
    billows = union(disc(x, height * 0.55, height * rng.uniform(0.24, 0.34)) for x in range(4, width, height // 3))
    picture.fill(heap & (billows | rect(0, 0, width, height // 2)), ramp.base)
    return picture.fill(heap & union(puff.moved(-2, -height // 7) for puff in puffs), ramp.light)


def _mountains(picture, horizon, daylight, rng):
    rock = c.mix(daylight.wall, daylight.haze, 0.86)
    for x in range(-20, picture.width + 80, 105):
        top, half = horizon - rng.randint(38, 60), rng.randint(95, 125)
        foot = horizon + 30
        peak = [(x - half, foot), (x - 30, top + 24), (x - 8, top), (x + 6, top + 2)]
        picture.fill(polygon(*peak, (x + 34, top + 32), (x + half, foot)), rock)
        lit_slope = polygon(*peak[:3], (x - 2, top + 20), (x - 16, top + 38), (x - 8, foot))
        picture.fill(lit_slope, c.mix(rock, daylight.glow, 0.2))


def _ruin(x, top, width, bottom, rng):
    """The outline of one far tower: stepped, domed, snapped off, or with a water tank."""
    shaft = rect(x, top, width, bottom - top)
    middle = x + width // 2
    kind = rng.randrange(5)
    if kind == 0:
        steps = rect(x + 3, top - 7, width - 6, 7) | rect(middle - 3, top - 13, 6, 6)
        return shaft | steps | rect(middle, top - 26, 1, 13)
    if kind == 1:
        return shaft | disc(middle, top, width / 2 - 2) | rect(middle, top - width // 2 - 5, 1, 8)
    if kind == 2:
        return shaft - union(rect(x + i, top, 4, i * 2 // 3 + rng.randint(0, 4)) for i in range(4, width, 4))
    if kind == 3:
        tank = rect(x + 4, top - 11, 9, 7) | polygon((x + 3, top - 11), (x + 8.5, top - 16), (x + 14, top - 11))
        return shaft | tank | rect(x + 5, top - 4, 1, 4) | rect(x + 11, top - 4, 1, 4)
    return shaft | rect(x - 1, top + 3, width + 2, 2)


def _palm(picture, x, y, height, ramp, rng):
    crown = (x + rng.randint(-7, 7), y - height)
    picture.fill(stroke([(x, y), (x, y - height / 2), crown], 1.5, 1), ramp.dark)
    for dx, dy in ((-15, 6), (15, 6), (-13, -4), (13, -4), (-5, -10), (6, -10)):
        spine = [crown, (crown[0] + dx * 0.55, crown[1] + min(dy, 0) - 5), (crown[0] + dx, crown[1] + dy)]
        frond(picture, spine, 2, ramp)


def _skyline(picture, ground, heights, widths, distance, daylight, rng):
    """One layer: overgrown towers standing in a canopy. `distance` (0 to 1) is its share of haze."""
    wall = c.mix(daylight.wall, daylight.haze, distance)
    leaves = _hazy(daylight.leaves, daylight.haze, distance)
    x = -rng.randint(0, 20)
    while x < picture.width:
        width, top = rng.randint(*widths), ground - rng.randint(*heights)
        tower = _ruin(x, top, width, ground + 8, rng)
        picture.fill(tower, wall).fill(tower.rim(width // 5, 0), c.mix(wall, daylight.wall, 0.16))
        picture.fill(tower.rim(-1, -1), c.mix(wall, daylight.glow, 0.3))
        for wy in range(top + 8, ground, 7):
            for wx in range(x + 3, x + width - width // 5 - 2, 5):
                tint = rng.choices([daylight.wall, daylight.glow, wall], (6, 1, 2))[0]
                picture.fill(rect(wx, wy, 2, 3) & tower, c.mix(wall, tint, 0.5 - distance * 0.4))
        for _ in range(rng.randint(1, 3)):
            edge = x + rng.choice((1, width - 1))
            y = top + rng.choice((2, rng.randint(10, 45)))
            if (edge - 1, y) in tower:
                vine(picture, edge + rng.randint(-3, 3), y, rng.randint(12, 30), leaves, rng)
                for _ in range(3):
                    clump(picture, edge + rng.randint(-5, 5), y + rng.randint(-2, 3), rng.uniform(4, 7), leaves, rng)
        x += width + rng.randint(5, widths[1])
    for x in range(rng.randint(10, 60), picture.width, 97):
        _palm(picture, x + rng.randint(-20, 20), ground, rng.randint(26, 38), leaves, rng)
    _canopy(picture, ground, leaves, rng)


def _canopy(picture, top, leaves, rng):
    """A row of tree tops; everything below it lies in their shade."""
    picture.pixels[top + 6 :] = leaves.dark
    for x in range(0, picture.width + 12, 13):
        swell = 5 * math.sin(x / 31 + top)
        clump(picture, x + rng.randint(-3, 3), top + swell + rng.randint(-2, 4), rng.uniform(10, 15), leaves, rng)


def _hazy(ramp, haze, distance):
    """Distance takes away contrast as well as colour."""
    return c.Ramp(*(c.mix(c.mix(colour, ramp.base, 0.35), haze, distance) for colour in ramp))


def _birds(picture, x, y, colour):
    for dx, dy in ((0, 0), (11, 5), (19, -3), (31, 3)):
        wings = line((-3, -1), (-1, -2), (0, 1)) | line((0, 1), (1, -2), (3, -1))
        picture.fill(wings.moved(x + dx, y + dy), colour)


def landscape(size, horizon, daylight, seed):
    rng = random.Random(seed)
    picture = _sky(size, horizon, daylight.sky)
    if daylight is SUNSET:
        for _ in range(size[0] // 6):
            y = rng.randrange(horizon - 160)
            picture.draw(Picture(1, 1, c.translucent(c.CREAM, rng.uniform(0.25, 0.8))), rng.randrange(size[0]), y)
    sun_x = size[0] * 2 // 5
    _sun(picture, sun_x, horizon - daylight.sun[0], daylight.sun[1], daylight.glow)
    bank = c.Ramp(*(c.mix(colour, daylight.sky[-2], 0.55) for colour in daylight.cloud))
    for x in (sun_x - 250, sun_x + 44, sun_x + 250):
        height = rng.randint(56, 72)
        picture.draw(_cloud(200, height, bank, x), x, horizon - 30 - height)
    _mountains(picture, horizon, daylight, rng)
    _birds(picture, round(size[0] * 0.62), horizon - 118, c.mix(daylight.wall, daylight.haze, 0.25))
    _skyline(picture, horizon + 4, (30, 72), (14, 22), 0.76, daylight, rng)
    _skyline(picture, horizon + 42, (36, 84), (22, 32), 0.56, daylight, rng)
    _skyline(picture, horizon + 92, (36, 80), (30, 40), 0.36, daylight, rng)
    for row, top in enumerate(range(horizon + 116, size[1], 24)):
        _canopy(picture, top, _hazy(daylight.leaves, daylight.haze, 0.24 - row * 0.07), rng)
    return picture


def _menu_backdrop():
    """The sunset, seen through a gap in the jungle."""
    width, height = MENU_SIZE
    rng = random.Random(5)
    far, near = c.Ramp(c.TEAL, c.DEEP_TEAL, c.ABYSS), c.SHADED_LEAF_RAMP
    picture = landscape(MENU_SIZE, 232, SUNSET, 12)
    for x in range(0, width + 12, 17):
        clump(picture, x, height - 2 + rng.randint(-7, 4), rng.uniform(12, 18), far, rng)
    for mirror in (False, True):
        side = Picture(width, height)
        for x, length in ((10, 150), (27, 96), (46, 58), (74, 40), (100, 22)):
            vine(side, x, 0, length + rng.randint(-8, 12), near, rng)
        for x, y, radius in ((96, -5, 13), (72, -2, 16), (46, 2, 18), (20, 10, 21), (-3, 32, 19)):
            clump(side, x, y, radius, far, rng)
        frond(side, [(-6, -4), (36, -2), (62, 34)], 9, near, c.ABYSS)
        frond(side, [(-8, 0), (18, 18), (20, 66)], 9, near, c.ABYSS)
        for tip, ramp in (((24, 206), far), ((66, 244), far), ((100, 300), far), ((40, 250), near), ((74, 296), near)):
            root = (-6, height + 8)
            bend = (tip[0] * 0.2, tip[1] + rng.randint(-8, 4))
            frond(side, [root, bend, tip], 11, ramp, c.ABYSS)
        picture.draw(side.mirrored() if mirror else side)
    return picture


def textures():
    return {
        "cloud_1-1": _cloud(92, 34, DAY.cloud, 1),
        "cloud_1-2": _cloud(62, 23, DAY.cloud, 2),
        "cloud_2-1": _cloud(104, 27, SUNSET.cloud, 3),
        "cloud_2-2": _cloud(70, 19, SUNSET.cloud, 4),
    }


def bitmaps():
    return {
        "day": landscape(BACKGROUND_SIZE, BACKGROUND_HORIZON, DAY, 3),
        "sunset": landscape(BACKGROUND_SIZE, BACKGROUND_HORIZON, SUNSET, 8),
        "menu": _menu_backdrop(),
    }
