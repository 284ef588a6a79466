#include "game/engine/physics/angles.hpp"

#include "game/engine/physics/exact_math.hpp"
#include "platform/numeric.hpp"

namespace tamblor::sim {
namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr double HALF_PI = 1.5707963267948966;
constexpr double THREE_HALVES_PI = 4.71238898038469;

/// Beyond it the loops below would take too long; a replayed move may carry any number.
constexpr double LOOP_LIMIT = 1000;

} // namespace

double normalizeAngle(double angle) {
    if (!std::isfinite(angle)) {
        return platform::UNSET;
    }
    if (std::abs(angle) > LOOP_LIMIT) {
        angle = std::fmod(angle, TWO_PI);
    }
    // Repeated subtraction, not a remainder: replays of ordinary angles depend on these exact bits.
    while (angle >= TWO_PI) {
        angle -= TWO_PI;
    }
    while (angle < 0) {
        angle += TWO_PI;
    }
    return angle;
}

int getAngleSide(double angle) {
    const double normal = normalizeAngle(angle);
    return normal > HALF_PI && normal < THREE_HALVES_PI ? -1 : 1;
}

namespace {

double getSymetricAngle(double angle) {
    const double normal = normalizeAngle(angle);
    const double d = THREE_HALVES_PI - normal;
    return normalizeAngle(THREE_HALVES_PI + d);
}

} // namespace

double getAngleRight(double angle) {
    return getAngleSide(angle) == -1 ? getSymetricAngle(angle) : normalizeAngle(angle);
}

double getAngleLeft(double angle) {
    return getAngleSide(angle) == 1 ? getSymetricAngle(angle) : normalizeAngle(angle);
}

double resolveAngle(double incoming, double surface) {
    return surface * 2 - incoming;
}

} // namespace tamblor::sim
