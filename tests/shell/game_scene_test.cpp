#include "shell/ascode_game.hpp"

#include "support/driver/app_driver.hpp"

#include "framework/easy_sound.hpp"
#include "framework/sound_player.hpp"
#include "platform/container.hpp"
#include "platform/files.hpp"
#include "platform/runtime.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "records/data_global.hpp"
#include "records/screen_size_derir.hpp"

#include <gtest/gtest.h>

namespace tamblor::shell {
namespace {

using support::AppDriver;

constexpr std::string_view MUSIC = "sound/game/tamblor_game.mp3";

std::shared_ptr<platform::Container> layer(const platform::Container& parent, int index) {
    return std::dynamic_pointer_cast<platform::Container>(parent.children().at(index));
}

bool within(const platform::Node& node, const platform::Node& ancestor) {
    for (const platform::Node* at = &node; at != nullptr; at = at->parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

/// After start-up the scene exists, in drawing order, and waits hidden behind the cover for the first match.
TEST(GameScene, IsBuiltOnceAndWaitsBehindTheCover) {
    AppDriver game;
    game.wait(2500);
    const auto gamestage = records::DataGlobal::gpuRoot()->childByName("gamestage");
    const auto root = std::dynamic_pointer_cast<platform::Container>(gamestage);
    ASSERT_NE(root, nullptr);
    EXPECT_FALSE(root->visible());
    for (const char* id : {"gameui", "gameui2", "gameui_overpopup"}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(AppDriver::element(id)->visible());
    }
    EXPECT_TRUE(AppDriver::element("mainLoadingScreen")->visible());

    ASSERT_EQ(root->numChildren(), 3);
    const auto background = layer(*root, 0);
    const auto world = layer(*root, 1);
    const auto top = layer(*root, 2);
    EXPECT_FALSE(background->mouseChildren()) << "the background takes no touches";
    // Shown, the sky in the top-left corner holds only the backdrop: a touch there reaches none of its layer.
    root->setVisible(true);
    const platform::Node& touched = game.runtime().stage().touchTarget({4, 4});
    EXPECT_FALSE(within(touched, *background)) << "a touch on the sky reached " << touched.name();
    root->setVisible(false);

    // Projectiles fly above the terrain and below the monkeys, the effects above all three.
    ASSERT_GE(world->numChildren(), 5);
    EXPECT_EQ(world->children()[1]->name(), "spWeapons");
    EXPECT_TRUE(within(*AppDriver::element("vederaGraphicA_ingame"), *world->children()[2]));
    EXPECT_TRUE(within(*AppDriver::element("vederaGraphicB_ingame"), *world->children()[3]));
    EXPECT_TRUE(within(*AppDriver::element("tankInfoA"), *world->children()[2]));
    EXPECT_TRUE(within(*AppDriver::element("tankInfoB"), *world->children()[3]));

    // The fire zone: invisible, touchable, in the bottom-right corner of the layout screen.
    ASSERT_GE(top->numChildren(), 1);
    const platform::Node& zone = *top->children()[0];
    EXPECT_EQ(zone.alpha(), 0);
    EXPECT_EQ(zone.width(), 100);
    EXPECT_EQ(zone.height(), 47);
    EXPECT_EQ(zone.x(), records::ScreenSizeDerir::width() - 100);
    EXPECT_EQ(zone.y(), records::ScreenSizeDerir::height() - 47);
}

/// Only a phone or tablet listens to the loss of focus: it silences the music, and regaining it brings none back.
TEST(GameScene, OnlyADeviceSilencesTheMusicWhenItLosesFocus) {
    struct Case {
        const char* device;
        bool playingAfterDeactivate;
    };
    for (const Case& c : {Case{"computer", true}, Case{"android", false}, Case{"ios", false}}) {
        SCOPED_TRACE(c.device);
        // One game per process: the registry of ids lasts for the life of the program.
        EXPECT_EXIT(
            {
                AppDriver::Options options;
                options.device = c.device;
                AppDriver game(options);
                game.wait(2500);
                framework::SoundPlayer::play(MUSIC, 1, true, "music");
                const auto playing = [] { return framework::SoundPlayer::get(MUSIC)->isPlaying(); };
                const bool before = playing();
                platform::Stage& stage = game.runtime().stage();
                stage.dispatchEvent(platform::Stage::DEACTIVATE);
                game.wait(100);
                const bool away = playing();
                stage.dispatchEvent(platform::Stage::ACTIVATE);
                game.wait(100);
                const bool back = playing();
                std::exit(before && away == c.playingAfterDeactivate && back == c.playingAfterDeactivate &&
                                  game.errors() == 0
                              ? 3
                              : 4);
            },
            testing::ExitedWithCode(3), "");
    }
}

/// A device that lost its focus during a match keeps silent until the player resumes from the pause popup.
TEST(GameScene, ResumingAPauseBringsBackTheMusicThatTheLossOfFocusStopped) {
    AppDriver::Options options;
    options.device = "android";
    AppDriver game(options);
    game.reachHome();
    game.click("btn_practice");
    game.wait(800);
    game.click("btn_map_0");
    game.wait(1500);
    ASSERT_EQ(game.screen(), "game");
    const auto playing = [] { return framework::SoundPlayer::get(MUSIC)->isPlaying(); };
    ASSERT_TRUE(playing());
    platform::Stage& stage = game.runtime().stage();
    stage.dispatchEvent(platform::Stage::DEACTIVATE);
    stage.dispatchEvent(platform::Stage::ACTIVATE);
    game.wait(100);
    EXPECT_FALSE(playing());
    game.click("btn_pause");
    EXPECT_EQ(game.popup(), "popup_game");
    EXPECT_FALSE(playing());
    game.click("btn_resume");
    EXPECT_EQ(game.popup(), "popup_none");
    EXPECT_TRUE(playing());
    EXPECT_EQ(game.errors(), 0);
}

/// The practice list controller is part of the scene's contract: a markup without it stops start-up when
/// the scene is built, before the launch.
TEST(GameScene, AMarkupWithoutThePracticeListStopsStartUp) {
    std::string markup = platform::Files::read("interface-runtime/main.xml");
    const std::string controller = "<ASCodeLocalMode id=\"ascodelm\"/>";
    ASSERT_NE(markup.find(controller), std::string::npos);
    markup.erase(markup.find(controller), controller.size());
    EXPECT_EXIT(
        {
            AppDriver::Options options;
            options.data["interface-runtime/main.xml"] = markup;
            AppDriver game(options);
            try {
                // Before the launch, which would look the controller up by itself.
                game.runtime().advance(1000);
            } catch (const std::exception& error) {
                std::exit(std::string(error.what()).find("id #ascodelm is not defined") != std::string::npos ? 3 : 4);
            }
            std::exit(5);
        },
        testing::ExitedWithCode(3), "");
}

} // namespace
} // namespace tamblor::shell
