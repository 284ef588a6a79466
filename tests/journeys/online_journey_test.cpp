#include "framework/cookie.hpp"
#include "journey_support.hpp"
#include "support/server/stand_in_server.hpp"

#include <gtest/gtest.h>

namespace tamblor::journeys {
namespace {

/// A new player on a computer, registered at the stand-in and on the home screen.
void registerPlayer(InProcess& game, const std::string& nickname) {
    game.run("wait 2000");
    game.run("click text_edit_nickname_init");
    game.run("type " + nickname);
    game.run("click btn_init_ok");
    game.run("wait 500");
    game.run("click btn_promotion_close");
    game.run("wait 500");
}

/// Waits in steps until the screen is the one asked for. @return whether it came
bool waitForScreen(InProcess& game, const std::string& screen, int steps = 40) {
    for (int i = 0; i < steps && game.screen() != screen; ++i) {
        game.run("wait 500");
    }
    return game.screen() == screen;
}

TEST(OnlineJourney, ALonePlayerGetsTheServersBotAndPlaysItToTheEnd) {
    support::ServerSettings settings;
    settings.bot = support::Bot{};
    support::StandInServer server(settings);
    support::AppDriver::Options options;
    options.server = server.address();
    InProcess game(options);
    registerPlayer(game, "Kiki");
    const std::string id = framework::Cookie::getValue("id_user").toText();
    ASSERT_FALSE(id.empty());
    ASSERT_TRUE(server.account(id).has_value()) << "registered at the server";
    EXPECT_EQ(server.account(id)->nickname, "Kiki");
    EXPECT_FALSE(server.requests("sync_init").empty());

    game.run("click btn_online");
    game.run("wait 800");
    ASSERT_EQ(game.screen(), "online_mode");
    const int before = framework::Cookie::getValue("nb_pts").toInt();
    game.run("click btn_random");
    ASSERT_TRUE(waitForScreen(game, "game")) << game.run("state").dump();
    EXPECT_EQ(framework::Cookie::getValue("nb_pts").toInt(), std::max(0, before + settings.malus))
        << "the stake is charged at pairing";
    EXPECT_EQ(framework::Cookie::getValue("nb_pts_save").toInt(), before);
    EXPECT_TRUE(server.requests("check_action").empty()) << "a bot's moves are played here";

    const Plan plan{101, 205, {{200, 130, 1200}, {210, 120, 1000}, {190, 140, 1400}, {220, 110, 900}}};
    std::size_t next = 0;
    ASSERT_TRUE(playUntilGameOver(game, plan, next)) << game.run("state").dump();
    game.run("wait 3000");
    EXPECT_FALSE(server.requests("send_game_action").empty());
    EXPECT_EQ(server.requests("gameover").size(), 1U);

    // A replay: the bot's answer is sent from here, in its name, and the player hears it like any other.
    for (int i = 0; i < 20 && !game.hasButton("btn_replay"); ++i) {
        game.run("wait 500");
    }
    ASSERT_TRUE(game.hasButton("btn_replay"));
    game.run("click btn_replay");
    for (int i = 0; i < 40 && !game.hasButton("btn_shoot") && game.popup() != "popup_warning"; ++i) {
        game.run("wait 500");
    }
    bool answered = false;
    for (const auto& request : server.requests()) {
        const bool asBot = request.fields.contains("id_user") && request.fields.at("id_user") == "bot";
        answered = answered || (asBot && (request.script == "invite_friend" || request.script == "quit_online_game"));
    }
    EXPECT_TRUE(answered) << "the bot answers the replay";
    EXPECT_TRUE(game.hasButton("btn_shoot") || game.popup() == "popup_warning") << game.run("state").dump();
    EXPECT_EQ(game.driver.errors(), 0);
}

} // namespace
} // namespace tamblor::journeys
