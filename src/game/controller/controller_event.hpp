#pragma once

#include "platform/event.hpp"
#include "platform/numeric.hpp"

namespace tamblor::play {

/// What the player does, as the `HumanController` reports it.
class ControllerEvent final : public platform::EventOf<ControllerEvent> {
public:
    using EventOf::EventOf;

    /// Fire is about to be held. A held key repeats it.
    static constexpr std::string_view START_SHOOT = "startShoot";
    /// A drag has moved the aim.
    static constexpr std::string_view UPDATE_SHOOT_TARGET = "updateShootTarget";
    /// A drag has ended, locked or not.
    static constexpr std::string_view DROP_SHOOT_TARGET = "dropShootTarget";
    /// A finger that neither aims nor fires has moved, whether or not the camera follows it.
    static constexpr std::string_view PANNING = "panning";

    double angle = platform::UNSET; ///< "dropShootTarget": the aim in radians; NaN when the drag never moved it.
};

} // namespace tamblor::play
