/*
 * Compares Math2's grid rounding, random draws, range mapping and plane geometry with known
 * values, then does the same for the two ways ResizeCalculation scales a size. Where a test has a
 * table of cases, SCOPED_TRACE names the row in a failure. The tests that count draws seed the
 * shared random generator first, so their counts repeat from run to run. Refused arguments are
 * checked through the text that errorOf returns.
 */
#include "framework/math2.hpp"
#include "framework/resize_calculation.hpp"
#include "platform/numeric.hpp"
#include "platform/random.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace tamblor::framework {
namespace {

using support::errorOf;

// A half goes towards positive infinity, not away from zero: -2.5 becomes -2 and 2.5 becomes 3.
// The same holds on a coarser grid, where -3 by 2 is -1.5 steps, goes to -1 step and gives -2.
TEST(Math2, RoundsToAnIncrementWithHalvesUp) {
    struct Case {
        double value;
        double increment;
        double expected;
    };
    const Case cases[] = {
        {0.125, 0.01, 0.13}, {0.995, 0.01, 1}, {-0.7853981, 0.001, -0.785},
        {-2.5, 1, -2},       {2.5, 1, 3},      {1.6, 1, 2},
        {1.4, 1, 1},         {3, 2, 4},        {-3, 2, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " by " + std::to_string(c.increment));
        EXPECT_DOUBLE_EQ(Math2::round(c.value, c.increment), c.expected);
    }
}

TEST(Math2, TakesOnlyAnExactHalfUp) {
    // Adding a half first would round the sum: the largest number below 0.5 would go to 1, and a large odd
    // number to the next even one.
    struct Case {
        double value;
        double increment;
        double expected;
    };
    const Case cases[] = {
        {0.49999999999999994, 1, 0},
        {-0.49999999999999994, 1, 0},
        {4503599627370497, 1, 4503599627370497},
        {-4503599627370497, 1, -4503599627370497},
        {-0.5, 1, 0},
        {1.5, 1, 2},
    };
    for (const Case& c : cases) {
        // std::to_string writes six decimals and would show 0.49999999999999994 as 0.500000,
        // hiding the very case that failed.
        SCOPED_TRACE(platform::numberToText(c.value) + " by " + platform::numberToText(c.increment));
        EXPECT_EQ(Math2::round(c.value, c.increment), c.expected);
        if (c.expected == 0) {
            EXPECT_FALSE(std::signbit(Math2::round(c.value, c.increment))) << "never a negative zero";
        }
    }
}

// The quotient is floored and then multiplied back: 6 steps of 0.1 give 0.6000000000000001. 0.31 /
// 0.1 is just over 3, so ceil takes 4 steps.
TEST(Math2, FloorsAndCeilsByDividing) {
    // 0.7 / 0.1 is 6.999999999999999: the bot and the generators rely on this exact result.
    EXPECT_EQ(Math2::floor(0.7, 0.1), 0.6000000000000001);
    EXPECT_EQ(Math2::floor(-0.5, 1), -1);
    EXPECT_EQ(Math2::ceil(0.31, 0.1), 0.4);
}

TEST(Math2, RefusesIncrementsThatAreNotAboveZero) {
    EXPECT_EQ(errorOf([] { (void)Math2::floor(1, -1); }), "Math2.floor(), inc must be > than 0");
    // Every operation on the grid reports the step that they share.
    EXPECT_EQ(errorOf([] { (void)Math2::round(1, 0); }), "Math2.floor(), inc must be > than 0");
    EXPECT_EQ(errorOf([] { (void)Math2::random(0, 1, 0); }), "Math2.floor(), inc must be > than 0");
    // NaN is neither above nor below zero, so a check written as inc <= 0 would let it through.
    EXPECT_EQ(errorOf([] { (void)Math2::ceil(1, NAN); }), "Math2.floor(), inc must be > than 0");
}

TEST(Math2, DrawsEveryGridValueWithTheMaximumIncluded) {
    platform::Random::seed(7);
    std::map<double, int> counts;
    for (int draw = 0; draw < 3000; ++draw) {
        counts[Math2::random(-1, 1, 1)]++;
    }
    ASSERT_EQ(counts.size(), 3U);
    for (const auto& [value, count] : counts) {
        EXPECT_TRUE(value == -1 || value == 0 || value == 1);
        // Rounding a plain draw from -1 to 1 would give the ends half the share of the middle,
        // about 750, 1500 and 750. An even share is 1000 of 3000, and the margin of 120 is more
        // than four standard deviations.
        EXPECT_NEAR(count, 1000, 120);
    }
    for (int draw = 0; draw < 50; ++draw) {
        EXPECT_EQ(Math2::random(5, 5, 1), 5);
    }
}

TEST(Math2, SaysYesALittleLessOftenThanAsked) {
    platform::Random::seed(3);
    struct Case {
        double frequency;
        double chance;
    };
    // The shortfall is small: 10/21 is about 0.476 for an asked 0.5, and 10/15 about 0.667 for
    // 0.7. Frequencies outside 0 to 1 count as the nearer end, so -2 expects no yes and 3 expects
    // only yes.
    const Case cases[] = {{0.5, 10.0 / 21}, {0.7, 10.0 / 15}, {0.16, 10.0 / 64}, {0, 0}, {1, 1}, {-2, 0}, {3, 1}};
    constexpr int DRAWS = 20000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frequency);
        int yes = 0;
        for (int draw = 0; draw < DRAWS; ++draw) {
            yes += Math2::getRandProbability(c.frequency) ? 1 : 0;
        }
        EXPECT_NEAR(static_cast<double>(yes) / DRAWS, c.chance, 0.012);
    }
}

