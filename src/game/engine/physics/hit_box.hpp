#pragma once

#include "game/engine/physics/exact_math.hpp"

namespace tamblor::sim {

/// A square that holds its edges.
struct HitBox {
    Point centre;
    double radius = 0; ///< Half the side.

    [[nodiscard]] bool contains(Point p) const {
        return p.y >= centre.y - radius && p.y <= centre.y + radius && p.x >= centre.x - radius &&
               p.x <= centre.x + radius;
    }
};

} // namespace tamblor::sim
