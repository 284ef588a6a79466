/*
 * Checks where the camera stands for a followed body, a projectile in flight and a finger that
 * pans the view. Scene sets the screen to 480 x 320 and gives the cameraman the map size, which
 * bounds the camera. A test then calls track and moves the body or the finger, and frames lets the
 * camera follow. Passing true as the last argument of track puts the camera in place at once,
 * which gives the tests an exact starting point.
 */
#include "game/camera/cameraman.hpp"
#include "game/engine/physics/character_body.hpp"
#include "platform/sprite.hpp"
#include "records/screen_size_derir.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::scene {
namespace {

using platform::Point;

/// A flying body, for the camera's rules on projectiles.
class Projectile final : public sim::PhysicsEngineObject {
public:
    Projectile() : PhysicsEngineObject({}) {}
    // The cameraman treats projectiles by rules of their own, and this answer is what marks the
    // body as one.
    [[nodiscard]] bool isProjectile() const override { return true; }
};

struct Scene {
    support::TestRuntime runtime;
    platform::SpritePtr world = std::make_shared<platform::Sprite>();
    platform::SpritePtr background = std::make_shared<platform::Sprite>();
    Cameraman cameraman{Camera({{world, 1}, {background, 0.3}}), {480, 320}};

    explicit Scene(Point mapSize = {900, 320}) {
        // The screen size is static and the camera reads the width from it to place the
        // background, so it is set again here in case an earlier test left another size behind.
        records::ScreenSizeDerir::setWidth(480);
        records::ScreenSizeDerir::setHeight(320);
        cameraman.update(mapSize);
    }

