#pragma once

#include "game/engine/physics/physics_engine_object.hpp"

namespace tamblor::sim {

/// A monkey as the simulation sees it. Its position is at its feet.
/// The character on screen derives from it and follows through `onMoved` and `onSideChanged`.
class CharacterBody : public PhysicsEngineObject {
public:
    /// The origin of the aim, relative to the position.
    static constexpr Point PT_CANON{0, -17};

    /// Pixels from the origin of the aim to where a projectile starts.
    static constexpr double DISTANCE_CANON = 24;

    /// A head shot lies at most `x` to either side of the position, and at least `-y` above it.
    static constexpr Point LIMIT_HEADSHOT{19, -11};

    /// @param id  "A" or "B"
    explicit CharacterBody(std::string id);

    [[nodiscard]] const std::string& id() const { return idobject(); }

    /// The origin of the aim on the map.
    [[nodiscard]] Point canonPoint() const { return position() + PT_CANON; }
};

} // namespace tamblor::sim
