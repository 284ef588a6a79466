#include "game/engine/physics/angles.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace tamblor::sim {
namespace {

constexpr double PI = std::numbers::pi;

TEST(Angles, NormaliseIntoOneTurn) {
    EXPECT_DOUBLE_EQ(normalizeAngle(-0.5), 2 * PI - 0.5);
    EXPECT_DOUBLE_EQ(normalizeAngle(4 * PI), 0);
    EXPECT_DOUBLE_EQ(normalizeAngle(1), 1);
}

TEST(Angles, NormaliseAnyNumberWithoutLooping) {
    // Mended: an opponent's move may carry these, and the loops would never end.
    EXPECT_TRUE(std::isnan(normalizeAngle(INFINITY)));
    EXPECT_TRUE(std::isnan(normalizeAngle(-INFINITY)));
    EXPECT_TRUE(std::isnan(normalizeAngle(NAN)));
    for (const double huge : {1e300, -1e300, 1e17, -100001.0}) {
        SCOPED_TRACE(huge);
        const double normal = normalizeAngle(huge);
        EXPECT_GE(normal, 0);
        EXPECT_LT(normal, 2 * PI);
    }
    // Smaller angles only loop, by repeated subtraction or addition, which differs from a remainder in the last
    // bits: beyond some thousand turns the two part by thousandths of a radian.
    for (const double angle : {-999.0, -1001.0, 5000.0, -50000.5, 99999.0}) {
        SCOPED_TRACE(angle);
        double looped = angle;
        while (looped >= 6.283185307179586) {
            looped -= 6.283185307179586;
        }
        while (looped < 0) {
            looped += 6.283185307179586;
        }
        EXPECT_EQ(normalizeAngle(angle), looped);
    }
    EXPECT_EQ(normalizeAngle(-100001.0), std::fmod(-100001.0, 6.283185307179586) + 6.283185307179586);
}

TEST(Angles, TellTheSide) {
    struct Case {
        double angle;
        int side;
    };
    const Case cases[] = {{PI / 2, 1}, {3 * PI / 2, 1}, {PI, -1}, {0, 1}, {-PI / 2, 1}, {2.0, -1}, {-3.0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        EXPECT_EQ(getAngleSide(c.angle), c.side);
    }
}

TEST(Angles, MirrorTowardsOneSide) {
    EXPECT_NEAR(getAngleRight(PI), 0, 1e-12);
    EXPECT_NEAR(getAngleLeft(0), PI, 1e-12);
    EXPECT_NEAR(getAngleRight(0.3), 0.3, 1e-12);
    EXPECT_NEAR(getAngleLeft(-0.3), PI + 0.3, 1e-12);
    EXPECT_DOUBLE_EQ(resolveAngle(0.5, 0), -0.5);
}

} // namespace
} // namespace tamblor::sim
