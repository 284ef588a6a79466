"""The jungle's vocabulary: clumps of leaves, fronds and vines."""

import math

from shapes import along, blade, disc, line, polar, rect, union


def _scalloped(x, y, radius, rng):
    bump = max(1.5, radius * 0.3)
    count = max(5, round(radius * 3.4 / bump))
    start = rng.random()
    bumps = (
        disc(*polar(x, y, radius - bump * rng.uniform(0.7, 1.1), start + i / count), bump) for i in range(count)
    )
    return disc(x, y, radius - bump * 0.8) | union(bumps)


def clump(picture, x, y, radius, ramp, rng):
    """A round mass of small leaves: light on top, with flecks where one tone meets the next."""
    mass = _scalloped(x, y, radius, rng)
    picture.fill(mass, ramp.dark)
    for colour, dx, dy in ((ramp.base, 0.12, 0.4), (ramp.light, 0.42, 1.15)):
        lit = _scalloped(x - radius * dx, y - radius * dy, radius, rng)
        flecks = union(
            rect(round(x + rng.uniform(-1, 1) * radius), round(y + (rng.uniform(0.6, 1.2) - dy) * radius), 2, 1)
            for _ in range(round(radius * 0.7))
        )
        picture.fill((lit | flecks) & mass, colour)


def frond(picture, spine, radius, ramp, outline=None):
    """A long leaf along the curve `spine`; a broad one is torn at the edges, like a banana leaf."""
    leaf = blade(spine, radius)
    rib = line(*spine)
    if radius >= 5:
        for i, t in enumerate((0.3, 0.38, 0.48, 0.56, 0.66, 0.74)):
            (x, y), (ahead_x, ahead_y) = along(spine, t), along(spine, t + 0.01)
            turns = math.atan2(ahead_y - y, ahead_x - x) / math.tau + (0.14 if i % 2 else -0.14)
            tear = line(polar(x, y, radius * 0.55, turns), polar(x, y, radius * 1.8, turns))
            leaf -= tear | tear.moved(0, 1) | tear.moved(1, 0)
    if outline:
        picture.fill(leaf.grown(), outline)
    picture.fill(leaf, ramp.base)
    picture.fill(leaf & union(rib.moved(0, drop) for drop in range(1, math.ceil(radius * 2))), ramp.dark)
    picture.fill(leaf.rim(0, -1), ramp.light)
    if radius >= 3:
        picture.fill(rib & leaf, ramp.light)


def vine(picture, x, top, length, ramp, rng):
    """A stem that hangs from (x, top), with leaves on alternate sides."""
    phase = rng.uniform(0, math.tau)

    def stem_at(y):
        return x + round(math.sin(phase + y / 7))

    picture.fill([(stem_at(y), y) for y in range(top, top + length)], ramp.dark)
    y, side = top + 1, 1
    while y < top + length:
        leaf = rect(stem_at(y) + (1 if side > 0 else -2), y, 2, 2)
        picture.fill(leaf.moved(0, 1), ramp.dark).fill(leaf, ramp.base).fill([min(leaf)], ramp.light)
        y, side = y + rng.randint(2, 4), -side
