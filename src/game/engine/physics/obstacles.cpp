/*
 * Answers what blocks one body, testing the terrain first and then the boxes of other bodies. Both
 * walks, the surface angle and the ground slope rest on that one per-pixel test, so a character's
 * box can count as ground or wall. Nothing is cached between queries.
 */
#include "game/engine/physics/obstacles.hpp"

#include "game/engine/physics/angle_resolution.hpp"
#include "game/engine/physics/collision_walk.hpp"
#include "game/engine/physics/physics_map.hpp"
#include "platform/error.hpp"

namespace tamblor::sim {

Obstacles::Obstacles(const PhysicsMap& grid, const BodyList& bodies, const PhysicsEngineObject& body)
    : _grid(grid), _bodies(bodies), _body(body) {}

bool Obstacles::pm_get(Pixel pixel) const {
    if (_grid.get(pixel.x, pixel.y)) {
        return true;
    }
    const Point point = toPoint(pixel);
    for (const BodyPtr& other : _bodies) {
        // The characters come first, so a projectile still meets both of them.
        if (other->isProjectile() && _body.isProjectile()) {
            return false;
        }
        if (other.get() != &_body && other->hitBox().contains(point)) {
            return true;
        }
    }
    return false;
}

std::optional<Point> Obstacles::pm_getPointBeforeCollision(Point from, Point to) const {
    const Pixel a = toPixel(from);
    const Pixel b = toPixel(to);
    // This test knows terrain only. With both column tops at row 50, a move from row 20 to row 40
    // ends here, even if a character's box lies between.
    if (_grid.isSegmentFree(a, b)) {
        return std::nullopt;
    }
    // A free start is what makes `before` free as well: if the walk stopped on its first pixel,
    // `before` would be that solid pixel.
    if (pm_get(a)) {
        throw platform::Error("_ptA must be a negative pixel (" + _body.describe() + ")");
    }
    const auto stop = walkUntil(a, b, [this](Pixel pixel) { return pm_get(pixel); });
    if (!stop) {
        return std::nullopt;
    }
    return toPoint(stop->before);
}

std::optional<Point> Obstacles::pm_getPointAfterCollision(Point from, Point to) const {
    const Pixel a = toPixel(from);
    const Pixel b = toPixel(to);
    if (_grid.isSegmentFree(a, b)) {
        return std::nullopt;
    }
    if (!pm_get(a)) {
        throw platform::Error("_ptA must be a positive pixel (" + _body.describe() + ")");
    }
    const auto stop = walkUntil(a, b, [this](Pixel pixel) { return !pm_get(pixel); });
    if (!stop) {
        return std::nullopt;
    }
    return toPoint(stop->at);
}

PhysicsMap Obstacles::pm_getSubPhysicsMap(Pixel topLeft, int size) const {
    PhysicsMap window;
    window.setWidth(size);
    window.setHeight(size);
    window.initVector();
    for (int i = 0; i < size; ++i) {
        window.addcolumn(i, size);
        for (int j = 0; j < size; ++j) {
            window.set(i, j, pm_get({topLeft.x + i, topLeft.y + j}));
        }
    }
    return window;
}

double Obstacles::getAngleCollision(Point hit) const {
    constexpr int HALF = AngleResolution::WINDOW_SIZE / 2;
    const Pixel topLeft{toPixel(hit.x - HALF), toPixel(hit.y - HALF)};
    return AngleResolution::getAngle(pm_getSubPhysicsMap(topLeft, AngleResolution::WINDOW_SIZE));
}

Point Obstacles::groundPoint(Pixel near) const {
    // A solid start climbs to the first free pixel, and a free start drops to the last free one.
    // Row 0 or the bottom row stands in when the walk gives nothing.
    if (pm_get(near)) {
        const auto above = pm_getPointAfterCollision(toPoint(near), {static_cast<double>(near.x), 0});
        return above.value_or(Point{static_cast<double>(near.x), 0});
    }
    const double bottom = _grid.height() - 1;
    const auto below = pm_getPointBeforeCollision(toPoint(near), {static_cast<double>(near.x), bottom});
    return below.value_or(Point{static_cast<double>(near.x), bottom});
}

double Obstacles::getSlopeAngle(Pixel at, int span, int side) const {
    if (span % 2 != 1) {
        throw platform::Error("arg distance must be impair");
    }
    // A span of 11 reaches 5 columns to each side. Near an edge the range is cut, not shifted: at
    // column 2 it runs from 0 to 7.
    const int half = span / 2;
    const int left = std::max(at.x - half, 0);
    const int right = std::min(at.x + half, _grid.width() - 1);
    const Point groundLeft = groundPoint({left, at.y});
    const Point groundRight = groundPoint({right, at.y});
    // The two sides differ by half a turn: ground at row 100 on the left and at row 110 ten
    // columns further right gives pi/4 for 1 and -3pi/4 for -1.
    if (side == 1) {
        return exact::atan2(groundRight.y - groundLeft.y, groundRight.x - groundLeft.x);
    }
    if (side == -1) {
        return exact::atan2(groundLeft.y - groundRight.y, groundLeft.x - groundRight.x);
    }
    throw platform::Error("arg _side must be 1 or -1");
}

bool Obstacles::hitCharacter(Point point) const {
    for (const BodyPtr& other : _bodies) {
        // Unlike `pm_get`, this does not leave out the body that the view belongs to.
        if (!other->isProjectile() && other->hitBox().contains(point)) {
            return true;
        }
    }
    return false;
}

} // namespace tamblor::sim
