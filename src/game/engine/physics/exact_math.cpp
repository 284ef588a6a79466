/*
 * Passes each call straight to the standard library, with no range check or rounding added.
 */
#include "game/engine/physics/exact_math.hpp"

namespace tamblor::sim::exact {

double sin(double radians) {
    return std::sin(radians);
}

double cos(double radians) {
    return std::cos(radians);
}

double atan2(double y, double x) {
    return std::atan2(y, x);
}

} // namespace tamblor::sim::exact
