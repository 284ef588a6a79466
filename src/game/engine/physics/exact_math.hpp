#pragma once

#include "platform/geometry.hpp"

#include <cmath>
#include <numbers>

/// The arithmetic that two devices must agree on to the last bit.
namespace tamblor::sim {

using platform::Point;

inline constexpr double PI = std::numbers::pi;

namespace exact {

// Out of line on purpose. A compiler that sees these calls folds constants with its own routines and
// merges a sine and a cosine into `sincos`, and either may change the last bit between two builds.
[[nodiscard]] double sin(double radians);
[[nodiscard]] double cos(double radians);
[[nodiscard]] double atan2(double y, double x);

} // namespace exact

[[nodiscard]] inline double length(Point vector) {
    return std::sqrt(vector.x * vector.x + vector.y * vector.y);
}

[[nodiscard]] inline double distance(Point a, Point b) {
    return length(b - a);
}

[[nodiscard]] inline Point scaled(Point vector, double factor) {
    return {vector.x * factor, vector.y * factor};
}

/// The vector of length 1 along an angle: 0 points right and negative angles point up.
[[nodiscard]] inline Point unitVector(double radians) {
    return {exact::cos(radians), exact::sin(radians)};
}

/// The angle of a vector, from -pi to pi; 0 for the null vector.
[[nodiscard]] inline double direction(Point vector) {
    return exact::atan2(vector.y, vector.x);
}

struct Pixel {
    int x = 0;
    int y = 0;

    friend bool operator==(const Pixel&, const Pixel&) = default;
};

/// The nearest whole number, halves going up. Huge values and NaN give a coordinate far off any map.
[[nodiscard]] inline int toPixel(double coordinate) {
    constexpr int FAR_OFF = 1'000'000;
    if (!(std::abs(coordinate) < FAR_OFF)) {
        return coordinate > 0 ? FAR_OFF : -FAR_OFF;
    }
    // This is `platform::roundHalfUp` without the library call, which would dominate the collision walk.
    const int truncated = static_cast<int>(coordinate);
    const int below = truncated > coordinate ? truncated - 1 : truncated;
    return coordinate - below >= 0.5 ? below + 1 : below;
}

[[nodiscard]] inline Pixel toPixel(Point point) {
    return {toPixel(point.x), toPixel(point.y)};
}

[[nodiscard]] inline Point toPoint(Pixel pixel) {
    return {static_cast<double>(pixel.x), static_cast<double>(pixel.y)};
}

} // namespace tamblor::sim
