"""The monkey of the match: four poses, their headbands and the death."""

from typing import NamedTuple

import palette as c
from picture import Picture, sprite
from shapes import disc, union

SIZE = (34, 30)
# The game draws the death with the feet's middle at (11, 42).
DEATH_SIZE = (26, 43)


class Pose(NamedTuple):
    body: str
    tail: str
    face: str
    knot: str
    head_at: tuple
    tail_top: int


POSES = {
    "stand": Pose("stand", "up", "smile", "high", (6, 1), 15),
    "stand2": Pose("crouch", "low", "grin", "low", (6, 2), 18),
    "shoot1": Pose("hold", "low", "aim", "low", (6, 1), 19),
    "shoot2": Pose("throw", "whip", "shout", "high", (10, 2), 12),
}


def _part(name):
    return sprite("monkey", name)


def head(face):
    return _part("head").draw(_part(f"face-{face}"), 6, 7)


def _stack(size, *layers):
    """Outlines each (picture, x, y) and lays it over those before."""
    figure = Picture(*size)
    for picture, x, y in layers:
        figure.draw(picture.inked(), x - 1, y - 1)
    return figure


def figure(name):
    """A pose with its headband still grey."""
    pose = POSES[name]
    body = _part(f"body-{pose.body}")
    x, y = pose.head_at
    return _stack(
        SIZE,
        (_part(f"tail-{pose.tail}"), 0, pose.tail_top),
        (body, 0, SIZE[1] - 1 - body.height),
        (_part(f"knot-{pose.knot}"), x - 5, y),
        (head(pose.face), x, y),
    )


def with_band(picture, ramp=c.Ramp(c.RED, c.RED, c.WINE)):
    return picture.swapped(dict(zip(c.BAND_GREYS, reversed(ramp))))


def _band_alone(picture):
    return picture.recoloured(lambda colour: colour if colour in c.BAND_GREYS else c.CLEAR)


def _leaping(top, face, paint):
    """The monkey blown off its feet, facing left; `paint` recolours all but the face."""
    skull = _part("head").recoloured(paint).draw(_part(f"face-{face}"), 6, 7).mirrored()
    return _stack(DEATH_SIZE, (_part("body-leap").recoloured(paint).mirrored(), 1, top + 17), (skull, 1, top))


def _smoke(*puffs):
    return Picture(*DEATH_SIZE).shade(union(disc(*puff) for puff in puffs), c.Ramp(c.CLOUD, c.MIST, c.STEEL), 1)


def _death():
    """Startled, lit to the bone, charred, crumbling, and off to heaven."""

    def soot(colour):
        return c.SLATE if colour in (c.SKIN, c.CARAMEL) else c.NIGHT

    def x_ray(colour):
        return c.WHITE if colour in (c.SKIN, c.TAN) else c.NAVY

    startled = _leaping(9, "shock", lambda colour: c.CLOUD if colour in c.BAND_GREYS else colour)

    lit = _leaping(6, "skull", lambda colour: c.NAVY).outlined(c.YELLOW)
    lit.draw(_part("head").recoloured(x_ray).draw(_part("face-skull"), 6, 7).mirrored(), 1, 6)
    lit.draw(_part("bones").mirrored(), 1, 23)

    charred = _smoke((6, 8, 2), (15, 5, 3.5), (19, 6, 2.5)).draw(_leaping(12, "stare", soot))

    ash = (_part("ash"), 1, 35)
    sinking = _part("head").recoloured(soot).draw(_part("face-stare"), 6, 7).mirrored()
    crumbling = _smoke((8, 17, 2), (12, 9, 4), (17, 8, 4.5), (20, 11, 3), (15, 12, 3)).draw(_stack(DEATH_SIZE, (sinking, 1, 22), ash))

    departed = _stack(DEATH_SIZE, ash, (_part("ghost"), 2, 13), (_part("halo"), 6, 7))
    return [startled, lit, charred, crumbling, departed]


def textures():
    poses = {f"vedera-sprite-{name}": with_band(figure(name)) for name in POSES}
    return poses | {f"anim-death{number}": frame for number, frame in enumerate(_death(), 1)}


def bitmaps():
    found = {}
    for name in POSES:
        found[f"body_{name}"] = with_band(figure(name))
        found[f"band_{name}"] = _band_alone(figure(name))
    for name in ("stand", "stand2"):
        found[f"outlined_{name}"] = with_band(figure(name)).outlined(c.translucent(c.MINT, 0.45))
    return found
