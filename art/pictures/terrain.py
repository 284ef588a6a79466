"""Towers and what grows on them. Towers, bushes, the girder and the holes are collision data: see checks.py."""

import random

import palette as c
from foliage import clump, frond, vine
from picture import Picture, sprite
from shapes import disc, line, polar, rect, stroke, union

TOWER_INSETS = (24, 7, 0, 4)
# The skins have the size of the smallest tower, so that they are only ever stretched.
NARROWEST_TOWER = 45
LOWEST_TOWER = 140
BRICK_RAMP = c.Ramp(c.CLAY, c.BRICK, c.WINE)
WEAR_SIZE = (96, 400)
VINE_TOP = 6
BUSH_ANCHORS = ((12, 7), (10, 12), (15, 15), (17, 24), (10, 20), (11, 15), (17, 20), (10, 7), (12, 14), (9, 8))


def _rows(picture, top, colours):
    for y, colour in enumerate(colours, top):
        picture.fill(rect(0, y, picture.width, 1), colour)


def brick_crown(wall):
    _rows(wall, 1, [c.SAND] * 4 + [c.STONE] * 2 + [c.WINE] * 2)
    rng = random.Random(4)
    for course, y in enumerate(range(9, 18, 3)):
        for x in range(-3 * (course % 2), wall.width, 6):
            wall.fill(rect(x, y, 5, 2), rng.choice([c.CLAY, c.mix(c.BRICK, c.CLAY, 0.5), c.mix(c.BRICK, c.WINE, 0.4)]))
    _rows(wall, 18, [c.SAND, c.STONE, c.WINE])
    for x in range(2, wall.width, 6):
        wall.fill(rect(x, 20, 3, 2), c.STONE).fill(rect(x, 22, 3, 1), c.WINE)


def _concrete_crown(wall):
    _rows(wall, 1, [c.CREAM] * 2 + [c.SAND] * 6 + [c.TAUPE] * 2 + [c.STONE, c.AQUA, c.TEAL, c.TEAL, c.STONE])
    _rows(wall, 20, [c.SAND, c.TAUPE])
    for x in range(7, wall.width - 8, 8):
        wall.fill(rect(x, 16, 5, 2), c.SLATE).fill(rect(x, 18, 5, 1), c.SAND)


def _glass_crown(wall):
    _rows(wall, 1, [c.WHITE] + [c.CLOUD] * 4 + [c.MIST, c.STEEL, c.NAVY, c.NAVY] + [c.SKY] * 9)
    gallery = rect(0, 10, wall.width, 9)
    wall.fill(gallery.where(lambda x, y: (x + y) % 21 in (2, 3, 4, 5, 8)), c.ICE)
    wall.fill(gallery.where(lambda x, y: x % 9 == 3), c.NAVY)
    _rows(wall, 19, [c.CLOUD, c.STEEL, c.NAVY])


def tower(ramp, crown, width=NARROWEST_TOWER):
    """Below the crown the skin is stretched both ways, so it holds only light: its texture is the wear."""
    height = LOWEST_TOWER
    wall = Picture(width, height, ramp.base)
    crown(wall)
    wall.fill(rect(1, 22, 2, height), ramp.light)
    wall.draw(Picture(2, 21, c.translucent(c.CREAM, 0.25)), 1, 1)
    wall.draw(Picture(6, height, c.translucent(ramp.dark, 0.7)), width - 7, 0)
    wall.draw(Picture(2, height, c.translucent(c.NIGHT, 0.3)), width - 3, 0)
    for top in range(68, height, 12):
        wall.draw(Picture(width, height, c.translucent(c.NIGHT, 0.07)), 0, top)
    return wall.fill(rect(0, 0, width, height) - rect(1, 1, width - 2, height), c.INK)


