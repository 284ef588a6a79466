/*
 * Checks the effects drawn around the fight: shakes, debris, idle poses, locators, the fuse
 * counter and the clouds. AnimManager is static and works on the layers and the two actors given
 * to `init`, so each scene is built anew through the fixture below. Tests call an effect, move
 * time by milliseconds or frames, and then look at the nodes in the layers. Many of those nodes
 * are made once by `init` and only shown or hidden later, which is why tests search for them by
 * type, place or position in the layer.
 */
#include "game/anim/anim_manager.hpp"

#include "../scene_fixture.hpp"
#include "framework/asxml/object_search.hpp"
#include "game/assets/scene_bubbles.hpp"
#include "game/weapon/weapon_kinds.hpp"
#include "platform/bitmap.hpp"
#include "platform/bitmap_text.hpp"
#include "platform/picture.hpp"
#include "support/recorders.hpp"

#include <gtest/gtest.h>

namespace tamblor::scene {
namespace {

using platform::Point;

// Layers and two posed actors for one scene, with AnimManager initialised on them. The layers are
// members, so a test can read directly what the manager did to them.
struct Effects : SceneRuntime {
    platform::SpritePtr world = std::make_shared<platform::Sprite>();
    platform::SpritePtr effects = std::make_shared<platform::Sprite>();
    platform::SpritePtr fixed = std::make_shared<platform::Sprite>();
    platform::SpritePtr background = std::make_shared<platform::Sprite>();
    std::shared_ptr<PosedActor> a = std::make_shared<PosedActor>("A");
    std::shared_ptr<PosedActor> b = std::make_shared<PosedActor>("B");

    explicit Effects(platform::Settings settings = {}) : SceneRuntime(std::move(settings)) {
        // Each case builds the scene again, and its opponent locator registers its monkey again.
        framework::ObjectSearch::reset();
        world->addChild(effects);
        runtime->stage().addChild(background);
        runtime->stage().addChild(world);
        runtime->stage().addChild(fixed);
        // The same sprite serves as locator layer and effects layer, so the weapon locator and the
        // fuse counter are found among the children of `effects`. The opponent's locator goes into
        // `fixed`, which does not move with the world.
        AnimManager::init(
            {.locators = effects, .effects = effects, .world = world, .fixed = fixed, .background = background},
            {a, b});
    }