    void frames(int count) { runtime->advanceFrames(count); }
};

std::shared_ptr<sim::CharacterBody> monkey(Point position, std::string_view side) {
    auto body = std::make_shared<sim::CharacterBody>("A");
    body->setPosition(position);
    body->setSide(side);
    return body;
}

TEST(Cameraman, FramesAMonkeyAheadOfWhereItFaces) {
    struct Case {
        const char* name;
        Point map;
        Point monkey;
        std::string_view side;
        Point camera;
    };
    // The body is shown 120 from the centre, on the side away from where it looks. Facing left at
    // 600 the camera is at 600 - 240 - 120 = 240; facing right at 400 it is at 400 - 240 + 120 =
    // 280. The right limit is map width less screen width, 900 - 480 = 420. A map of 400 is
    // centred with (400 - 480) / 2 = -40.
    const Case cases[] = {
        {"facing left, shown right of centre", {900, 320}, {600, 250}, "l", {240, 0}},
        {"facing right, shown left of centre", {900, 420}, {400, 250}, "r", {280, 100}},
        {"stopped at the map's left edge", {900, 420}, {100, 250}, "l", {0, 100}},
        {"stopped at the map's right edge", {900, 420}, {880, 250}, "r", {420, 100}},
        {"a narrow map is centred", {400, 420}, {100, 250}, "r", {-40, 100}},
        {"as wide as the screen", {480, 420}, {300, 250}, "r", {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene scene(c.map);
        scene.cameraman.track(monkey(c.monkey, c.side), nullptr, true);
        EXPECT_EQ(scene.cameraman.camera().position(), c.camera);
        EXPECT_EQ(scene.world->x(), -c.camera.x);
    }
}

TEST(Cameraman, AMonkeyThatTurnsWhereItStandsKeepsItsFraming) {
    Scene scene({2000, 420});
    auto body = monkey({1000, 250}, "r");
    scene.cameraman.track(body, nullptr, true);
    EXPECT_EQ(scene.cameraman.camera().x(), 880);
    // The framing for the left side would be 1000 - 240 - 120 = 640, so turning on the spot would
    // swing the view by 240 pixels if the side alone counted.
    body->setSide("l");
    scene.frames(2);
    EXPECT_EQ(scene.cameraman.camera().x(), 880) << "turned, but not moved";
    body->setPosition({1001, 250});
    scene.frames(1);
    EXPECT_EQ(scene.cameraman.camera().x(), 1001 - 240 - 120) << "once it moves, framed for its new side";
}

TEST(Cameraman, EasesAFifthOfTheWayEachFrame) {
    Scene scene({2000, 420});
    scene.cameraman.track(monkey({600, 250}, "r"));
    scene.frames(1);
    // Facing right at 600, the body asks for a camera at 480. From 0 the first frame covers a
    // fifth, 96, and the second a fifth of the remaining 384, which gives 172.8.
    EXPECT_DOUBLE_EQ(scene.cameraman.camera().x(), 480.0 / 5);
    scene.frames(1);
    EXPECT_DOUBLE_EQ(scene.cameraman.camera().x(), 96 + (480.0 - 96) / 5);
}

TEST(Cameraman, NeverScrollsBackAgainstAProjectileOnItsWay) {
    Scene scene({2000, 420});
    auto target = monkey({1500, 250}, "l");
    auto banana = std::make_shared<Projectile>();
    banana->setPosition({700, 200});
    banana->setSide("r");
    scene.cameraman.track(banana, target, true);
    const double start = scene.cameraman.camera().x();
    // The projectile drops back a little while it still heads right: the camera holds.
    banana->setPosition({650, 200});
    // The position alone went back, from 700 to 650, while the side still says right. It is the
    // side that tells the cameraman whether a backward move is real.
    scene.frames(1);
    EXPECT_EQ(scene.cameraman.camera().x(), start);
    // It has bounced and heads left: the camera follows.
    banana->setSide("l");
    banana->setPosition({600, 200});
    scene.frames(1);
    EXPECT_LT(scene.cameraman.camera().x(), start);
}

TEST(Cameraman, KeepsTheTargetAboveTheBottomEdge) {
    Scene scene({900, 1000});
    auto target = monkey({700, 900}, "l");
    auto banana = std::make_shared<Projectile>();
    banana->setPosition({300, 100});
    scene.cameraman.track(banana, target, true);
    // At 630 the screen covers 630 to 950, which leaves the target at 900 with 50 pixels below it,
    // even though the projectile is far above.
    EXPECT_EQ(scene.cameraman.camera().y(), 900 - 320 + 50);
}

TEST(Cameraman, APanMovesWithTheFingerAndGlidesOn) {
    Scene scene({2000, 420});
    auto body = monkey({1000, 250}, "r");
    scene.cameraman.track(body, nullptr, true);
    const double start = scene.cameraman.camera().x();
    scene.cameraman.startPanning(300, 100);
    // The finger goes 50 to the left and the camera 50 to the right, so the world stays under the
    // finger.
    scene.cameraman.panning(250, 100);
    EXPECT_EQ(scene.cameraman.camera().x(), start + 50);
    scene.frames(3); // the body stands still: the pan holds the view
    EXPECT_EQ(scene.cameraman.camera().x(), start + 50);

    scene.cameraman.panning(220, 100);
    scene.frames(1);
    // The finger has travelled 110 in all, from 300 to 190. Anything beyond start + 110 is
    // therefore the glide after the release.
    scene.cameraman.stopPanning(190, 100);
    scene.frames(1);
    EXPECT_GT(scene.cameraman.camera().x(), start + 110) << "the view glides on in the finger's direction";
}

TEST(Cameraman, AFingerHeldStillGivesNoGlide) {
    Scene scene({2000, 420});
    scene.cameraman.track(monkey({1000, 250}, "r"), nullptr, true);
    scene.cameraman.startPanning(300, 100);
    scene.cameraman.panning(260, 100);
    // Frames without a finger move have to use up the speed of the earlier drag, or the release
    // would throw the view on.
    scene.frames(3);
    const double before = scene.cameraman.camera().x();
    scene.cameraman.stopPanning(260, 100);
    scene.frames(2);
    EXPECT_EQ(scene.cameraman.camera().x(), before);
}

TEST(Cameraman, AMovingMonkeyEndsThePan) {
    Scene scene({2000, 420});
    auto body = monkey({1000, 250}, "r");
    scene.cameraman.track(body, nullptr, true);
    const double following = scene.cameraman.camera().x();
    scene.cameraman.startPanning(300, 100);
    scene.cameraman.panning(100, 100);
    scene.cameraman.lockPanning();
    body->setPosition({1001, 250});
    // The pan had taken the view 200 away. The camera is back on the body in a single frame,
    // without easing, and has followed its step of one pixel.
    scene.frames(1);
    EXPECT_EQ(scene.cameraman.camera().x(), following + 1);
}

TEST(Camera, HoldsAWideScreensBackgroundStill) {
    support::TestRuntime runtime;
    records::ScreenSizeDerir::setWidth(800);
    auto world = std::make_shared<platform::Sprite>();
    auto background = std::make_shared<platform::Sprite>();
    Camera camera({{world, 1}, {background, 0.3}});
    // On a screen 800 wide the background stays at 40 wherever the camera goes, while the world
    // still scrolls in full.
    for (double x : {0.0, 100.0, 1000.0}) {
        camera.setX(x);
        EXPECT_EQ(background->x(), 40);
        EXPECT_EQ(world->x(), -x);
    }
    records::ScreenSizeDerir::setWidth(480);
    camera.setX(100);
    EXPECT_DOUBLE_EQ(background->x(), -30);
    // At 480 wide the background moves by 0.3 of the camera's way, -30 for 100. For 1000 that
    // would be -300, but it is held at -120.
    camera.setX(1000);
    EXPECT_EQ(background->x(), -120);
}

} // namespace
} // namespace tamblor::scene
