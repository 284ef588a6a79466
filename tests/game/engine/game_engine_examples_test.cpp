// The worked shots of the flat map, step by step.

#include "events/game_event.hpp"
#include "game/engine/physics/physics_event.hpp"
#include "game/inputs/user_input_interface.hpp"
#include "shot_fixture.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::sim {
namespace {

using events::GameEvent;
using platform::Point;
using testing::FlatMap;
using testing::SceneRecorder;
using testing::World;

// Tight enough that a change in the order of the arithmetic passes but a change of formula does
// not.
constexpr double EXACT = 1e-9;

/// A visible shot, stepped until it ends: its points and the step of its end, 0 when it ended at the launch.
struct VisibleShot {
    std::vector<Point> points;
    // Stays -1 while the shot flies, and also if it has not ended after 400 steps, so a shot that
    // hangs fails the comparison instead of looping for good.
    int endStep = -1;
    int collisions = 0;
};

// Throws once and steps the world until SHOOT_END. The listeners refer to this call's locals and
// stay registered, so a World is used for one visible throw only.
VisibleShot throwVisibly(World& world, std::string_view weapon, double angle, double power, double fuse = 3) {
    VisibleShot shot;
    int steps = 0;
    world.engine.addEventListener(GameEvent::SHOOT_END, [&shot, &steps](GameEvent& event) {
        shot.points = event.positions_explode;
        shot.endStep = steps;
    });
    world.engine.setCurWeaponDef(world.weapons.get(weapon));
    world.engine.setWeaponTimerSeconds(fuse);
    world.engine.launchWeapon(angle, power, false);
    // A shot that ends at the launch leaves no projectile to listen to. For the same reason the
    // listener for the end is added before the launch, while `steps` is still 0.
    if (const auto projectile = world.engine.curWeapon()) {
        projectile->addEventListenerNative(PhysicsEvent::COLLISION, [&shot] { ++shot.collisions; });
    }
    UserInputInterface inputs;
    while (shot.endStep < 0 && steps < 400) {
        // Counted before the step runs, so a shot that ends during the first step reports 1 and 0
        // is left for the launch.
        ++steps;
        world.engine.step(inputs);
    }
    return shot;
}

TEST(GameEngineExamples, ABananaStartsAtTheCanonWithItsSpeed) {
    support::TestRuntime runtime; // Visible shots make sounds and delayed calls.
    FlatMap map;
    map.terrain->fill({0, 0, 490, 420}, 0); // Nothing in the way.
    const PhysicsMap grid = map.grid();
    World world(grid, {100, 200});
    world.engine.setCurWeaponDef(world.weapons.get("banana"));
    world.engine.launchWeapon(-0.785, 0.5, false);
    const auto banana = world.engine.curWeapon();
    ASSERT_NE(banana, nullptr);
    // The canon lies 17 pixels above the monkey's position and the shot starts 24 pixels along the
    // aim: 100 + 24 cos(0.785) = 116.977 and 200 - 17 - 24 sin(0.785) = 166.036.
    EXPECT_NEAR(banana->position().x, 116.9773184600128, EXACT);
    EXPECT_NEAR(banana->position().y, 166.03619565347122, EXACT);
    // Both parts come from one speed of about 8.667 for power 0.5, split by the cosine and sine of
    // the angle.
    EXPECT_NEAR(banana->vector().x, 6.130698332782398, EXACT);
    EXPECT_NEAR(banana->vector().y, -6.125818236246505, EXACT);
}

TEST(GameEngineExamples, BananasOnTheFlatMap) {
    support::TestRuntime runtime; // Visible shots make sounds and delayed calls.
    struct Case {
        const char* name;
        double wind;
        std::vector<Point> points;
        int endStep;
    };
    // Leaving the map is an end too, but one without a point, so the list is empty while the step
    // is still counted.
    const Case cases[] = {
        {"no wind: on B's head", 0, {{400, 173}}, 47},
        {"against the wind: short", -0.5, {{296, 199}}, 51},
        {"with the wind: off the map", 1, {}, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PhysicsMap grid = FlatMap().grid();
        World world(grid, {100, 199}, {400, 199}, std::make_shared<SceneRecorder>());
        world.engine.setWind(c.wind);
        const VisibleShot shot = throwVisibly(world, "banana", -0.785, 0.5);
        EXPECT_EQ(shot.points, c.points);
        EXPECT_EQ(shot.endStep, c.endStep);

        // A world of its own, so nothing the visible throw changed can help or spoil the silent
        // one. Both must give the same points.
        World silent(grid);
        silent.engine.setWind(c.wind);
        EXPECT_EQ(silent.silent("banana", -0.785, 0.5), c.points);
    }
}

TEST(GameEngineExamples, TheNoWindBananaKillsBByAHeadShot) {
    const PhysicsMap grid = FlatMap().grid();
    World world(grid);
    const auto points = world.silent("banana", -0.785, 0.5);
    ASSERT_EQ(points.size(), 1u);
    // The index 1 stands for B and 0 for A. The hit at (400, 173) is 26 pixels above B's position
    // and far from A.
    EXPECT_TRUE(world.engine.evaluateDeath(points, 1));
    EXPECT_FALSE(world.engine.evaluateDeath(points, 0));
    EXPECT_TRUE(GameEngine::isHeadshot(points[0], *world.b));
    EXPECT_EQ(world.engine.evaluateOutcome(points), ShotOutcome::KILL);
}

TEST(GameEngineExamples, ShurikensLandInTheOrderOfTheirHits) {
    // The same two points are expected for all three winds, so wind must not act on shurikens. The
    // farther hit comes first, so the list must not be sorted by place.
    for (const double wind : {-1.0, 0.0, 0.7}) {
        SCOPED_TRACE(wind);
        const PhysicsMap grid = FlatMap().grid();
        World world(grid);
        world.engine.setWind(wind);
        const std::vector<Point> expected = {{323, 199}, {321, 199}};
        EXPECT_EQ(world.silent("shuriken", -0.785, 0.4), expected);
    }
}

TEST(GameEngineExamples, AGrenadeBouncesTwiceAndWaitsForItsFuse) {
    support::TestRuntime runtime; // Visible shots make sounds and delayed calls.
    const PhysicsMap grid = FlatMap().grid();
    World world(grid, {100, 199}, {400, 199}, std::make_shared<SceneRecorder>());
    const VisibleShot shot = throwVisibly(world, "grenade", -0.785, 0.3, 3);
    EXPECT_EQ(shot.points, std::vector<Point>({{231, 199}}));
    EXPECT_EQ(shot.endStep, 91);
    EXPECT_EQ(shot.collisions, 3) << "two bounces, then it lands";

    World silent(grid);
    EXPECT_EQ(silent.silent("grenade", -0.785, 0.3, 3), shot.points);
}

TEST(GameEngineExamples, AShotFromInsideAWall) {
    support::TestRuntime runtime; // Visible shots make sounds and delayed calls.
    FlatMap map;
    map.addWall(122, 160, 150);
    const PhysicsMap grid = map.grid();

    World banana(grid, {100, 199}, {400, 199}, std::make_shared<SceneRecorder>());
    const VisibleShot bananaShot = throwVisibly(banana, "banana", 0, 0.5);
    // With the aim level, the start is 100 + 24 and 199 - 17, which lies inside the wall that
    // begins at 122.
    EXPECT_EQ(bananaShot.points, std::vector<Point>({{124, 182}}));
    EXPECT_EQ(bananaShot.endStep, 0) << "it explodes before any step";

    // Mended: the grenade does not fail its first step, but stays in the wall until its fuse ends.
    World grenade(grid, {100, 199}, {400, 199}, std::make_shared<SceneRecorder>());
    const VisibleShot grenadeShot = throwVisibly(grenade, "grenade", 0, 0.5, 1);
    EXPECT_EQ(grenadeShot.points, std::vector<Point>({{124, 182}}));
    // The same step as a fuse of 1 s in the open: being stuck neither shortens nor stops the fuse.
    EXPECT_EQ(grenadeShot.endStep, 31);
}

TEST(GameEngineExamples, FusesEndOnTheirStep) {
    support::TestRuntime runtime; // Visible shots make sounds and delayed calls.
    const PhysicsMap grid = FlatMap().grid();
    // At 30 steps a second most fuses end one step after their time, such as 3 * 30 + 1 = 91. The
    // one of 2 s ends at 60, so the steps are listed and not computed.
    const int expected[] = {31, 60, 91, 121, 151};
    for (int seconds = 1; seconds <= 5; ++seconds) {
        SCOPED_TRACE(seconds);
        World world(grid, {100, 199}, {400, 199}, std::make_shared<SceneRecorder>());
        const VisibleShot shot = throwVisibly(world, "grenade", -1.2, 0.3, seconds);
        EXPECT_EQ(shot.endStep, expected[seconds - 1]);
        EXPECT_EQ(shot.points.size(), 1u);
    }
}

} // namespace
} // namespace tamblor::sim
