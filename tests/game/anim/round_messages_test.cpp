/*
 * Checks the round messages and the bubble they are shown in. InfoDisplayManager is static and is
 * given a layer and a timer picture by Messages; the tests then show and hide texts and read the
 * bubble back from the layer. The second argument of display_round_info asks for an automatic
 * hide, the third for the timer picture inside the bubble.
 */
#include "game/anim/info_display_manager.hpp"

#include "../scene_fixture.hpp"
#include "game/assets/bulle_text.hpp"
#include "game/display/game_timer.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tamblor::scene {
namespace {

/// The message service on a game-info layer of 480 x 320.
struct Messages : SceneRuntime {
    std::shared_ptr<platform::Sprite> layer = std::make_shared<platform::Sprite>();
    std::shared_ptr<GameTimer> timer = std::make_shared<GameTimer>();

    Messages() {
        runtime->stage().addChild(layer);
        InfoDisplayManager::init(*layer, timer);
    }

    // The bubble is on the layer from init on, hidden, and is used again for later messages, so
    // its place as first child holds for a whole test.
    [[nodiscard]] platform::Node& bubble() const { return *layer->childAt(0); }
};

TEST(InfoDisplayManager, ShowsOneLineAtTheTopCentre) {
    Messages screen;
    EXPECT_FALSE(screen.bubble().visible());
    InfoDisplayManager::display_round_info("You play", true);
    EXPECT_TRUE(screen.bubble().visible());
    EXPECT_EQ(screen.bubble().y(), 60);
    EXPECT_DOUBLE_EQ(screen.bubble().x() + screen.bubble().width() / 2, 240);
    EXPECT_FALSE(screen.timer->visible());
}

TEST(InfoDisplayManager, EachAutomaticHideComesTwoSecondsAfterItsMessage) {
    Messages screen;
    InfoDisplayManager::display_round_info("You play", true);
    screen.waitMs(1500);
    InfoDisplayManager::display_round_info("Time up !", true);
    // The first message came at 0 and the second at 1500. The checks fall at 1950 and 2050, around
    // the first message's hide at 2000; the second one's own hide would be due at 3500.
    screen.waitMs(450);
    EXPECT_TRUE(screen.bubble().visible());
    screen.waitMs(100);
    EXPECT_FALSE(screen.bubble().visible()) << "the first message's hide takes the second away";

    InfoDisplayManager::display_round_info("Waiting for last shot", true);
    screen.waitMs(100);
    InfoDisplayManager::display_round_info("Waiting for Bob", false);
    // Hides are still due at 3500 and 4050 when this message comes at 2150. The wait runs to 7150,
    // well past both.
    screen.waitMs(5000);
    EXPECT_TRUE(screen.bubble().visible()) << "a message that stays cancels the hides still due";
    InfoDisplayManager::hide_round_info();
    EXPECT_FALSE(screen.bubble().visible());
}

TEST(InfoDisplayManager, ABubbleWithThePictureFitsThePicture) {
    Messages screen;
    InfoDisplayManager::display_round_info("Go", false, true);
    EXPECT_TRUE(screen.timer->visible());
    const auto& background = screen.bubble().asContainer()->childAt(0);
    EXPECT_EQ(background->width(), GameTimer::WIDTH + 14) << "a short text: the picture's width and the margins";
    EXPECT_EQ(background->height(), std::trunc(20 + screen.timer->height() + 3));
}

TEST(Bulle, PlacesItsTipAlongAnySide) {
    SceneRuntime scene;
    Bulle bulle;
    // The position is a fraction of the side's length, with both ends allowed: on a side of 40 the
    // tip sits at 0 or at 40. Child 0 is the background and child 1 the tip.
    for (const double position : {0.0, 1.0}) {
        bulle.init(40, 20, true, Bulle::TOP, position);
        EXPECT_EQ(bulle.childAt(1)->x(), 40 * position);
        EXPECT_EQ(bulle.childAt(1)->y(), 4);
    }
    EXPECT_EQ(support::errorOf([&] { bulle.init(40, 20, true, Bulle::TOP, 1.01); }),
              "positionTip must be in interval [0,1]");
    EXPECT_EQ(bulle.numChildren(), 1) << "the background is rebuilt, and no tip added";
}

} // namespace
} // namespace tamblor::scene