def _weather(wear, rng):
    """Adds cracks and moss."""
    for top in range(8, wear.height, 22):
        x, y = rng.randrange(wear.width), top
        for _ in range(rng.randint(3, 5)):
            end = (x + rng.choice((-4, -2, 2, 4)), y + rng.randint(2, 5))
            crack = line((x, y), end)
            wear.fill(crack.moved(1, 0), c.translucent(c.CREAM, 0.25)).fill(crack, c.translucent(c.INK, 0.55))
            x, y = end
        x = rng.randrange(wear.width)
        moss = union(disc(x + rng.uniform(-4, 4), top + rng.uniform(-3, 3), 1.8) for _ in range(5))
        wear.fill(moss, c.translucent(c.FERN, 0.7)).fill(moss.rim(0, -1), c.translucent(c.GREEN, 0.8))
    return wear


def _masonry_wear():
    rng = random.Random(7)
    wear = Picture(*WEAR_SIZE)
    tones = [c.translucent(c.NIGHT, 0.24), c.translucent(c.NIGHT, 0.12), c.translucent(c.CREAM, 0.16)] + [c.CLEAR] * 3
    for course, y in enumerate(range(0, wear.height, 3)):
        for x in range(-3 * (course % 2), wear.width, 6):
            wear.fill(rect(x, y, 5, 2), rng.choice(tones))
    return _weather(wear, rng)


def _concrete_wear():
    rng = random.Random(9)
    wear = Picture(*WEAR_SIZE)
    for _ in range(260):
        x, y = rng.randrange(wear.width), rng.randrange(wear.height)
        wear.fill(rect(x, y, rng.randint(1, 3), rng.randint(3, 16)), c.translucent(c.SLATE, 0.13))
        wear.fill(rect(wear.width - x, y, 2, 1), c.translucent(c.CREAM, 0.4))
    return _weather(wear, rng)


def _vines(seed, length, reach):
    """Windows are drawn over the vines, so below the crown they keep to the tower's edge."""
    rng = random.Random(seed)
    picture = Picture(24, length + 12)
    vine(picture, 2, VINE_TOP, length, c.LEAF_RAMP, rng)
    for x in range(7, reach, 5):
        vine(picture, x, VINE_TOP, rng.randint(6, 15), c.LEAF_RAMP, rng)
    for y in range(VINE_TOP + 5, length - 10, 31):
        clump(picture, 2, y + rng.randint(0, 6), 4, c.LEAF_RAMP, rng)
    return picture


def _roof_grass(seed):
    rng = random.Random(seed)
    picture = Picture(64, 14)
    turf = rect(0, 1, 64, 3) | union(
        stroke([(x, 2), (x + rng.uniform(-1, 1), rng.choice((4, 5, 5, 6, 9)))], 2.2, 0.7) for x in range(1, 64, 3)
    ).where(lambda x, y: y > 0)
    picture.fill(turf.moved(0, 1), c.PINE).fill(turf, c.GREEN).fill(turf.rim(1, 1) - rect(0, 0, 64, 3), c.FERN)
    picture.fill(rect(0, 1, 64, 1) | rect(0, 2, 64, 1).where(lambda x, y: (x + seed) % 5 < 2), c.LIME)
    for _ in range(seed % 3):
        picture.fill([(rng.randrange(4, 42), 3)], c.CREAM)
    return picture


def _bush(index, clumps=(), fronds=(), trunk=None, trinkets=()):
    """All positions are relative to the anchor on the roof line. A frond is (root, bend, tip)."""
    rng = random.Random(index)
    ax, ay = BUSH_ANCHORS[index]

    def placed(points):
        return [(ax + x, ay + y) for x, y in points]

    picture = Picture(ax + 16, ay + 16)
    if trunk:
        picture.shade(stroke(placed(trunk), 2, 1.4), c.FUR_RAMP, 1, outline=None)
    for spine in fronds:
        frond(picture, placed(spine), 2.2, c.LEAF_RAMP, c.PINE)
    for x, y, radius in clumps:
        clump(picture, ax + x, ay + y, radius, c.LEAF_RAMP, rng)
    for name, x, y in trinkets:
        picture.draw(sprite("terrain", name), ax + x, ay + y)
    margin = rect(0, 0, *picture.size).rim(-1, -1)
    bush = picture.fill(margin, c.CLEAR).outlined()
    return bush.cropped(0, 0, *bush.image().getbbox()[2:])


