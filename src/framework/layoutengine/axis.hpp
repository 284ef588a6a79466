#pragma once

#include "platform/geometry.hpp"

#include <array>

namespace tamblor::framework {

enum class Axis { Horizontal, Vertical };

/// In the order in which layout works on them.
inline constexpr std::array AXES{Axis::Horizontal, Axis::Vertical};

/// A size in layout pixels.
struct Dimensions {
    double width = 0;
    double height = 0;

    friend bool operator==(const Dimensions&, const Dimensions&) = default;
};

[[nodiscard]] constexpr double along(Axis axis, Dimensions size) {
    return axis == Axis::Horizontal ? size.width : size.height;
}

[[nodiscard]] constexpr double along(Axis axis, platform::Point point) {
    return axis == Axis::Horizontal ? point.x : point.y;
}

} // namespace tamblor::framework