// The output ends may run downwards: 3500 is halfway from 2000 to 5000, so it maps halfway from 1
// to 0.7, which is 0.85. Input beyond either end gives that end's output.
TEST(Math2, MapsBetweenRangesAndClamps) {
    EXPECT_EQ(Math2::getProgressionValue(20, 4, 17, 0, 1), 1);
    EXPECT_EQ(Math2::getProgressionValue(4, 4, 17, 0, 1), 0);
    EXPECT_EQ(Math2::getProgressionValue(1000, 2000, 5000, 1, 0.7), 1);
    EXPECT_DOUBLE_EQ(Math2::getProgressionValue(3500, 2000, 5000, 1, 0.7), 0.85);
    EXPECT_DOUBLE_EQ(Math2::getProgressionValue(9000, 2000, 5000, 1, 0.7), 0.7);
    // An empty input range: the output's ends on either side, and NaN on it.
    EXPECT_EQ(Math2::getProgressionValue(5, 4, 4, 0, 1), 1);
    EXPECT_EQ(Math2::getProgressionValue(3, 4, 4, 0, 1), 0);
    EXPECT_TRUE(std::isnan(Math2::getProgressionValue(4, 4, 4, 0, 1)));
}

TEST(Math2, MeasuresAndAverages) {
    EXPECT_EQ(Math2::getHypotenuse(1, 2, 4, 6), 5);
    EXPECT_EQ(Math2::getAverage(0.5, 1, 1, 1), 0.75);
    // The two values come first and their weights after them: (1 * 2 + 4 * 1) / 3 is 2.
    EXPECT_EQ(Math2::getAverage(1, 4, 2, 1), 2);
}

