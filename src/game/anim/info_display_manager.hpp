#pragma once

#include <memory>
#include <string_view>

namespace tamblor::platform {
class Container;
}

namespace tamblor::scene {

class GameTimer;

/// The one-line message at the top of the match screen, such as "You play".
/// Every operation but `init` throws until `init` has run.
class InfoDisplayManager final {
public:
    InfoDisplayManager() = delete;

    /// Adds the hidden bubble to `layer`.
    /// @param timer  shown inside the bubble by the messages that ask for it
    static void init(platform::Container& layer, std::shared_ptr<GameTimer> timer);

    /// Replaces the message.
    /// @param hideAuto  hides whatever shows 2 s from now; when false, the hides still due are cancelled instead
    static void display_round_info(std::string_view text, bool hideAuto, bool showTimer = false);

    static void hide_round_info();
};

} // namespace tamblor::scene
