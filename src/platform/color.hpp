#pragma once

#include <cstdint>

namespace tamblor::platform {

/// 0xRRGGBB.
using Rgb = std::uint32_t;

/// 0xAARRGGBB. The colour is not multiplied by the alpha.
using Argb = std::uint32_t;

inline constexpr Rgb WHITE = 0xFFFFFF;
inline constexpr Rgb BLACK = 0x000000;

[[nodiscard]] constexpr std::uint32_t alphaOf(Argb pixel) {
    return pixel >> 24;
}

/// @param alpha  0 to 255
[[nodiscard]] constexpr Argb withAlpha(Rgb color, std::uint32_t alpha = 255) {
    return alpha << 24 | (color & WHITE);
}

/// An opacity of 0 to 1 as 0 to 255. It is clamped, and NaN gives 0.
[[nodiscard]] constexpr std::uint32_t alphaByte(double opacity) {
    return opacity >= 1 ? 255 : opacity > 0 ? static_cast<std::uint32_t>(opacity * 255 + 0.5) : 0;
}

} // namespace tamblor::platform
