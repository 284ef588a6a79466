"""The game's face: the large monkey, the logo, the program's icon and the loading sign."""

import random

import palette as c
import terrain
import weapons
from foliage import clump, frond
from picture import Picture, sprite
from shapes import blade, disc, ellipse, line, rect, rounded, star, stroke, sweep, union

HEAD_SIZE = (112, 76)
MASCOT_SIZE = (148, 148)
LOGO_SIZE = (296, 84)
ICON_SIZE = 128


def _headband(picture, skull):
    band = stroke([(10, 33), (44, 17), (78, 33)], 4.6) & skull.grown(2)
    for end in ([(76, 27), (86, 8), (94, 22), (107, 9)], [(76, 29), (90, 23), (94, 39), (109, 30)]):
        picture.shade(sweep(end, lambda t: 2 + 7 * t * (1 - t) - t), c.RED_RAMP)
    picture.shade(band, c.RED_RAMP).fill(line((24, 28), (33, 25), (41, 25)), c.WINE)
    picture.shade(disc(76, 28, 4.4), c.RED_RAMP)


def _features(picture):
    for x, look in ((33, 1), (55, -1)):
        eye = ellipse(x, 44, 6, 7.5)
        picture.fill(eye.grown(), c.UMBER).fill(eye.moved(0, -2) | eye.grown().rim(0, -2), c.INK).fill(eye, c.WHITE)
        picture.fill(ellipse(x + look, 44.5, 5, 6.8), c.INK).fill(ellipse(x + look, 48.5, 3, 1.8), c.FUR)
        picture.fill(disc(x + look - 1.5, 42, 2), c.WHITE)
    picture.fill(ellipse(21, 55, 3.5, 2) | ellipse(67, 55, 3.5, 2), c.PINK)
    picture.fill(ellipse(41.5, 53, 1.6, 1.2) | ellipse(46.5, 53, 1.6, 1.2), c.FUR)
    lip = ellipse(43, 50, 24, 9.4)
    mouth = ellipse(45, 57, 16, 12).where(lambda x, y: y > 54) - lip
    picture.fill(mouth.grown(), c.INK).fill(mouth, c.WINE).fill(mouth & ellipse(47, 69, 8, 4.6), c.ROSE)
    picture.fill(mouth & lip.moved(0, 3), c.WHITE)
    picture.fill(line((26, 57), (27, 55), (30, 54)) | line((59, 54), (62, 54), (64, 56)), c.UMBER)


def _head():
    picture = Picture(*HEAD_SIZE)
    for x in (12, 76):
        picture.shade(disc(x, 47, 10.5), c.FUR_RAMP, 2)
        picture.shade(disc(x, 47, 6.5), c.Ramp(c.TAN, c.SKIN, c.SKIN), 3, outline=None)
    tufts = union(
        stroke(spine, 4.5, 0.8)
        for spine in ([(38, 17), (37, 10), (32, 6)], [(44, 16), (43, 6), (49, 2)], [(49, 17), (52, 10), (58, 8)])
    )
    skull = ellipse(44, 41, 31, 28)
    muzzle = ellipse(44, 59, 26, 15)
    picture.shade(skull | tufts | muzzle, c.FUR_RAMP, 3)
    face = ellipse(32.5, 44, 13, 13.5) | ellipse(55.5, 44, 13, 13.5) | muzzle
    picture.fill(face, c.SKIN).fill(face.rim(1, 3), c.TAN).fill(face.rim(0, -3) & rect(0, 0, 90, 38), c.TAN)
    _features(picture)
    _headband(picture, skull)
    return picture


def _foot(picture, x, toes):
    picture.shade(ellipse(x, 143, 12, 7) & rect(0, 0, 148, 147), c.SKIN_RAMP)
    picture.fill(union(rect(x + toes * reach, 143, 1, 4) for reach in (3, 7)), c.FUR)


def _brandished_banana(picture):
    picture.draw(weapons.banana(52).mirrored(), 0, 4)
    palm = ellipse(23, 53, 7.5, 5.5)
    fingers = union(stroke([(x, 51), (x + 1, top)], 2.5) for x, top in ((17, 44), (22, 43), (27, 44)))
    picture.shade(palm | fingers | stroke([(27, 54), (32, 50)], 2.6), c.SKIN_RAMP)
    picture.fill(union(line((x + 1, 42), (x, 48)) for x in (19, 24)), c.FUR)


def _mascot():
    picture = Picture(*MASCOT_SIZE)
    tail = stroke([(88, 124), (122, 140), (148, 118), (137, 98)], 4.2, 3.8)
    curl = stroke([(137, 98), (129, 85), (112, 98), (124, 107)], 3.8, 3.2)
    picture.shade(tail | curl, c.FUR_RAMP)
    legs = stroke([(68, 120), (53, 126), (57, 138)], 8, 5.5) | stroke([(86, 120), (99, 126), (96, 138)], 8, 5.5)
    raised_arm = stroke([(66, 98), (22, 98), (23, 56)], 6.5, 5)
    resting_arm = stroke([(90, 96), (122, 104), (98, 116)], 6, 4.6)
    picture.shade(ellipse(77, 109, 19, 21) | legs | raised_arm | resting_arm, c.FUR_RAMP, 3)
    belly = ellipse(76, 112, 12, 14)
    picture.fill(belly, c.SKIN).fill(belly.rim(2, 2), c.TAN).fill(line((74, 118), (76, 121), (78, 118)), c.CARAMEL)
    picture.fill(ellipse(78, 91, 17, 7), c.UMBER)
    picture.shade(ellipse(96, 115, 6.5, 5.5), c.SKIN_RAMP).fill(rect(91, 113, 4, 1) | rect(91, 116, 4, 1), c.FUR)
    _foot(picture, 54, -1)
    _foot(picture, 99, 1)
    picture.draw(_head(), 34, 19)
    _brandished_banana(picture)
    return picture


