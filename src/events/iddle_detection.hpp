#pragma once

#include "platform/handler.hpp"

namespace tamblor::platform {
class Stage;
}

namespace tamblor::events {

class IddleEvent final : public platform::EventOf<IddleEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view START_IDDLE = "startIddle";
    static constexpr std::string_view STOP_IDDLE = "stopIddle";
};

/// Sends an `IddleEvent` when the player has not clicked for a while, and another at the next click.
/// Keys, moves and the wheel do not count.
class IddleDetection final {
public:
    IddleDetection() = delete;

    static constexpr int TIME_IDDLE = 60; ///< Seconds.

    static void init(platform::Stage& stage);
    static void addEventListener(std::string_view type, platform::Handler handler);
};

} // namespace tamblor::events
