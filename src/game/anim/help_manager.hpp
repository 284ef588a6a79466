#pragma once

#include "platform/node.hpp"

namespace tamblor::framework {
class TouchButton;
}

namespace tamblor::sim {
class CharacterBody;
}

namespace tamblor::scene {

class Cameraman;
class DisplayInfoGroup;
class ShootBar;

/// The coach of the local player's turns: the tutorial, the levels' wind texts and help curves, and the hints for a
/// player who hesitates. Every operation but `init` throws until `init` has run.
class HelpManager final {
public:
    HelpManager() = delete;

    /// What the coach draws on, points at and listens to. Elements are measured in the viewport's coordinates.
    struct Setup {
        std::shared_ptr<platform::Container> viewport;
        std::shared_ptr<platform::EventDispatcher> controller; ///< The human controller.
        std::shared_ptr<framework::TouchButton> btnshoot;
        std::shared_ptr<ShootBar> shootbar;
        std::shared_ptr<const Cameraman> cameraman;
        platform::NodePtr windbar;
        std::vector<std::optional<std::string>> windTexts; ///< By level index: its `textwind`, if it has one.
    };

    static void init(Setup setup);

    /// @param dinfogroup  the hero's overlay
    static void initGame(std::shared_ptr<const sim::CharacterBody> hero,
                         std::shared_ptr<const sim::CharacterBody> target,
                         std::shared_ptr<const DisplayInfoGroup> dinfogroup);

    /// @param indexmap     the practice level, from 0; -1 online
    /// @param indexturn    counts both players' turns from 0
    /// @param gameMode     "modeLocal" or "modeOnline"
    /// @param curvePoints  the level's help curve, in world pixels; empty when it has none
    static void startTurn(int indexmap, int indexturn, std::string_view gameMode,
                          const std::vector<platform::Point>& curvePoints = {});

    /// Silences the coach until the next `startTurn`.
    /// @param isShooting  false also hides and empties the power bar, and lets the fire button go
    static void stopTurn(bool isShooting);

    /// Points at the fire button.
    /// @param insist  after a weak shot: explains that the button must be held
    static void animShoot(bool insist = false);
};

} // namespace tamblor::scene
