// Whole shots on the screen: from held fire to the holes, the effects and the sounds.

#include "events/game_event.hpp"
#include "game/engine/game_engine.hpp"
#include "game/inputs/user_input_interface.hpp"
#include "game/map/map.hpp"
#include "platform/settings.hpp"
#include "platform/sprite.hpp"
#include "shot_fixture.hpp"
#include "support/recorders.hpp"
#include "support/test_runtime.hpp"

#include <algorithm>
#include <gtest/gtest.h>

namespace tamblor::sim {
namespace {

using events::GameEvent;
using platform::Point;
using testing::FlatMap;
using testing::SceneRecorder;

/// The game's scene of one match: a terrain, a layer for the projectiles, both monkeys and a recorded screen.
struct Match {
    // Declared before `runtime`, because `withSounds` reads it while `runtime` is being
    // initialised; members are made in the order they are declared.
    std::shared_ptr<support::SoundRecorder> sounds = std::make_shared<support::SoundRecorder>();
    support::TestRuntime runtime{withSounds()};
    WeaponDefinitionList weapons = makeWeaponTable();
    std::shared_ptr<platform::Container> viewport = std::make_shared<platform::Container>();
    std::shared_ptr<platform::Sprite> spWeapons = std::make_shared<platform::Sprite>();
    std::shared_ptr<CharacterBody> a = std::make_shared<CharacterBody>("A");
    std::shared_ptr<CharacterBody> b = std::make_shared<CharacterBody>("B");
    std::shared_ptr<SceneRecorder> scene = std::make_shared<SceneRecorder>();
    std::shared_ptr<Map> map = std::make_shared<Map>();
    // The engine gets the viewport as a bare pointer, so it is declared after it and destroyed
    // before it.
    std::unique_ptr<GameEngine> engine;

    std::vector<std::string> events;
    std::vector<Point> points;
    bool ended = false;

    explicit Match(const FlatMap& flat = FlatMap(),
                   GirderMatrix girders = GirderMatrix(490, std::vector<bool>(420, false))) {
        // The tunables are global and other tests may have changed them, so they are put back
        // before the engine is built.
        testing::useDefaultTunables();
        // The engine is handed only the viewport, so the layer needs its name and its place in
        // there before the engine is made.
        spWeapons->setName("spWeapons");
        viewport->addChild(spWeapons);
        engine = std::make_unique<GameEngine>(30, viewport.get(), a, b, scene);
        map->init({flat.terrain, flat.tops, std::move(girders)});
        a->setPosition({100, 199});
        b->setPosition({400, 199});
        a->setPhysicsMode(PhysicsEngineObject::MODE_SLOPE);
        b->setPhysicsMode(PhysicsEngineObject::MODE_SLOPE);
        // The map must be filled and both monkeys placed by now, as the engine starts from them.
        engine->init(map);
        engine->setWind(0);
        engine->setFocusCharStr("A");
        // One listener serves the three types, so `events` keeps the order in which they came.
        // `ended` is what the loops over the steps wait for.
        for (const std::string_view type : {GameEvent::SHOOT_START, GameEvent::SHOOT_LAUNCH, GameEvent::SHOOT_END}) {
            engine->addEventListener(type, [this](GameEvent& event) {
                events.push_back(event.type());
                if (event.type() == GameEvent::SHOOT_END) {
                    points = event.positions_explode;
                    ended = true;
                }
            });
        }
    }

    platform::Settings withSounds() const {
        platform::Settings settings;
        settings.sound = sounds;
        return settings;
    }

