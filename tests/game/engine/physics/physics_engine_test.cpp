/*
 * Steps the physics engine over simple grids and checks where bodies end, how fast they leave and
 * which events they raise. Most tests follow one path: make a grid, give it to the engine, place
 * and launch a body, add it, step, then look at its mode, position and velocity. Velocities are in
 * pixels per step, and gravity is added before the move, so tests that need an exact impact speed
 * launch with one step of gravity less. The second argument of step() chooses a simulation, in
 * which only projectiles move.
 */
#include "game/engine/physics/physics_engine.hpp"

#include "game/engine/physics/character_body.hpp"
#include "game/engine/physics/physics_event.hpp"
#include "game/engine/physics/physics_map.hpp"
#include "game/inputs/user_input_interface.hpp"
#include "game/weapon/weapon_kinds.hpp"
#include "net/online_const.hpp"
#include "records/const.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace tamblor::sim {
namespace {

constexpr double DT = 1.0 / 30;
constexpr double GRAVITY_PER_STEP = 8 * DT;

class PhysicsEngineTest : public ::testing::Test {
protected:
    // Puts the default tunables back before each test, as the store is shared by the whole program
    // and the expected numbers rest on them.
    void SetUp() override { net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST); }
};

/// 200 x 200, solid from `ground` down, every top at 0 so that every move is walked.
PhysicsMap groundAt(int ground, int width = 200, int height = 200) {
    // A `ground` equal to the height leaves the grid without a solid cell; tests that want nothing
    // but air pass 200.
    PhysicsMap grid(width, height);
    for (int x = 0; x < width; ++x) {
        for (int y = ground; y < height; ++y) {
            grid.set(x, y, true);
        }
    }
    return grid;
}

// Counts what a body raises. The listeners keep the addresses of this object and of the body, so
// both must stay alive and in place while the body is stepped.
struct Events {
    int collisions = 0;
    int outs = 0;
    std::vector<Point> collisionPositions;

    void listen(PhysicsEngineObject& body) {
        body.addEventListenerNative(PhysicsEvent::COLLISION, [this, &body] {
            ++collisions;
            // Taken during the event, so a test can compare where the body collided with where the
            // step left it.
            collisionPositions.push_back(body.position());
        });
        body.addEventListenerNative(PhysicsEvent::OUT_OF_MAP, [this] { ++outs; });
    }
};

TEST_F(PhysicsEngineTest, TakesAWindFromMinusOneToOne) {
    PhysicsEngine physics(30);
    // Both ends of the interval are allowed.
    physics.setWind(-1);
    physics.setWind(1);
    EXPECT_EQ(support::errorOf([&] { physics.setWind(1.5); }), "wind value must be in interval [-1, 1], you set 1.5");
    // Mended: NaN would spread into every projectile's position.
    EXPECT_EQ(support::errorOf([&] { physics.setWind(NAN); }), "wind value must be in interval [-1, 1], you set NaN");
    // The refused values have left the last good wind in place.
    EXPECT_EQ(physics.wind(), 1);
}

TEST_F(PhysicsEngineTest, KeepsItsFocusOnARegisteredBody) {
    PhysicsEngine physics(30);
    auto a = std::make_shared<CharacterBody>("A");
    physics.addObject(a);
    physics.setFocusObject(*a);
    CharacterBody stranger("B");
    EXPECT_NE(support::errorOf([&] { physics.setFocusObject(stranger); }).find("is not registered"), std::string::npos);
    // The refused stranger does not cost the registered body its focus.
    EXPECT_EQ(physics.focusObject(), a.get());
}

