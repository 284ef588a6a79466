/*
 * Plays games through the scripts: one side sends moves, the other polls for them, and a final
 * report settles the points. Games begin with startGame, which has both stakes paid before play.
 * The last test needs no service, as it only turns level maps from XML into JSON text.
 */
#include "server/service_fixture.hpp"

#include "platform/error.hpp"

namespace tamblor::support {
namespace {

using ServerGames = ServiceFixture;

TEST_F(ServerGames, MovesArriveOnceInOrderAndOutliveAQuit) {
    const Form first = {
        {"id_weapon", "grenade"}, {"angle", "-0.7000"}, {"power", "0.5"}, {"nbsec", "3"}, {"status", "miss"}};
    const Form second = {{"id_weapon", ""}, {"angle", "NaN"}, {"power", "NaN"}, {"nbsec", "-1"}, {"status", "timeout"}};
    startGame();
    for (const Form& move : {first, second}) {
        call("send_game_action", move, {{"id_user", "ann"}, {"id_game", "1"}, {"id_hero", "A"}, {"wind_hero", "0.30"}});
    }
    // Ann leaves while both moves are unread. Bob must still get them, with no sign of her leaving
    // until none is left.
    quit("ann");

    EXPECT_EQ(pollMove("ann"), Json::parse(R"({"played":"0","wind":"-2","opponent_quit_game":"0"})"));
    // Cat does not play in game 1.
    EXPECT_EQ(pollMove("cat")["status"], 400);
    for (const Form& move : {first, second}) {
        Json reply = pollMove("bob");
        // The action carries just the move's own fields, as the text that was sent, so "-0.7000"
        // and "NaN" survive unchanged.
        EXPECT_EQ(Json::parse(reply["action"].get<std::string>()), Json(move));
        reply.erase("action");
        EXPECT_EQ(reply, Json::parse(R"({"played":"1","wind":"0.30","opponent_quit_game":"0"})"));
    }
    EXPECT_EQ(pollMove("bob"), Json::parse(R"({"played":"0","wind":"-2","opponent_quit_game":"1"})"));
}

TEST_F(ServerGames, TheFirstReportSettlesTheGame) {
    const Form usual = {{"id_op", ""}, {"id_hero", ""}, {"id_game", "1"},  {"ptA", "9"},
                        {"lvlA", "9"}, {"ptB", "9"},    {"nbshootA", "4"}, {"nbshootB", "3"},
                        {"lvlB", "9"}, {"iddle", "0"},  {"timeout", "0"}};
    struct Case {
        const char* winner;
        int annsPoints; ///< She has only 30 to stake.
        int bobsPoints;
        int bobsWins;
    };
    // A winner gets the stake back plus 50: ann 0 + 30 + 50 = 80, bob 950 + 50 + 50 = 1050. An
    // empty winner is a draw, which returns each stake plus the draw setting of 5 and counts as
    // won for bob.
    const Case cases[] = {{"A", 80, 950, 0}, {"B", 0, 1050, 1}, {"", 35, 1005, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.winner);
        restart({.draw = 5});
        startGame({{"nb_pts", "30"}});
        call("gameover", {{"id_user", "bob"}, {"id_winner", c.winner}}, usual);
        // Ann names herself whatever the first report said, and the points must not move again.
        Json ranks = call("gameover", {{"id_user", "ann"}, {"id_winner", "A"}}, usual);

        const Account bob = *service->account("bob");
        EXPECT_EQ(pointsOf("ann"), c.annsPoints);
        EXPECT_EQ(bob.points, c.bobsPoints);
        EXPECT_EQ(bob.won, c.bobsWins);
        EXPECT_EQ(bob.lost, 1 - c.bobsWins);
        EXPECT_EQ(bob.shots, 3);
        EXPECT_EQ(ranks["info_rank"]["rank"], "3");
        // Cat stays at 1000, so bob is ahead of her with 1050 or 1005 and behind her with 950.
        EXPECT_EQ(ranks["info_rank_op"]["rank"], c.bobsWins == 1 ? "1" : "2");
    }
}

TEST(ServerMaps, LevelsBecomeRecordsWithoutAFixedWind) {
    // The wind of a level is dropped, a missing bg becomes 0, and content may be CDATA or plain
    // text.
    const auto maps = readLevelMaps(R"(<maps><map><content><![CDATA[{"pos":[1]}]]></content><wind>0.5</wind><bg>1</bg>
        </map><map><content>{"pos":[2]}</content></map></maps>)");
    EXPECT_EQ(maps, (std::vector<std::string>{R"({"bg":1,"content":{"pos":[1]},"wind":""})",
                                              R"({"bg":0,"content":{"pos":[2]},"wind":""})"}));
    for (const char* broken : {"<maps", "<maps/>", "<maps><map><content>x</content></map></maps>"}) {
        EXPECT_THROW((void)readLevelMaps(broken), platform::Error) << broken;
    }
}

} // namespace
} // namespace tamblor::support
