#pragma once

#include "game/engine/physics/physics_engine_object.hpp"

#include <optional>

namespace tamblor::sim {

class PhysicsMap;

/// What is solid for one body: the terrain and the boxes of the other bodies, except that projectiles
/// pass through each other. A view: it borrows its arguments and sees every change to them.
class Obstacles final {
public:
    /// @param bodies  the characters first, then the projectiles
    Obstacles(const PhysicsMap& grid, const BodyList& bodies, const PhysicsEngineObject& body);

    [[nodiscard]] const PhysicsMap& grid() const { return _grid; }

    /// True when the pixel is solid.
    [[nodiscard]] bool pm_get(Pixel pixel) const;

    /// True when the pixel nearest to the point is solid.
    [[nodiscard]] bool pm_getsafe(Point point) const { return pm_get(toPixel(point)); }

    /// The last free pixel before the first solid one on the way. Nothing when the way is clear or the
    /// grid's fast test calls it so. Throws when the walk starts on a solid pixel.
    [[nodiscard]] std::optional<Point> pm_getPointBeforeCollision(Point from, Point to) const;

    /// The first free pixel on the way out of solid matter. Nothing when there is none or the grid's
    /// fast test skips the walk. Throws when the walk starts on a free pixel.
    [[nodiscard]] std::optional<Point> pm_getPointAfterCollision(Point from, Point to) const;

    /// The direction of the surface next to a hit point, as `AngleResolution::getAngle` gives it.
    [[nodiscard]] double getAngleCollision(Point hit) const;

    /// The direction of the ground under a pixel, measured between the two ends of a span around it.
    /// @param span  columns; throws unless it is odd
    /// @param side  1 measures towards the right and -1 towards the left; throws for anything else
    [[nodiscard]] double getSlopeAngle(Pixel at, int span, int side) const;

    /// True when the point lies in any character's box.
    [[nodiscard]] bool hitCharacter(Point point) const;

private:
    [[nodiscard]] PhysicsMap pm_getSubPhysicsMap(Pixel topLeft, int size) const;
    [[nodiscard]] Point groundPoint(Pixel near) const;

    const PhysicsMap& _grid;
    const BodyList& _bodies;
    const PhysicsEngineObject& _body;
};

} // namespace tamblor::sim
