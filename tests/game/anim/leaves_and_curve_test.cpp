/*
 * Checks the falling leaves and the dotted curve, both advanced by the scene's clock. LeafAnimator
 * is used through static calls in the order init, reset, pause(false), after which frames move the
 * leaves and bring their wind towards the one that was set. Curve is an object that fills its
 * drawer with dots, either from a finished list of points or step by step along a trail, and can
 * reveal them one after another.
 */
#include "game/anim/curve.hpp"
#include "game/anim/leaf_animator.hpp"

#include "../scene_fixture.hpp"

#include <gtest/gtest.h>

namespace tamblor::scene {
namespace {

TEST(LeafAnimator, FillsAGridOneFieldAboveTheView) {
    SceneRuntime scene;
    auto viewport = std::make_shared<platform::Sprite>();
    LeafAnimator::init(viewport, {720, 480});
    ASSERT_EQ(LeafAnimator::items().size(), 54u) << "9 columns from 0 to 720 and 6 rows from 0 to 450";
    LeafAnimator::reset();
    // The fields are 90 apart and numbered row by row, so with 9 columns item 10 is in the second
    // column of the second row. The grid starts one view height up, which puts it at y = 90 - 480
    // = -390.
    EXPECT_EQ(LeafAnimator::items()[10]->x(), 90);
    EXPECT_EQ(LeafAnimator::items()[10]->y(), 90 - 480);
    EXPECT_TRUE(LeafAnimator::items()[10]->visible());
}

TEST(LeafAnimator, TheLeavesWindReachesTheTurnsWind) {
    SceneRuntime scene;
    LeafAnimator::init(std::make_shared<platform::Sprite>(), {200, 100});
    LeafAnimator::reset();
    LeafAnimator::setWind(0.5);
    LeafAnimator::pause(false);
    scene.frames(1);
    EXPECT_DOUBLE_EQ(LeafAnimator::currentWind(), 0.015);
    // The wind moves by 0.015 a frame, so 0.5 is reached after about 34 frames. From then on it
    // swings between 0.485 and 0.5, and taking the minimum and maximum of two neighbouring frames
    // avoids depending on which one comes first.
    scene.frames(40);
    const double first = LeafAnimator::currentWind();
    scene.frames(1);
    const double second = LeafAnimator::currentWind();
    EXPECT_NEAR(std::min(first, second), 0.485, 1e-9);
    EXPECT_NEAR(std::max(first, second), 0.5, 1e-9);

    LeafAnimator::setWind(-0.5);
    scene.frames(1);
    EXPECT_NEAR(LeafAnimator::currentWind(), second - 0.015, 1e-9);
    LeafAnimator::pause(true);
    const double held = LeafAnimator::items()[0]->y();
    scene.frames(3);
    EXPECT_EQ(LeafAnimator::items()[0]->y(), held);
}

TEST(LeafAnimator, LeavesStayOverTheCamera) {
    SceneRuntime scene;
    LeafAnimator::init(std::make_shared<platform::Sprite>(), {200, 100});
    LeafAnimator::reset();
    LeafAnimator::setWind(0);
    // The leaves were laid out by reset before the camera moved, and one frame has to be enough to
    // bring them into the view from 1000 to 1200.
    LeafAnimator::setOffsetCamera({1000, 0});
    LeafAnimator::pause(false);
    scene.frames(1);
    for (const auto& leaf : LeafAnimator::items()) {
        EXPECT_GE(leaf->x(), 1000);
        EXPECT_LE(leaf->x(), 1200);
    }
}

TEST(Curve, PutsADotOnEverySecondPoint) {
    SceneRuntime scene;
    const std::vector<platform::Point> five = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}};
    struct Case {
        std::size_t points;
        std::size_t dots;
    };
    // Five points give dots on points 0, 2 and 4, so an odd count is rounded up and a single point
    // still gets its dot. Filling the curve does not show it.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{5, 3}}) {
        Curve curve;
        curve.update({five.begin(), five.begin() + static_cast<std::ptrdiff_t>(c.points)});
        EXPECT_EQ(curve.drawer().dots().size(), c.dots);
        EXPECT_FALSE(curve.drawer().visible());
    }
}

TEST(Curve, TheTrailAddsADotEverySecondStep) {
    SceneRuntime scene;
    Curve curve;
    curve.startRealTimeShow();
    // Steps 0, 2, 4 and 6 leave a dot: the first step counts.
    for (int step = 0; step < 7; ++step) {
        curve.realTimeShow(step, 0);
    }
    EXPECT_EQ(curve.drawer().dots().size(), 4u);
}

TEST(Curve, RevealsItsDotsOneByOne) {
    SceneRuntime scene;
    Curve curve;
    curve.update({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
    // Makes the dots visible first, so the checks below prove that animShow hides them again
    // before it starts.
    curve.showAll();
    curve.animShow();
    const auto& dots = curve.drawer().dots();
    EXPECT_TRUE(dots[0]->visible()) << "the first dot shows with the call, not a tick later";
    EXPECT_FALSE(dots[1]->visible()) << "the others are hidden again";
    scene.waitMs(34);
    EXPECT_FALSE(dots[1]->visible());
    scene.waitMs(1);
    EXPECT_TRUE(dots[1]->visible());
    EXPECT_FALSE(dots[2]->visible());
    curve.reset();
    // Long enough for two more dots at 35 ms each, so a reveal that outlived the reset would show
    // up here.
    scene.waitMs(100);
    EXPECT_TRUE(curve.drawer().dots().empty());
    EXPECT_EQ(curve.drawer().numChildren(), 0) << "every dot has left the drawer";
    curve.startRealTimeShow();
    curve.realTimeShow(7, 0);
    ASSERT_EQ(curve.drawer().numChildren(), 1) << "a trail after it starts on an empty drawer";
    EXPECT_EQ(curve.drawer().childAt(0), curve.drawer().dots()[0]);
}

} // namespace
} // namespace tamblor::scene
