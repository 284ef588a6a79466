#pragma once

namespace tamblor::sim {

class PhysicsMap;

/// Estimates the direction of a surface from the solid and empty cells around a contact point.
class AngleResolution final {
public:
    AngleResolution() = delete;

    /// The side of the square window that `getAngle` reads, in pixels.
    static constexpr int WINDOW_SIZE = 20;

    /// Builds the score tables now rather than during the first bounce.
    static void init();

    /// The surface's tangent in radians, with the solid side a quarter turn clockwise from it:
    /// 0 for a floor, -pi/2 for a wall on the right. NaN for a window that is all solid or all empty.
    /// Throws for a window of another width than `WINDOW_SIZE`.
    [[nodiscard]] static double getAngle(const PhysicsMap& window);
};

} // namespace tamblor::sim
