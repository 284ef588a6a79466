/*
 * Finds which side of the destination decides the scale by comparing the two width-to-height
 * ratios, then derives the other side from the source's proportions.
 */
#include "framework/resize_calculation.hpp"

#include "platform/error.hpp"

namespace tamblor::framework {

platform::Point ResizeCalculation::getResize(std::string_view mode, platform::Point source,
                                             platform::Point destination) {
    const bool border = mode == BORDER;
    if (!border && mode != FIT) {
        throw platform::Error("wrong value for argument _mode (resizeCalculationFit, resizeCalculationBorder)");
    }
    const double sourceRatio = source.x / source.y;
    const double destinationRatio = destination.x / destination.y;
    double width = 0;
    double height = 0;
    if (sourceRatio > destinationRatio) {
        (border ? width : height) = border ? destination.x : destination.y;
    } else {
        (border ? height : width) = border ? destination.y : destination.x;
    }
    // The side still at 0 is the one to derive. A source of 200 by 100 in a destination of 100 by
    // 100 gives 100 by 50 for BORDER and 200 by 100 for FIT.
    if (height == 0) {
        height = width * source.y / source.x;
    } else {
        width = height * source.x / source.y;
    }
    return {width, height};
}

} // namespace tamblor::framework
