#include "game/engine/physics/angles.hpp"

#include "game/engine/physics/exact_math.hpp"
#include "platform/numeric.hpp"

namespace tamblor::sim {
namespace {

constexpr double TWO_PI = 6.283185307179586;
constexpr double HALF_PI = 1.5707963267948966;
constexpr double THREE_HALVES_PI = 4.71238898038469;

/// Radians beyond which the loops below give way to a remainder. Some 16,000 turns cost microseconds; an
/// opponent's move may carry any number, and 1e300 or an infinity would keep them going for ever.
constexpr double LOOP_LIMIT = 1e5;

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
