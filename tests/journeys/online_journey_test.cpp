#include "framework/asxml/sessions.hpp"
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
    // The promotion popup has to go, because the tests below compare the open popup with exact
    // names such as "popup_none".
    game.run("click btn_promotion_close");
    game.run("wait 500");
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
    // Checked before the next line dereferences the optional account.
    ASSERT_TRUE(server.account(id).has_value()) << "registered at the server";
    EXPECT_EQ(server.account(id)->nickname, "Kiki");
    EXPECT_FALSE(server.requests("sync_init").empty());

    game.run("click btn_online");
    game.run("wait 800");
    ASSERT_EQ(game.screen(), "online_mode");
    // Read before the search starts, because the pairing already changes the stored points.
    const int before = framework::Cookie::getValue("nb_pts").toInt();
    game.run("click btn_random");
    ASSERT_TRUE(waitForScreen(game, "game")) << game.run("state").dump();
    // The malus is added, so a stake is a negative number, and the result stops at zero: 30 points
    // with a malus of -50 would leave 0, not -20.
    EXPECT_EQ(framework::Cookie::getValue("nb_pts").toInt(), std::max(0, before + settings.malus))
        << "the stake is charged at pairing";
    // The points from before the charge are kept beside the reduced ones.
    EXPECT_EQ(framework::Cookie::getValue("nb_pts_save").toInt(), before);
    EXPECT_TRUE(server.requests("check_action").empty()) << "a bot's moves are played here";

    std::size_t next = 0;
    ASSERT_TRUE(playUntilGameOver(game, ONLINE_MATCH, next)) << game.run("state").dump();
    game.run("wait 3000");
    EXPECT_FALSE(server.requests("send_game_action").empty());
    // One report, since one device plays this match; two paired devices send one each.
    EXPECT_EQ(server.requests("gameover").size(), 1U);

    // A replay: the bot's answer is sent from here, in its name, and the player hears it like any other.
    for (int i = 0; i < 20 && !game.hasButton("btn_replay"); ++i) {
        game.run("wait 500");
    }
    ASSERT_TRUE(game.hasButton("btn_replay"));
    game.run("click btn_replay");
    // Waits at most 40 times 500 ms, which is 20 seconds. Either a new throw or a warning ends the
    // wait, because the bot may accept or refuse.
    for (int i = 0; i < 40 && !game.hasButton("btn_shoot") && game.popup() != "popup_warning"; ++i) {
        game.run("wait 500");
    }
    bool answered = false;
    for (const auto& request : server.requests()) {
        // A request may lack the field, and `at` would throw then, so `contains` comes first.
        const bool asBot = request.fields.contains("id_user") && request.fields.at("id_user") == "bot";
        answered = answered || (asBot && (request.script == "invite_friend" || request.script == "quit_online_game"));
    }
    EXPECT_TRUE(answered) << "the bot answers the replay";
    EXPECT_TRUE(game.hasButton("btn_shoot") || game.popup() == "popup_warning") << game.run("state").dump();
    EXPECT_EQ(game.driver.errors(), 0);
}

/// A player who gets an invitation from Zaza, whom the test plays at the server.
struct Invited {
    Invited()
        : server([] {
              support::ServerSettings settings;
              settings.accounts = {{.id = "zaza", .password = "pw", .nickname = "Zaza"}};
              return settings;
          }()) {
        support::AppDriver::Options options;
        options.server = server.address();
        game = std::make_unique<InProcess>(options);
        registerPlayer(*game, "Kiki");
        id = framework::Cookie::getValue("id_user").toText();
    }

    /// Zaza's poll of the invitation, at the given step.
    nlohmann::json invite(int step, bool cancel = false) {
        // Calls the server without passing through the game, so the device's screen doesn't change
        // by this alone. Step 0 places the invitation and step 1 asks what became of it: the tests
        // expect "1" after an acceptance and "-1" after a refusal. A reply that isn't JSON makes
        // `parse` throw.
        return nlohmann::json::parse(server
                                         .run("invite_friend", {{"id_user", "zaza"},
                                                                {"id_opponent", id},
                                                                {"level", "1"},
                                                                {"nb_pts", "1000"},
                                                                {"step_limit", "10"},
                                                                {"type", "1"},
                                                                {"accept_notif", "0"},
                                                                {"step", std::to_string(step)},
                                                                {"cancel", cancel ? "1" : ""}})
                                         .body);
    }

    // Declared before `game`, so that it is built first and destroyed last: the game has a server
    // for as long as it lives.
    support::StandInServer server;
    // A pointer, because the game can be built only in the constructor's body, once the server's
    // address is in the options.
    std::unique_ptr<InProcess> game;
    // The invited player's account, which `invite` names as the opponent.
    std::string id;
};

