"""Shapes as sets of whole pixels, so that nothing is ever anti-aliased.

Coordinates name pixel corners: the pixel (0, 0) has its centre at (0.5, 0.5).
"""

import math


class Shape(frozenset):
    """A set of (x, y) pixels. Combine shapes with |, & and -."""

    def __or__(self, other):
        return Shape(self.union(other))

    def __and__(self, other):
        return Shape(self.intersection(other))

    def __sub__(self, other):
        return Shape(self.difference(other))

    def moved(self, dx, dy):
        return Shape((x + dx, y + dy) for x, y in self)

    def where(self, keep):
        return Shape(pixel for pixel in self if keep(*pixel))

    def grown(self, steps=1):
        """Wider by `steps` pixels all round. Straight and diagonal steps alternate, which keeps it round."""
        shape = self
        for step in range(steps):
            across = shape | shape.moved(1, 0) | shape.moved(-1, 0)
            upright = across if step % 2 else shape
            shape = across | upright.moved(0, 1) | upright.moved(0, -1)
        return shape

    def rim(self, dx, dy):
        """The pixels that are within (dx, dy) of the edge on that side."""
        return self - self.moved(-dx, -dy)


def union(shapes):
    return Shape(frozenset().union(*shapes))


def rect(x, y, width, height):
    return Shape((x + i, y + j) for i in range(width) for j in range(height))


def _box(left, top, right, bottom):
    x, y = math.floor(left), math.floor(top)
    return rect(x, y, math.ceil(right) - x, math.ceil(bottom) - y)


def ellipse(cx, cy, rx, ry):
    return _box(cx - rx, cy - ry, cx + rx, cy + ry).where(
        lambda x, y: ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1
    )


def disc(cx, cy, radius):
    return ellipse(cx, cy, radius, radius)


def rounded(x, y, width, height, radius):
    """A rectangle with round corners."""

    def inside(px, py):
        dx = max(x + radius - px - 0.5, px + 0.5 - (x + width - radius), 0)
        dy = max(y + radius - py - 0.5, py + 0.5 - (y + height - radius), 0)
        return dx * dx + dy * dy <= radius * radius - radius / 2

    return rect(x, y, width, height).where(inside)


def polygon(*corners):
    edges = list(zip(corners, corners[1:] + corners[:1]))

    def inside(x, y):
        x, y = x + 0.5, y + 0.5
        crossed = sum(
            (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0) for (x0, y0), (x1, y1) in edges
        )
        return crossed % 2 == 1

    xs, ys = zip(*corners)
    return _box(min(xs), min(ys), max(xs), max(ys)).where(inside)


def polar(cx, cy, radius, turns):
    """The point at `radius` from the centre, `turns` of a full circle clockwise from the right."""
    return cx + radius * math.cos(turns * math.tau), cy + radius * math.sin(turns * math.tau)


def star(cx, cy, radii, turns=0.0):
    """The polygon whose corners lie at `radii`, evenly spread round the centre."""
    return polygon(*(polar(cx, cy, radius, turns + i / len(radii)) for i, radius in enumerate(radii)))


def along(controls, t):
    """The point at `t` (0 to 1) of the Bezier curve with these control points."""
    while len(controls) > 1:
        controls = [(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t) for (x0, y0), (x1, y1) in zip(controls, controls[1:])]
    return controls[0]


def _samples(controls):
    count = 2 * math.ceil(sum(map(math.dist, controls, controls[1:]))) + 1
    return [(i / count, along(controls, i / count)) for i in range(count + 1)]


def sweep(controls, radius_at):
    """What a round brush covers along a curve; `radius_at` maps 0..1 to the brush's radius."""
    return union(disc(*point, max(radius_at(t), 0.6)) for t, point in _samples(controls))


def stroke(controls, radius, end_radius=None):
    taper = 0 if end_radius is None else end_radius - radius
    return sweep(controls, lambda t: radius + taper * t)


def blade(controls, radius):
    """A stroke that is pointed at both ends, like a leaf."""
    return sweep(controls, lambda t: radius * math.sin(math.pi * t**0.85))


def line(*controls):
    """A curve one pixel thick, without doubled corners."""
    pixels = []
    for _, (x, y) in _samples(controls):
        pixel = (math.floor(x), math.floor(y))
        if pixel in pixels[-1:]:
            continue
        if len(pixels) > 1 and max(abs(a - b) for a, b in zip(pixel, pixels[-2])) == 1:
            pixels.pop()
        pixels.append(pixel)
    return Shape(pixels)
