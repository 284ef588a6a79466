/*
 * Checks the rotation of a sprite about a point and the placing of a help frame by its tip.
 * Rotation runs on the clock and reports each step to listeners, so those tests wait and count
 * updates; the frame answers its setters at once.
 */
#include "game/anim/anim_rotation.hpp"
#include "game/anim/help_frame.hpp"

#include "../scene_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tamblor::scene {
namespace {

// In radians per second, 144 degrees; a step of a thirtieth of a second is 4.8 degrees.
constexpr double SPEED = 0.8 * std::numbers::pi;

TEST(AnimRotation, TurnsInStepsOfAThirtiethOfASecond) {
    SceneRuntime scene;
    platform::Sprite hand;
    hand.setPosition(100, 0);
    int updates = 0;
    AnimRotation::addEventListener(AnimRotationEvent::UPDATE, [&] { ++updates; });
    AnimRotation::rotate(hand, {0, 0}, 70 * std::numbers::pi / 180, platform::UNSET, SPEED);
    scene.waitMs(1000);
    // 70 / 4.8 = 14.6, so the turn stops after 14 updates although a second has room for 30 steps.
    // The hand then stands 13 steps round, at 62.4 degrees.
    EXPECT_EQ(updates, 14);
    const double reached = 13 * SPEED / 30;
    EXPECT_NEAR(hand.x(), 100 * std::cos(reached), 1e-9);
    EXPECT_NEAR(hand.y(), 100 * std::sin(reached), 1e-9);
}

TEST(AnimRotation, ADirectionWithinOneStepMovesNothing) {
    SceneRuntime scene;
    platform::Sprite hand;
    hand.setPosition(100, 0);
    int updates = 0;
    AnimRotation::addEventListener(AnimRotationEvent::UPDATE, [&] { ++updates; });
    // One step is about 0.084 radians, more than the 0.05 to go, so turning would overshoot.
    AnimRotation::rotate(hand, {0, 0}, platform::UNSET, 0.05, SPEED);
    scene.waitMs(500);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(hand.x(), 100);
}

TEST(AnimRotation, RefusesBadArguments) {
    platform::Sprite hand;
    EXPECT_EQ(support::errorOf([&] { AnimRotation::rotate(hand, {}, 1, 1, SPEED); }),
              "you can't specify _anglerad AND _angletarget (one must be NaN)");
    EXPECT_EQ(support::errorOf([&] { AnimRotation::rotate(hand, {}, 1, platform::UNSET, 0); }),
              "_radpersec must be > 0");
}

TEST(HelpFrame, PlacesItsTipBySide) {
    SceneRuntime scene;
    HelpFrame frame;
    frame.setText("Drag the cross");
    frame.setFrameWidth(platform::UNSET);
    frame.setTipside(HelpFrame::SIDE_BOTTOM);
    frame.setTipy(100);
    // The frame sits above its tip, so the tip's height and 26 pixels are taken from the tip's
    // position.
    EXPECT_DOUBLE_EQ(frame.y(), 100 - frame.tip()->height() - 26);
    // The same sum would be negative here, so the frame is held at 0.
    frame.setTipy(5);
    EXPECT_EQ(frame.y(), 0) << "never above the screen";
    frame.setTipside(HelpFrame::SIDE_NONE);
    EXPECT_FALSE(frame.tip()->visible());
    EXPECT_EQ(support::errorOf([&] { frame.setTipside("up"); }), "wrong value for tipside (up)");
}

} // namespace
} // namespace tamblor::scene