def _bushes():
    def fan(root, *tips):
        return [(root, ((root[0] * 2 + x) / 3, min(y, root[1]) - lift), (x, y)) for x, y, lift in tips]

    palm = fan((0, -16), (-12, -12, 6), (11, -12, 6), (-9, -21, 1), (9, -21, 1), (-6, -9, 1), (6, -9, 1))
    plant = fan((0, 0), (0, -18, 0), (-7, -14, 1), (8, -15, 1), (-8, -5, 5), (9, -5, 5))
    tuft = [(-2, 0, 3.5), (3, 0, 3.5)]
    designs = [
        dict(clumps=[(-4, 5, 4), (5, -1, 4), (-2, 0, 6)]),
        dict(clumps=[(5, 4, 4), (-4, -2, 5), (2, -4, 7)], trinkets=[("flower", 2, -6)]),
        dict(clumps=[(-2, -7, 7), (-7, 0, 6), (4, -2, 5)], trinkets=[("flower", -8, -4), ("flower", 0, -9)]),
        dict(trunk=[(0, 1), (-3, -8), (0, -16)], fronds=palm, clumps=tuft, trinkets=[("bananas", -1, -15)]),
        dict(fronds=plant, clumps=tuft),
        dict(clumps=[(0, -8, 6), (-4, -2, 5), (4, -2, 5)], trinkets=[("flower", -4, -8), ("flower", 3, -4)]),
        dict(fronds=fan((0, 0), (-4, -18, 0), (-14, -11, 4), (6, -13, 0), (-14, 1, 8)), clumps=[(0, -1, 5)]),
        dict(clumps=[(6, 6, 3.5), (-4, -1, 4), (3, 0, 6)]),
        dict(fronds=fan((0, 0), (2, -12, 0), (11, -8, 3), (-7, -9, 1), (12, 3, 7)), clumps=[(0, 0, 4.5)]),
        dict(clumps=[(-3, -1, 4), (2, -2, 5)], trinkets=[("flower", 0, -4)]),
    ]
    return [_bush(index, **design) for index, design in enumerate(designs)]


def _girder():
    bay = sprite("terrain", "girder")
    girder = Picture(bay.width * 20, bay.height)
    for x in range(0, girder.width, bay.width):
        girder.draw(bay, x, 0)
    return girder


def _hole(seed):
    rng = random.Random(seed)
    start = rng.random()
    bites = (disc(*polar(20, 20, rng.uniform(9.3, 11), start + i / 9), rng.uniform(4.4, 5.4)) for i in range(9))
    return Picture(40, 40).fill(disc(20, 20, 13) | union(bites), c.INK).trimmed()


def bitmaps():
    found = {
        "tower1": tower(BRICK_RAMP, brick_crown),
        "tower2": tower(c.Ramp(c.SAND, c.STONE, c.TAUPE), _concrete_crown),
        "tower3": tower(c.Ramp(c.SKY, c.BLUE, c.NAVY), _glass_crown),
        "wear_masonry": _masonry_wear(),
        "wear_concrete": _concrete_wear(),
        "vines1": _vines(1, 112, 14),
        "vines2": _vines(2, 58, 20),
        "vines3": _vines(3, 26, 10),
        "girder": _girder(),
    }
    found |= {f"window_{kind}": sprite("terrain", f"window-{kind}") for kind in ("lit", "dark", "glass", "shuttered")}
    found |= {f"grass{number}": _roof_grass(number) for number in range(1, 5)}
    found |= {f"bush{number}": bush for number, bush in enumerate(_bushes(), 1)}
    return found | {f"hole{number}": _hole(number) for number in range(1, 7)}
