#pragma once

#include "platform/event.hpp"

namespace tamblor::sim {

class PhysicsEngineObject;

class PhysicsEvent final : public platform::EventOf<PhysicsEvent> {
public:
    /// On a body's channel: its move met something solid.
    static constexpr std::string_view COLLISION = "collision";

    /// On a body's channel, at every step that it ends beyond the map's margins.
    static constexpr std::string_view OUT_OF_MAP = "outOfMap";

    /// On the physics engine: the focus body turned round while walking.
    static constexpr std::string_view TANK_CHANGE_SIDE = "tankChangeSide";

    using EventOf::EventOf;

    PhysicsEngineObject* target2 = nullptr; ///< The body that collided or left the map.
    std::string tankSide;                   ///< The side that the focus body faces now.
};

} // namespace tamblor::sim
