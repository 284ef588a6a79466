/*
 * Feeds small square grids to AngleResolution, which reads the direction of a surface from the
 * solid and free cells around it. The grids come from a rule that says which cells are solid, and
 * the answers are an angle, NaN where there is no surface, or an error for a wrong size.
 */
#include "game/engine/physics/angle_resolution.hpp"

#include "game/engine/physics/physics_map.hpp"
#include "support/test_runtime.hpp"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace tamblor::sim {
namespace {

// The default of 20 is a size getAngle() accepts; 21 is refused below.
PhysicsMap window(const std::function<bool(int, int)>& solid, int size = 20) {
    PhysicsMap grid(size, size);
    for (int x = 0; x < size; ++x) {
        for (int y = 0; y < size; ++y) {
            grid.set(x, y, solid(x, y));
        }
    }
    return grid;
}

TEST(AngleResolution, GivesTheSurfaceDirection) {
    AngleResolution::init();
    struct Case {
        const char* name;
        std::function<bool(int, int)> solid;
        double angle;
    };
    // The solid side lies to the right of the direction, seen along it with y growing downwards: a
    // floor gives 0, a ceiling the opposite way. The ceiling must be -PI and not +PI, as the
    // numbers are compared without normalising.
    const Case cases[] = {
        {"a floor", [](int, int y) { return y >= 10; }, 0},
        {"a wall on the right", [](int x, int) { return x >= 10; }, -1.5707963267948968},
        {"a wall on the left", [](int x, int) { return x < 10; }, 1.5707963267948968},
        {"a ceiling", [](int, int y) { return y < 10; }, -3.141592653589793},
        {"a slope down to the right", [](int x, int y) { return y > x; }, 0.7853981633974486},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(AngleResolution::getAngle(window(c.solid)), c.angle, 1e-12);
    }
}

TEST(AngleResolution, HasNoAnswerWithoutBothKindsOfCell) {
    // Callers have to test for NaN, since every ordered comparison with it is false.
    EXPECT_TRUE(std::isnan(AngleResolution::getAngle(window([](int, int) { return false; }))));
    EXPECT_TRUE(std::isnan(AngleResolution::getAngle(window([](int, int) { return true; }))));
}

TEST(AngleResolution, KnowsOnlyItsOwnWindowSize) {
    EXPECT_EQ(support::errorOf([] { (void)AngleResolution::getAngle(PhysicsMap(21, 21)); }),
              "score matrice size 21 is not defined");
}

} // namespace
} // namespace tamblor::sim
