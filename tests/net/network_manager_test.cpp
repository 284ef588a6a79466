/*
 * Drives the static NetworkManager against a loopback server on a clock that the tests advance by
 * hand, and checks which requests go out, at what moment, and which events come back. A typical
 * test sets the reply of one script, starts a polling loop or sends a report, advances the clock,
 * then compares the server's request log and the `raised` list with what it expects. Cookies,
 * sessions, constants and the manager are all reached through static calls, so the fixture
 * prepares them before a test and stops the manager after it. Where a test must act while a
 * request is under way, it holds the reply back with staySilent, acts, and sets the reply
 * afterwards.
 */
#include "net/network_manager.hpp"

#include "events/broad_caster.hpp"
#include "events/main_event.hpp"
#include "events/online_game_event.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/cookie.hpp"
#include "net/online_const.hpp"
#include "platform/files.hpp"
#include "records/const.hpp"
#include "records/game_data.hpp"
#include "records/player_data.hpp"
#include "records/remote_action.hpp"
#include "support/loopback_server.hpp"
#include "support/server/server_settings.hpp"
#include "support/test_runtime.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace tamblor::net {
namespace {

using events::MainEvent;
using events::OnlineGameEvent;
using framework::Cookie;
using nlohmann::json;

/// A registered player whose server is on loopback, and every event of online play as it is raised.
class Online : public testing::Test, public platform::Trackable {
protected:
    // Runs before each test. The constants come first because the polling loops take their periods
    // from them, and a loop whose period is missing or unusable fails when it is started.
    void SetUp() override {
        framework::Constantes::addXML(platform::Files::read("xml/constantes.xml"));
        Cookie::init("tamblor_cookie");
        OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
        Cookie::setValue("id_user", "u1");
        // The balance most tests start from. It is sent as `nb_pts` with a search and is what a
        // pairing's stake is taken from, so 1500 still being there later proves that nothing was
        // charged.
        Cookie::setValue("nb_pts", 1500);
        Cookie::setValue("url_slave", server.url("/"));
        // Both base addresses point at the loopback server's root. The manager's scripts then
        // arrive under /master/, which is the prefix that sentTo() and the configured replies use.
        framework::Sessions::set("URL_MASTER", server.url("/"));
        for (std::string_view type :
             {MainEvent::START_GAME_ONLINE, MainEvent::ERROR_RANDOM_INVITATION, MainEvent::CONNEXION_LOST_WAITINGLIST,
              MainEvent::INCOMING_INVITE, MainEvent::ACCOUNT_ALREADY_EXISTS}) {
            // The lambda writes into this fixture, so `raised` holds the events in the order they
            // were dispatched. Tests compare the whole list, which makes an extra or repeated
            // event fail as surely as a missing one.
            events::BroadCaster::addEventListener(type, {this, [this](MainEvent& e) {
                                                             raised.push_back(e.type());
                                                             if (e.type() == MainEvent::START_GAME_ONLINE) {
                                                                 // The records are kept as shared pointers, so a test
                                                                 // can still examine them once the event has been
                                                                 // dispatched.
                                                                 opponent = e.data_opponent;
                                                                 game = e.gameData;
                                                             }
                                                             if (e.type() == MainEvent::INCOMING_INVITE) {
                                                                 opponent = e.data_opponent;
                                                             }
                                                         }});
        }
        for (std::string_view type :
             {OnlineGameEvent::REMOTE_ACTION_SENT, OnlineGameEvent::REMOTE_WIND_SENT,
              OnlineGameEvent::MAX_WAITING_INVITATION, OnlineGameEvent::OPPONENT_QUIT_GAME,
              OnlineGameEvent::HERO_QUIT_GAME, OnlineGameEvent::CONNEXION_LOST_INGAME,
              OnlineGameEvent::INVITATION_CANCEL, OnlineGameEvent::INFO_GAMEOVER_SENT,
              OnlineGameEvent::GUEST_CANCEL_INCOMING_INVITE, OnlineGameEvent::HOST_CANCEL_INCOMING_INVITE,
              OnlineGameEvent::GUEST_IDDLE_INCOMING_INVITE}) {
            events::BroadCaster::addEventListener(type, {this, [this](OnlineGameEvent& e) {
                                                             // One text stands for the event and its details, so
                                                             // that a plain list comparison covers both. A failed
                                                             // poll reads "connexionLostIngame/check_action", a
                                                             // wind of 0.4 reads "remoteWindSent/0.4", and an
                                                             // event without details is just its type.
                                                             std::string seen(e.type());
                                                             if (!e.id_error.empty()) {
                                                                 seen += "/" + e.id_error;
                                                             }
                                                             if (e.type() == OnlineGameEvent::REMOTE_WIND_SENT) {
                                                                 seen += "/" + platform::numberToText(e.wind);
                                                             }
                                                             if (e.type() == OnlineGameEvent::INFO_GAMEOVER_SENT) {
                                                                 // The order is own rank, number of players,
                                                                 // opponent's rank: ranks 3 and 9 among 400 players
                                                                 // give "infoGameoverSent/3/400/9".
                                                                 seen += "/" + e.rank + "/" + e.total_player + "/" +
                                                                         e.rank_op;
                                                             }
                                                             // The last move announced stays in `move` until a
                                                             // test resets it; events without a move leave it
                                                             // alone.
                                                             if (e.remoteAction) {
                                                                 move = e.remoteAction;
                                                             }
                                                             raised.push_back(seen);
                                                         }});
        }
    }

    void TearDown() override {
        // The manager's state is static and outlives the fixture, so a loop left running by one
        // test could reach into the next. The second call undoes the init(true) of the bot test.
        NetworkManager::stopAll();
        NetworkManager::init(false);
    }

    /// The requests that reached one script.
    [[nodiscard]] std::vector<support::LoopbackServer::Request> sentTo(const std::string& file) const {
        // The result is a copy taken at the time of the call. After advancing the clock, a test
        // has to call this again to see newer requests. The log is not emptied between the cases
        // of a table, so looped tests compare against an earlier count.
        std::vector<support::LoopbackServer::Request> found;
        for (const auto& request : server.requests()) {
            if (request.path == "/master/" + file) {
                found.push_back(request);
            }
        }
        return found;
    }