    /// The nodes that the effects layer holds beyond those that `init` made.
    [[nodiscard]] std::vector<platform::NodePtr> added(std::size_t made) const {
        // Relies on new nodes being appended after the old ones. `made` must be taken after `init`
        // and must not exceed the present number of children.
        const auto& all = effects->children();
        return {all.begin() + static_cast<std::ptrdiff_t>(made), all.end()};
    }
};

TEST(AnimManager, RefusesAnUnknownExplosion) {
    Effects scene;
    EXPECT_EQ(support::errorOf([] { AnimManager::playAnim("animExplode3", 0, 0); }),
              "_animid animExplode3 doesn't exist");
}

TEST(AnimManager, ShakesAlongTheImpactAndComesBack) {
    Effects scene;
    scene.world->setPosition(-100, 0);
    // Passed by pointer because it is input and output at once: the shake reads the impact and
    // leaves the rebound in its place, 10 * -0.3 = -3.
    Point velocity{10, 0};
    AnimManager::playAnimTremblement(&velocity);
    EXPECT_EQ(velocity, (Point{-3, 0})) << "the debris that follows starts from -0.3 times the impact";
    EXPECT_EQ(scene.world->x(), -97);
    // The call itself moves the world 3 pixels, from -100 to -97. The steps, 33 ms apart, then
    // swing 2 pixels to either side of -100, and the eighth lands exactly on the starting place;
    // without that last step the world would stay displaced.
    const double expected[] = {-102, -98, -102, -98, -102, -98, -102, -100};
    for (double x : expected) {
        scene.waitMs(33);
        EXPECT_EQ(scene.world->x(), x);
    }
    EXPECT_EQ(scene.world->y(), 0);
}

TEST(AnimManager, AShakeWithoutVelocityOnlyComesBack) {
    Effects scene;
    scene.world->setPosition(-50, -20);
    AnimManager::playAnimTremblement(nullptr);
    EXPECT_EQ(scene.world->x(), -50);
    // Eight steps of 33 ms, the full length of a shake. A null impact gives no first push, and the
    // world must end where it was on both axes.
    scene.waitMs(33 * 8);
    EXPECT_EQ(scene.world->x(), -50);
    EXPECT_EQ(scene.world->y(), -20);
}

TEST(AnimManager, BurstsDebrisOutwardAndRemovesIt) {
    Effects scene;
    // Counted before the burst, so that only the debris is looked at and not the nodes that `init`
    // made.
    const std::size_t made = scene.effects->children().size();
    platform::Bitmap removed(17, 10, 0xFF806040);
    AnimManager::playAnimFracas(100, 50, removed, nullptr);
    std::vector<platform::NodePtr> pieces = scene.added(made);
    ASSERT_EQ(pieces.size(), 8u);
    // The odd width 17 is halved to 8 whole pixels, and an outline of 2 on each side makes 12.
    EXPECT_EQ(pieces[0]->width(), 12) << "quarters of 8 pixels, outlined on each side";
    const double firstX = pieces[0]->x();
    const double lastX = pieces[7]->x();
    scene.waitMs(22);
    // One step of 22 ms. The first piece moves 5.4 to the right of the base -3, the last 5.7 to
    // the left of it, so the burst spreads while drifting as a whole.
    EXPECT_NEAR(pieces[0]->x() - firstX, 2.4, 1e-9) << "a missing velocity gives the base -3";
    EXPECT_NEAR(pieces[7]->x() - lastX, -8.7, 1e-9);
    // Together with the step above this makes 40 steps, or 880 ms, after which no piece may remain
    // in the layer.
    scene.waitMs(22 * 39);
    EXPECT_TRUE(scene.added(made).empty());
}

TEST(AnimManager, ASecondBurstLeavesNoPieceOfTheFirstBehind) {
    Effects scene;
    const std::size_t made = scene.effects->children().size();
    platform::Bitmap removed(16, 16, 0xFF806040);
    AnimManager::playAnimFracas(100, 50, removed, nullptr);
    scene.waitMs(22 * 10);
    AnimManager::playAnimFracas(200, 50, removed, nullptr);
    // The first burst is only 10 of its 40 steps old. Its pieces must go when the second starts;
    // otherwise 16 would be counted here, and the old ones could be left behind for good.
    EXPECT_EQ(scene.added(made).size(), 8u);
    scene.waitMs(22 * 40);
    EXPECT_TRUE(scene.added(made).empty());
}

TEST(AnimManager, FlipsStandingMonkeysInOppositePhase) {
    struct Case {
        int a, b;
        int afterA, afterB;
    };
    // Frames 0 and 1 are the two standing poses; 2 is left alone. With both at 0, only the first
    // flips, which puts them in opposite phase; from 1 and 0 both flip and stay opposite. If the
    // first is at 2, the second flips by itself.
    for (const Case& c : {Case{0, 0, 1, 0}, Case{2, 0, 2, 1}, Case{1, 0, 0, 1}}) {
        Effects scene;
        scene.a->frame = c.a;
        scene.b->frame = c.b;
        // Long enough for one flip but not for a second, which would bring the frames back.
        scene.waitMs(350);
        EXPECT_EQ(scene.a->frame, c.afterA);
        EXPECT_EQ(scene.b->frame, c.afterB);
    }
}

TEST(AnimManager, PointsAtAnOpponentBeyondTheScreen) {
    struct Case {
        const char* name;
        Point target;
        bool shown;
        std::string text;
        double y;
    };
    // The distance counts from 490 across the screen: 1490 lies 1000 beyond it and reads 140 m,
    // and ten times that reads 1 400 m, with a space between the thousands. Height does not change
    // the number. The marker stands 5 above the target, 105 giving 100, and is held between 45 and
    // 255 when the target is above or below the screen.
    const Case cases[] = {
        {"1000 pixels beyond", {1490, 105}, true, "140 m", 100},
        {"ten times as far", {10490, 105}, true, "1 400 m", 100},
        {"just inside the edge", {485, 105}, false, "", 0},
        {"below the screen", {1490, 405}, true, "140 m", 255},
        {"above the screen", {1490, -100}, true, "140 m", 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Effects scene;
        scene.b->setPosition(c.target);
        scene.a->setPosition({100, 100});
        // Names the target and the actor that looks for it; the call after it places the locator
        // and writes the distance from the positions at that moment. Both positions must be set
        // before.
        AnimManager::startLocateVedera(scene.b, *scene.a);
        AnimManager::followLocateVedera();
        const auto& locator = scene.fixed->childAt(0);
        EXPECT_EQ(locator->visible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(locator->x(), 440);
            EXPECT_EQ(locator->y(), c.y);
            // The text sits inside a holder, the locator's last child, so it is reached in two
            // steps.
            const auto& holder = locator->asContainer()->children().back();
            const auto text = std::dynamic_pointer_cast<platform::BitmapText>(holder->asContainer()->childAt(0));
            ASSERT_TRUE(text);
            EXPECT_EQ(text->text(), c.text);
        }
    }
}

TEST(AnimManager, ShowsTheWaterDropForAMoment) {
    Effects scene;
    scene.b->setPosition({300, 200});
    const std::size_t before = scene.effects->children().size();
    AnimManager::showWaterDrop(*scene.b);
    // The drop already exists from `init`: showing it must not add a node.
    ASSERT_EQ(scene.effects->children().size(), before);
    platform::NodePtr drop;
    for (const auto& child : scene.effects->children()) {
        // With no type to search for, the drop is recognised by its place, 53 pixels above the
        // actor: 200 - 53 = 147.
        if (child->visible() && child->x() == 300 && child->y() == 147) {
            drop = child;
        }
    }
    ASSERT_TRUE(drop);
    // The two waits end 1 ms before and 1 ms after 700 ms, which pins down how long the drop
    // shows.
    scene.waitMs(699);
    EXPECT_TRUE(drop->visible());
    scene.waitMs(2);
    EXPECT_FALSE(drop->visible());
}

TEST(AnimManager, FlashesWhiteAndFades) {
    Effects scene;
    AnimManager::playBlinkExplosion(false);
    const platform::NodePtr& flash = scene.fixed->children().back();
    EXPECT_TRUE(flash->visible());
    // Starts at 0.7 and not at full opacity, and is hidden again within 250 ms.
    EXPECT_DOUBLE_EQ(flash->alpha(), 0.7);
    scene.waitMs(250);
    EXPECT_FALSE(flash->visible());
}

TEST(AnimManager, TheEditorsCurveShowsAllItsDotsAtOnce) {
    Effects scene;
    AnimManager::initCurve({{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}});
    AnimManager::showCurve(false);
    const auto& curve = scene.world->children().back();
    EXPECT_TRUE(curve->visible());
    const auto& drawer = curve->asContainer()->childAt(0);
    EXPECT_TRUE(drawer->visible());
    // Five points give three dots here, so the number of points is not the number of dots.
    ASSERT_EQ(drawer->asContainer()->numChildren(), 3);
    for (const auto& dot : drawer->asContainer()->children()) {
        EXPECT_TRUE(dot->visible());
    }
    AnimManager::hideCurve();
    EXPECT_FALSE(curve->visible());
    // Hiding also empties the drawer, so that no dots are left for the next curve.
    EXPECT_EQ(drawer->asContainer()->numChildren(), 0);
}

TEST(AnimManager, CountsTheFuseDownBesideTheGrenade) {
    const auto sounds = std::make_shared<support::SoundRecorder>();
    sounds->lengthMs = 100;
    platform::Settings settings;
    // The recorder must be in the settings before the scene is built, since the runtime receives
    // them in its constructor.
    settings.sound = sounds;
    Effects scene(settings);
    auto grenade = std::make_shared<sim::AnanasWeapon>();
    grenade->setPosition({300, 200});
    grenade->setTimerSeconds(5);
    grenade->startTimer();
    std::shared_ptr<CounterGrenade> counter;
    for (const auto& child : scene.effects->children()) {
        if (auto found = std::dynamic_pointer_cast<CounterGrenade>(child)) {
            counter = found;
        }
    }
    ASSERT_TRUE(counter);
    const auto& digit = *std::dynamic_pointer_cast<VederaLocatorText>(counter->childAt(1))->text();

    // The grenade's timer is already set and running, so the counter can show "5" before any frame
    // passes.
    AnimManager::startCounterGrenade(grenade, 1);
    EXPECT_TRUE(counter->visible());
    std::vector<std::string> shown = {digit.text()};
    // Five seconds at 30 frames each, plus two frames: 150 additions of 1 / 30 need not sum to
    // exactly 5, and the counter has to reach 0 and hide.
    for (int step = 0; step < 5 * 30 + 2; ++step) {
        scene.frames(1);
        // The timer steps before the counter reads it; the other way round the digits would lag a
        // frame behind.
        grenade->stepTimer(1.0 / 30);
        AnimManager::updateCounterGrenade();
        // Records a digit only when it changes, so the list shows the order of the digits and not
        // how many frames each one lasted.
        if (digit.text() != shown.back()) {
            shown.push_back(digit.text());
        }
        if (step == 0) {
            // 25 pixels to the left of the grenade at 300, at the same height.
            EXPECT_EQ(counter->x(), 275) << "on the left of a grenade thrown to the right";
            EXPECT_EQ(counter->y(), 200);
        }
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
    EXPECT_FALSE(counter->visible()) << "hidden at 0";
    std::size_t beeps = 0;
    for (const auto& voice : sounds->voices) {
        // Other sounds may be recorded as well, so only voices of this one file are counted.
        beeps += voice.path.ends_with("bip_grenade.mp3") ? 1 : 0;
    }
    EXPECT_EQ(beeps, 3) << "at 3, 2 and 1";
}

TEST(AnimManager, ShowsAProjectileAboveTheScreenInTheWeaponLocator) {
    struct Case {
        const char* name;
        double y;
        bool shown;
        double zoom;
    };
    // Heights are on the screen, negative above its top edge. The farther away the projectile, the
    // smaller its picture: from 225 to 450 pixels the zoom falls by 0.225, from 0.575 to 0.35, and
    // from there on it stays the same.
    const Case cases[] = {
        {"225 pixels above the edge", -225, true, 0.575},
        {"450 pixels above", -450, true, 0.35},
        {"higher still", -900, true, 0.35},
        {"on the screen", 10, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Effects scene;
        // The world is shifted up by 40, so the top edge of the screen lies at world height 40.
        // That is why the banana is placed at `c.y + 40`, and the locator is expected at 40 + 50 =
        // 90.
        scene.world->setY(-40);
        std::shared_ptr<WeaponLocator> locator;
        for (const auto& child : scene.effects->children()) {
            if (auto found = std::dynamic_pointer_cast<WeaponLocator>(child)) {
                locator = found;
            }
        }
        ASSERT_TRUE(locator);
        auto picture = std::make_shared<platform::Sprite>();
        auto light = std::make_shared<platform::Sprite>();
        auto banana = std::make_shared<sim::BananaWeapon>();
        banana->setPictures(std::make_shared<platform::Sprite>(), light);
        banana->setPosition({300, c.y + 40});
        // A speed of 5, since 3² + 4² = 5²; the trail's scale of 0.3 below belongs to it.
        banana->setVector({-3, 4});
        banana->setSide("l");
        // Hands over the picture that the locator shows. Following then has to be started before
        // the projectile's position is taken over by `followWeapon`.
        AnimManager::updateWeaponLocator(picture);
        AnimManager::startFollowWeapon(banana);
        AnimManager::followWeapon();
        EXPECT_EQ(locator->visible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(locator->x(), 300);
            EXPECT_EQ(locator->y(), 90) << "50 below the edge, in world pixels";
            EXPECT_DOUBLE_EQ(picture->scaleY(), c.zoom);
            EXPECT_EQ(locator->childAt(1)->scaleX(), -1) << "mirrored like a banana flying left";
        }
        // Checked outside the condition because the trail is part of the projectile and must be
        // updated even when the locator is hidden.
        EXPECT_DOUBLE_EQ(light->scaleX(), 0.3) << "the trail stretches with the speed, shown or not";
        AnimManager::stopFolloWeapon();
        EXPECT_FALSE(locator->visible());
    }
}

TEST(AnimManager, DriftsTheCloudsWithTheWindAndWrapsThem) {
    Effects scene;
    AnimManager::setCloudsIndex(0);
    // Puts the clouds in their starting places, so the choice of clouds above has to be made
    // first. With index 0 the third cloud stays hidden.
    AnimManager::resetGame();
    const auto& cloud1 = scene.background->childAt(0);
    const auto& cloud2 = scene.background->childAt(1);
    EXPECT_FALSE(scene.background->childAt(2)->visible());
    const double start1 = cloud1->x();
    const double start2 = cloud2->x();
    // The cloud is centred on 30 % of the 480 pixel width: its middle is at 144, its left edge
    // half its own width before that.
    EXPECT_DOUBLE_EQ(start1, 480 * 0.3 - cloud1->width() / 2);

    AnimManager::changeWindClouds(0.5);
    AnimManager::pause(false);
    // Pausing and resuming are each repeated on purpose. A handler registered twice would double
    // the drift, and one removed only once would go on moving the clouds during the pause.
    AnimManager::pause(true);
    AnimManager::pause(true);
    scene.frames(3);
    EXPECT_EQ(cloud1->x(), start1) << "paused";
    AnimManager::pause(false);
    AnimManager::pause(false);
    scene.frames(4);
    // Wind 0.5 moves the first cloud 0.25 per frame and the second 0.35, so four frames give 1.0
    // and 1.4. The different speeds keep the clouds from moving as one block.
    EXPECT_NEAR(cloud1->x(), start1 + 1.0, 1e-9) << "one handler, however often registered";
    EXPECT_NEAR(cloud2->x(), start2 + 1.4, 1e-9);

    // One step of 0.25 brings it to 480.15, past the right edge. It goes to minus its own width,
    // just out of sight on the left, so that it drifts in without popping up.
    cloud1->setX(479.9);
    scene.frames(1);
    EXPECT_EQ(cloud1->x(), -cloud1->width()) << "past the right edge, back at the left";
}

} // namespace
} // namespace tamblor::scene
