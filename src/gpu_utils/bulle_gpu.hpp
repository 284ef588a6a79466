#pragma once

#include "platform/sprite.hpp"

namespace tamblor::gpu {

/// The background of a speech bubble in the scene, with an optional tip.
class BulleGpu : public platform::Sprite {
public:
    static constexpr std::string_view LEFT = "left";
    static constexpr std::string_view TOP = "top";
    static constexpr std::string_view RIGHT = "right";
    static constexpr std::string_view BOTTOM = "bottom";

    /// How far inside its edge the tip begins, so that it covers the bubble's outline.
    static constexpr double TYPE_MARGIN = 4;

    /// Replaces all children.
    /// @param width, height  place the tip; the background keeps its own size
    /// @param positionTip    along the side; throws outside 0 to 1
    void init(platform::NodePtr background, double width, double height, bool withTip, std::string_view side = BOTTOM,
              double positionTip = 0.5);
};

} // namespace tamblor::gpu
