/*
 * Flies trial shots through ai_launchWeapon on the flat test map and checks how each one ends. A
 * probe starts 24 pixels from the given point along the angle, moves on by a time step, and stops
 * by the rule of its mode or when it leaves the map. TEST_FULL stops on collision and is the one
 * mode that returns the curve; the other two pass through the ground and judge the shot by where
 * it is relative to B. A probe that fails has a status but no end point.
 */
#include "game/engine/probe.hpp"

#include "shot_fixture.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace tamblor::sim {
namespace {

using platform::Point;
using testing::FlatMap;
using testing::World;

// Equal to the step of the engine that World builds with 30, which is what lets a given step be
// compared with the engine's own.
constexpr double DT = 1.0 / 30;

TEST(Probe, FullModeStopsOnTheLastFreePixel) {
    const PhysicsMap grid = FlatMap().grid();
    World world(grid);
    const ProbeResult result =
        world.engine.ai_launchWeapon(*world.a, 100, 182, -0.785, 0.5, ProbeMode::TEST_FULL, platform::UNSET);
    ASSERT_EQ(result.result, ProbeStatus::SUCCESS);
    // The banana of the worked example, which ends on B's head.
    EXPECT_EQ(result.ptoutput, (Point{400, 173}));
    EXPECT_EQ(result.totaltimestep, 46);
    // The start, plus one point for each of the 46 steps.
    EXPECT_EQ(result.curvepoints.size(), 47u);
    // 100 + 24 * cos(-0.785) = 116.977.
    EXPECT_NEAR(result.curvepoints.front().x, 116.9773184600128, 1e-9);
    // Rows grow downwards, so a positive angle points down; the shot itself left at -0.785,
    // upwards.
    EXPECT_GT(result.angleresult, 0) << "falling";
}

TEST(Probe, FullModeStartingInTheGroundEndsAtOnce) {
    const PhysicsMap grid = FlatMap().grid();
    World world(grid);
    // The flight starts at x = 176.4 + 24 = 200.4 in row 300, below the ground line at 200. No
    // step is made, so the curve keeps that one point with its fractions, while ptoutput holds the
    // whole pixel.
    const ProbeResult result = world.engine.ai_launchWeapon(*world.a, 176.4, 300.3, 0, 0.5, ProbeMode::TEST_FULL, DT);
    EXPECT_EQ(result.result, ProbeStatus::SUCCESS);
    EXPECT_EQ(result.ptoutput, (Point{200, 300}));
    EXPECT_EQ(result.totaltimestep, 0);
    EXPECT_EQ(result.curvepoints, std::vector<Point>({{200.4, 300.3}}));
}

TEST(Probe, LeavingTheMapEndsTheFlight) {
    struct Case {
        const char* name;
        ProbeMode mode;
        double angle;
        ProbeStatus status;
    };
    // High above the target, far out of the hit distance.
    const Case cases[] = {
        {"without collisions, beyond the target", ProbeMode::TEST_NO_COLLISION, 0, ProbeStatus::OVERSHOT},
        {"without collisions, behind the shooter", ProbeMode::TEST_NO_COLLISION, PI, ProbeStatus::LEFT_MAP},
        {"in full, beyond the target", ProbeMode::TEST_FULL, 0, ProbeStatus::LEFT_MAP},
        {"into the ground without collisions", ProbeMode::TEST_NO_COLLISION, PI / 2, ProbeStatus::LEFT_MAP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlatMap map;
        map.terrain->fill({300, 0, 190, 200}, 0);
        const PhysicsMap grid = map.grid();
        World world(grid);
        const ProbeResult result = world.engine.ai_launchWeapon(*world.a, 100, 20, c.angle, 1, c.mode, DT);
        EXPECT_EQ(result.result, c.status);
        EXPECT_FALSE(result.ptoutput);
        EXPECT_TRUE(std::isnan(result.angleresult));
        EXPECT_TRUE(std::isnan(result.totaltimestep));
        // The points flown are kept even though the flight failed.
        EXPECT_EQ(result.curvepoints.empty(), c.mode != ProbeMode::TEST_FULL);
    }
}

TEST(Probe, SucceedsByItsModesTest) {
    const PhysicsMap grid = FlatMap().grid();
    World world(grid);
    // Through the ground, above the point 50 pixels short of B's centre.
    const ProbeResult access = world.engine.ai_launchWeapon(*world.a, 100, 100, 0, 1, ProbeMode::TEST_ACCESS, DT);
    EXPECT_EQ(access.result, ProbeStatus::SUCCESS);
    ASSERT_TRUE(access.ptoutput);
    EXPECT_GT(access.ptoutput->x, 350);
    EXPECT_TRUE(access.curvepoints.empty());

    const ProbeResult near =
        world.engine.ai_launchWeapon(*world.a, 100, 182, -0.785, 0.5, ProbeMode::TEST_NO_COLLISION, DT);
    EXPECT_EQ(near.result, ProbeStatus::SUCCESS);
    ASSERT_TRUE(near.ptoutput);
    // This mode succeeds near B's centre and not on contact, so the end is checked by distance.
    EXPECT_LT(distance(*near.ptoutput, world.b->centre()), 45);
}

TEST(Probe, AStepOfNoNumberUsesTheEnginesOwn) {
    const PhysicsMap grid = FlatMap().grid();
    World world(grid);
    const ProbeResult own =
        world.engine.ai_launchWeapon(*world.a, 100, 182, -0.7, 0.6, ProbeMode::TEST_FULL, platform::UNSET);
    const ProbeResult given = world.engine.ai_launchWeapon(*world.a, 100, 182, -0.7, 0.6, ProbeMode::TEST_FULL, DT);
    EXPECT_EQ(own.ptoutput, given.ptoutput);
    // Exact equality is meant: equal steps give the same arithmetic, and a different step would
    // shift the points or change their number.
    EXPECT_EQ(own.curvepoints, given.curvepoints);
}

TEST(Probe, AnInputOfNoNumberEndsAtOnce) {
    // Mended: such a probe would fly for ever.
    const PhysicsMap grid = FlatMap().grid();
    World world(grid);
    for (const double bad : {NAN, INFINITY}) {
        for (int argument = 0; argument < 4; ++argument) {
            SCOPED_TRACE(argument);
            double values[] = {100, 182, -0.7, 0.6};
            // One argument is spoilt at a time, so each must be caught by itself. A NaN compares
            // false with any bound, so a check such as x > width would not end its flight.
            values[argument] = bad;
            const ProbeResult result = world.engine.ai_launchWeapon(*world.a, values[0], values[1], values[2],
                                                                    values[3], ProbeMode::TEST_FULL, DT);
            EXPECT_EQ(result.result, ProbeStatus::LEFT_MAP);
            EXPECT_FALSE(result.ptoutput);
            EXPECT_TRUE(result.curvepoints.empty());
        }
    }
    const ProbeResult still = world.engine.ai_launchWeapon(*world.a, 100, 182, -0.7, 0.6, ProbeMode::TEST_ACCESS, 0);
    EXPECT_EQ(still.result, ProbeStatus::LEFT_MAP) << "a probe that never moves gives up";
}

} // namespace
} // namespace tamblor::sim
