/*
 * Drives a whole game engine through small worlds and checks what comes out: launch events, aim,
 * deaths, shot outcomes and the flights of silent shots. The tests that step the engine hand the
 * world a SceneRecorder, whose rotations hold each monkey's aim, so a test sets the aim there
 * before a step and reads it back afterwards. The others skip stepping and ask the engine
 * directly, after setting whatever the answer depends on, such as the shooter, the weapon or the
 * wind. The last tests feed it tunables and shots with extreme numbers, then pin a seeded batch of
 * flights bit by bit.
 */
#include "game/engine/game_engine.hpp"

#include "events/game_event.hpp"
#include "game/engine/tunable.hpp"
#include "game/inputs/user_input_interface.hpp"
#include "game/map/map.hpp"
#include "net/online_const.hpp"
#include "platform/container.hpp"
#include "platform/sprite.hpp"
#include "shot_fixture.hpp"
#include "support/recorders.hpp"
#include "support/test_runtime.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace tamblor::sim {
namespace {

using events::GameEvent;
using platform::Point;
using testing::FlatMap;
using testing::SceneRecorder;
using testing::World;

// What one hold of the fire key produced. The three vectors run in parallel, with one entry per
// launch, so their size is the number of launches; `starts` counts the SHOOT_START events
// separately.
struct Launches {
    std::vector<double> angles;
    std::vector<double> powers;
    std::vector<int> launchSteps;
    int starts = 0;
};

/// Holds fire for `held` steps, then releases it for one.
Launches holdFire(World& world, int held) {
    Launches launches;
    int steps = 0;
    world.engine.addEventListener(GameEvent::SHOOT_START, [&launches] { ++launches.starts; });
    // Catches `steps` by reference and reads it while the engine is inside a step. As the counter
    // goes up before each step, a launch during the very first one is recorded as 1.
    world.engine.addEventListener(GameEvent::SHOOT_LAUNCH, [&](GameEvent& event) {
        launches.angles.push_back(event.angle);
        launches.powers.push_back(event.power);
        launches.launchSteps.push_back(steps);
    });
    UserInputInterface inputs;
    inputs.add(UserInput::FIRE);
    for (; steps < held;) {
        ++steps;
        world.engine.step(inputs);
        // A full bar launches by itself while the key is still down. Returning here skips the
        // release below, so a hold of 100 that launches on step 55 ends with that launch.
        if (!launches.launchSteps.empty()) {
            return launches;
        }
    }
    // The release takes a step of its own: a tap held for 1 step launches on step 2, and a hold of
    // 27 on step 28.
    inputs.remove(UserInput::FIRE);
    ++steps;
    world.engine.step(inputs);
    return launches;
}

TEST(GameEngine, FillsTheBarWhileFireIsHeld) {
    support::TestRuntime runtime;
    struct Case {
        const char* name;
        bool remote;
        int held;
        int launchStep;
        double power;
    };
    // The first two rows hold far longer than the bar needs, so they test the launch at full
    // power; the last two let go early and test the power reached by then.
    const Case cases[] = {
        {"the player's bar is full on the 55th step", false, 100, 55, 1},
        {"the computer's on the 18th", true, 100, 18, 1},
        {"a tap", false, 1, 2, 0.02},
        {"released half way", false, 27, 28, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PhysicsMap grid = FlatMap().grid();
        // holdFire adds listeners to the engine and takes none off, so each case gets a world of
        // its own.
        World world(grid, {100, 199}, {400, 199}, std::make_shared<SceneRecorder>());
        world.engine.setRemoteplaying(c.remote);
        // Has more than three decimals on purpose: the launch event must carry -0.785, while the
        // scene holds -0.78549.
        world.scene->rotations[world.a.get()] = -0.78549;
        const Launches launches = holdFire(world, c.held);
        EXPECT_EQ(launches.starts, 1);
        ASSERT_EQ(launches.launchSteps.size(), 1u);
        EXPECT_EQ(launches.launchSteps[0], c.launchStep);
        EXPECT_NEAR(launches.powers[0], c.power, 1e-12);
        EXPECT_NEAR(launches.angles[0], -0.785, 1e-12);
        EXPECT_FALSE(world.scene->targetsShown[world.a.get()]) << "the aim marker hides at the launch";
    }
}

TEST(GameEngine, LimitsTheAim) {
    support::TestRuntime runtime;
    struct Case {
        const char* name;
        double input;
        double aim;
        std::string_view side;
    };
    // Angles grow downwards from the right, as y does on the map. The aim may dip 0.4 below the
    // horizontal on either side: PI / 2 comes back as 0.4, and 2.0, which points left, as PI -
    // 0.4, about 2.74. Upward aims pass unchanged, so -3.0 is not turned into its equal, 2 * PI -
    // 3.
    const Case cases[] = {
        {"straight down", PI / 2, 0.4, "r"},   {"straight up points right", -PI / 2, -PI / 2, "r"},
        {"left and down", 2.0, PI - 0.4, "l"}, {"left and up stays unnormalised", -3.0, -3.0, "l"},
        {"right and up", -0.3, -0.3, "r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PhysicsMap grid = FlatMap().grid();
        World world(grid, {100, 199}, {400, 199}, std::make_shared<SceneRecorder>());
        UserInputInterface inputs;
        inputs.setAngleShoot(c.input);
        world.engine.step(inputs);
        // The limited aim is written back into the inputs as well as into the scene, so whoever
        // reads the inputs after the step sees the angle really used.
        EXPECT_DOUBLE_EQ(inputs.angleShoot(), c.aim);
        EXPECT_DOUBLE_EQ(world.scene->rotations[world.a.get()], c.aim);
        EXPECT_EQ(world.a->side(), c.side);
    }
}

TEST(GameEngine, IgnoresAnAimThatIsNotFinite) {
    // Mended: an online move can carry one, and the side test would never return.
    support::TestRuntime runtime;
    const PhysicsMap grid = FlatMap().grid();
    World world(grid, {100, 199}, {400, 199}, std::make_shared<SceneRecorder>());
    world.scene->rotations[world.a.get()] = 0.2;
    UserInputInterface inputs;
    inputs.setAngleShoot(INFINITY);
    world.engine.step(inputs);
    // An aim that is ignored is not written back either: the input keeps its infinity and the
    // scene its earlier 0.2.
    EXPECT_EQ(inputs.angleShoot(), INFINITY);
    EXPECT_EQ(world.scene->rotations[world.a.get()], 0.2);
}

TEST(GameEngine, LaunchesAtTheAimOfTheStepBefore) {
    support::TestRuntime runtime;
    const PhysicsMap grid = FlatMap().grid();
    World world(grid, {100, 199}, {400, 199}, std::make_shared<SceneRecorder>());
    world.scene->rotations[world.a.get()] = -0.3;
    std::vector<double> angles;
    world.engine.addEventListener(GameEvent::SHOOT_LAUNCH,
                                  [&angles](GameEvent& event) { angles.push_back(event.angle); });
    UserInputInterface inputs;
    inputs.add(UserInput::FIRE);
    world.engine.step(inputs);
    inputs.remove(UserInput::FIRE);
    // The new aim arrives in the same step as the release. The launch still carries -0.3, and only
    // the scene shows -1 afterwards, so the order of launching and aiming within a step matters.
    inputs.setAngleShoot(-1);
    world.engine.step(inputs);
    EXPECT_EQ(angles, std::vector<double>({-0.3}));
    EXPECT_EQ(world.scene->rotations[world.a.get()], -1);
}

TEST(GameEngine, MirrorsTheAimWhenTheMonkeyTurnsRound) {
    support::TestRuntime runtime;
    const PhysicsMap grid = FlatMap().grid();
    World world(grid, {100, 199}, {400, 199}, std::make_shared<SceneRecorder>());
    // Puts the monkey on its feet, as the walk below is that of a standing body.
    world.a->setPhysicsMode(PhysicsEngineObject::MODE_SLOPE);
    world.scene->rotations[world.a.get()] = -0.3;
    UserInputInterface inputs;
    inputs.add(UserInput::LEFT);
    world.engine.step(inputs);
    EXPECT_EQ(world.a->side(), "l");
    // Turning round mirrors the aim about the vertical, PI - (-0.3), which keeps its height: a
    // monkey aiming slightly up to the right now aims equally far up to the left.
    EXPECT_NEAR(world.scene->rotations[world.a.get()], PI + 0.3, 1e-12);
    for (int i = 0; i < 4; ++i) {
        world.engine.step(inputs);
    }
    EXPECT_LT(world.a->position().x, 99) << "it walks, once it goes fast enough to leave its pixel";
}

TEST(GameEngine, NamesOnlyTwoCharacters) {
    const PhysicsMap grid = FlatMap().grid();
    World world(grid);
    EXPECT_EQ(support::errorOf([&] { world.engine.setFocusCharStr("C"); }), "wrong value for param focusTank (C)");
    // A refused name must leave the earlier focus in place.
    EXPECT_EQ(world.engine.focusCharStr(), "A");
}

TEST(GameEngine, KillsWithinTheWeaponsRadius) {
    const PhysicsMap grid = FlatMap().grid();
    World world(grid);
    const Point centreB = world.b->centre();
    struct Case {
        const char* weapon;
        double distance;
        bool dies;
    };
    // The radius is exclusive: at exactly 27 the banana and the shuriken spare the monkey, at 26.9
    // they kill it. The grenade reaches further, with its limit above 35.0 and not above 35.2.
    const Case cases[] = {
        {"banana", 27, false},   {"banana", 26.9, true},  {"grenade", 35.2, false},
        {"grenade", 35.0, true}, {"shuriken", 27, false}, {"shuriken", 26.9, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.weapon) + " at " + std::to_string(c.distance));
        // evaluateDeath() takes its radius from the current weapon, so this must come before the
        // calls below.
        world.engine.setCurWeaponDef(world.weapons.get(c.weapon));
        // Straight above the centre, so that the distance is the difference in y alone.
        const std::vector<Point> points = {{centreB.x, centreB.y - c.distance}};
        EXPECT_EQ(world.engine.evaluateDeath(points, 1), c.dies);
        EXPECT_EQ(world.engine.evaluateDeath(points, 7), c.dies) << "any id but 0 is B";
        EXPECT_FALSE(world.engine.evaluateDeath(points, 0));
    }
    // Without explosion points nobody dies.
    EXPECT_FALSE(world.engine.evaluateDeath({}, 1));
}

TEST(GameEngine, TellsAHeadShotFromThePosition) {
    CharacterBody monkey("B");
    monkey.setPosition({400, 199});
    struct Case {
        const char* name;
        Point point;
        bool headshot;
    };
    // Measured from the position (400, 199), not from the centre: a head shot is at least 11
    // pixels higher and less than 20 to the side. (381, 188) is 11 up and 19 across and counts;
    // (420, 180) is high enough but exactly 20 across.
    const Case cases[] = {
        {"11 above and 19 aside", {381, 188}, true},
        {"10.9 above", {400, 188.1}, false},
        {"20 aside", {420, 180}, false},
        {"above the centre, near the position", {400, 193}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GameEngine::isHeadshot(c.point, monkey), c.headshot);
    }
}

TEST(GameEngine, AShotThatKillsBothIsTheShootersOwnDeath) {
    // Mended: as written, B's shot that kills both would count as a kill.
    const PhysicsMap grid = FlatMap().grid();
    World world(grid);
    // Points right on a centre are at distance 0 from it, so the outcome does not hang on the
    // radius of the weapon.
    const std::vector<Point> both = {world.a->centre(), world.b->centre()};
    const std::vector<Point> onlyA = {world.a->centre()};
    const std::vector<Point> onlyB = {world.b->centre()};
    struct Case {
        const char* shooter;
        std::vector<Point> points;
        ShotOutcome outcome;
    };
    const Case cases[] = {
        {"A", both, ShotOutcome::AUTOKILL}, {"B", both, ShotOutcome::AUTOKILL},  {"A", onlyB, ShotOutcome::KILL},
        {"B", onlyA, ShotOutcome::KILL},    {"B", onlyB, ShotOutcome::AUTOKILL}, {"A", {}, ShotOutcome::MISS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shooter) + " with " + std::to_string(c.points.size()) + " points");
        // The outcome is judged from the shooter's side, so the same point on B is a kill for A
        // and an autokill for B.
        world.engine.setFocusCharStr(c.shooter);
        EXPECT_EQ(world.engine.evaluateOutcome(c.points), c.outcome);
    }
    EXPECT_EQ(toText(ShotOutcome::AUTOKILL), "autokill");
}

TEST(GameEngine, ReadsTunablesThatAreNumbersOnly) {
    // Mended: a text that is no number, or one too large for a double, would make the motion NaN.
    // Any finite number is the server's to choose, however large.
    testing::useDefaultTunables();
    struct Case {
        const char* key;
        const char* value;
        double read;
    };
    // For each key the refused values come before the accepted ones, so the 0.6 and 0 read back
    // are the defaults and not leftovers of an earlier case.
    const Case cases[] = {
        {"grenade_bh", "fast", 0.6},        {"grenade_bh", "Infinity", 0.6}, {"shuriken_ws", "1e400", 0},
        {"shuriken_ws", "-1e400", 0},       {"shuriken_ws", "1e9", 1e9},     {"grenade_bh", "150", 150},
        {"shuriken_ang", "-250.5", -250.5}, {"shuriken_ang", "0.1", 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        net::OnlineConst::syncOnline(nlohmann::json{{c.key, c.value}});
        EXPECT_EQ(readTunable(c.key), c.read);
    }
    // The store outlives the test: later shots in the same program must see the defaults again.
    nlohmann::json defaults;
    // Writes each default back as text, the form in which the cases above send their values.
    for (const auto& [key, value] : records::Const::DEFAULT_ONLINE_CONST) {
        defaults[std::string(key)] = std::string(value);
    }
    net::OnlineConst::syncOnline(defaults);
}

TEST(GameEngine, ShotsWithoutANumberEndToo) {
    // Neither a silent shot nor a probe may run for ever, whatever a move carries.
    const PhysicsMap grid = FlatMap().grid();
    World world(grid);
    struct Case {
        const char* weapon;
        std::size_t pointsOfEndlessFuse; ///< A grenade rests until the physics gives it up.
    };
    const Case cases[] = {{"banana", 1}, {"grenade", 0}, {"shuriken", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.weapon);
        // One bad number at a time, in the angle or in the power, beside an ordinary partner. Each
        // such shot must come back, and as a miss.
        for (const auto& [angle, power] : {std::pair{NAN, 0.5}, {-0.7, NAN}, {INFINITY, 0.5}, {-0.7, INFINITY}}) {
            EXPECT_EQ(world.engine.evaluateOutcome(world.silent(c.weapon, angle, power)), ShotOutcome::MISS);
        }
        // A fuse of 1e9 matters to the grenade alone, which then never explodes and yields no
        // point. With NAN it falls back to its own fuse and yields 1, while the banana keeps its 1
        // point and the shuriken its 2.
        EXPECT_EQ(world.silent(c.weapon, -0.785, 0.3, 1e9).size(), c.pointsOfEndlessFuse);
        // Without a fuse setting the grenade keeps the fuse of its kind.
        EXPECT_EQ(world.silent(c.weapon, -0.785, 0.3, NAN).size(),
                  c.pointsOfEndlessFuse == 0 ? 1u : c.pointsOfEndlessFuse);
    }
}

TEST(GameEngine, PinsTheExplosionsOfASeededBatch) {
    // Any change to the arithmetic of a flight changes this, and would break online replays.
    FlatMap map;
    map.addWall(150, 175, 120);
    map.addWall(330, 345, 60);
    map.terrain->fill({200, 230, 60, 40}, 0);
    const PhysicsMap grid = map.grid();
    World world(grid);
    std::uint64_t seed = 12345;
    // A generator of its own, so that the sequence does not depend on a library. The
    // multiplication wraps round at 64 bits, which unsigned arithmetic defines; the shift keeps
    // the upper 53 bits, and dividing by 2^53 gives a number from 0 up to but not including 1.
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    const char* const weapons[] = {"banana", "grenade", "shuriken"};
    std::uint64_t hash = 14695981039346656037ULL;
    int points = 0;
    for (int shot = 0; shot < 90; ++shot) {
        // Every draw has its place in the sequence: wind, then aim, then power. Adding, dropping
        // or swapping a draw changes all later shots and so the hash.
        world.engine.setWind(next() * 2 - 1);
        world.engine.setFocusCharStr(shot % 2 == 0 ? "A" : "B");
        const double aim = -0.2 - next() * 1.2;
        // B shoots to the left. -PI - aim mirrors the aim about the vertical and keeps it pointing
        // up: -0.2 becomes about -2.94.
        const double angle = shot % 2 == 0 ? aim : -PI - aim;
        for (const Point p : world.silent(weapons[shot % 3], angle, 0.1 + next() * 0.9, 1 + shot % 5)) {
            for (const double coordinate : {p.x, p.y}) {
                std::uint64_t bits = 0;
                // Copies the exact bits, so a difference in the last place of a coordinate shows,
                // which a comparison with a tolerance would let pass.
                std::memcpy(&bits, &coordinate, sizeof bits);
                for (int i = 0; i < 8; ++i) {
                    // FNV-1a over the eight bytes, the lowest first. Taking them by shifts makes
                    // the hash independent of the byte order of the machine.
                    hash = (hash ^ ((bits >> (8 * i)) & 0xFF)) * 1099511628211ULL;
                }
            }
            ++points;
        }
    }
    // Checked apart from the hash: a wrong count means that shots explode more or less often, a
    // wrong hash alone that they explode elsewhere or in another order.
    EXPECT_EQ(points, 117);
    EXPECT_EQ(hash, 7438205340988252525u);
}

} // namespace
} // namespace tamblor::sim
