/*
 * Checks the drawn figures: the timed flip between two standing poses, equal pose sizes with and
 * without the atlas, and which weapon pictures can be made before the atlas is read.
 */
#include "game/assets/atlas_lib.hpp"
#include "game/assets/vedera_graphic.hpp"
#include "game/assets/weapon_pictures.hpp"

#include "../scene_fixture.hpp"
#include "platform/error.hpp"

#include <gtest/gtest.h>

namespace tamblor::scene {
namespace {

TEST(VederaGraphic, FlipsBetweenItsStandingPosesOnceStarted) {
    SceneRuntime scene;
    VederaGraphic figure;
    figure.gotoImg(VederaFigure::THROW);
    figure.pause(false);
    // Longer than the 350 ms between two flips, so a figure that flipped by merely being unpaused
    // would have left its pose.
    scene.waitMs(400);
    EXPECT_EQ(figure.curimg(), VederaFigure::THROW) << "nothing flips before autoAnimate";

    figure.autoAnimate();
    const int expected[] = {VederaFigure::STAND, VederaFigure::STAND2, VederaFigure::STAND};
    for (const int pose : expected) {
        scene.waitMs(350);
        EXPECT_EQ(figure.curimg(), pose);
    }
    figure.pause(true);
    scene.waitMs(1000);
    EXPECT_EQ(figure.curimg(), VederaFigure::STAND);
}

TEST(VederaGraphicGpu, HasTheSamePosesWithoutTheAtlas) {
    SceneRuntime scene;
    VederaGraphicGpu withAtlas;
    VederaGraphicGpu without(false);
    // The sizes must agree for all poses, so that a figure drawn without the atlas takes up the
    // same room.
    for (int pose = 0; pose < VederaFigure::POSE_COUNT; ++pose) {
        SCOPED_TRACE(pose);
        withAtlas.gotoImg(pose);
        without.gotoImg(pose);
        EXPECT_EQ(without.curimg(), pose);
        EXPECT_EQ(without.width(), withAtlas.width());
        EXPECT_EQ(without.height(), withAtlas.height());
    }
    EXPECT_THROW(without.gotoImg(4), platform::Error);
}

TEST(AtlasLib, ABananaCanBeMadeBeforeTheAtlasIsRead) {
    SceneRuntime scene;
    // These checks have to come before AtlasLib::init: until then a banana is an empty container,
    // while the other weapon throws.
    EXPECT_EQ(BananaWeapon_symbol().numChildren(), 0);
    EXPECT_EQ(AnimBananaLight().numChildren(), 0);
    EXPECT_THROW(AnanasWeapon_symbol(), platform::Error);

    AtlasLib::init();
    const BananaWeapon_symbol banana;
    ASSERT_EQ(banana.numChildren(), 1);
    EXPECT_EQ(banana.childAt(0)->x(), -10);
    EXPECT_EQ(banana.childAt(0)->y(), -7);
    EXPECT_EQ(AnimBananaLight().childAt(0)->x(), -160);
}

} // namespace
} // namespace tamblor::scene
