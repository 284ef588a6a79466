#include "records/level_calculation.hpp"

#include "framework/cookie.hpp"
#include "platform/numeric.hpp"
#include "records/level_color.hpp"

#include <cmath>

namespace tamblor::records {

int LevelCalculation::getLevel(int points) {
    const double slice = framework::Cookie::getValue("level_slice_pts").toNumber();
    const double quotient = std::floor(points / slice);
    int level = std::isfinite(quotient) ? platform::toInt32(quotient) : 0;
    // The top first: with fewer than two colours every player is level 1. Level 0 is the computer's.
    if (level > LevelColor::length() - 1) {
        level = LevelColor::length() - 1;
    }
    if (level < 1) {
        level = 1;
    }
    return level;
}

} // namespace tamblor::records
