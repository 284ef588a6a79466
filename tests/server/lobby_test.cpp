/*
 * Pairs players by polling: a call with step 0 opens a request, later steps ask again, and the
 * reply carries the game once there is a partner. Random requests, invitations and replays share
 * one service and one manual clock. A stake is taken when the game is handed to a player, not when
 * the pair is made. The order of calls therefore decides who pays and who can still back out for
 * free.
 */
#include "server/service_fixture.hpp"

namespace tamblor::support {
namespace {

using ServerLobby = ServiceFixture;

// The values of the type field in an invite_friend request.
constexpr int REPLAY = 0;
constexpr int INVITE = 1;
constexpr int ACCEPT = 2;
const Form CANCEL = {{"cancel", "1"}};

TEST_F(ServerLobby, BothPlayersGetOneGameAndPayWhenItIsHandedOver) {
    EXPECT_EQ(seek("ann", 0, {{"nb_pts", "30"}})["answer"], "0");
    Json forBob = seek("bob", 0);
    EXPECT_EQ(forBob["info_opponent"]["id"], "ann");
    // Ann asked first, so she is side A, but she pays nothing until her own poll fetches the game.
    EXPECT_EQ(forBob["game_data"]["id_userA"], "ann");
    EXPECT_EQ(pointsOf("bob"), 950);
    EXPECT_EQ(pointsOf("ann"), 30);

    nowMs += 2000;
    Json forAnn = seek("ann", 1);
    EXPECT_EQ(forAnn["game_data"], forBob["game_data"]);
    // Bob already stands at 950, yet ann is shown his points from before the stake. Her own 30 go
    // down to 0, not below.
    EXPECT_EQ(forAnn["info_opponent"]["nb_pts"], "1000");
    EXPECT_EQ(pointsOf("ann"), 0);
    EXPECT_EQ(seek("cat", 0)["answer"], "0");
}

TEST_F(ServerLobby, AClosedRequestPairsWithNobody) {
    struct Case {
        const char* name;
        std::function<void()> then;
        const char* answer;
    };
    // A request stays open for less than 10 seconds of silence. With a step_limit of 9, step 8 is
    // the last poll and closes it. A player has one request at a time, so inviting cat replaces
    // ann's search.
    const Case cases[] = {
        {"still open", [&] { nowMs += 9'999; }, "1"},
        {"silent too long", [&] { nowMs += 10'000; }, "0"},
        {"cancelled", [&] { EXPECT_EQ(seek("ann", 1, CANCEL)["canceled"], "1"); }, "0"},
        {"after its last poll", [&] { seek("ann", 8); }, "0"},
        {"replaced", [&] { invite("ann", "cat", INVITE, 0); }, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        seek("ann", 0);
        c.then();
        EXPECT_EQ(seek("bob", 0)["answer"], c.answer);
    }
}

TEST_F(ServerLobby, CancellingTooLateQuitsTheGameForFree) {
    seek("ann", 0);
    seek("bob", 0);
    // The game exists, but ann has not fetched it: she keeps her points, and bob finds his
    // opponent gone.
    EXPECT_EQ(seek("ann", 1, CANCEL)["canceled"], "1");
    EXPECT_EQ(pointsOf("ann"), 1000);
    EXPECT_EQ(pollMove("bob")["opponent_quit_game"], "1");
}

TEST_F(ServerLobby, ImpossibleRequestsAreErrors) {
    EXPECT_EQ(seek("eve", 0)["error"], "1");
    EXPECT_EQ(invite("ann", "eve", INVITE, 0)["error"], "1");
    EXPECT_EQ(invite("ann", "ann", INVITE, 0)["error"], "1");
    // No game has been played yet, so there is none to replay.
    EXPECT_EQ(invite("ann", "bob", REPLAY, 0)["error"], "1");
}

TEST_F(ServerLobby, TheHostLearnsWhatBecameOfAnInvitation) {
    // Asking marks the invitation as seen, which separates answer 0 from -3. Ann's is shown before
    // cat's, which came later.
    const auto look = [&] { EXPECT_EQ(call("check_invite_global", {{"id_user", "bob"}})["info_user"]["id"], "ann"); };
    struct Case {
        const char* name;
        std::function<void()> guest;
        const char* answer;
    };
    const Case cases[] = {
        {"never seen", [] {}, "-3"},
        {"seen and ignored", look, "0"},
        {"refused",
         [&] {
             look();
             call("refuse_invitation", {{"id_user", "bob"}});
         },
         "-1"},
        {"accepted", [&] { EXPECT_EQ(invite("bob", "ann", ACCEPT, 0)["answer"], "1"); }, "1"},
        {"invited back", [&] { invite("bob", "ann", INVITE, 0); }, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        invite("ann", "bob", INVITE, 0);
        invite("cat", "bob", INVITE, 0);
        c.guest();
        EXPECT_EQ(invite("ann", "bob", INVITE, 8)["answer"], c.answer);
        // Whatever bob did about ann's invitation, cat's is still waiting.
        EXPECT_EQ(invite("cat", "bob", INVITE, 1)["answer"], "0");
        // Ann's invitation is closed after her last poll, so accepting it now gets -2.
        EXPECT_EQ(invite("bob", "ann", ACCEPT, 0)["answer"], "-2");
    }
}

TEST_F(ServerLobby, AReplayTakesBothPlayersAndTheNextMap) {
    restart({.maps = {"first", "second"}});
    startGame();
    // Bob asks first this time, which makes him side A of game 2.
    EXPECT_EQ(invite("bob", "ann", REPLAY, 0)["answer"], "0");
    Json game = invite("ann", "bob", REPLAY, 0)["game_data"];
    EXPECT_EQ(game["id"], "2");
    EXPECT_EQ(game["id_userA"], "bob");
    EXPECT_EQ(game["data_map"], "second");
}

TEST_F(ServerLobby, CancellingAReplayQuitsTheLastGame) {
    startGame();
    invite("bob", "ann", REPLAY, 0);
    // Giving up the replay also quits game 1, so ann's own request learns that he left.
    invite("bob", "ann", REPLAY, 1, CANCEL);
    EXPECT_EQ(invite("ann", "bob", REPLAY, 0)["opponent_quit_game"], "1");
}

TEST_F(ServerLobby, TheBotComesToALonePlayerAndItsClientAnswersForIt) {
    // Ann's client sends this in the name of the bot.
    const auto accept = [&] {
        call("invite_friend", {{"id_user", "bot"}, {"id_opponent", "ann"}, {"level", "1"}},
             {{"step", "0"}, {"step_limit", "99"}, {"og", "0"}});
    };
    struct Case {
        const char* name;
        std::function<Json()> replay;
        const char* field;
        const char* value;
    };
    const auto acceptThenAsk = [&](int waitMs) {
        accept();
        nowMs += waitMs;
        return invite("ann", "bot", REPLAY, 0);
    };
    const auto askThen = [&](const std::function<void()>& botAnswers) {
        invite("ann", "bot", REPLAY, 0);
        botAnswers();
        return invite("ann", "bot", REPLAY, 1);
    };
    // An acceptance made ahead stays good for less than 60 seconds, not the 10 of an ordinary
    // search.
    const Case cases[] = {
        {"accepts first", [&] { return acceptThenAsk(59'000); }, "answer", "1"},
        {"gives up", [&] { return acceptThenAsk(60'000); }, "answer", "0"},
        {"accepts second", [&] { return askThen(accept); }, "answer", "1"},
        {"refuses", [&] { return askThen([&] { quit("bot"); }); }, "opponent_quit_game", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With step 1, ann's first poll finds nobody and her second one gets the bot.
        restart({.bot = Bot{.step = 1}});
        EXPECT_EQ(seek("ann", 0)["answer"], "0");
        EXPECT_EQ(seek("ann", 1)["info_opponent"]["is_bot"], "1");
        EXPECT_EQ(pointsOf("bot"), 950);

        Json reply = c.replay();
        EXPECT_EQ(reply[c.field], c.value);
        if (reply.contains("game_data")) {
            // Unlike in a replay between players, ann is side A even when the bot accepted first.
            // Its second stake takes it from 950 to 900.
            EXPECT_EQ(reply["game_data"]["id_userA"], "ann");
            EXPECT_EQ(pointsOf("bot"), 900);
        }
    }
}

} // namespace
} // namespace tamblor::support
