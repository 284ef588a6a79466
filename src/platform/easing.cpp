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
    return t * t * ((OVERSHOOT + 1) * t - OVERSHOOT);
}

double elastic(double t) {
    constexpr double PERIOD = 0.3;
    return t <= 0 ? 0 : std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * std::numbers::pi / PERIOD);
}

double out(Curve curve, double t) {
    return 1 - curve(1 - t);
}

double inOut(Curve curve, double t) {
    return t < 0.5 ? curve(2 * t) / 2 : 1 - curve(2 - 2 * t) / 2;
}

} // namespace

double linear(double elapsed, double start, double change, double duration) {
    return start + change * elapsed / duration;
}

double regularIn(double elapsed, double start, double change, double duration) {
    return start + change * regular(elapsed / duration);
}

double regularOut(double elapsed, double start, double change, double duration) {
    return start + change * out(regular, elapsed / duration);
}

double regularInOut(double elapsed, double start, double change, double duration) {
    return start + change * inOut(regular, elapsed / duration);
}

double backIn(double elapsed, double start, double change, double duration) {
    return start + change * back(elapsed / duration);
}

double backOut(double elapsed, double start, double change, double duration) {
    return start + change * out(back, elapsed / duration);
}

double backInOut(double elapsed, double start, double change, double duration) {
    return start + change * inOut(back, elapsed / duration);
}

double elasticIn(double elapsed, double start, double change, double duration) {
    return start + change * elastic(elapsed / duration);
}

double elasticOut(double elapsed, double start, double change, double duration) {
    return start + change * out(elastic, elapsed / duration);
}

double elasticInOut(double elapsed, double start, double change, double duration) {
    return start + change * inOut(elastic, elapsed / duration);
}

} // namespace tamblor::platform::easing
