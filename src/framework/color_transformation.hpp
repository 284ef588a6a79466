#pragma once

#include "platform/color.hpp"

namespace tamblor::framework {

/// The arithmetic of recolouring. A colour's light is the mean of its channels, from 0 to 1.
class ColorTransformation final {
public:
    ColorTransformation() = delete;

    [[nodiscard]] static double getLightColor(platform::Rgb color);

    /// The colour's proportions at another light, each channel capped at 255. Black stays black.
    [[nodiscard]] static platform::Rgb setLightColor(platform::Rgb color, double light);

    [[nodiscard]] static constexpr platform::Rgb RGB2hex(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
        return (red << 16) + (green << 8) + blue;
    }
};

} // namespace tamblor::framework