TEST(Math2, PlaneGeometry) {
    EXPECT_DOUBLE_EQ(Math2::getTrigoCoord("y", 90, 2, true), 2);
    EXPECT_NE(errorOf([] { (void)Math2::getTrigoCoord("z", 0, 1); }), "(no error)");
    EXPECT_DOUBLE_EQ(Math2::getAngle2pt(0, 0, 0, 5, true), 90);
    // At the origin, from (1, 0) to (0, 1) is a quarter turn; the other way round three quarters.
    EXPECT_DOUBLE_EQ(Math2::getAngle3pt(0, 0, 1, 0, 0, 1, 0, true), 90);
    EXPECT_DOUBLE_EQ(Math2::getAngle3pt(0, 0, 0, 1, 1, 0, 0, true), 270);
    EXPECT_NEAR(Math2::getTriangleHeight(0, 3, -5, 0, 5, 0), 3, 1e-12);

    platform::Point a{2, 0};
    platform::Point b{2, 4};
    // Equal x values would make the slope infinite, so the call moves the two points themselves
    // 0.01 to either side. The slope is then 4 / 0.02 = 200, and the caller's points stay changed.
    const LinearFunction vertical = Math2::getLinearFunction(a, b);
    EXPECT_EQ(a.x, 1.99);
    EXPECT_EQ(b.x, 2.01);
    EXPECT_NEAR(vertical.a, 200, 1e-6);
    EXPECT_EQ((LinearFunction{2, 1}.toString()), "LinearFunction : 2x + 1");

    const LinearFunction fit = Math2::getRegression({{0, 1}, {1, 3}, {2, 5}});
    EXPECT_DOUBLE_EQ(fit.a, 2);
    EXPECT_DOUBLE_EQ(fit.b, 1);

    Segment rising{{0, 0}, {4, 4}};
    Segment falling{{0, 4}, {4, 0}};
    Segment far{{10, 0}, {14, -4}};
    EXPECT_TRUE(Math2::segmentCross(rising, falling));
    // The lines through these two meet at (5, 5), outside both segments, so a test of the lines
    // alone would say yes.
    EXPECT_FALSE(Math2::segmentCross(rising, far));
    EXPECT_TRUE(Math2::isPointInSegRect({4, 0}, rising));
}

TEST(Math2, Random2FavoursItsElement) {
    platform::Random::seed(11);
    std::map<double, int> counts;
    for (int draw = 0; draw < 4000; ++draw) {
        counts[Math2::random2(0, 4, 1, 2, 1)]++;
    }
    EXPECT_GT(counts[2], counts[1]);
    EXPECT_GT(counts[1], counts[0]);
    EXPECT_EQ(errorOf([] { (void)Math2::random2(0, 4, 1, 5, 1); }), "elmt must be in interval [0,4]");
    EXPECT_EQ(errorOf([] { (void)Math2::random2(0, 4, 0, 2, 1); }), "arg inc must be positive");
}

TEST(ResizeCalculation, FitsOrCoversWithTheProportionsKept) {
    struct Case {
        const char* name;
        std::string_view mode;
        platform::Point source;
        platform::Point destination;
        platform::Point expected;
    };
    // BORDER takes the smaller of the two scale factors and FIT the larger. From 480x320 to
    // 1136x640 the factors are about 2.37 and 2, so BORDER gives 960x640, inside the destination,
    // and FIT gives 1136 by about 757, which covers it.
    const Case cases[] = {
        {"wide screen, border", ResizeCalculation::BORDER, {480, 320}, {1136, 640}, {960, 640}},
        {"wide screen, fit", ResizeCalculation::FIT, {480, 320}, {1136, 640}, {1136, 1136.0 * 320 / 480}},
        {"same ratio, border", ResizeCalculation::BORDER, {480, 320}, {960, 640}, {960, 640}},
        {"same ratio, fit", ResizeCalculation::FIT, {480, 320}, {960, 640}, {960, 640}},
        {"portrait source, border", ResizeCalculation::BORDER, {320, 480}, {480, 320}, {320.0 * 320 / 480, 320}},
        {"portrait source, fit", ResizeCalculation::FIT, {320, 480}, {480, 320}, {480, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const platform::Point size = ResizeCalculation::getResize(c.mode, c.source, c.destination);
        EXPECT_DOUBLE_EQ(size.x, c.expected.x);
        EXPECT_DOUBLE_EQ(size.y, c.expected.y);
    }
    EXPECT_EQ(errorOf([] {
                  (void)ResizeCalculation::getResize("stretch", {1, 1}, {1, 1});
              }),
              "wrong value for argument _mode (resizeCalculationFit, resizeCalculationBorder)");
}

} // namespace
} // namespace tamblor::framework
