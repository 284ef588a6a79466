/*
 * Records a drawing as a list of fills, each a transform of the unit square with its packed
 * colour, and answers every question from that list. Rectangles and straight lines go through
 * `fillRect`, while slanted lines append their own transform. Painting runs through the list in
 * the order of drawing, and bounds and hit tests use the same shapes without looking at colour.
 */
#include "platform/graphics.hpp"

#include "platform/painter.hpp"

#include <algorithm>
#include <cmath>

namespace tamblor::platform {
namespace {

constexpr Rect UNIT_SQUARE{0, 0, 1, 1};

} // namespace

void Graphics::fillRect(const Rect& rect, Rgb color, double alpha) {
    // An unset size would make the size of every ancestor unset too.
    if (std::isfinite(rect.right() + rect.bottom())) {
        _fills.push_back({Matrix::mapping(UNIT_SQUARE, rect), withAlpha(color, alphaByte(alpha))});
    }
}

void Graphics::strokeRect(const Rect& rect, double thickness, Rgb color, double alpha) {
    const Rect outer{rect.x - thickness / 2, rect.y - thickness / 2, rect.width + thickness, rect.height + thickness};
    // The side bars fit between the top and bottom ones, so a translucent stroke does not blend
    // twice at its corners. At height 2 and thickness 4 the outer height is 6, and 6 - 8 is cut to
    // 0.
    const double side = std::max(0.0, outer.height - 2 * thickness);
    fillRect({outer.x, outer.y, outer.width, thickness}, color, alpha);
    fillRect({outer.x, outer.bottom() - thickness, outer.width, thickness}, color, alpha);
    fillRect({outer.x, outer.y + thickness, thickness, side}, color, alpha);
    fillRect({outer.right() - thickness, outer.y + thickness, thickness, side}, color, alpha);
}

void Graphics::line(Point from, Point to, double thickness, Rgb color, double alpha) {
    // Straight lines are rectangles, which cover exactly the pixels whose centres they hold: a quarter turn of the
    // unit square would round a one-pixel line on a whole coordinate away.
    if (from.x == to.x) {
        fillRect({from.x - thickness / 2, std::min(from.y, to.y), thickness, std::abs(to.y - from.y)}, color, alpha);
        return;
    }
    if (from.y == to.y) {
        fillRect({std::min(from.x, to.x), from.y - thickness / 2, std::abs(to.x - from.x), thickness}, color, alpha);
        return;
    }
    const Point along = to - from;
    const double length = std::sqrt(along.x * along.x + along.y * along.y);
    // Turns away zero, infinite and NaN lengths before the division below.
    if (std::isnormal(length)) {
        // From (0, 0) to (3, 4) at thickness 5, `across` is (-4, 3) and the shape starts at (2,
        // -1.5), half of it to each side.
        const Point across{-along.y / length * thickness, along.x / length * thickness};
        _fills.push_back({{along.x, along.y, across.x, across.y, from.x - across.x / 2, from.y - across.y / 2},
                          withAlpha(color, alphaByte(alpha))});
    }
}

Rect Graphics::bounds() const {
    Rect extent;
    for (const Fill& fill : _fills) {
        extent = extent.united(fill.shape.apply(UNIT_SQUARE));
    }
    return extent;
}

bool Graphics::contains(Point point) const {
    return std::any_of(_fills.begin(), _fills.end(), [point](const Fill& fill) {
        // The box keeps left and top edges inclusive even for a mirrored fill: x 10 with width -4
        // holds 6 but not 10, where the inverse would give the opposite.
        if (fill.shape.isAxisAligned()) {
            return fill.shape.apply(UNIT_SQUARE).contains(point);
        }
        const std::optional<Matrix> inverse = fill.shape.inverse();
        return inverse && UNIT_SQUARE.contains(inverse->apply(point));
    });
}

void Graphics::paint(Painter& painter) const {
    for (const Fill& fill : _fills) {
        painter.fillShape(fill.shape, fill.color);
    }
}

} // namespace tamblor::platform