    /// The player holds fire until the power is reached; the throw follows the launch, as the match runner does it.
    void playShot(std::string_view weapon, double angle, int heldSteps, double fuse = 3) {
        engine->setCurWeaponDef(weapons.get(weapon));
        engine->setWeaponTimerSeconds(fuse);
        // The recorded screen answers for the monkey's aim, so the angle is set there as well as
        // in the launch below.
        scene->rotations[a.get()] = angle;
        double power = 0;
        // The power comes only from the event, so the test uses what the engine measured. The
        // listener refers to a local and is not removed, which is why a Match plays one such shot.
        engine->addEventListener(GameEvent::SHOOT_LAUNCH, [&power](GameEvent& event) { power = event.power; });
        UserInputInterface inputs;
        inputs.add(UserInput::FIRE);
        // The power follows the steps held, as heldSteps / 54 to two decimals: 27 give 0.5, 22
        // give 0.41 and 16 give 0.3.
        for (int i = 0; i < heldSteps; ++i) {
            engine->step(inputs);
        }
        inputs.reset();
        // A step without fire is the release, and it makes the engine send SHOOT_LAUNCH. Without
        // it `power` would stay 0.
        engine->step(inputs);
        engine->removeWeapons();
        // A very short press still throws with a power of 0.1, the same lowest power as the
        // computer's.
        engine->launchWeapon(angle, std::max(power, 0.1), false);
        for (int i = 0; i < 300 && !ended; ++i) {
            engine->step(inputs);
            // A little over a thirtieth of a second for each step, so delayed calls and sounds
            // keep pace with the physics.
            runtime->advance(34);
        }
        // Gives the effects and sounds that follow the end a moment to run before they are
        // checked.
        runtime->advance(100);
    }

    // Counts voices that have already stopped too, so it tells how often a sound was started and
    // not whether it can be heard.
    [[nodiscard]] int started(std::string_view file) const {
        return static_cast<int>(
            std::ranges::count_if(sounds->voices, [file](const auto& voice) { return voice.path.ends_with(file); }));
    }

    // Only looped voices count, since a sound that plays once ends by itself and is no sign of a
    // leak.
    [[nodiscard]] bool stillPlaying(std::string_view file) const {
        return std::ranges::any_of(sounds->voices, [file](const auto& voice) {
            return voice.path.ends_with(file) && voice.loop && !voice.stopped;
        });
    }

