#include "journey_support.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/cookie.hpp"
#include "framework/text/text.hpp"
#include "platform/container.hpp"
#include "platform/text/text_field.hpp"
#include "shell/ascode_local_mode.hpp"

#include <gtest/gtest.h>

namespace tamblor::journeys {
namespace {

/// The fifth won game asks for a rating, in place of the result; either answer leads on to the result.
void rateAfterTheFifthWin(const std::string& answer) {
    InProcess game;
    game.startFirstLevel();
    framework::Cookie::setValue("index_rate_popup", 4);
    ASSERT_TRUE(winLevel(game, FIRST_LEVEL));
    ASSERT_EQ(game.popup(), "popup_rate");
    EXPECT_EQ(framework::Cookie::getValue("index_rate_popup").toInt(), 5);
    game.run("click " + answer);
    EXPECT_EQ(game.popup(), "popup_game");
    EXPECT_TRUE(game.hasButton("btn_next"));
    EXPECT_EQ(game.driver.errors(), 0);
}

TEST(PopupsJourney, TheFifthWinAsksForARatingAndRatingLeadsToTheResult) {
    rateAfterTheFifthWin("popup_rate_btn");
}

TEST(PopupsJourney, TheFifthWinAsksForARatingAndLaterLeadsToTheResult) {
    rateAfterTheFifthWin("popup_rate_later");
}

/// Points that a sync brought during a practice match are kept by its game over.
TEST(PopupsJourney, APracticeWinKeepsThePointsThatCameDuringTheMatch) {
    InProcess game;
    game.startFirstLevel();
    framework::Cookie::setValue("nb_pts", 1700);
    ASSERT_TRUE(winLevel(game, FIRST_LEVEL));
    EXPECT_EQ(framework::Cookie::getValue("nb_pts").toInt(), 1700);
    EXPECT_EQ(framework::Cookie::getValue("index_map_complete").toInt(), 1);
    const auto row = framework::ObjectSearch::getID<platform::Container>("ui_player_A");
    const std::vector<platform::NodePtr> points = framework::ObjectSearch::getClass(*row, "user_nbpts");
    ASSERT_EQ(points.size(), 1U);
    const auto shown = std::dynamic_pointer_cast<framework::Text>(points[0]);
    EXPECT_EQ(shown->textField()->text(), "1700") << "the result shows the points of the store";
}

/// The weapon button opens the picker, where a weapon above the player's level is locked, and OK closes it.
TEST(PopupsJourney, TheWeaponPickerShowsTheStockAndCloses) {
    InProcess game;
    game.startFirstLevel();
    for (int wait = 0; wait < 40 && !game.hasButton("btn_shoot"); ++wait) {
        game.run("wait 250");
    }
    ASSERT_TRUE(game.hasButton("btn_weapon_container"));
    game.run("click btn_weapon_container");
    EXPECT_EQ(game.popup(), "popup_weapon");
    EXPECT_TRUE(game.hasButton("btn_weapon_banana"));
    EXPECT_FALSE(game.hasButton("btn_weapon_grenade")) << "level 1 has the banana only";
    EXPECT_NE(game.text("weapon_desc").find("BANANA"), std::string::npos);
    game.run("click btn_weapon_banana");
    game.run("click btn_weapon_ok");
    EXPECT_EQ(game.popup(), "popup_none");
    EXPECT_TRUE(game.hasButton("btn_shoot"));
    EXPECT_EQ(game.driver.errors(), 0);
}

/// A real winning throw that takes the player to level 2: the level-up's weapon button opens the picker, where the
/// pineapple it announces is free.
TEST(PopupsJourney, TheLevelUpsWeaponButtonOpensThePickerAfterARealWin) {
    InProcess game;
    game.startFirstLevel();
    // 2000 points are level 2 at 1000 a level; the store still holds the level 1 of the match's start.
    framework::Cookie::setValue("nb_pts", 2000);
    framework::Cookie::setValue("level", 1);
    framework::Cookie::setValue("rate", true);
    ASSERT_TRUE(winLevel(game, FIRST_LEVEL));
    ASSERT_EQ(game.popup(), "popup_levelup");
    EXPECT_EQ(game.text("popup_levelup_title_weapon"), "PINEAPPLE");
    ASSERT_TRUE(game.hasButton("btn_weapon_container")) << "the button lies above the popup";
    game.run("click btn_weapon_container");
    ASSERT_EQ(game.popup(), "popup_weapon") << "the button that the bubble points at opens the picker";
    EXPECT_TRUE(game.hasButton("btn_weapon_grenade"));
    game.run("click btn_weapon_ok");
    EXPECT_EQ(game.popup(), "popup_game");
    EXPECT_EQ(game.driver.errors(), 0);
}

/// Fifty levels of the first map: the last one won, "next" passes through the list to online play.
std::string fiftyLevels() {
    const std::string level =
        R"(<map><content><![CDATA[{"pos":[32.5,259,205,269],"dataMap":{"mapWidth":235,)"
        R"("mapHeight":420,"mapdesc":[{"ty":"to","w":65,"h":160,"it":0},{"ty":"ho","w":50,"h":0},)"
        R"({"ty":"to","w":60,"h":170,"it":1,"gi":[{"y":20,"an":0.2}]},)"
        R"({"ty":"to","w":60,"h":150,"it":2}]}}]]></content><wind>0</wind><bg>1</bg>)"
        R"(<curvePoints>57,242;69,242</curvePoints></map>)";
    std::string maps = "<maps>";
    for (int i = 0; i < 50; ++i) {
        maps += level;
    }
    return maps + "</maps>";
}

TEST(PopupsJourney, WinningTheFiftiethLevelEndsThePracticeRun) {
    support::AppDriver::Options options;
    options.data["xml/maps.xml"] = fiftyLevels();
    InProcess game(options);
    game.enterAsNewPlayer();
    // A player who has won the first 49 levels.
    framework::Cookie::setValue("index_map_complete", 49);
    framework::ObjectSearch::getID<shell::ASCodeLocalMode>("ascodelm")->unlockMap(49);
    game.run("click btn_practice");
    game.run("wait 800");
    EXPECT_EQ(game.screen(), "local_mode");
    ASSERT_TRUE(game.hasButton("btn_map_49")) << "the list opens on its last page, with level 50 open";
    game.run("click btn_map_49");
    game.run("wait 1500");
    ASSERT_TRUE(winLevel(game, {226, 205, {{320, 200, 700}, {300, 180, 600}, {280, 160, 700}}}));
    ASSERT_EQ(game.popup(), "popup_game");
    EXPECT_NE(game.text("popup_replay_text").find("every level"), std::string::npos);
    EXPECT_EQ(framework::Cookie::getValue("index_map_complete").toInt(), 50);
    game.run("click btn_next");
    game.run("wait 1000");
    EXPECT_EQ(game.screen(), "online_mode");
    EXPECT_EQ(game.driver.errors(), 0);
}

} // namespace
} // namespace tamblor::journeys
