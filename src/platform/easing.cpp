/*
 * Computes tweened values from three slow-starting curves over progress 0 to 1. The templates
 * `out` and `inOut` derive the other two forms from each curve at compile time, and `follow` maps
 * elapsed time to progress and the result to the caller's range. Nothing is stored between calls,
 * and neither time nor result is clamped.
 */
#include "platform/easing.hpp"

#include <cmath>
#include <numbers>

namespace tamblor::platform::easing {
namespace {

/// A curve from (0, 0) to (1, 1) that starts slowly. The other two forms are its reflections.
using Curve = double (*)(double progress);

double regular(double t) {
    return t * t;
}

double back(double t) {
    constexpr double OVERSHOOT = 1.70158; // Dips to -0.1.
    // The bracket is negative until t reaches about 0.63, hence the dip; at 1 it is exactly 1.
    return t * t * ((OVERSHOOT + 1) * t - OVERSHOOT);
}

double elastic(double t) {
    constexpr double PERIOD = 0.3;
    // At 0 the formula would give about -0.0005, so the start is pinned to exactly 0. At 0.85,
    // half a period before the end, it gives about -0.35.
    return t <= 0 ? 0 : std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * std::numbers::pi / PERIOD);
}

template <Curve curve>
double out(double t) {
    // With `regular`, 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    return 1 - curve(1 - t);
}

template <Curve curve>
double inOut(double t) {
    // Both halves meet at 0.5. With `regular`, 0.25 gives 0.125 and 0.75 gives 0.875.
    return t < 0.5 ? curve(2 * t) / 2 : 1 - curve(2 - 2 * t) / 2;
}

/// The value `elapsed` seconds into a tween of `duration` that follows `shape` from `start` to `start + change`.
template <Curve shape>
double follow(double elapsed, double start, double change, double duration) {
    // `duration` must not be zero.
    return start + change * shape(elapsed / duration);
}

} // namespace

double linear(double elapsed, double start, double change, double duration) {
    return start + change * elapsed / duration;
}

double regularIn(double elapsed, double start, double change, double duration) {
    return follow<regular>(elapsed, start, change, duration);
}

double regularOut(double elapsed, double start, double change, double duration) {
    return follow<out<regular>>(elapsed, start, change, duration);
}

double regularInOut(double elapsed, double start, double change, double duration) {
    return follow<inOut<regular>>(elapsed, start, change, duration);
}

double backIn(double elapsed, double start, double change, double duration) {
    return follow<back>(elapsed, start, change, duration);
}

double backOut(double elapsed, double start, double change, double duration) {
    return follow<out<back>>(elapsed, start, change, duration);
}

double backInOut(double elapsed, double start, double change, double duration) {
    // Each half is scaled by 0.5, so the overshoot is a twentieth of the change here, not a tenth.
    return follow<inOut<back>>(elapsed, start, change, duration);
}

double elasticIn(double elapsed, double start, double change, double duration) {
    return follow<elastic>(elapsed, start, change, duration);
}

double elasticOut(double elapsed, double start, double change, double duration) {
    return follow<out<elastic>>(elapsed, start, change, duration);
}

double elasticInOut(double elapsed, double start, double change, double duration) {
    return follow<inOut<elastic>>(elapsed, start, change, duration);
}

} // namespace tamblor::platform::easing
