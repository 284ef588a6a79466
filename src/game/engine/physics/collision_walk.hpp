#pragma once

#include "game/engine/physics/exact_math.hpp"

#include <optional>

namespace tamblor::sim {

struct WalkStop {
    Pixel before; ///< The pixel visited just before `at`, or `at` itself when the walk stopped at its start.
    Pixel at;
};

/// Visits about one pixel per pixel of length from `from` to `to`, both included, until `stopsAt` accepts one.
template <class Predicate>
[[nodiscard]] std::optional<WalkStop> walkUntil(Pixel from, Pixel to, Predicate stopsAt) {
    const Point span = toPoint(to) - toPoint(from);
    const int steps = toPixel(length(span));
    const Point increment = steps == 0 ? Point{} : Point{span.x / steps, span.y / steps};
    Point cursor = toPoint(from);
    Pixel previous = from;
    for (int i = 0; i <= steps; ++i) {
        const Pixel pixel = toPixel(cursor);
        if (stopsAt(pixel)) {
            return WalkStop{previous, pixel};
        }
        // Summed rather than multiplied: the two round differently at a half, and replays must agree.
        cursor = cursor + increment;
        previous = pixel;
    }
    return std::nullopt;
}

} // namespace tamblor::sim
