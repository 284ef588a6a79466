#pragma once

#include "platform/event.hpp"

namespace tamblor::events {

/// The reward for a share. Sent on the bus.
class ShareEvent final : public platform::EventOf<ShareEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view SHARE_FRIENDS = "shareFriends";

    int nb_pts = 0; ///< The player's new total.
    int rank = 0;
    int total_player = 0;
    bool max_reach = false; ///< Further shares earn nothing.
    int nb_pts_won = 0;
};

} // namespace tamblor::events
