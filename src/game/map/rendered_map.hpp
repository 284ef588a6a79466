#pragma once

#include "game/engine/physics/physics_map.hpp"

#include <memory>

namespace tamblor::sim {

/// A skyline as the map renderer draws it: what a terrain is built from.
struct RenderedMap {
    std::shared_ptr<platform::Bitmap> bmpd; ///< Solid wherever its alpha is not 0.
    std::vector<int> tabHighestPix;         ///< Per column, the highest row that can be solid or hold a monkey.
    GirderMatrix matGirders;
};

} // namespace tamblor::sim
