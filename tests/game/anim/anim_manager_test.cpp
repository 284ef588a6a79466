#include "game/anim/anim_manager.hpp"

#include "../scene_fixture.hpp"
#include "framework/asxml/object_search.hpp"
#include "platform/bitmap.hpp"
#include "platform/bitmap_text.hpp"
#include "platform/picture.hpp"

#include <gtest/gtest.h>

namespace tamblor::scene {
namespace {

using platform::Point;

struct Effects : SceneRuntime {
    platform::SpritePtr world = std::make_shared<platform::Sprite>();
    platform::SpritePtr effects = std::make_shared<platform::Sprite>();
    platform::SpritePtr fixed = std::make_shared<platform::Sprite>();
    platform::SpritePtr background = std::make_shared<platform::Sprite>();
    std::shared_ptr<PosedActor> a = std::make_shared<PosedActor>("A");
    std::shared_ptr<PosedActor> b = std::make_shared<PosedActor>("B");

    Effects() {
        // Each case builds the scene again, and its opponent locator registers its monkey again.
        framework::ObjectSearch::reset();
        world->addChild(effects);
        runtime->stage().addChild(background);
        runtime->stage().addChild(world);
        runtime->stage().addChild(fixed);
        AnimManager::init(
            {.locators = effects, .effects = effects, .world = world, .fixed = fixed, .background = background},
            {a, b});
    }

    /// The nodes that the effects layer holds beyond those that `init` made.
    [[nodiscard]] std::vector<platform::NodePtr> added(std::size_t made) const {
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
    Point velocity{10, 0};
    AnimManager::playAnimTremblement(&velocity);
    EXPECT_EQ(velocity, (Point{-3, 0})) << "the debris that follows starts from -0.3 times the impact";
    EXPECT_EQ(scene.world->x(), -97);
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
    scene.waitMs(33 * 8);
    EXPECT_EQ(scene.world->x(), -50);
    EXPECT_EQ(scene.world->y(), -20);
}

TEST(AnimManager, BurstsDebrisOutwardAndRemovesIt) {
    Effects scene;
    const std::size_t made = scene.effects->children().size();
    platform::Bitmap removed(17, 10, 0xFF806040);
    AnimManager::playAnimFracas(100, 50, removed, nullptr);
    std::vector<platform::NodePtr> pieces = scene.added(made);
    ASSERT_EQ(pieces.size(), 8u);
    EXPECT_EQ(pieces[0]->width(), 12) << "quarters of 8 pixels, outlined on each side";
    const double firstX = pieces[0]->x();
    const double lastX = pieces[7]->x();
    scene.waitMs(22);
    EXPECT_NEAR(pieces[0]->x() - firstX, 2.4, 1e-9) << "a missing velocity gives the base -3";
    EXPECT_NEAR(pieces[7]->x() - lastX, -8.7, 1e-9);
    scene.waitMs(22 * 39);
    EXPECT_TRUE(scene.added(made).empty());
}

TEST(AnimManager, FlipsStandingMonkeysInOppositePhase) {
    struct Case {
        int a, b;
        int afterA, afterB;
    };
    for (const Case& c : {Case{0, 0, 1, 0}, Case{2, 0, 2, 1}, Case{1, 0, 0, 1}}) {
        Effects scene;
        scene.a->frame = c.a;
        scene.b->frame = c.b;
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
        AnimManager::startLocateVedera(scene.b, *scene.a);
        AnimManager::followLocateVedera();
        const auto& locator = scene.fixed->childAt(0);
        EXPECT_EQ(locator->visible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(locator->x(), 440);
            EXPECT_EQ(locator->y(), c.y);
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
    ASSERT_EQ(scene.effects->children().size(), before);
    platform::NodePtr drop;
    for (const auto& child : scene.effects->children()) {
        if (child->visible() && child->x() == 300 && child->y() == 147) {
            drop = child;
        }
    }
    ASSERT_TRUE(drop);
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
    ASSERT_EQ(drawer->asContainer()->numChildren(), 3);
    for (const auto& dot : drawer->asContainer()->children()) {
        EXPECT_TRUE(dot->visible());
    }
    AnimManager::hideCurve();
    EXPECT_FALSE(curve->visible());
    EXPECT_EQ(drawer->asContainer()->numChildren(), 0);
}

} // namespace
} // namespace tamblor::scene
