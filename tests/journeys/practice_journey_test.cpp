#include "journey_support.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace tamblor::journeys {
namespace {

/// A newcomer's evening: a nickname, the home screen, practice with the coach, a win, the next level, a pause, a
/// loss and a replay, a quit, the sound off, and a restart that remembers all of it.
TEST(PracticeJourney, FromTheFirstNicknameToARestart) {
    support::TemporaryFolder home;
    {
        DriverProcess game(home.path());
        game.run("wait 2000");
        EXPECT_EQ(game.screen(), "popup_init");
        game.run("click text_edit_nickname_init");
        game.run("type ab");
        game.run("click btn_init_ok");
        EXPECT_EQ(game.text("text_edit_nickname_init"), " 3 chars minimum");
        EXPECT_EQ(game.screen(), "popup_init");

        game.run("click text_edit_nickname_init");
        game.run("type Kiki");
        game.run("click btn_init_ok");
        game.run("wait 500");
        EXPECT_EQ(game.screen(), "home");
        EXPECT_EQ(game.popup(), "popup_promotion");
        game.run("click btn_promotion_close");
        EXPECT_EQ(game.popup(), "popup_none");
        game.run("wait 500");

        game.run("click btn_practice");
        game.run("wait 800");
        EXPECT_EQ(game.screen(), "local_mode");
        EXPECT_FALSE(game.hasButton("btn_map_1")) << "level 2 is locked";
        game.run("click btn_map_0");
        game.run("wait 1500");
        EXPECT_EQ(game.screen(), "game");
        ASSERT_FALSE(game.run("state")["terrain"].get<std::string>().empty());

        ASSERT_TRUE(winLevel(game, FIRST_LEVEL));
        ASSERT_EQ(game.popup(), "popup_game");
        ASSERT_TRUE(game.hasButton("btn_next")) << game.text("popup_replay_text");

        // The next level, paused and resumed.
        game.run("click btn_next");
        game.run("wait 1500");
        EXPECT_EQ(game.popup(), "popup_none");
        game.run("click btn_pause");
        EXPECT_EQ(game.popup(), "popup_game");
        EXPECT_TRUE(game.hasButton("btn_resume"));
        game.run("wait 3000");
        game.run("click btn_resume");
        EXPECT_EQ(game.popup(), "popup_none");

        // Lost by weak throws, then played again.
        for (int turn = 0; turn < 12 && game.popup() != "popup_game"; ++turn) {
            for (int wait = 0; wait < 80 && !game.hasButton("btn_shoot") && game.popup() != "popup_game"; ++wait) {
                game.run("wait 250");
            }
            if (game.popup() == "popup_game") {
                break;
            }
            game.run("key Space down");
            game.run("wait 300");
            game.run("key Space up");
            game.run("wait 3000");
        }
        game.run("wait 2500");
        ASSERT_EQ(game.popup(), "popup_game");
        ASSERT_TRUE(game.hasButton("btn_replay"));
        game.run("click btn_replay");
        game.run("wait 1500");
        EXPECT_EQ(game.screen(), "game");
        EXPECT_EQ(game.popup(), "popup_none");

        // Quit to the list, at the page of the level just played, and home.
        game.run("click btn_pause");
        game.run("click btn_pause_quit");
        game.run("wait 800");
        EXPECT_EQ(game.screen(), "local_mode");
        if (game.popup() == "popup_promotion") {
            game.run("click btn_promotion_close");
        }
        EXPECT_TRUE(game.hasButton("btn_map_1")) << "level 2 is open";
        game.run("click btn_local_back");
        game.run("wait 800");
        EXPECT_EQ(game.screen(), "home");
        game.run("click btn_sound2");
        EXPECT_EQ(game.run("state")["errors"], 0);
        EXPECT_EQ(game.close(), 0);
    }
    // The sound switch waits for the next save, which closing the window makes.
    std::ifstream stored(home.path() + "/tamblor/tamblor_cookie.json");
    std::stringstream store;
    store << stored.rdbuf();
    EXPECT_NE(store.str().find("\"sound_active\": false"), std::string::npos) << store.str();
    DriverProcess again(home.path());
    again.run("wait 2000");
    EXPECT_EQ(again.screen(), "home");
    again.run("click btn_promotion_close");
    EXPECT_EQ(again.text("zone_user_info_home").substr(0, 4), "Kiki");
    again.run("click btn_practice");
    again.run("wait 800");
    EXPECT_TRUE(again.hasButton("btn_map_1")) << "the progress is kept";
    EXPECT_EQ(again.run("state")["errors"], 0);
    EXPECT_EQ(again.close(), 0);
}

} // namespace
} // namespace tamblor::journeys
