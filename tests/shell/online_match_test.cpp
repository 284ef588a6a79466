#include "support/driver/app_driver.hpp"
#include "support/loopback_server.hpp"

#include "events/broad_caster.hpp"
#include "events/main_event.hpp"
#include "events/online_game_event.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/cookie.hpp"
#include "platform/files.hpp"
#include "records/game_data.hpp"
#include "records/level_file.hpp"
#include "records/player_data.hpp"
#include "shell/ascode_game.hpp"

#include <gtest/gtest.h>

namespace tamblor::shell {
namespace {

using framework::Cookie;

std::shared_ptr<records::GameData> onlineGame(int id) {
    auto game = std::make_shared<records::GameData>("A");
    game->id = id;
    const std::vector<records::LevelText> levels = records::readLevelFile(platform::Files::read("xml/maps.xml"));
    game->data_map = records::readLevel(levels.at(0), 0);
    return game;
}

std::shared_ptr<records::PlayerData> opponent(const std::string& id, bool bot) {
    auto player = std::make_shared<records::PlayerData>(id, 3, 10, 1200, 2);
    player->id = id;
    player->is_bot = bot;
    return player;
}

/// A replay accepted in a server bot's name goes in the name of the bot of that game, even when another opponent
/// has come meanwhile.
TEST(OnlineMatch, ABotsReplayAnswerNamesTheBotOfItsGame) {
    support::LoopbackServer server;
    support::AppDriver game;
    game.wait(2000);
    game.click("text_edit_nickname_init");
    game.type("Kiki");
    game.click("btn_init_ok");
    game.wait(500);
    Cookie::setValue("url_slave", server.url("/"));
    Cookie::setValue("registered", "1");
    Cookie::setValue("nb_pts_save", 1000);
    ASCodeGame& controller = *framework::ObjectSearch::getID<ASCodeGame>("ascodegame");

    const std::shared_ptr<records::GameData> first = onlineGame(7);
    controller.startOnlineGame(first, opponent("bot1", true));
    game.wait(100);
    events::MainEvent over(events::MainEvent::GAME_OVER);
    over.gameMode = "modeOnline";
    over.gameData = first;
    over.idwinner = "A";
    over.time_before_popup = 1;
    events::BroadCaster::dispatchEvent(over);
    controller.startOnlineGame(onlineGame(8), opponent("p2", false));
    game.wait(6000);

    std::vector<support::LoopbackServer::Request> accepts;
    for (const support::LoopbackServer::Request& request : server.requests()) {
        if (request.path == "/master/invite_friend.php") {
            accepts.push_back(request);
        }
    }
    ASSERT_EQ(accepts.size(), 1U) << "the first game of a session is always accepted";
    const platform::FormFields& fields = accepts[0].fields;
    const auto field = [&](const std::string& name) {
        for (const auto& [key, value] : fields) {
            if (key == name) {
                return value;
            }
        }
        return std::string("(none)");
    };
    EXPECT_EQ(field("id_user"), "bot1");
    EXPECT_EQ(field("id_opponent"), Cookie::getValue("id_user").toText());
    EXPECT_EQ(field("level"), "1") << "the bot's level after that game; the new opponent's is 2";
    EXPECT_EQ(controller.sessionScoreA(), 1);
}

/// A bot's acceptance that comes when its player has already gone on to a match against another bot belongs to its
/// own game: the replay of the new match, asked for before the new bot has answered, still sends the invitation,
/// where that older acceptance, long past, would have the new bot leave.
TEST(OnlineMatch, AnEarlierBotsLateAcceptanceLeavesTheNextReplayAlone) {
    support::LoopbackServer server;
    for (const char* script :
         {"gameover.php", "invite_friend.php", "quit_online_game.php", "check_invite_global.php"}) {
        server.answer("/master/" + std::string(script), "{}");
    }
    support::AppDriver game;
    game.reachHome("Kiki");
    Cookie::setValue("url_slave", server.url("/"));
    Cookie::setValue("registered", "1");
    Cookie::setValue("nb_pts_save", 1000);
    ASCodeGame& controller = *framework::ObjectSearch::getID<ASCodeGame>("ascodegame");
    const auto gameOver = [](const std::shared_ptr<records::GameData>& played) {
        events::MainEvent over(events::MainEvent::GAME_OVER);
        over.gameMode = "modeOnline";
        over.gameData = played;
        over.idwinner = "A";
        over.time_before_popup = 1;
        events::BroadCaster::dispatchEvent(over);
    };

    const std::shared_ptr<records::GameData> first = onlineGame(7);
    controller.startOnlineGame(first, opponent("bot1", true));
    game.wait(100);
    gameOver(first);
    const std::shared_ptr<records::GameData> second = onlineGame(8);
    controller.startOnlineGame(second, opponent("bot2", true));
    game.wait(6000); // bot1 accepts in its own name
    game.wait(16000);
    gameOver(second);
    game.wait(10); // bot2 answers from 1000 ms on
    controller.onClickPlayAgain(1);
    EXPECT_EQ(game.popup(), "popup_waiting") << game.text("popup_warning_msg");
}

/// A replay invitation whose polling loses the server leaves the game, like every other end of a replay: the session
/// starts again from nothing, and a later invitation is an invitation from the menus.
TEST(OnlineMatch, AConnectionLostWhileAReplayWaitsLeavesTheGame) {
    support::LoopbackServer server; // No answer for the replay: its first poll fails.
    for (const char* script : {"check_action.php", "gameover.php", "quit_online_game.php", "check_invite_global.php"}) {
        server.answer("/master/" + std::string(script), "{}");
    }
    support::AppDriver game;
    game.reachHome("Kiki");
    Cookie::setValue("url_slave", server.url("/"));
    Cookie::setValue("registered", "1");
    Cookie::setValue("nb_pts_save", 1000);
    ASCodeGame& controller = *framework::ObjectSearch::getID<ASCodeGame>("ascodegame");
    const std::shared_ptr<records::GameData> played = onlineGame(7);
    controller.startOnlineGame(played, opponent("p2", false));
    game.wait(100);
    events::MainEvent over(events::MainEvent::GAME_OVER);
    over.gameMode = "modeOnline";
    over.gameData = played;
    over.idwinner = "A";
    over.time_before_popup = 1;
    events::BroadCaster::dispatchEvent(over);
    game.wait(3000);
    ASSERT_TRUE(game.clickable("btn_replay")) << game.popup() << " " << game.text("popup_warning_msg");
    EXPECT_EQ(controller.sessionScoreA(), 1);

    game.click("btn_replay");
    game.wait(500);
    ASSERT_EQ(game.popup(), "popup_warning");
    EXPECT_EQ(game.text("popup_warning_msg"), "Connexion lost\nPlease turn on internet connexion");
    game.click("popup_warning_btn");
    game.wait(1000);
    EXPECT_EQ(game.screen(), "online_mode");
    EXPECT_FALSE(controller.replayAfterGameOver());
    EXPECT_EQ(controller.sessionScoreA(), 0);

    // An unanswered invitation to a friend now only closes its popup, and starts no search by itself.
    framework::Sessions::set("id_opponent", "p3");
    framework::Sessions::set("nickname_opponent", "Zozo");
    events::BroadCaster::dispatchEvent(events::OnlineGameEvent(events::OnlineGameEvent::MAX_WAITING_INVITATION));
    game.wait(100);
    EXPECT_EQ(game.popup(), "popup_warning");
    ASSERT_TRUE(game.clickable("popup_warning_btn"));
    game.wait(2000);
    EXPECT_EQ(game.popup(), "popup_warning") << "no random search";
    game.click("popup_warning_btn");
    EXPECT_EQ(game.popup(), "popup_none");
    EXPECT_EQ(game.errors(), 0);
}

} // namespace
} // namespace tamblor::shell