    [[nodiscard]] bool called(std::string_view call) const {
        return std::ranges::find(scene->calls, call) != scene->calls.end();
    }
};

TEST(GameEngineShot, ABananaDigsAHoleAndShowsItsExplosion) {
    Match match;
    match.engine->setWind(-0.5);
    match.playShot("banana", -0.785, 27); // Power 0.5.
    EXPECT_EQ(match.events, (std::vector<std::string>{"shootStart", "shootLaunch", "shootEnd"}));
    ASSERT_EQ(match.points, std::vector<Point>({{296, 199}}));
    // Six pixels under the impact the ground is gone, and 41 under it, in the next check, it is
    // still there: the hole is bounded below as well.
    EXPECT_FALSE(match.map->physicsMap().get(296, 205)) << "the hole";
    EXPECT_TRUE(match.map->physicsMap().get(296, 240));
    for (const char* call : {"picture banana", "startFollow", "blink", "anim animExplode1", "tremblement", "fracas"}) {
        EXPECT_TRUE(match.called(call)) << call;
    }
    EXPECT_EQ(match.started("shoot_launch.mp3"), 1);
    // Either of the two impact sounds may be picked, so only their sum is fixed.
    EXPECT_EQ(match.started("weapon_impact0.mp3") + match.started("weapon_impact1.mp3"), 1);
    EXPECT_EQ(match.spWeapons->numChildren(), 0) << "the banana's picture is gone";
}

TEST(GameEngineShot, AGirderStopsTheHoleAndItsDebris) {
    GirderMatrix girders(490, std::vector<bool>(420, false));
    // The matrix is indexed by x and then y. One girder pixel, six below the impact at (296, 199),
    // is enough to keep the whole hole from being dug.
    girders[296][205] = true;
    Match match(FlatMap(), std::move(girders));
    match.engine->setWind(-0.5);
    match.playShot("banana", -0.785, 27); // Power 0.5.
    ASSERT_EQ(match.points, std::vector<Point>({{296, 199}}));
    EXPECT_TRUE(match.map->physicsMap().get(296, 201)) << "no hole";
    EXPECT_EQ(match.started("weapon_impact_girders.mp3"), 1);
    EXPECT_EQ(match.started("weapon_impact0.mp3") + match.started("weapon_impact1.mp3"), 0);
    // The girder holds back the hole and the debris only; the flash and the shake of the explosion
    // remain.
    EXPECT_TRUE(match.called("blink"));
    EXPECT_TRUE(match.called("tremblement"));
    EXPECT_FALSE(match.called("fracas"));
}

TEST(GameEngineShot, AGrenadeWaitsForItsFuse) {
    Match match;
    match.playShot("grenade", -0.785, 16, 3); // Power 0.3.
    // The same landing as in the worked example thrown straight at power 0.3, so holding fire and
    // launching directly agree.
    ASSERT_EQ(match.points, std::vector<Point>({{231, 199}}));
    EXPECT_FALSE(match.map->physicsMap().get(231, 205));
    EXPECT_TRUE(match.called("startCounter 1"));
    EXPECT_TRUE(match.called("blink grenade"));
    EXPECT_EQ(match.started("weapon_impact_grenade.mp3"), 1);
}

TEST(GameEngineShot, ShurikensStayWhereTheyHit) {
    // The silent world below runs before a Match exists to do this, and both shots must use the
    // same values to be comparable.
    testing::useDefaultTunables();
    const PhysicsMap grid = FlatMap().grid();
    testing::World silent(grid);
    const std::vector<Point> foretold = silent.silent("shuriken", -0.785, 0.41);
    ASSERT_EQ(foretold.size(), 2u);

    Match match;
    match.playShot("shuriken", -0.785, 22); // Power 0.41.
    EXPECT_EQ(match.points, foretold);
    EXPECT_TRUE(match.map->physicsMap().get(323, 201)) << "no hole";
    // Both shurikens stay in the layer after the shot has ended, and only `removeWeapons` takes
    // them away.
    EXPECT_EQ(match.spWeapons->numChildren(), 2);
    EXPECT_TRUE(match.called("anim animExplode2"));
    EXPECT_FALSE(match.called("tremblement"));
    // Two hits may share one sound or start two, so only the lower bound is checked. The flying
    // loop, in contrast, is started once for the pair.
    EXPECT_GE(match.started("weapon_impact_shuriken.mp3"), 1);
    EXPECT_EQ(match.started("shuriken_fly.mp3"), 1);
    EXPECT_FALSE(match.stillPlaying("shuriken_fly.mp3"));
    match.engine->removeWeapons();
    EXPECT_EQ(match.spWeapons->numChildren(), 0);
}

TEST(GameEngineShot, AWeaponChosenInFlightWaitsForTheNextThrow) {
    // Read at each step instead, a grenade chosen while a banana flies leaves the banana waiting for a fuse that
    // never started, and the shot never ends; a banana chosen while two shurikens fly ends it at the first hit,
    // and one chosen while a grenade flies blows the grenade up at its first bounce.
    struct Shot {
        std::vector<Point> points;
        int endStep = -1;
        long ends = 0;
    };
    // Throws `thrown` and, three steps into the flight, picks `chosen` with a fuse of 1 s. Without
    // a choice it gives the undisturbed shot to compare with.
    const auto throwShot = [](const char* thrown, const char* chosen) {
        Match match;
        match.engine->setCurWeaponDef(match.weapons.get(thrown));
        match.engine->setWeaponTimerSeconds(3);
        match.engine->launchWeapon(-0.785, 0.41, false);
        UserInputInterface none;
        Shot shot;
        for (int i = 0; i < 300 && !match.ended; ++i) {
            if (i == 3 && chosen != nullptr) {
                match.engine->setCurWeaponDef(match.weapons.get(chosen));
                match.engine->setWeaponTimerSeconds(1);
            }
            match.engine->step(none);
            // Counted from 0, and -1 if 300 steps pass without an end, so a shot that hangs
            // differs from one that ends.
            shot.endStep = match.ended ? i : -1;
        }
        shot.points = match.points;
        // A count rather than a flag, because a second SHOOT_END for the same throw would be as
        // wrong as none.
        shot.ends = std::ranges::count(match.events, std::string(GameEvent::SHOOT_END));
        return shot;
    };
    struct Case {
        const char* thrown;
        const char* chosen;
        std::size_t points;
    };
    for (const Case c : {Case{"banana", "grenade", 1}, Case{"shuriken", "banana", 2}, Case{"grenade", "banana", 1}}) {
        SCOPED_TRACE(std::string(c.thrown) + " then " + c.chosen);
        const Shot alone = throwShot(c.thrown, nullptr);
        ASSERT_EQ(alone.points.size(), c.points);
        const Shot changed = throwShot(c.thrown, c.chosen);
        EXPECT_EQ(changed.points, alone.points);
        EXPECT_EQ(changed.endStep, alone.endStep);
        EXPECT_EQ(changed.ends, 1);
    }
}

TEST(GameEngineShot, TheSilentShotForetellsTheVisibleOne) {
    for (const char* weapon : {"banana", "grenade", "shuriken"}) {
        SCOPED_TRACE(weapon);
        Match match;
        match.engine->setWind(0.3);
        match.engine->setCurWeaponDef(match.weapons.get(weapon));
        match.engine->setWeaponTimerSeconds(2);
        // The silent launch returns its points at once, without a step. It runs on the same engine
        // as the visible one, so this also shows that it leaves nothing behind that changes the
        // next throw.
        const std::vector<Point> silent = match.engine->launchWeapon(-0.9, 0.45, true);
        ASSERT_FALSE(silent.empty());
        match.engine->removeWeapons();
        match.engine->launchWeapon(-0.9, 0.45, false);
        UserInputInterface inputs;
        for (int i = 0; i < 300 && !match.ended; ++i) {
            match.engine->step(inputs);
        }
        ASSERT_FALSE(match.points.empty());
        // Only the first point is compared here; the full list for shurikens is checked in the
        // test of where they stay.
        EXPECT_EQ(match.points.front(), silent.front());
    }
}

TEST(GameEngineShot, ShurikensThatExplodeAtOnceLeaveNoLoopPlaying) {
    // Mended: the looped sound would start after both had already exploded in the wall.
    FlatMap flat;
    flat.addWall(122, 160, 150);
    Match match(flat);
    match.engine->setCurWeaponDef(match.weapons.get("shuriken"));
    match.engine->launchWeapon(0, 0.5, false);
    // No step has been run: both shurikens start inside the wall and the shot ends within the
    // launch itself.
    EXPECT_TRUE(match.ended);
    EXPECT_EQ(match.started("shuriken_fly.mp3"), 0);
}

TEST(GameEngineShot, RemovingShurikensInFlightStopsTheirSound) {
    // Mended: removed in flight, they used to leave the loop playing.
    Match match;
    match.engine->setCurWeaponDef(match.weapons.get("shuriken"));
    match.engine->launchWeapon(-0.785, 0.4, false);
    // The loop starts shortly after the launch, so the clock has to move before it can be found
    // playing.
    match.runtime->advance(34);
    EXPECT_TRUE(match.stillPlaying("shuriken_fly.mp3"));
    match.engine->removeWeapons();
    match.runtime->advance(34);
    EXPECT_FALSE(match.stillPlaying("shuriken_fly.mp3"));
}

TEST(GameEngineShot, AMonkeyFallsWhenItsGroundGoes) {
    Match match;
    UserInputInterface inputs;
    // One step before the hole shows that standing on the ground does not move B, so the later
    // fall is due to the hole alone.
    match.engine->step(inputs);
    EXPECT_EQ(match.b->position(), (Point{400, 199})) << "it rests";
    match.engine->setHole(400, 215, 2);
    for (int i = 0; i < 15; ++i) {
        match.engine->step(inputs);
    }
    // Starting from 199, B must have dropped more than 11 pixels in half a second of steps.
    EXPECT_GT(match.b->position().y, 210);
    EXPECT_EQ(match.a->position(), (Point{100, 199})) << "the other one still rests";
}

TEST(GameEngineShot, ReportsAMonkeyOffTheMapAtEveryStep) {
    Match match;
    int outs = 0;
    match.engine->addEventListener(GameEvent::PLAYER_OUT, [&outs, &match](GameEvent& event) {
        EXPECT_EQ(event.charOut, match.b.get());
        ++outs;
    });
    // The map is 490 wide, so 600 is beyond its right edge.
    match.b->setPosition({600, 100});
    match.b->setPhysicsMode(PhysicsEngineObject::MODE_GRAVITY);
    UserInputInterface inputs;
    for (int i = 0; i < 3; ++i) {
        match.engine->step(inputs);
    }
    // The report is repeated while the monkey stays outside, so a listener must be ready to hear
    // it more than once.
    EXPECT_EQ(outs, 3);
}

} // namespace
} // namespace tamblor::sim
