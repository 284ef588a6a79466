"""The three weapons: hand-drawn for the match, painted larger for buttons and menus."""

import palette as c
from picture import Picture, sprite
from shapes import blade, disc, ellipse, line, polar, polygon, stroke, sweep

MENU_ICON_SIZE = 44
BUTTON_ICON_SIZE = 26
TRAIL_SIZE = (160, 6)


def banana(size):
    def scaled(*points):
        return [(x * size, y * size) for x, y in points]

    spine = scaled((0.09, 0.7), (0.48, 0.98), (0.98, 0.66), (0.74, 0.2))
    fruit = sweep(spine, lambda t: size * (0.03 + 0.115 * (4 * t * (1 - t)) ** 0.6))
    stalk = stroke(scaled((0.75, 0.22), (0.71, 0.09)), size * 0.045)
    picture = Picture(size, size).fill(stalk, c.LIME).shade(fruit, c.BANANA_RAMP, size // 11, outline=None)
    picture.fill(fruit.rim(1, 1), c.ORANGE)
    picture.fill(line(*scaled((0.2, 0.73), (0.5, 0.86), (0.84, 0.64), (0.77, 0.32))), c.GOLD)
    for end in scaled((0.09, 0.7), (0.71, 0.09)):
        picture.fill(disc(*end, size * 0.05), c.UMBER)
    return picture.outlined()


def pineapple(size):
    picture = Picture(size, size)
    middle = size / 2
    for reach, top, ramp in ((0.3, 0.24, c.SHADED_LEAF_RAMP), (0.19, 0.08, c.LEAF_RAMP), (0, 0.05, c.LEAF_RAMP)):
        for side in (-1, 1):
            spread = side * reach * size
            leaf = [(middle, size * 0.46), (middle + spread * 0.3, size * (top + 0.04)), (middle + spread, size * top)]
            picture.shade(blade(leaf, size * 0.065), ramp, 1, c.PINE)
    fruit = ellipse(middle, size * 0.67, size * 0.26, size * 0.3)
    picture.shade(fruit, c.Ramp(c.YELLOW, c.GOLD, c.ORANGE), size // 9)
    pitch = 8 if size > 32 else 6
    picture.fill(fruit.where(lambda x, y: (x + y) % pitch == 0 or (x - y) % pitch == 0), c.FUR)
    scales = fruit.where(lambda x, y: (x + y) % pitch == pitch // 2 - 1 and (x - y) % pitch == pitch // 2 + 1)
    return picture.fill(scales, c.LEMON).outlined()


def shuriken(size):
    picture = Picture(size, size)
    middle = size / 2
    facets = ((c.MIST, c.SLATE), (c.STEEL, c.CLOUD), (c.MIST, c.WHITE), (c.WHITE, c.STEEL))
    for quarter, colours in enumerate(facets):
        turns = quarter / 4 + 0.05
        tip = polar(middle, middle, middle, turns)
        for side, colour in zip((-1, 1), colours):
            notch = polar(middle, middle, size * 0.2, turns + side / 8)
            picture.fill(polygon((middle, middle), notch, tip), colour)
    picture.shade(disc(middle, middle, size * 0.13), c.RED_RAMP, 1, c.NIGHT)
    return picture.fill(disc(middle, middle, size * 0.055), c.INK).outlined()


def _greyed(picture):
    return picture.recoloured(lambda colour: c.mix(c.ABYSS, c.STEEL, sum(colour[:3]) / 765))


def _trail():
    width, height = TRAIL_SIZE
    picture = Picture(width, height)
    for x in range(width):
        near = (x + 1) / width
        for y in range(height):
            core = max(0.0, 1 - abs(y + 0.5 - height / 2) / (0.6 + 2.8 * near))
            opacity = near**1.5 * core**0.5 * min(0.9, (width - x) / 8)
            picture.pixels[y, x] = c.translucent(c.mix(c.YELLOW, c.WHITE, core), opacity)
    return picture


def textures():
    def drawn(name):
        return sprite("weapons", name).inked()

    return {
        "game-banana": drawn("banana"),
        "game-ananas": drawn("pineapple"),
        "game-shuriken": drawn("shuriken"),
        "banana_hold": drawn("banana-held"),
        "ananas-hold": drawn("pineapple"),
        "shuriken-hold": drawn("shuriken"),
        "anim_banana_light": _trail(),
    }


def bitmaps():
    found = {}
    for paint in (banana, pineapple, shuriken):
        found[f"{paint.__name__}_large"] = paint(MENU_ICON_SIZE)
        found[f"{paint.__name__}_locked"] = _greyed(paint(MENU_ICON_SIZE))
        found[f"{paint.__name__}_small"] = paint(BUTTON_ICON_SIZE)
        found[f"{paint.__name__}_small_locked"] = _greyed(paint(BUTTON_ICON_SIZE))
    return found
