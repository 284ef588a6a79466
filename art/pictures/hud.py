"""Bubbles, gauges and the aim marker."""

import palette as c
from picture import Picture, sprite
from shapes import disc, rect, rounded, union

POWER_LENGTH = 231


def plate(width, height, radius, *colours):
    """A rounded box: each colour but the last is a ring one pixel thick, from the outside in."""
    picture = Picture(width, height)
    for inset, colour in enumerate(colours):
        picture.fill(rounded(inset, inset, width - 2 * inset, height - 2 * inset, max(radius - inset, 1)), colour)
    return picture


def _dark_bubble(width, height):
    """Dark, because the game writes on it in a blue that is too pale for paper."""
    return plate(width, height, 6, c.INK, c.WHITE, c.ABYSS)


def _aim_marker(colour, centre):
    ring = disc(62, 10, 9) - disc(62, 10, 7.2)
    ticks = (rect(54, 9, 16, 2) | rect(61, 2, 2, 16)) - rect(57, 5, 10, 10)
    dashes = union(rect(x, 9, 5, 2) for x in range(4, 48, 8))
    return Picture(72, 20).fill(ring | ticks | dashes, colour).fill(disc(62, 10, 2), centre).outlined()


def _power_filling():
    picture = Picture(POWER_LENGTH, 10)
    heat = [c.LIME, c.YELLOW, c.GOLD, c.ORANGE, c.RED]
    for x in range(POWER_LENGTH):
        index, step = divmod(x * 17 // POWER_LENGTH, 4)
        colour = c.mix(heat[index], heat[min(index + 1, 4)], step / 4)
        picture.fill(rect(x, 0, 1, 10), colour).fill(rect(x, 1, 1, 2), c.mix(colour, c.WHITE, 0.55))
        picture.fill(rect(x, 8, 1, 2), c.mix(colour, c.WINE, 0.35))
    return picture


def _power_ticks():
    picture = Picture(POWER_LENGTH, 10)
    for tenth in range(1, 10):
        length = 10 if tenth == 5 else 4
        picture.fill(rect(POWER_LENGTH * tenth // 10, 10 - length, 1, length), c.translucent(c.TEAL, 0.85))
    return picture


def _power_frame():
    frame = plate(POWER_LENGTH + 10, 18, 5, c.INK, c.CREAM, c.STONE, c.INK)
    return frame.fill(rect(5, 4, POWER_LENGTH, 10), c.ABYSS)


def textures():
    return {
        "bulle-bg-weapon": _dark_bubble(35, 27),
        "bulle-bg-grenade": _dark_bubble(18, 18),
        "bulle-bg-monkeylocator": _dark_bubble(44, 42),
        "bulle-pointe2": sprite("hud", "tip-dark"),
        "shoottarget-out": _aim_marker(c.WHITE, c.RED),
        "shoottarget-over": _aim_marker(c.YELLOW, c.WHITE),
    }


def bitmaps():
    return {
        "bubble": plate(16, 16, 4, c.INK, c.CREAM),
        "bubble_tip": sprite("hud", "tip-paper"),
        "power_frame": _power_frame(),
        "power_filling": _power_filling(),
        "power_ticks": _power_ticks(),
        "wind_trough": plate(81, 12, 2, c.INK, c.DEEP_TEAL),
        "wind_trough_clear": plate(81, 12, 2, c.INK, c.translucent(c.DEEP_TEAL, 0.75)),
        "wind_chevron": sprite("hud", "chevron"),
        "infinity": sprite("hud", "infinity").inked(),
        "hand": sprite("hud", "hand").inked(),
    }
