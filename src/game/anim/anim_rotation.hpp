#pragma once

#include "platform/event.hpp"
#include "platform/geometry.hpp"
#include "platform/handler.hpp"

namespace tamblor::platform {
class Node;
}

namespace tamblor::scene {

/// Sent at each step of a rotation.
class AnimRotationEvent final : public platform::EventOf<AnimRotationEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view UPDATE = "animRotationUpdate";
};

/// Moves one picture round a pivot in steps of a thirtieth of a second. One rotation at a time.
class AnimRotation final {
public:
    AnimRotation() = delete;

    /// Give either the angle to turn or the direction to reach, the other NaN; a direction is reached the short way
    /// only if it is less than half a turn away. Throws when both are given, or for a speed that is not above 0.
    /// @param radpersec  radians per second
    static void rotate(platform::Node& sp, platform::Point pivot, double anglerad, double angletarget,
                       double radpersec);

    /// Leaves the picture where it is.
    static void stop();

    static void addEventListener(std::string_view type, platform::Handler handler);
};

} // namespace tamblor::scene