TEST_F(PhysicsEngineTest, RemovesBodiesAtTheNextStep) {
    const PhysicsMap grid = groundAt(150);
    PhysicsEngine physics(30);
    physics.setPhysicsMap(grid);
    auto banana = std::make_shared<BananaWeapon>();
    banana->setPosition({100, 10});
    physics.addObject(banana);
    BananaWeapon stranger;
    // A body that was never added may be removed without an error.
    physics.removeObject(stranger);
    physics.removeObject(*banana);
    physics.removeObject(*banana);
    EXPECT_EQ(physics.list().size(), 1u) << "not before the step";
    // The first entry is still in the list, so this makes a second one, and the two requests above
    // are cancelled. That is why the step below removes nothing and leaves 2.
    physics.addObject(banana); // Takes it off the queue, however often it was asked.
    physics.step(UserInputInterface(), false);
    EXPECT_EQ(physics.list().size(), 2u) << "added twice, stepped twice";
    physics.removeObject(*banana);
    physics.step(UserInputInterface(), false);
    EXPECT_EQ(physics.list().size(), 1u) << "one occurrence per request";
}

TEST_F(PhysicsEngineTest, FliesABodyByTheParametersSetOnIt) {
    struct Case {
        const char* name;
        std::function<void(PhysicsEngineObject&)> change;
        Point velocity; ///< After one step from (0, 10) in a wind of 1.
    };
    // A wind of 1 adds 0.2 to x in one step. Gravity takes y from 10 to about 10.27, or to 10.53
    // at twice the weight. The greatest falling speed is given per second: 90 makes 3 pixels per
    // step, so even the launch speed of 10 is cut to 3.
    const Case cases[] = {
        {"as a banana", [](PhysicsEngineObject&) {}, {0.2, 10 + GRAVITY_PER_STEP}},
        {"deaf to the wind", [](PhysicsEngineObject& b) { b.setWindSensible(false); }, {0, 10 + GRAVITY_PER_STEP}},
        {"twice as heavy", [](PhysicsEngineObject& b) { b.setWeight(2); }, {0.2, 10 + 2 * 8 * DT}},
        {"slower to fall", [](PhysicsEngineObject& b) { b.setMaxSpeedDescent(90); }, {0.2, 90 * DT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PhysicsMap grid = groundAt(200);
        PhysicsEngine physics(30);
        physics.setPhysicsMap(grid);
        physics.setWind(1);
        auto banana = std::make_shared<BananaWeapon>();
        banana->setPosition({50, 20});
        banana->propulse({0, 10});
        // Comes after the launch, to show that the settings count at the step and not when the
        // body is propelled.
        c.change(*banana);
        physics.addObject(banana);
        physics.step(UserInputInterface(), false);
        EXPECT_DOUBLE_EQ(banana->vector().x, c.velocity.x);
        EXPECT_DOUBLE_EQ(banana->vector().y, c.velocity.y);
    }
}

TEST_F(PhysicsEngineTest, ABodyMadeToBounceBouncesAndAWiderOneLeavesLater) {
    const PhysicsMap grid = groundAt(100);
    PhysicsEngine physics(30);
    physics.setPhysicsMap(grid);
    physics.setWind(0);
    auto banana = std::make_shared<BananaWeapon>();
    banana->setBounce(true);
    banana->setPosition({50, 90});
    // From row 90 a speed of about 15.27 crosses the ground at row 100 within one step, so a
    // collision is certain.
    banana->propulse({0, 15});
    physics.addObject(banana);
    physics.step(UserInputInterface(), false);
    EXPECT_EQ(banana->physicsMode(), PhysicsEngineObject::MODE_GRAVITY) << "it bounces instead of landing";

    // 55 pixels left of the map: the margin is 50, and the box reaches 10 or 2 pixels back toward it.
    auto wide = std::make_shared<BananaWeapon>();
    wide->setRadius(10);
    Events events;
    events.listen(*wide);
    wide->setPosition({-55, 50});
    wide->propulse({0, 0});
    // Without weight, wind or speed the body stays at -55 through both steps, so only its radius
    // changes between them: 10 reaches to -45, inside the margin, 2 only to -53, outside it.
    wide->setWeight(0);
    physics.addObject(wide);
    physics.step(UserInputInterface(), false);
    EXPECT_EQ(events.outs, 0) << "its box still reaches the margin";
    wide->setRadius(2);
    physics.step(UserInputInterface(), false);
    EXPECT_EQ(events.outs, 1);
}

TEST_F(PhysicsEngineTest, LandsOrBouncesAGrenadeByItsSpeed) {
    struct Case {
        const char* name;
        double speed;
        PhysicsEngineObject::PhysicsMode mode;
    };
    // The limit between landing and bouncing lies between these two speeds.
    const Case cases[] = {
        {"lands at 1.6", 1.6, PhysicsEngineObject::MODE_SLOPE},
        {"bounces at 1.7", 1.7, PhysicsEngineObject::MODE_GRAVITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PhysicsMap grid = groundAt(100);
        PhysicsEngine physics(30);
        physics.setPhysicsMap(grid);
        auto grenade = std::make_shared<AnanasWeapon>();
        grenade->setPosition({50, 98});
        // The step adds its gravity first, so the grenade hits at exactly the speed of the case.
        // From row 98 even 1.6 is enough: 99.6 rounds to row 100, which is solid.
        grenade->propulse({0, c.speed - GRAVITY_PER_STEP});
        physics.addObject(grenade);
        Events events;
        events.listen(*grenade);
        physics.step(UserInputInterface(), false);
        EXPECT_EQ(grenade->physicsMode(), c.mode);
        // Landing and bouncing both raise the collision, once.
        EXPECT_EQ(events.collisions, 1);
    }
}

TEST_F(PhysicsEngineTest, DampsABounceAboveItsKnee) {
    struct Case {
        const char* name;
        double speed;
        bool ontoAMonkey;
    };
    const Case cases[] = {
        {"below the knee the speed stays", 4, false},
        {"above it the excess is damped", 20, false},
        {"off a monkey it loses more", 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The ground, or the top of the monkey's box, is at row 75.
        const PhysicsMap grid = groundAt(c.ontoAMonkey ? 200 : 75);
        PhysicsEngine physics(30);
        physics.setPhysicsMap(grid);
        auto monkey = std::make_shared<CharacterBody>("A");
        // The box of a monkey reaches 25 pixels above its position, so at row 100 its top is at
        // 75, level with the ground of the other cases. There it is set far to the side, out of
        // the way.
        monkey->setPosition(c.ontoAMonkey ? Point{50, 100} : Point{150, 150});
        physics.addObject(monkey);
        auto grenade = std::make_shared<AnanasWeapon>();
        // Ends the step at row 76, just past the surface, whatever the speed: at 20 the grenade
        // starts from 56, at 4 from 72.
        grenade->setPosition({50, 74 - c.speed + 2});
        grenade->propulse({0, c.speed - GRAVITY_PER_STEP});
        physics.addObject(grenade);
        // A simulation, so the monkey stays where it was put instead of falling during the step.
        physics.step(UserInputInterface(), true);

        const double speed = (c.speed - GRAVITY_PER_STEP) + GRAVITY_PER_STEP;
        // Above 6 only about 0.47 of the excess is kept, and the two branches meet at 6, so there
        // is no jump. A speed of 20 becomes (20 + 6.67) / 2.11, about 12.63. The bounce then keeps
        // 0.39 of it, about 4.93, or 2.96 off a monkey; a speed of 4 comes back as 1.56.
        double out = speed < 6 ? speed : (speed + 6 / 0.9) / (1 + 1 / 0.9);
        if (c.ontoAMonkey) {
            out *= 0.6;
        }
        EXPECT_NEAR(grenade->vector().x, 0, 1e-9);
        EXPECT_NEAR(grenade->vector().y, -out * 0.39, 1e-9) << "straight back up";
        EXPECT_EQ(grenade->physicsMode(), PhysicsEngineObject::MODE_GRAVITY);
    }
}

TEST_F(PhysicsEngineTest, ReportsABodyBeyondTheMarginsOnly) {
    struct Case {
        const char* name;
        Point position;
        int outs;
    };
    // The margin is 50 pixels, and a body is out once its whole box is beyond it. There is no
    // limit upwards, so a high shot can come down again.
    const Case cases[] = {
        {"51 pixels and its radius left of the map", {-53.5, 100}, 1},
        {"49 pixels and its radius left of it", {-51.0, 100}, 0},
        {"far above the map", {100, -5000}, 0},
        {"below the margin", {100, 253}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PhysicsMap grid = groundAt(200);
        PhysicsEngine physics(30);
        physics.setPhysicsMap(grid);
        physics.setWind(0);
        auto banana = std::make_shared<BananaWeapon>();
        banana->setPosition(c.position);
        physics.addObject(banana);
        Events events;
        events.listen(*banana);
        physics.step(UserInputInterface(), false);
        EXPECT_EQ(events.outs, c.outs);
    }
}

TEST_F(PhysicsEngineTest, MovesOnlyProjectilesInASimulation) {
    const PhysicsMap grid = groundAt(200);
    PhysicsEngine physics(30);
    physics.setPhysicsMap(grid);
    auto monkey = std::make_shared<CharacterBody>("A");
    // Far beyond the margin, so that a step which did move it would raise OUT_OF_MAP at once. The
    // same body does so in the second step, which is no simulation.
    monkey->setPosition({-500, 50}); // Falling, and outside the map.
    physics.addObject(monkey);
    Events events;
    events.listen(*monkey);
    physics.step(UserInputInterface(), true);
    EXPECT_EQ(monkey->position(), (Point{-500, 50}));
    EXPECT_EQ(events.outs, 0);
    physics.step(UserInputInterface(), false);
    EXPECT_NE(monkey->position(), (Point{-500, 50}));
    EXPECT_EQ(events.outs, 1);
}

TEST_F(PhysicsEngineTest, AStandingBodyFollowsItsGroundTenPixelsDown) {
    struct Case {
        const char* name;
        int ground;
        Point position;
        PhysicsEngineObject::PhysicsMode mode;
    };
    // The monkey stands at row 99. With the ground at 110 its new place is 109, ten rows down, and
    // it stays on its feet. At 111 it would be eleven, so it starts to fall and has not moved yet
    // when the step ends.
    const Case cases[] = {
        {"ten pixels lower", 110, {50, 109}, PhysicsEngineObject::MODE_SLOPE},
        {"eleven pixels lower", 111, {50, 99}, PhysicsEngineObject::MODE_GRAVITY},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PhysicsMap grid = groundAt(c.ground);
        PhysicsEngine physics(30);
        physics.setPhysicsMap(grid);
        auto monkey = std::make_shared<CharacterBody>("A");
        monkey->setPosition({50, 99});
        monkey->setPhysicsMode(PhysicsEngineObject::MODE_SLOPE);
        physics.addObject(monkey);
        physics.step(UserInputInterface(), false);
        EXPECT_EQ(monkey->position(), c.position);
        EXPECT_EQ(monkey->physicsMode(), c.mode);
    }
}

TEST_F(PhysicsEngineTest, AFallIntoATowerThatReachesTheTopStopsAboveIt) {
    // Mended: the fast test lets the move from above the map into the tower, which reaches row 0, and
    // the step then ends in solid matter. The banana stays where the step began and collides there.
    PhysicsMap grid = groundAt(150);
    for (int y = 0; y < 150; ++y) {
        grid.set(60, y, true);
    }
    PhysicsEngine physics(30);
    physics.setPhysicsMap(grid);
    auto banana = std::make_shared<BananaWeapon>();
    // The step would end near row 3.77, inside the tower, though it starts in the open above the
    // map.
    banana->setPosition({60, -8.5});
    banana->propulse({0, 12});
    physics.addObject(banana);
    Events events;
    events.listen(*banana);
    physics.step(UserInputInterface(), false);
    EXPECT_EQ(events.collisionPositions, std::vector<Point>({{60, -8.5}}));
    EXPECT_EQ(banana->position(), (Point{60, -8.5}));
    EXPECT_EQ(banana->vector(), (Point{0, 0}));
}

TEST_F(PhysicsEngineTest, AMonkeyWalkingIntoATowerThatReachesTheTopStaysPut) {
    // Mended: no free pixel lies above the tower to climb onto, so the step stays where it began.
    PhysicsMap grid = groundAt(100);
    for (int y = 0; y < 100; ++y) {
        grid.set(51, y, true);
    }
    PhysicsEngine physics(30);
    physics.setPhysicsMap(grid);
    auto monkey = std::make_shared<CharacterBody>("A");
    // Rounds to column 50, right beside the tower, while any walk to 50.5 or beyond is in column
    // 51. The fraction shows that the start is restored exactly and not rounded to its pixel.
    monkey->setPosition({50.4, 99});
    monkey->setPhysicsMode(PhysicsEngineObject::MODE_SLOPE);
    physics.addObject(monkey);
    // The inputs steer the body in focus, so without this the monkey would not try to walk.
    physics.setFocusObject(*monkey);
    Events events;
    events.listen(*monkey);
    UserInputInterface inputs;
    inputs.add(UserInput::RIGHT);
    physics.step(inputs, false);
    EXPECT_EQ(events.collisionPositions, std::vector<Point>({{50.4, 99}}));
    EXPECT_EQ(monkey->position(), (Point{50.4, 99}));
    EXPECT_EQ(monkey->vector(), (Point{0, 0}));
    EXPECT_EQ(monkey->physicsMode(), PhysicsEngineObject::MODE_SLOPE);
}

TEST_F(PhysicsEngineTest, ABodyStartingInsideSomethingWaitsThere) {
    // Mended: a grenade inside a wall would fail the walk's start check.
    const PhysicsMap grid = groundAt(100);
    PhysicsEngine physics(30);
    physics.setPhysicsMap(grid);
    auto grenade = std::make_shared<AnanasWeapon>();
    // Twenty rows below the surface. The launch speed is dropped too, so the grenade does not work
    // its way out.
    grenade->setPosition({50.2, 120.4});
    grenade->propulse({3, -4});
    physics.addObject(grenade);
    Events events;
    events.listen(*grenade);
    for (int i = 0; i < 3; ++i) {
        physics.step(UserInputInterface(), false);
    }
    // It collides again in each step, and nbstep() goes on counting, so time passes for a stuck
    // grenade as well.
    EXPECT_EQ(events.collisions, 3);
    EXPECT_EQ(grenade->position(), (Point{50.2, 120.4}));
    EXPECT_EQ(grenade->vector(), (Point{0, 0}));
    EXPECT_EQ(grenade->physicsMode(), PhysicsEngineObject::MODE_GRAVITY);
    EXPECT_EQ(grenade->nbstep(), 3);
}

TEST_F(PhysicsEngineTest, SpinsAShurikenAndTurnsItAlongItsFlight) {
    const PhysicsMap grid = groundAt(200);
    PhysicsEngine physics(30);
    physics.setPhysicsMap(grid);
    physics.setWind(0);
    auto shuriken = std::make_shared<ShurikenWeapon>();
    shuriken->setPosition({20, 20});
    shuriken->propulse({-3, 0});
    physics.addObject(shuriken);
    double spun = 0;
    for (int i = 0; i < 10; ++i) {
        // Adds up step by step, as the comparison below is exact: 10 * 0.26 * PI in one product
        // may differ in the last bits.
        spun += 0.26 * PI;
        physics.step(UserInputInterface(), false);
    }
    EXPECT_EQ(shuriken->weaponRota(), spun);
    EXPECT_EQ(shuriken->side(), "l") << "mirrored while it flies left";
    // Flying left and down is an angle beyond PI / 2 on the map. As the side already mirrors the
    // picture, the angle is taken from the mirrored axis and stays between 0 and PI / 2.
    EXPECT_GT(shuriken->angle(), 0) << "measured on the mirrored axis: falling";
    EXPECT_LT(shuriken->angle(), PI / 2);
}

} // namespace
} // namespace tamblor::sim
