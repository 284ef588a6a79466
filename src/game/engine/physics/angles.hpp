#pragma once

namespace tamblor::sim {

/// The same direction in [0, 2 pi); NaN for an angle that is not finite.
[[nodiscard]] double normalizeAngle(double angle);

/// -1 when the angle points left, else 1. Straight up and straight down count as right.
[[nodiscard]] int getAngleSide(double angle);

/// The angle, mirrored about the vertical if it points left. The result is normalised.
[[nodiscard]] double getAngleRight(double angle);

/// The angle, mirrored about the vertical if it points right. The result is normalised.
[[nodiscard]] double getAngleLeft(double angle);

/// The reflection of a direction about a surface's direction. The result is not normalised.
[[nodiscard]] double resolveAngle(double incoming, double surface);

} // namespace tamblor::sim