    [[nodiscard]] static std::string field(const support::LoopbackServer::Request& request, const std::string& name) {
        // Returns the first match. The text "(none)" marks a field that was not sent, which keeps
        // it apart from one that was sent with an empty value.
        for (const auto& [key, value] : request.fields) {
            if (key == name) {
                return value;
            }
        }
        return "(none)";
    }

    /// A pairing reply that the player can play, as side A.
    [[nodiscard]] static json pairing() {
        // Numbers are given as text, so the tests also cover their conversion. As `id_userA` is
        // the fixture's user u1, the player is side A and the A values apply: malus -50 and bonus
        // 80, not the -20 of side B. Tests that need a faulty reply change a copy of this one.
        return {{"answer", "1"},
                {"total_user", "400"},
                {"rank", "12"},
                {"info_opponent", {{"id", "u2"}, {"nickname", "Bobo"}, {"nb_pts", "2100"}, {"is_bot", "0"}}},
                {"game_data",
                 {{"id", "7"},
                  {"id_userA", "u1"},
                  {"data_map", support::flatMap()},
                  {"windA", "0.3"},
                  {"malus_ptsA", "-50"},
                  {"malus_ptsB", "-20"},
                  {"bonus_ptsA", "80"}}}};
    }

    // Members are built in this order and destroyed in reverse, so the runtime exists before the
    // server and outlasts it.
    support::TestRuntime runtime;
    support::LoopbackServer server;
    std::vector<std::string> raised;
    std::shared_ptr<records::PlayerData> opponent;
    std::shared_ptr<records::GameData> game;
    std::shared_ptr<records::RemoteAction> move;
};

using Strings = std::vector<std::string>;

TEST_F(Online, AWaitingListWithNoAnswerEndsOnItsNinthReply) {
    // An answer of "0" means that no one has been found yet, so the loop goes on to its next poll.
    server.answer("/master/random_game.php", R"({"answer":"0","total_user":"400","rank":"12"})");
    NetworkManager::joinWaitingList("u1", 2);
    // The first poll goes out at once. The next one is due 2000 ms later, so 1999 ms more must
    // show nothing new and the following millisecond must bring the second request.
    runtime->advance(1);
    EXPECT_EQ(sentTo("random_game.php").size(), 1U);
    runtime->advance(1999);
    EXPECT_EQ(sentTo("random_game.php").size(), 1U);
    runtime->advance(1);
    EXPECT_EQ(sentTo("random_game.php").size(), 2U);
    runtime->advance(60'000);
    const auto requests = sentTo("random_game.php");
    // Polls are numbered from 0, so nine of them carry steps 0 to 8. The minute that has passed
    // leaves room for many more at 2 s each, which proves that the loop stopped by itself.
    ASSERT_EQ(requests.size(), 9U);
    for (std::size_t step = 0; step < requests.size(); ++step) {
        EXPECT_EQ(field(requests[step], "step"), std::to_string(step));
    }
    EXPECT_EQ(field(requests[0], "nb_pts"), "1500");
    EXPECT_EQ(field(requests[0], "step_limit"), "9");
    EXPECT_EQ(raised, Strings{"maxWaitingInvitation"});
    // `total_user` in the reply is stored under the cookie name `total_player`; it is kept even
    // though the search found no opponent.
    EXPECT_EQ(Cookie::getValue("total_player").toInt(), 400);
    EXPECT_EQ(Cookie::getValue("rank").toText(), "12");
}

TEST_F(Online, APairingChargesTheStakeAndStartsTheMatch) {
    // The balance is deliberately smaller than the stake. The malus of -50 would take 30 down to
    // -20, but the stored balance stops at 0, while `nb_pts_save` keeps the 30 from before the
    // charge.
    Cookie::setValue("nb_pts", 30);
    server.answer("/master/random_game.php", pairing().dump());
    NetworkManager::joinWaitingList("u1", 1);
    runtime->advance(10'000);
    EXPECT_EQ(raised, Strings{"startGameOnline"});
    // Ten seconds would allow several more polls, so a single request shows that the pairing ended
    // the loop.
    EXPECT_EQ(sentTo("random_game.php").size(), 1U);
    EXPECT_EQ(Cookie::getValue("nb_pts").toInt(), 0);
    EXPECT_EQ(Cookie::getValue("nb_pts_save").toInt(), 30);
    ASSERT_TRUE(opponent && game);
    EXPECT_EQ(opponent->id, "u2");
    EXPECT_EQ(opponent->nickname, "Bobo");
    EXPECT_EQ(opponent->nb_pts, 2100);
    // The first reply's count and rank are stored before the opponent is read, though the reply ends the loop.
    EXPECT_EQ(Cookie::getValue("total_player").toInt(), 400);
    EXPECT_EQ(Cookie::getValue("rank").toText(), "12");
    EXPECT_EQ(opponent->total_player, 400);
    EXPECT_EQ(game->id, 7);
    // The side is worked out by comparing `id_userA` with the player's own id; it then selects
    // which malus and bonus end up in the game record.
    EXPECT_EQ(game->id_hero, "A");
    EXPECT_EQ(game->malus, -50);
    EXPECT_EQ(game->bonus, 80);
    EXPECT_TRUE(game->data_map.has_value());
}

/// The opponent's creation date as the server wrote it: an empty one is not taken for an unknown one.
TEST_F(Online, APairingKeepsTheOpponentsDateAsTheServerWroteIt) {
    // An absent date and a JSON null both print as "null" with no separator after it, whereas an
    // empty text prints as an empty value followed by ", ". A JSON number is accepted and printed
    // with its digits unchanged.
    struct Case {
        const char* name;
        std::optional<json> date;
        const char* shown;
    };
    const Case cases[] = {
        {"no date", std::nullopt, "dc : null"},          {"null", json(nullptr), "dc : null"},
        {"an empty date", json(""), "dc : , "},          {"a date", json("2026-01-02"), "dc : 2026-01-02, "},
        {"a number", json(20260102), "dc : 20260102, "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, a case in which no pairing was announced would pass on the opponent
        // left by the case before it.
        opponent.reset();
        json reply = pairing();
        if (c.date) {
            reply["info_opponent"]["date_creation"] = *c.date;
        }
        server.answer("/master/random_game.php", reply.dump());
        NetworkManager::joinWaitingList("u1", 1);
        runtime->advance(10'000);
        ASSERT_TRUE(opponent);
        EXPECT_THAT(opponent->toString(), testing::HasSubstr(c.shown));
        // The id closes the text, so this also shows that the date did not cut short or displace
        // what follows it.
        EXPECT_THAT(opponent->toString(), testing::EndsWith("id : u2"));
    }
}

TEST_F(Online, APairingThatCannotBePlayedChargesNothing) {
    struct Case {
        const char* name;
        std::function<void(json&)> spoil;
        bool core; ///< The reply names its opponent and its game, so its count and rank are taken.
    };
    // The cases fall into two groups. With both ids present but a map missing or unusable, the
    // count and rank are stored before the pairing is refused; with an id or the whole game
    // missing, the reply is refused before anything is stored.
    const Case cases[] = {
        {"a map that is no map", [](json& r) { r["game_data"]["data_map"] = "x"; }, true},
        {"no map", [](json& r) { r["game_data"].erase("data_map"); }, true},
        {"no opponent id", [](json& r) { r["info_opponent"].erase("id"); }, false},
        {"no game id", [](json& r) { r["game_data"].erase("id"); }, false},
        {"no game", [](json& r) { r.erase("game_data"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised.clear();
        // Values that differ from the reply's 400 and "12" are put back for each case, so that the
        // checks below can tell a stored value from an untouched one.
        Cookie::setValue("total_player", 1);
        Cookie::setValue("rank", "1");
        json reply = pairing();
        c.spoil(reply);
        server.answer("/master/random_game.php", reply.dump());
        NetworkManager::joinWaitingList("u1", 1);
        runtime->advance(10'000);
        EXPECT_EQ(raised, Strings{"connexionLostWaitinglist"});
        EXPECT_EQ(Cookie::getValue("nb_pts").toInt(), 1500);
        // The saved balance is written only along with a charge. Its absence shows that the
        // refusal came before the charge, not that a charge was made and then reversed.
        EXPECT_FALSE(Cookie::isDefined("nb_pts_save"));
        EXPECT_EQ(Cookie::getValue("total_player").toInt(), c.core ? 400 : 1);
        EXPECT_EQ(Cookie::getValue("rank").toText(), c.core ? "12" : "1");
    }
}

TEST_F(Online, EachEndOfAnInvitationHasItsEvent) {
    struct Case {
        const char* reply;
        Strings events;
    };
    // A refusal by the guest raises two events, in this order, because the reply carries both the
    // answer -1 and the cancelled flag. The last three replies have nothing to play with: an
    // acceptance without opponent or game, a text that is not JSON, and valid JSON that is a list
    // and not an object. All three count as a lost connection.
    const Case cases[] = {
        {R"({"error":"1"})", {"errorRandomInvitation"}},
        {R"({"answer":"-1","canceled":"1"})", {"guestCancelIncomingInvite", "invitationCancel"}},
        {R"({"answer":"-2"})", {"hostCancelIncomingInvite"}},
        {R"({"answer":"-3"})", {"guestIddleIncomingInvite"}},
        {R"({"opponent_quit_game":"1"})", {"opponentQuitGame"}},
        {R"({"answer":"1"})", {"connexionLostWaitinglist"}},
        {"not json", {"connexionLostWaitinglist"}},
        {R"(["answer","1"])", {"connexionLostWaitinglist"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        raised.clear();
        server.answer("/master/invite_friend.php", c.reply);
        NetworkManager::inviteFriend("u1", 1, 1500, "u2", 10, NetworkManager::NO_LAST_GAME,
                                     NetworkManager::INVITE_FRIEND);
        // One minute is far longer than the first poll needs, so an ending that failed to stop the
        // loop would show up as further events.
        runtime->advance(60'000);
        EXPECT_EQ(raised, c.events);
    }
    // NO_LAST_GAME leaves the field out of the request altogether; it is not sent as an empty or
    // negative value.
    EXPECT_EQ(field(sentTo("invite_friend.php").front(), "id_last_game"), "(none)");
}

TEST_F(Online, ALostServerEndsTheSearch) {
    // Server error and missing script are treated alike. The search gives up with one event and
    // does not try again, although the clock runs on for a minute.
    for (int status : {500, 404}) {
        raised.clear();
        server.answer("/master/random_game.php", "{}", status);
        NetworkManager::joinWaitingList("u1", 1);
        runtime->advance(60'000);
        EXPECT_EQ(raised, Strings{"connexionLostWaitinglist"});
    }
}

TEST_F(Online, AStoppedOrReplacedSearchIsSilent) {
    const std::string random = "/master/random_game.php";
    // The server keeps the request open until a reply is set for the script. Requests::Ignore goes
    // with this: the clock is advanced without the request being finished, which leaves the poll
    // under way when the next call is made.
    server.staySilent(random);
    NetworkManager::joinWaitingList("u1", 1);
    runtime->advance(1, platform::Runtime::Requests::Ignore); // The first poll is under way.
    NetworkManager::stopAll();
    // This is a complete, playable pairing that arrives after the stop. It must neither announce a
    // match nor take the stake, hence the check of the balance as well as of the events.
    server.answer(random, pairing().dump());
    runtime->advance(10'000);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Cookie::getValue("nb_pts").toInt(), 1500);

    // A new search makes the old one's reply news of nothing.
    server.staySilent(random);
    server.answer("/master/invite_friend.php", R"({"answer":"0"})");
    NetworkManager::joinWaitingList("u1", 1);
    runtime->advance(1, platform::Runtime::Requests::Ignore);
    // Starting a loop replaces the running one without any stopAll(). Here the stop-all flag is
    // not set, so the old reply has to be ignored because it belongs to a loop that is no longer
    // current.
    NetworkManager::inviteFriend("u1", 1, 1500, "u2", 10, NetworkManager::NO_LAST_GAME, NetworkManager::INVITE_FRIEND);
    server.answer(random, pairing().dump());
    runtime->advance(100);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Cookie::getValue("nb_pts").toInt(), 1500);

    // A cancel clears the stop-all flag; the stopped search's failure is still no news.
    server.staySilent(random);
    NetworkManager::joinWaitingList("u1", 1);
    runtime->advance(1, platform::Runtime::Requests::Ignore);
    NetworkManager::stopAll();
    // The order is what makes this case: once the cancel has cleared the flag, the flag can no
    // longer silence the late error, and only the loop's own ending can.
    NetworkManager::cancelInvitation("u1");
    server.answer(random, "{}", 500);
    runtime->advance(100);
    EXPECT_TRUE(raised.empty());
}

TEST_F(Online, ACancelGoesWithTheNextPoll) {
    const std::string invite = "/master/invite_friend.php";
    server.staySilent(invite);
    // A replay invitation names the game it follows, 42, which is sent as `id_last_game`.
    NetworkManager::inviteFriend("u1", 1, 1500, "u2", 9, 42, NetworkManager::INVITE_REPLAY);
    runtime->advance(1, platform::Runtime::Requests::Ignore); // The first poll is under way.
    // The poll under way was sent before the cancel and cannot carry it. The cancel therefore
    // waits for that poll's reply and travels with the following request.
    NetworkManager::cancelInvitation("u1");
    server.answer(invite, R"({"answer":"0"})");
    // Handling the reply takes no time on the clock. The request count stays at 1 because the
    // cancel poll is not sent within the same step.
    runtime->advance(0); // Its reply.
    EXPECT_EQ(sentTo("invite_friend.php").size(), 1U);
    server.answer(invite, R"({"canceled":"1"})");
    // One millisecond is enough: a waiting cancel is sent right after the reply and does not sit
    // out the polling period.
    runtime->advance(1);
    EXPECT_EQ(sentTo("invite_friend.php").size(), 2U);
    runtime->advance(10'000);
    const auto requests = sentTo("invite_friend.php");
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(field(requests[0], "id_last_game"), "42");
    EXPECT_EQ(field(requests[0], "cancel"), "(none)");
    EXPECT_EQ(field(requests[1], "cancel"), "1");
    // The loop was not stopped here, so the server's confirmation is announced. After a stopAll()
    // the same confirmation raises nothing, as the next test shows.
    EXPECT_EQ(raised, Strings{"invitationCancel"});
}

TEST_F(Online, ACancelAfterStopAllStillReachesTheServer) {
    const std::string invite = "/master/invite_friend.php";
    server.staySilent(invite);
    NetworkManager::inviteFriend("u1", 1, 1500, "u2", 9, 42, NetworkManager::INVITE_REPLAY);
    runtime->advance(1, platform::Runtime::Requests::Ignore); // The first poll is under way.
    // This differs from the previous test by one call. The player no longer listens, yet the
    // server must still learn that the invitation is withdrawn, so the stopped loop sends one last
    // request once its open poll has been answered.
    NetworkManager::stopAll();
    NetworkManager::cancelInvitation("u1");
    server.answer(invite, R"({"canceled":"1"})");
    runtime->advance(10'000);
    auto requests = sentTo("invite_friend.php");
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(field(requests[1], "cancel"), "1");
    // The cancel was delivered and confirmed, but the loop had been stopped, so its confirmation
    // stays silent.
    EXPECT_EQ(raised, Strings{});

    // With no poll under way, it goes at once, and only once.
    server.answer(invite, R"({"answer":"0"})");
    NetworkManager::inviteFriend("u1", 1, 1500, "u2", 9, 42, NetworkManager::INVITE_REPLAY);
    // Half a second lets the first poll be answered while the next is not yet due. That leaves the
    // loop idle between polls when it is stopped, and the cancel has no reply to wait for.
    runtime->advance(500);
    NetworkManager::stopAll();
    NetworkManager::cancelInvitation("u1");
    server.answer(invite, R"({"canceled":"1"})");
    runtime->advance(10'000);
    requests = sentTo("invite_friend.php");
    // Two requests from the first part, one poll and one cancel. A cancel sent twice, or a loop
    // still polling during the ten seconds, would raise the count above 4.
    ASSERT_EQ(requests.size(), 4U);
    EXPECT_EQ(field(requests[3], "cancel"), "1");
    EXPECT_EQ(raised, Strings{});

    // A new loop takes the place of a cancel still waiting.
    server.staySilent(invite);
    NetworkManager::inviteFriend("u1", 1, 1500, "u2", 9, 42, NetworkManager::INVITE_REPLAY);
    runtime->advance(1, platform::Runtime::Requests::Ignore);
    NetworkManager::stopAll();
    NetworkManager::cancelInvitation("u1");
    server.answer("/master/random_game.php", R"({"answer":"0"})");
    // The cancel is still waiting for the silent poll when this loop starts, and is dropped with
    // the loop it belonged to.
    NetworkManager::joinWaitingList("u1", 1);
    server.answer(invite, R"({"answer":"0"})");
    runtime->advance(100);
    // The fifth request is the invitation's own first poll. A sixth would be the cancel that
    // should have been dropped when the new search began.
    EXPECT_EQ(sentTo("invite_friend.php").size(), 5U);
    NetworkManager::stopAll();
}

/// Polls for the opponent's move as side A of game 7.
class Moves : public Online {
protected:
    void poll() { NetworkManager::startCheckAction(7, "u1", "u2", "A"); }
};

TEST_F(Moves, ElevenPollsWithoutAMoveEndTheWait) {
    server.answer("/master/check_action.php", R"({"played":"0"})");
    poll();
    // Unlike a search, this loop waits a full 2000 ms before its first poll, so one millisecond
    // short of that the server has seen nothing.
    runtime->advance(1999);
    EXPECT_TRUE(sentTo("check_action.php").empty());
    runtime->advance(1);
    EXPECT_EQ(sentTo("check_action.php").size(), 1U);
    runtime->advance(2200);
    EXPECT_EQ(sentTo("check_action.php").size(), 2U);
    runtime->advance(60'000);
    const auto requests = sentTo("check_action.php");
    // Eleven polls carry steps 0 to 10. Running out of polls raises the same event type as an
    // opponent who leaves; the part after the slash is what tells the two apart.
    ASSERT_EQ(requests.size(), 11U);
    EXPECT_EQ(field(requests[10], "step"), "10");
    EXPECT_EQ(field(requests[0], "id_game"), "7");
    EXPECT_EQ(field(requests[0], "id_hero"), "A");
    EXPECT_EQ(raised, Strings{"heroQuitGame/end_checkaction"});
}

TEST_F(Moves, AWindGoesOnAndAMoveEndsIt) {
    // The wind may arrive before the move. It is announced straight away, and since `played` is
    // still "0" the loop keeps polling.
    server.answer("/master/check_action.php", R"({"played":"0","wind":"0.4"})");
    poll();
    runtime->advance(2000);
    EXPECT_EQ(raised, Strings{"remoteWindSent/0.4"});
    // The action is JSON text inside a JSON string, so it is parsed a second time, and its numbers
    // are text as well. The null wind announces nothing, which is why a single wind event is
    // expected in the end.
    server.answer("/master/check_action.php",
                  json{{"played", "1"},
                       {"wind", nullptr},
                       {"action", R"({"id_weapon":"banana","angle":"2.9","power":"0.98","nbsec":"0","status":"miss"})"}}
                      .dump());
    runtime->advance(10'000);
    EXPECT_EQ(raised, (Strings{"remoteWindSent/0.4", "remoteActionSent"}));
    ASSERT_TRUE(move);
    EXPECT_EQ(move->id_weapon, "banana");
    EXPECT_EQ(move->angle, 2.9);
    EXPECT_EQ(move->power, 0.98);
    EXPECT_EQ(move->status, "miss");
    EXPECT_EQ(sentTo("check_action.php").size(), 2U);
}

TEST_F(Moves, OnlyAMoveThatCanBeReplayedIsAnnounced) {
    struct Case {
        const char* name;
        json action;
        json wind;
        bool usable;
    };
    // A move that is valid as it stands. The refused cases change one thing about it or about the
    // wind, so that each refusal can be put down to that change.
    const json banana = {{"id_weapon", "banana"}, {"angle", 1.2}, {"power", 0.5}, {"nbsec", 0}, {"status", "kill"}};
    // Works on a copy, so `banana` stays valid for the following cases.
    const auto with = [&](const char* key, json value) {
        json changed = banana;
        changed[key] = std::move(value);
        return changed;
    };
    // A grenade needs a fuse, while the banana's `nbsec` is 0. Both values must change to make a
    // valid grenade; changing just the weapon gives the "without fuse" case below.
    json grenade = with("id_weapon", "grenade");
    grenade["nbsec"] = 3;
    // The accepted cases sit on the edges: power 1 and wind -1 still pass, while power 1.5, angle
    // -1001, wind 3 and a fuse of 6 do not. A timeout needs no weapon, angle or power. A bad wind
    // spoils an otherwise good move, so neither of the two is announced.
    const Case cases[] = {
        {"a banana with no fuse", banana, "0.2", true},
        {"a grenade with its fuse", grenade, "", true},
        {"a timeout", json{{"status", "timeout"}}, -2, true},
        {"power of 1 and wind of -1", with("power", "1"), -1, true},
        {"a grenade without fuse", with("id_weapon", "grenade"), nullptr, false},
        {"a fuse of 6",
         [&] {
             json g = grenade;
             g["nbsec"] = 6;
             return g;
         }(),
         nullptr, false},
        {"status waiting", with("status", "waiting"), nullptr, false},
        {"power NaN in a miss",
         [&] {
             json miss = with("power", "NaN");
             miss["status"] = "miss";
             return miss;
         }(),
         nullptr, false},
        {"power above 1", with("power", 1.5), nullptr, false},
        {"angle beyond 1000", with("angle", -1001), nullptr, false},
        {"a rocket", with("id_weapon", "rocket"), nullptr, false},
        {"a wind of 3", banana, 3, false},
        {"a wind that is no number", banana, "calm", false},
        {"a wind that is a list", banana, json::array({0.5}), false},
        {"a wind that is a flag", banana, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised.clear();
        move.reset();
        server.answer("/master/check_action.php",
                      json{{"played", "1"}, {"wind", c.wind}, {"action", c.action.dump()}}.dump());
        poll();
        runtime->advance(30'000);
        // Not `empty()`: a JSON text is never empty in that sense, and the empty text is what is meant.
        const bool emptyText = c.wind.is_string() && c.wind.get<std::string>().empty();
        // Null, the empty text and -2 let the move through without a wind event. The other winds
        // are announced, provided that the move is usable.
        const bool windShown = !c.wind.is_null() && !emptyText && c.wind != -2;
        Strings expected;
        if (c.usable) {
            if (windShown) {
                // The wind event comes before the move. Text and number forms are brought to one
                // number and printed the same way, so "0.2" gives "remoteWindSent/0.2" and -1
                // gives "remoteWindSent/-1".
                expected.push_back(
                    "remoteWindSent/" +
                    platform::numberToText(std::stod(c.wind.is_string() ? c.wind.get<std::string>() : c.wind.dump())));
            }
            expected.push_back("remoteActionSent");
        } else {
            expected.push_back("connexionLostIngame/check_action");
        }
        EXPECT_EQ(raised, expected);
        // Checks the record as well as the event, so a refused move cannot slip through attached
        // to some other event.
        EXPECT_EQ(move != nullptr, c.usable);
    }
}

TEST_F(Moves, TheOpponentLeavingOrTheServerFailingEndsTheWait) {
    struct Case {
        const char* body;
        int status;
        const char* event;
    };
    // Leaving takes effect even though `played` is "0" and polls remain. An HTML page with status
    // 200 counts as a lost connection just like a 500, since a reply has to be readable JSON.
    const Case cases[] = {
        {R"({"played":"0","opponent_quit_game":"1"})", 200, "heroQuitGame/opponent_quit"},
        {"{}", 500, "connexionLostIngame/check_action"},
        {"<html>", 200, "connexionLostIngame/check_action"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        raised.clear();
        // The log keeps the requests of earlier cases, so the count is taken first and exactly one
        // more request is expected.
        const std::size_t before = sentTo("check_action.php").size();
        server.answer("/master/check_action.php", c.body, c.status);
        poll();
        runtime->advance(30'000);
        EXPECT_EQ(raised, Strings{c.event});
        EXPECT_EQ(sentTo("check_action.php").size(), before + 1);
    }
}

TEST_F(Moves, AStoppedWaitHearsNothing) {
    server.staySilent("/master/check_action.php");
    poll();
    runtime->advance(2001, platform::Runtime::Requests::Ignore); // The first poll is under way.
    NetworkManager::stopAll();
    // A report clears the stop-all flag; the stopped loop's failure must still say nothing.
    NetworkManager::quitOnlineGame("u1", "u2", 7);
    server.answer("/master/check_action.php", "{}", 500);
    runtime->advance(30'000);
    EXPECT_TRUE(raised.empty());
}

TEST_F(Moves, ABotPlaysOnThisDeviceAfterItsThinkTime) {
    // Bot play is switched on for the manager as a whole and lasts until TearDown() switches it
    // off.
    NetworkManager::init(true);
    NetworkManager::startCheckAction(7, "u1", "bot", "A", 3);
    runtime->advance(2000);
    EXPECT_TRUE(raised.empty());
    // The move is due 4200 ms after the start: the 2000 ms that any wait begins with, then 2200 ms
    // of thinking. The checks stand one millisecond before that moment and exactly on it.
    runtime->advance(2199);
    EXPECT_TRUE(raised.empty());
    runtime->advance(1);
    EXPECT_EQ(raised, Strings{"remoteActionSent"});
    ASSERT_TRUE(move);
    EXPECT_EQ(move->id_weapon, "banana");
    // The bot's move names its weapon but leaves the angle as NaN and the fuse at -1. NaN is
    // unequal even to itself, so it has to be tested with isnan.
    EXPECT_TRUE(std::isnan(move->angle));
    EXPECT_EQ(move->nbsec, -1);
    runtime->advance(30'000);
    EXPECT_TRUE(sentTo("check_action.php").empty());
}

TEST_F(Online, EveryRequestSendsItsFieldsInTheOrderTheyAreSet) {
    struct Case {
        const char* script;
        std::function<void()> send;
        const char* body; ///< Of the first request.
    };
    // Fields are filled in order of declaration. The two groups of three are points, level and
    // shots for sides A and B, as the expected body shows: 1600, 1, 3 become ptA, lvlA and
    // nbshootA. The lambda below refers to this object, so it must outlive the loop.
    GameOverInfo over{"u1", "u2", "A", 7, "", {1600, 1, 3}, {900, 0, 4}, true, false};
    // The raw body is compared, so a changed order fails as well as a changed value. Optional
    // fields show their rules here: `id_last_game` is absent when -1 is passed, while an empty
    // winner is still sent as `id_winner=`.
    const Case cases[] = {
        {"random_game.php", [] { NetworkManager::joinWaitingList("u1", 1); },
         "id_user=u1&level=1&nb_pts=1500&step_limit=9&step=0"},
        {"invite_friend.php",
         [] { NetworkManager::inviteFriend("u1", 1, 1500, "u2", 9, 42, NetworkManager::INVITE_REPLAY); },
         "id_user=u1&id_opponent=u2&level=1&nb_pts=1500&step_limit=9&type=0&accept_notif=0&id_last_game=42&step=0"},
        {"invite_friend.php",
         [] { NetworkManager::inviteFriend("u1", 2, 1500, "u2", 10, -1, NetworkManager::INVITE_FRIEND, true); },
         "id_user=u1&id_opponent=u2&level=2&nb_pts=1500&step_limit=10&type=1&accept_notif=1&step=0"},
        {"check_action.php", [] { NetworkManager::startCheckAction(7, "u1", "u2", "A"); },
         "id_game=7&id_user=u1&id_opponent=u2&id_hero=A&step=0"},
        {"send_game_action.php",
         [] { NetworkManager::sendGameAction(7, records::RemoteAction("grenade", 1.25, 0.5, 3, "miss"), -0.4, "B"); },
         "id_weapon=grenade&angle=1.25&power=0.5&nbsec=3&status=miss&id_user=u1&id_game=7&id_hero=B&wind_hero=-0.4"},
        {"gameover.php", [&over] { NetworkManager::sendGameOverInfo(over); },
         "id_user=u1&id_op=u2&id_hero=A&id_game=7&id_winner=&ptA=1600&lvlA=1&nbshootA=3&ptB=900&lvlB=0&nbshootB=4&"
         "iddle=1&timeout=0"},
        {"quit_online_game.php", [] { NetworkManager::quitOnlineGame("u1", "u2", 7); },
         "id_user=u1&id_opponent=u2&id_game=7"},
        {"invite_friend.php", [] { NetworkManager::fakeBotInvite("b9", 3, "u1"); },
         "id_user=b9&id_opponent=u1&level=3&step=0&step_limit=99&og=0"},
        {"refuse_invitation.php", [] { NetworkManager::refuseIncomingInvite("u1"); }, "id_user=u1"},
        {"update_stats.php", [] { NetworkManager::updateStats("send_notif_online", 1); },
         "name=send_notif_online&value=1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        server.answer("/master/" + std::string(c.script), "{}");
        // Several cases use invite_friend.php, so the old count doubles as the index of the first
        // request that this case sends.
        const std::size_t before = sentTo(c.script).size();
        c.send();
        // Long enough for the move check, which sends its first request only after 2000 ms. Loops
        // that start at once may have polled again by then, hence a check for more than `before`
        // and not for exactly one more.
        runtime->advance(2100);
        const auto requests = sentTo(c.script);
        ASSERT_GT(requests.size(), before);
        EXPECT_EQ(requests[before].body, c.body);
        // Ends whatever loop the case started, so that its polls are not counted in the next case.
        NetworkManager::stopAll();
    }
}

/// The shipped constants with one polling period changed, or left out when `ms` is null.
std::string timers(const std::string& key, const char* ms) {
    // Starts from the shipped file on each call, so changes do not add up. The key must occur in
    // it: otherwise `start` is npos and replace() throws std::out_of_range.
    std::string xml = platform::Files::read("xml/constantes.xml");
    const std::size_t start = xml.find("<" + key + ">");
    // The 3 covers the "</" and ">" around the key, so the end lies just past the closing tag.
    const std::size_t end = xml.find("</" + key + ">") + key.size() + 3;
    // An empty `ms` and a null one differ: the first leaves an element with no content, the second
    // removes the element.
    return xml.replace(start, end - start, ms ? "<" + key + ">" + ms + "</" + key + ">" : "");
}

TEST_F(Online, EachLoopTakesItsPeriodFromTheConstantsWhenItStarts) {
    server.answer("/master/random_game.php", R"({"answer":"0"})");
    framework::Constantes::addXML(timers("TIMER_CHECK_RANDOM", "700"));
    NetworkManager::joinWaitingList("u1", 1);
    // The first poll goes out at once and the second 700 ms after its reply; the two extra
    // milliseconds are slack for those steps.
    runtime->advance(702);
    EXPECT_EQ(sentTo("random_game.php").size(), 2U) << "one at once, one 700 ms after its reply";
    NetworkManager::stopAll();

    struct Case {
        const char* key;
        const char* ms;
        std::function<void()> start;
    };
    // Missing, zero, empty, negative and non-numeric periods are all refused. The two invitations
    // read different keys, one for the replay kind (0) and one for the friend kind (1). The first
    // case also shows that loading constants drops the 700 set earlier, as the key then counts as
    // missing.
    const Case cases[] = {
        {"TIMER_CHECK_RANDOM", nullptr, [] { NetworkManager::joinWaitingList("u1", 1); }},
        {"TIMER_CHECK_RANDOM", "0", [] { NetworkManager::joinWaitingList("u1", 1); }},
        {"TIMER_CHECK_INVITE_INGAME", "", [] { NetworkManager::inviteFriend("u1", 1, 1500, "u2", 9, 4, 0); }},
        {"TIMER_CHECK_INVITE_OUTGAME", "-3000", [] { NetworkManager::inviteFriend("u1", 1, 1500, "u2", 10, -1, 1); }},
        {"TIMER_CHECK_ACTION", "soon", [] { NetworkManager::startCheckAction(7, "u1", "u2", "A"); }},
        {"TIMER_CHECK_INVITE_GLOBAL", nullptr, [] { NetworkManager::startCheckInvite("u1"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.ms ? c.ms : "(missing)"));
        framework::Constantes::addXML(timers(c.key, c.ms));
        // The clock is not advanced here, so the error has to come from the starting call itself.
        // It must name the key, so that a faulty constants file can be traced to its entry.
        const std::string error = support::errorOf(c.start);
        EXPECT_NE(error.find(c.key), std::string::npos) << error;
    }
}

TEST_F(Online, AMoveIsSentAndItsLossReported) {
    server.answer("/master/send_game_action.php", "{}");
    NetworkManager::sendGameAction(7, records::RemoteAction("grenade", 1.25, 0.5, 3, "miss"), -0.4, "B");
    runtime->advance(100);
    const auto requests = sentTo("send_game_action.php");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].fields, (platform::FormFields{{"angle", "1.25"},
                                                        {"id_game", "7"},
                                                        {"id_hero", "B"},
                                                        {"id_user", "u1"},
                                                        {"id_weapon", "grenade"},
                                                        {"nbsec", "3"},
                                                        {"power", "0.5"},
                                                        {"status", "miss"},
                                                        {"wind_hero", "-0.4"}}));
    // An accepted move raises nothing; the sender hears about it only when it is lost.
    EXPECT_TRUE(raised.empty());
    // A reply that is not read must still be one.
    for (const auto& [body, status] : {std::pair{"{}", 500}, std::pair{"<html>", 200}}) {
        SCOPED_TRACE(body);
        raised.clear();
        server.answer("/master/send_game_action.php", body, status);
        NetworkManager::sendGameAction(7, records::RemoteAction("banana", 1, 0.5, 0, "kill"), 0, "B");
        runtime->advance(100);
        EXPECT_EQ(raised, Strings{"connexionLostIngame/send_action"});
    }
}

TEST_F(Online, AMoveLostAfterTheMatchEndedIsNoNews) {
    raised.clear();
    server.staySilent("/master/send_game_action.php");
    NetworkManager::sendGameAction(7, records::RemoteAction("banana", 1, 0.5, 0, "miss"), 0, "B");
    runtime->advance(1, platform::Runtime::Requests::Ignore); // The move is under way.
    // From here the order of the steps is the test. The game-over report has to be heard, so
    // silence cannot simply cover everything after a stop, yet the older move's failure must
    // remain without an event.
    NetworkManager::stopAll();                                // The match ends,
    server.answer("/master/gameover.php", R"({"info_rank":{"rank":"3","total":"9"},"info_rank_op":{"rank":"4"}})");
    NetworkManager::sendGameOverInfo(GameOverInfo{.idUser = "u1", .idOpponent = "u2", .idHero = "B", .idGame = 7});
    server.answer("/master/send_game_action.php", "{}", 500); // and only then the move is known to be lost.
    runtime->advance(100);
    // The report's ranks arrive and the 500 for the move adds nothing, which shows that the two
    // requests are judged separately.
    EXPECT_EQ(raised, Strings{"infoGameoverSent/3/9/4"});
}

TEST_F(Online, OnlyTheLossOfAMoveOfTheRunningMatchIsNews) {
    raised.clear();
    server.staySilent("/master/send_game_action.php");
    NetworkManager::sendGameAction(7, records::RemoteAction("banana", 1, 0.5, 0, "miss"), 0, "B");
    runtime->advance(1, platform::Runtime::Requests::Ignore);
    NetworkManager::stopAll(); // The match ends; the next one starts and its first move goes out too.
    // Game 8 sends while the request of game 7 is still open, so both fail at the same time. A
    // manager that looked only at whether a match is running would report both failures.
    NetworkManager::sendGameAction(8, records::RemoteAction("banana", 1, 0.5, 0, "miss"), 0, "B");
    runtime->advance(1, platform::Runtime::Requests::Ignore);
    server.answer("/master/send_game_action.php", "{}", 500); // Both are lost.
    runtime->advance(100);
    // One event for two failures: the one for game 8. The move of game 7 belongs to a match that
    // had already been stopped.
    EXPECT_EQ(raised, Strings{"connexionLostIngame/send_action"});
}

TEST_F(Online, TheGameOverReportNeedsBothRanks) {
    struct Case {
        const char* body;
        Strings events;
    };
    // The event carries both ranks, so a reply with only the player's own is dropped whole. A list
    // in place of an object is also passed over without an error event.
    const Case cases[] = {
        {R"({"info_rank":{"rank":"3","total":"400"},"info_rank_op":{"rank":"9"}})", {"infoGameoverSent/3/400/9"}},
        {R"({"info_rank":{"rank":"3","total":"400"}})", {}},
        {"[]", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        raised.clear();
        server.answer("/master/gameover.php", c.body);
        NetworkManager::sendGameOverInfo(GameOverInfo{.idUser = "u1", .idOpponent = "u2", .idHero = "A", .idGame = 7});
        runtime->advance(100);
        EXPECT_EQ(raised, c.events);
    }
}

TEST_F(Online, TheInvitationCheckRunsOnlyWithBothGatesOpen) {
    // Before any sync, opening a gate sends nothing.
    NetworkManager::enableCheckInvite2(true, true);
    runtime->advance(100);
    EXPECT_TRUE(sentTo("check_invite_global.php").empty());

    server.answer("/master/check_invite_global.php", R"({"answer":"1","info_user":{"id":"u9","nickname":"Zaza"}})");
    NetworkManager::startCheckInvite("u1");
    // Each start asks once right away, hence two events, but the second start must not add a
    // second timer. After another 5000 ms the total is 3; with two timers it would be 4.
    NetworkManager::startCheckInvite("u1");
    runtime->advance(100);
    EXPECT_EQ(raised, (Strings{"incomingInvite", "incomingInvite"}));
    ASSERT_TRUE(opponent);
    EXPECT_EQ(opponent->id, "u9");
    EXPECT_EQ(opponent->nickname, "Zaza");
    runtime->advance(5000);
    EXPECT_EQ(sentTo("check_invite_global.php").size(), 3U); // One timer, one request a period.

    // A closed gate halts the timer's requests: 20 s would otherwise bring four more at 5 s each.
    NetworkManager::enableCheckInvite(false);
    runtime->advance(20'000);
    EXPECT_EQ(sentTo("check_invite_global.php").size(), 3U);
    // The second argument asks for a check at once. The request is there after 1 ms, not after the
    // next period, and no new startCheckInvite() is needed.
    NetworkManager::enableCheckInvite(true, true);
    runtime->advance(1);
    EXPECT_EQ(sentTo("check_invite_global.php").size(), 4U);

    // An invitation without the inviter's id is no invitation.
    raised.clear();
    server.answer("/master/check_invite_global.php", R"({"answer":"1","info_user":{"nickname":"Zaza"}})");
    runtime->advance(5000);
    // The check keeps running but stays quiet, because `info_user` has a nickname and no id.
    // Nobody could be answered with that.
    EXPECT_TRUE(raised.empty());
    NetworkManager::enableCheckInvite(false);
}

TEST_F(Online, AKnownIdIsReportedUnlessEverythingStopped) {
    struct Case {
        const char* body;
        bool stopped;
        Strings events;
    };
    // Only the answer "1" is news. An unreadable reply is passed over in silence here, where the
    // polling loops would report a lost connection.
    const Case cases[] = {
        {R"({"answer":"1"})", false, {"accountAlreadyExists"}},
        {R"({"answer":"0"})", false, {}},
        {"<html>", false, {}},
        {R"({"answer":"1"})", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        raised.clear();
        server.answer("/master/check_id_exist.php", c.body);
        NetworkManager::check_id_exist("u1");
        if (c.stopped) {
            // The stop comes before the clock moves, so the request is already made but its reply
            // has not been handled yet.
            NetworkManager::stopAll();
        }
        runtime->advance(100);
        EXPECT_EQ(raised, c.events);
    }
}

TEST_F(Online, ACancelWithNoLoopOnlyClearsTheStopAllFlag) {
    server.answer("/master/check_id_exist.php", R"({"answer":"1"})");
    NetworkManager::check_id_exist("u1");
    NetworkManager::stopAll();
    // No loop has run, so there is no invitation to withdraw. The call's one effect is on the
    // flag, which the pending id check consults when its reply arrives; compare the stopped case
    // of the previous test, where nothing is raised.
    NetworkManager::cancelInvitation("u1");
    runtime->advance(100);
    EXPECT_EQ(raised, Strings{"accountAlreadyExists"}) << "the reply is heard again";
    ASSERT_EQ(server.requests().size(), 1U) << "and nothing else is sent";
    EXPECT_EQ(server.requests()[0].path, "/master/check_id_exist.php");
}

TEST_F(Moves, TheConnectionSwitchBreaksOnlyTheRunningLoop) {
    server.answer("/master/check_action.php", R"({"played":"0"})");
    poll();
    // The switch is thrown after the loop has started. The failure still surfaces at the moment of
    // the first poll, 2000 ms in, and no request leaves the device.
    NetworkManager::setConnexionActiveSimulation(false);
    runtime->advance(2000);
    EXPECT_EQ(raised, Strings{"connexionLostIngame/check_action"});
    EXPECT_TRUE(sentTo("check_action.php").empty());
    // Switching back does not revive the broken loop; a new poll() is needed, and it then runs
    // normally.
    NetworkManager::setConnexionActiveSimulation(true);
    raised.clear();
    poll();
    runtime->advance(2000);
    EXPECT_EQ(sentTo("check_action.php").size(), 1U);
    EXPECT_TRUE(raised.empty());
}

TEST_F(Online, TheLastPollEndsAsUnansweredWhateverElseItSays) {
    server.answer("/master/random_game.php", R"({"answer":"0","canceled":"1","opponent_quit_game":"1"})");
    NetworkManager::joinWaitingList("u1", 1);
    // Every earlier reply would end the loop at once; only a ninth one can be the last.
    runtime->advance(1);
    // With both flags in one reply, the opponent's leaving is reported and the cancellation is
    // not.
    EXPECT_EQ(raised, Strings{"opponentQuitGame"});
    raised.clear();
    server.answer("/master/random_game.php", R"({"answer":"0"})");
    NetworkManager::joinWaitingList("u1", 1);
    // Polls fall at 1, 2001 and so on up to 14001 ms, which makes eight, numbered 0 to 7. The
    // reply set next is therefore read by the ninth and last one.
    runtime->advance(1 + 7 * 2000);
    ASSERT_TRUE(raised.empty());
    server.answer("/master/random_game.php", R"({"answer":"0","canceled":"1","opponent_quit_game":"1"})");
    runtime->advance(2000);
    // The same reply that ended the search as "opponentQuitGame" on the first poll now counts as
    // no answer, because reaching the step limit is decided before the flags are looked at.
    EXPECT_EQ(raised, Strings{"maxWaitingInvitation"});
}

} // namespace
} // namespace tamblor::net
