#pragma once

#include "platform/geometry.hpp"

#include <string_view>

namespace tamblor::framework {

/// Scales a size and keeps its proportions.
class ResizeCalculation final {
public:
    ResizeCalculation() = delete;

    /// The smallest size that covers the destination.
    static constexpr std::string_view FIT = "resizeCalculationFit";
    /// The largest size that fits inside it.
    static constexpr std::string_view BORDER = "resizeCalculationBorder";

    /// Sizes are points of (width, height). Throws for another mode.
    [[nodiscard]] static platform::Point getResize(std::string_view mode, platform::Point source,
                                                   platform::Point destination);
};

} // namespace tamblor::framework
