#pragma once

#include "platform/sprite.hpp"

namespace tamblor::scene {

/// The background of a speech bubble of the interface, with its top-left corner at the origin.
class Bulle final : public platform::Sprite {
public:
    static constexpr std::string_view LEFT = "left";
    static constexpr std::string_view TOP = "top";
    static constexpr std::string_view RIGHT = "right";
    static constexpr std::string_view BOTTOM = "bottom";

    /// Rebuilds it at that size.
    /// @param positionTip  along the side, from 0 to 1; anything else throws when there is a tip
    void init(double width, double height, bool isTip, std::string_view sidetip = BOTTOM, double positionTip = 0.5);
};

} // namespace tamblor::scene