def _perch():
    """The top of a brick tower for the large monkey to stand on; its roof is row 16."""
    pieces = terrain.bitmaps()
    tower = terrain.tower(terrain.BRICK_RAMP, terrain.brick_crown, 124)
    for x in (4, 64):
        tower.draw(pieces["wear_masonry"].cropped(0, x, 56, 118), x, 22)
    for index in range(50):
        row, column = divmod(index, 10)
        tower.draw(pieces["window_dark" if index % 7 % 3 else "window_lit"], 12 + column * 10, 27 + row * 11)
    tower.draw(pieces["vines2"], 3, 0).draw(pieces["vines1"].mirrored(), 97, 0)
    tower.draw(pieces["grass2"], 1, 0).draw(pieces["grass1"].cropped(0, 0, 58, 14), 65, 0)
    return Picture(148, 96).draw(tower, 14, 16).draw(pieces["bush3"], 3, 1).draw(pieces["bush9"], 120, 2)


# Each letter is its width and its strokes, in a box 34 high.
LETTERS = (
    (24, [[(0, 0), (24, 0)], [(12, 0), (12, 34)]]),
    (26, [[(0, 34), (12, 0)], [(14, 0), (26, 34)], [(5, 25), (21, 25)]]),
    (32, [[(0, 34), (1, 0)], [(2, 0), (16, 21)], [(16, 21), (30, 0)], [(31, 0), (32, 34)]]),
    (21, [[(0, 0), (0, 34)], [(0, 0), (26, -4), (26, 19), (2, 16)], [(2, 16), (29, 13), (29, 38), (0, 34)]]),
    (17, [[(0, 0), (0, 34)], [(0, 34), (17, 34)]]),
    (22, None),
    (21, [[(0, 0), (0, 34)], [(0, 0), (27, -3), (27, 21), (2, 19)], [(9, 20), (21, 34)]]),
)
LETTER_STEPS = (32, 40, 46, 35, 28, 37, 0)


def _letter(shape, top):
    picture = Picture(*LOGO_SIZE)
    depth = union(shape.moved(0, drop) for drop in range(6))
    picture.fill(depth.grown(2), c.INK).fill(depth, c.BRICK).fill(shape.moved(0, 2), c.ORANGE).fill(shape, c.YELLOW)
    picture.fill(shape.where(lambda x, y: y + 2 * ((x + y) % 2) > top + 23), c.GOLD)
    return picture.fill(shape.rim(-1, -2), c.LEMON)


def _pineapple_letter(picture, x, top):
    """The O."""
    for reach, rise in ((-15, 14), (15, 14), (-9, 22), (9, 22), (0, 26)):
        leaf = blade([(x, top), (x + reach * 0.3, top - rise * 0.8), (x + reach, top - rise)], 3.4)
        picture.shade(leaf, c.LEAF_RAMP, 2)
    fruit = ellipse(x, top + 17, 18, 23) - ellipse(x, top + 17, 5, 10)
    picture.draw(_letter(fruit, top))
    picture.fill(fruit.where(lambda px, py: (px + py) % 9 == 0 or (px - py) % 9 == 0), c.ORANGE)


def _logo():
    rng = random.Random(6)
    greenery = Picture(*LOGO_SIZE)
    for bend, tip, ramp in (
        ((30, 16), (8, 14), c.SHADED_LEAF_RAMP),
        ((18, 66), (4, 72), c.SHADED_LEAF_RAMP),
        ((22, 38), (2, 48), c.LEAF_RAMP),
        ((58, 16), (44, 6), c.LEAF_RAMP),
    ):
        frond(greenery, [(60, 50), bend, tip], 7, ramp, c.INK)
    picture = Picture(*LOGO_SIZE).draw(greenery).draw(greenery.mirrored())
    for x in range(52, 250, 14):
        clump(picture, x, 50 + rng.randint(-4, 4), 21, c.SHADED_LEAF_RAMP, rng)
    picture = picture.outlined()
    x = 28
    for (width, strokes), step, top in zip(LETTERS, LETTER_STEPS, (33, 30, 28, 27, 28, 30, 33)):
        if strokes:
            picture.draw(_letter(union(stroke(spine, 5.1) for spine in strokes).moved(x, top), top))
        else:
            _pineapple_letter(picture, x + width // 2, top)
        x += step
    return picture


def icon():
    size = ICON_SIZE
    tile = rounded(4, 4, size - 8, size - 8, 24)
    picture = Picture(size, size).fill(tile.grown(2), c.INK).fill(tile, c.AQUA)
    picture.fill(star(60, 60, [120, 120, 0.1] * 10) & tile, c.mix(c.AQUA, c.MINT, 0.35)).fill(tile.rim(0, 5), c.TEAL)
    picture.draw(_head(), 12, 16)
    return picture.draw(weapons.banana(56), 62, 64)


def _loading(step):
    """Three bananas, of which one hops."""
    picture = Picture(64, 20)
    for index in range(3):
        banana = sprite("weapons", "banana").inked()
        if index != step:
            banana = banana.recoloured(lambda colour: c.translucent(colour, 0.45))
        picture.draw(banana, index * 22, 0 if index == step else 6)
    return picture


def bitmaps():
    found = {"logo": _logo(), "mascot": _mascot(), "mascot_head": _head(), "perch": _perch()}
    return found | {f"loading{step + 1}": _loading(step) for step in range(3)}