TEST(OnlineJourney, AnInvitationAcceptedStartsTheMatch) {
    Invited invited;
    InProcess& game = *invited.game;
    invited.invite(0);
    // Gives the device time for its next invitation check, which is what brings up the popup.
    game.run("wait 5500");
    ASSERT_EQ(game.popup(), "popup_incoming_invite");
    EXPECT_NE(game.text("text_incoming_invite").find("Zaza"), std::string::npos);
    game.run("click btn_invite_accept");
    game.run("wait 100");
    // Taken before Zaza polls again, so that the last request of this script is the player's
    // answer. Its type "2" sets it apart from the invitation's "1".
    const auto answers = invited.server.requests("invite_friend");
    ASSERT_FALSE(answers.empty());
    EXPECT_EQ(answers.back().fields.at("type"), "2");
    EXPECT_EQ(answers.back().fields.at("id_opponent"), "zaza");
    EXPECT_EQ(answers.back().fields.at("step_limit"), "-1");
    EXPECT_EQ(answers.back().fields.at("id_last_game"), "99");
    // Zaza's next poll learns of the game; the player's next poll too.
    EXPECT_EQ(invited.invite(1).value("answer", ""), "1");
    EXPECT_TRUE(waitForScreen(game, "game", 20));
    EXPECT_EQ(framework::Sessions::get("id_opponent").toText(), "zaza");
    EXPECT_EQ(framework::Sessions::get("nickname_opponent").toText(), "Zaza");
    EXPECT_EQ(game.driver.errors(), 0);
}

TEST(OnlineJourney, AnInvitationDeclinedTellsTheInviter) {
    Invited invited;
    InProcess& game = *invited.game;
    invited.invite(0);
    game.run("wait 5500");
    ASSERT_EQ(game.popup(), "popup_incoming_invite");
    game.run("click btn_invite_refuse");
    game.run("wait 100");
    EXPECT_EQ(game.popup(), "popup_none");
    EXPECT_EQ(invited.server.requests("refuse_invitation").size(), 1U);
    EXPECT_EQ(invited.invite(1).value("answer", ""), "-1");
    // Free again: the invitation check goes on.
    const std::size_t checks = invited.server.requests("check_invite_global").size();
    game.run("wait 5000");
    // Compares with the count taken after the refusal, so earlier checks can't satisfy it.
    EXPECT_GT(invited.server.requests("check_invite_global").size(), checks);
    EXPECT_EQ(game.driver.errors(), 0);
}

TEST(OnlineJourney, AnInvitationWithdrawnBeforeTheAnswerSaysSo) {
    Invited invited;
    InProcess& game = *invited.game;
    invited.invite(0);
    game.run("wait 5500");
    ASSERT_EQ(game.popup(), "popup_incoming_invite");
    // Withdrawn while the popup is already open: the device still offers the button, and the
    // player accepts something that is gone.
    EXPECT_EQ(invited.invite(1, true).value("canceled", ""), "1");
    game.run("click btn_invite_accept");
    // Looks before each wait and gives up after 20 waits of 500 ms, 10 seconds in all; the
    // assertion below then reports the popup that is open instead.
    for (int i = 0; i < 20 && game.popup() != "popup_warning"; ++i) {
        game.run("wait 500");
    }
    ASSERT_EQ(game.popup(), "popup_warning");
    EXPECT_EQ(game.text("popup_warning_msg"), "Zaza has withdrawn the invitation.");
    game.run("click popup_warning_btn");
    game.run("wait 1000");
    EXPECT_EQ(game.popup(), "popup_none");
    EXPECT_NE(game.screen(), "game");
    EXPECT_EQ(game.driver.errors(), 0);
}

TEST(OnlineJourney, DecliningAnInvitationOverThePauseBringsThePauseBack) {
    Invited invited;
    InProcess& game = *invited.game;
    game.run("click btn_practice");
    game.run("wait 800");
    game.run("click btn_map_0");
    game.run("wait 1500");
    ASSERT_EQ(game.screen(), "game");
    game.run("click btn_pause");
    game.run("wait 500");
    ASSERT_EQ(game.popup(), "popup_game");
    invited.invite(0);
    game.run("wait 5500");
    ASSERT_EQ(game.popup(), "popup_incoming_invite");
    game.run("click btn_invite_refuse");
    game.run("wait 500");
    // The result of a finished match uses "popup_game" too, so the resume button is what proves
    // that this is the pause.
    EXPECT_EQ(game.popup(), "popup_game");
    EXPECT_TRUE(game.hasButton("btn_resume"));
    // The restored popup must also work: resuming has to close it and leave nothing underneath.
    game.run("click btn_resume");
    game.run("wait 500");
    EXPECT_EQ(game.popup(), "popup_none");
    EXPECT_EQ(game.driver.errors(), 0);
}

} // namespace
} // namespace tamblor::journeys
