/*
 * Checks how the ranking asks for its lists and turns the replies into pages of six rows. The
 * first test lets a loopback server answer and compares the raw requests. The others use the
 * Ranking fixture, where ranking requests fail and the tests pass replies, mostly built by
 * listReply, straight to onDataGlobalLoaded or onDataSearchLoaded. Each reply goes in with a
 * generation, which a reset makes stale, so it must be read after the last reopen() unless the
 * reply is meant to be dropped. The results are read back from the live objects by id or class.
 */
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/cookie.hpp"
#include "framework/delay_manager.hpp"
#include "framework/text/text.hpp"
#include "platform/node.hpp"
#include "platform/text/text_field.hpp"
#include "records/const.hpp"
#include "records/facebook_friends.hpp"
#include "records/level_calculation.hpp"
#include "shell/ascode_ranking.hpp"
#include "support/driver/app_driver.hpp"
#include "support/loopback_server.hpp"
#include "support/server/stand_in_server.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tamblor::shell {
namespace {

using framework::ObjectSearch;

/// A list reply of `count` players named "P0" on, for one block.
std::string listReply(int count, int block = 0, int total = -1, const std::string& firstName = "P0") {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        // Positions run on across blocks: with 180 rows a block, block 2 starts at id360, whose
        // rank is 361.
        const int position = block * ASCodeRanking::NB_ENTRY_LOAD + i;
        rows.push_back({{"id", "id" + std::to_string(position)},
                        {"n", i == 0 ? firstName : "P" + std::to_string(position)},
                        {"r", std::to_string(position + 1)},
                        {"p", "2000"},
                        {"reg", "1"},
                        {"gw", "1"},
                        {"gl", "1"},
                        {"sh", "4"},
                        {"dc", "2020-01-01"}});
    }
    // A negative total stands for the count itself. The player's page is always 0 here, so a test
    // that wants another page must overwrite indexpagenickname.
    return nlohmann::json{{"data", rows},
                          {"total_user", std::to_string(total < 0 ? count : total)},
                          {"indexload", std::to_string(block)},
                          {"indexpagenickname", "0"}}
        .dump();
}

// The id must name an existing Node, as the result of the cast is used at once.
bool shown(std::string_view id) {
    return std::dynamic_pointer_cast<platform::Node>(ObjectSearch::getID(id))->visible();
}

// One flag for each row place, filled or not, so a last page of two rows reads as two true and
// four false.
std::vector<bool> itemsShown() {
    auto list = ObjectSearch::getID<platform::Container>("rank_scroll_id");
    std::vector<bool> out;
    for (const platform::NodePtr& item : ObjectSearch::getClass(*list, "rank_item")) {
        out.push_back(item->visible());
    }
    return out;
}

/// The text of the first row place, for one class of its texts.
std::shared_ptr<framework::Text> firstText(const std::string& className) {
    // The search stays inside the list, so a text of the same class elsewhere is not picked up.
    auto list = ObjectSearch::getID<platform::Container>("rank_scroll_id");
    return std::dynamic_pointer_cast<framework::Text>(ObjectSearch::getClass(*list, className).at(0));
}

// A text without a value reads as empty.
std::string firstNick() {
    return firstText("ranking_text_nick")->value().value_or("");
}

// The ranking script may read its body in order, as every other script.
TEST(RankingRequests, SendTheirFieldsInTheOrderTheyAreSet) {
    support::LoopbackServer server;
    server.answer("/master/ranking.php", R"({"data":[],"total_user":"0","indexload":"0"})");
    support::AppDriver game;
    game.reachHome("Kiki");
    // Set only once the home screen is reached, so the ranking opened below sends its requests to
    // the loopback server.
    framework::Cookie::setValue("url_slave", server.url("/"));
    const std::string id = framework::Cookie::getValue("id_user").toText();
    ASCodeRanking::instance()->showRanking(false);
    game.wait(1500);
    game.click("input_ranking");
    game.type("Monkey");
    // The search goes out only after a pause in the typing, so this wait must outlast that pause.
    game.wait(1500);
    std::vector<std::string> bodies;
    for (const support::LoopbackServer::Request& request : server.requests()) {
        if (request.path == "/master/ranking.php") {
            bodies.push_back(request.body);
        }
    }
    // The raw bodies are compared because a map of fields would lose their order. The list request
    // comes first, then the search, which sends neither the friends nor the player's points.
    EXPECT_EQ(bodies,
              (std::vector<std::string>{"id_hero=" + id +
                                            "&indexload=-1&nickname_search=&nbentryload=180&nbentrypage=6&"
                                            "mode=all&uprank=1&friends=tf00000001%2Ctf00000002%2Ctf00000003&id_user=" +
                                            id + "&nb_pts=1000&level=1",
                                        "nickname_hero=&indexload=-1&nickname_search=Monkey&nbentryload=180&"
                                        "nbentrypage=6&uprank=0"}));
}

/// The game on its home screen, and the ranking opened; every ranking request fails, so that the tests hand
/// the replies in themselves, and the failed first request is over.
class Ranking : public ::testing::Test {
protected:
    Ranking() : game(withServer(server)) {
        game.reachHome();
        ranking = ASCodeRanking::instance();
        ranking->showRanking(false);
        game.wait(500);
    }

    /// A new list, whose failed request is over.
    void reopen() {
        // The wait matters as much as the reset: a failure still to come would otherwise arrive
        // after the reply that the test hands in.
        ranking->reset();
        game.wait(500);
    }

    static support::AppDriver::Options withServer(support::StandInServer& server) {
        // The fault is armed before the game gets the address, so even the first ranking request
        // fails. The count is far above what a test sends, so the fault does not run out midway.
        server.arm({.effect = support::Fault::Http500, .script = "ranking", .count = 1000000});
        support::AppDriver::Options options;
        options.server = server.address();
        return options;
    }

    // Members are built in the order they are declared, so the server must stand before the game,
    // whose options need it. It also outlives the game, which is destroyed first.
    support::StandInServer server;
    support::AppDriver game;
    ASCodeRanking* ranking = nullptr;
};

TEST_F(Ranking, AnUnusableListReplyShowsTheConnectionWarningAndTakesNothing) {
    const std::string warning = framework::Constantes::get("texts.network.ranking_no_connexion").toText();
    // The last two are well-formed lists with numbers that do not fit: block 1 where the player's
    // page 0 lies in block 0, and page 90, which would start at row 540 of 10.
    const std::pair<const char*, std::string> cases[] = {
        {"not JSON", "<html>"},
        {"no data", R"({"total_user":"10","indexload":"0"})"},
        {"data is no list", R"({"data":{},"total_user":"10","indexload":"0"})"},
        {"another block than the player's", listReply(3, 1, 400)},
        {"a block beyond the total", R"({"data":[],"total_user":"10","indexload":"0","indexpagenickname":"90"})"},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        reopen();
        ranking->onDataGlobalLoaded(reply, ranking->generation(), -1);
        EXPECT_TRUE(shown("rank_warning"));
        EXPECT_FALSE(shown("rank_scroll_id"));
        EXPECT_EQ(*ObjectSearch::getID<framework::Text>("rank_warning_text")->value(), warning);
    }
    // A search reply is held to the same rule: it must be JSON with a list in "data".
    for (const char* reply : {"<html>", R"({"total_user":"3"})", R"({"data":"none"})"}) {
        SCOPED_TRACE(reply);
        reopen();
        ranking->onDataSearchLoaded(reply, ranking->generation());
        EXPECT_TRUE(shown("rank_warning"));
        EXPECT_EQ(*ObjectSearch::getID<framework::Text>("rank_warning_text")->value(), warning);
    }
    EXPECT_EQ(game.errors(), 0);
}

TEST_F(Ranking, AHugeTotalOrPlayersPageTakesNoMemoryAndStopsNothing) {
    reopen();
    // The numbers agree with each other, so the page is accepted: page 99999999 starts at row
    // 599999994, and divided by 180 that falls in block 3333333. Anything sized by the total or by
    // the page number would run out of memory here.
    ranking->onDataGlobalLoaded(
        R"({"data":[],"total_user":"1e15","indexload":"3333333","indexpagenickname":"99999999"})",
        ranking->generation(), -1);
    EXPECT_EQ(ranking->indexPage(), 99999999);
    EXPECT_FALSE(shown("rank_scroll_id"));
    ranking->clickPrevDouble(); // Block 0 is asked for, and fails.
    game.wait(500);
    // The page moves although its block never arrives.
    EXPECT_EQ(ranking->indexPage(), 0);
    EXPECT_EQ(game.errors(), 0);
}

TEST_F(Ranking, AFailedBlockIsAskedForAgainOnTheNextTurnButNotWhileItsRequestIsUnderWay) {
    reopen();
    nlohmann::json reply = nlohmann::json::parse(listReply(3, 2, 400));
    // Page 60 starts at row 360, which is 2 * 180, so the page and the block of the reply match.
    reply["indexpagenickname"] = "60"; // In block 2.
    ranking->onDataGlobalLoaded(reply.dump(), ranking->generation(), -1);
    ASSERT_EQ(ranking->indexPage(), 60);
    // Counted after the reply is handed in, so only the requests made by turning pages are
    // compared.
    const std::size_t before = server.requests("ranking").size();
    ranking->clickPrevDouble();
    // No time passes between the two clicks, so the second finds the request for block 0 still
    // under way and must not send another.
    ranking->clickPrevDouble();
    game.wait(500);
    EXPECT_EQ(server.requests("ranking").size(), before + 1) << "one request for block 0";
    EXPECT_TRUE(shown("rank_warning"));
    // The page is already 0, yet the click must ask again, or a failed block could never be
    // loaded.
    ranking->clickPrevDouble();
    game.wait(500);
    EXPECT_EQ(server.requests("ranking").size(), before + 2) << "asked again once the first failed";
}

TEST_F(Ranking, AListOfFriendsLongerThanABlockShowsAllItsPages) {
    ranking->showRanking(true);
    game.wait(500);
    ASSERT_EQ(ranking->mode(), "avonly");
    // All 200 friends come in one reply, more than the 180 of a block. They fill pages 0 to 33,
    // and the last one starts at row 198 with two rows left.
    ranking->onDataGlobalLoaded(listReply(200), ranking->generation(), -1);
    EXPECT_EQ(ranking->indexPageEnd(), 33);
    const std::size_t before = server.requests("ranking").size();
    ranking->clickNextDouble();
    game.wait(600);
    EXPECT_EQ(itemsShown(), (std::vector<bool>{true, true, false, false, false, false}));
    EXPECT_EQ(firstNick(), "P198");
    // In the full list row 198 would belong to block 1 and need a request; here the rows are
    // already there.
    EXPECT_EQ(server.requests("ranking").size(), before);
}

TEST_F(Ranking, AReplyToARequestFromBeforeTheLastResetIsDropped) {
    reopen();
    // Kept from before the second reopen, so both replies named "Old" carry a stale generation.
    const int before = ranking->generation();
    reopen();
    ranking->onDataGlobalLoaded(listReply(6, 0, 6, "Old"), before, -1);
    EXPECT_FALSE(shown("rank_scroll_id"));
    ranking->onDataSearchLoaded(listReply(6, 0, 6, "Old"), before);
    EXPECT_FALSE(ranking->modeSearch());
    // The same kind of reply with the current generation is taken, which shows that the generation
    // alone decided. Twelve rows make pages 0 and 1.
    ranking->onDataGlobalLoaded(listReply(12, 0, 12, "New"), ranking->generation(), -1);
    EXPECT_TRUE(shown("rank_scroll_id"));
    EXPECT_EQ(ranking->indexPageEnd(), 1);
    EXPECT_EQ(firstNick(), "New");
}

TEST_F(Ranking, TheRevealCancelsOnlyItsOwnDelayedCallsAndGoesBottomUpBackwards) {
    reopen();
    bool otherCall = false;
    // Filed under another name than the reveal's own calls. The waits below add up to 1100 ms, so
    // it has run by the end unless a page turn cancelled it.
    framework::DelayManager::add("game", 800, [&otherCall] { otherCall = true; });
    ranking->onDataGlobalLoaded(listReply(12), ranking->generation(), -1);
    game.wait(100);
    EXPECT_EQ(itemsShown(), (std::vector<bool>{true, false, false, false, false, false})) << "top down, 90 ms apart";
    // Comes while five rows are still due, so the first reveal has to be cancelled for the second
    // to start afresh. Six rows 90 ms apart then fit in the 600 ms.
    ranking->clickNext();
    game.wait(600);
    EXPECT_EQ(itemsShown(), std::vector<bool>(6, true));
    ranking->clickPrev();
    game.wait(100);
    // Turning back reveals from the bottom, so the last place is the first one shown.
    EXPECT_EQ(itemsShown(), (std::vector<bool>{false, false, false, false, false, true}));
    game.wait(300);
    EXPECT_TRUE(otherCall) << "a match's delayed call survives the reveal";
}

TEST_F(Ranking, NicknamesFromTheServerAreShownAsPlainText) {
    reopen();
    ranking->onDataGlobalLoaded(listReply(1, 0, 1, "<b>Kong</b>"), ranking->generation(), -1);
    // The value keeps the entities, so the tags appear as letters instead of turning the name
    // bold.
    EXPECT_EQ(firstNick(), "&lt;b&gt;Kong&lt;/b&gt;");
}

TEST_F(Ranking, AFriendWithoutAnAccountShowsAsANewPlayerUnderTheBestNameKnown) {
    struct Case {
        const char* name;
        std::string sent;              ///< The nickname in the row.
        std::vector<std::string> page; ///< The hosting page's friends, ids and names.
        std::string shown;
    };
    // The name is chosen in this order: the page's name for the same id, then the server's, then
    // "-". The page lists ids and names in turn, so {"f2", "Bob"} says nothing about f1.
    const Case cases[] = {
        {"the page's name wins", "Server name", {"f1", "Ann"}, "Ann"},
        {"no entry keeps the server's name", "Server name", {"f2", "Bob"}, "Server name"},
        {"no friend list, as on phones", "Server name", {}, "Server name"},
        {"no name anywhere", "", {}, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        records::FacebookFriends::setOnlineFriends(c.page);
        reopen();
        // A "reg" of 0 marks the friend as having no account. The 37 points sent must not show:
        // the row gets the points and level of a new player.
        const nlohmann::json row = {{"id", "f1"}, {"n", c.sent}, {"r", "0"},  {"p", "37"}, {"reg", "0"},
                                    {"gw", "0"},  {"gl", "0"},   {"sh", "0"}, {"dc", ""}};
        const nlohmann::json reply = {
            {"data", {row}}, {"total_user", "1"}, {"indexload", "0"}, {"indexpagenickname", "0"}};
        ranking->onDataGlobalLoaded(reply.dump(), ranking->generation(), -1);
        EXPECT_EQ(firstNick(), c.shown);
        EXPECT_EQ(firstText("ranking_text_pts")->value(), "1000");
        EXPECT_EQ(firstText("ranking_text_lvl")->value(),
                  std::to_string(records::LevelCalculation::getLevel(records::Const::NB_PTS_INIT)));
        EXPECT_FALSE(firstText("ranking_text_rank")->visible());
        EXPECT_FALSE(firstText("ranking_text_rank_key")->visible());
        EXPECT_EQ(firstText("ranking_text_lvl_key")->x(), 0) << "the level takes the rank's place";
    }
    // The friend list is not part of the fixture, so it is emptied here rather than left to a
    // later test.
    records::FacebookFriends::setOnlineFriends({});
    reopen();
    ranking->onDataGlobalLoaded(listReply(1), ranking->generation(), -1);
    // The row place last held a friend without a rank, so both rank texts must become visible
    // again and the level must move back to their right.
    EXPECT_TRUE(firstText("ranking_text_rank")->visible());
    EXPECT_EQ(firstText("ranking_text_rank_key")->x(), 0) << "a registered player's rank comes back first";
    EXPECT_GT(firstText("ranking_text_lvl_key")->x(), firstText("ranking_text_rank")->x());
    EXPECT_EQ(game.errors(), 0);
}

TEST_F(Ranking, AFirstListReplyThatComesDuringASearchLeavesTheSearchPagesAlone) {
    reopen();
    ranking->onInputChange(); // The field is empty: no search.
    EXPECT_FALSE(ranking->modeSearch());
    auto field = ObjectSearch::getID<framework::Text>("input_ranking")->textField();
    // The text is set directly and onInputChange called by hand, so no typing pause is involved.
    // Three characters are the least that start a search.
    field->setText("Mon");
    ranking->onInputChange();
    ASSERT_TRUE(ranking->modeSearch());
    ranking->onDataSearchLoaded(listReply(8, 0, 8, "Found"), ranking->generation());
    // A reply that would be valid outside a search: page 300 starts at row 1800, the first of
    // block 10. If it were taken, the page would jump from 0 to 300.
    ranking->onDataGlobalLoaded(R"({"data":[],"total_user":"4000","indexload":"10","indexpagenickname":"300"})",
                                ranking->generation(), -1);
    EXPECT_EQ(ranking->indexPage(), 0);
    // Still the pages of the eight players found, six on page 0 and two on page 1.
    EXPECT_EQ(ranking->indexPageEnd(), 1);
    game.wait(600);
    EXPECT_EQ(firstNick(), "Found");
    EXPECT_TRUE(shown("rank_btn_next"));
    ranking->clickNext();
    game.wait(600);
    EXPECT_EQ(itemsShown(), (std::vector<bool>{true, true, false, false, false, false}));
}

TEST_F(Ranking, APauseThatEndsOnFewerThanThreeCharactersSearchesNothing) {
    reopen();
    const std::size_t before = server.requests("ranking").size();
    game.click("input_ranking");
    game.type("abc");
    // Shorter than the pause that starts a search, so "abc" has not been sent when Backspace makes
    // it "ab".
    game.wait(300);
    game.key("Backspace", true);
    game.key("Backspace", false);
    game.wait(1000);
    EXPECT_EQ(ObjectSearch::getID<framework::Text>("input_ranking")->textField()->text(), "ab");
    EXPECT_FALSE(ranking->modeSearch());
    EXPECT_EQ(server.requests("ranking").size(), before);
    game.type("c");
    game.wait(1000);
    EXPECT_TRUE(ranking->modeSearch());
    // Exactly one more than at the start, so neither the first "abc" nor "ab" was ever sent.
    ASSERT_EQ(server.requests("ranking").size(), before + 1);
    EXPECT_EQ(server.requests("ranking").back().fields.at("nickname_search"), "abc");
}

/// The text of the first element of a class in the detail popup.
std::string detailText(const std::string& className) {
    // Looks only inside the detail zone, so texts of the same class in other places do not count.
    auto zone = ObjectSearch::getID<platform::Container>("zone_user_info_detail");
    auto text = std::dynamic_pointer_cast<framework::Text>(ObjectSearch::getClass(*zone, className).at(0));
    return text->value().value_or("");
}

TEST_F(Ranking, ARowShowsItsRankInGroupsOfThreeAndItsDetailThePercentages) {
    struct Case {
        std::string rank, won, lost, shots;
        std::string rankShown, games, wonPercent, lostPercent, shotPercent;
    };
    // Games are won plus lost, and the shot percentage is won out of shots: 2 of 8 gives 25%. The
    // lost share is what the won share leaves of 100, so 1 won and 7 lost give 13% and 87%, not
    // 88%. With no games or no shots the percentages are 0% instead of a division by zero.
    const Case cases[] = {
        {"1234", "4", "0", "0", "1,234", "4", "100%", "0%", "0%"},
        {"999", "0", "3", "0", "999", "3", "0%", "100%", "0%"},
        {"1234567", "0", "0", "0", "1,234,567", "0", "0%", "0%", "0%"},
        {"12", "2", "1", "8", "12", "3", "67%", "33%", "25%"},
        {"7", "1", "7", "8", "7", "8", "13%", "87%", "13%"}, // 12.5 rounds up.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        reopen();
        const nlohmann::json row = {{"id", "someone"}, {"n", "<i>Bo</i>"}, {"r", c.rank},
                                    {"p", "1780"},     {"reg", "1"},       {"gw", c.won},
                                    {"gl", c.lost},    {"sh", c.shots},    {"dc", "2020-01-01"}};
        const nlohmann::json reply = {
            {"data", {row}}, {"total_user", "1"}, {"indexload", "0"}, {"indexpagenickname", "0"}};
        ranking->onDataGlobalLoaded(reply.dump(), ranking->generation(), -1);
        EXPECT_EQ(firstText("ranking_text_rank")->value(), c.rankShown);
        EXPECT_EQ(firstText("ranking_text_pts")->value(), "1780") << "points as received";
        // Lets the reveal finish, so that the row is there to be clicked.
        game.wait(600);
        game.click("rank_row_0");
        EXPECT_EQ(game.popup(), "popup_detail");
        EXPECT_EQ(detailText("user_nbgames"), c.games);
        EXPECT_EQ(detailText("user_percent_won"), c.wonPercent);
        EXPECT_EQ(detailText("user_percent_lost"), c.lostPercent);
        EXPECT_EQ(detailText("user_winning_shots"), c.shotPercent);
        EXPECT_EQ(detailText("user_nickname"), "&lt;i&gt;Bo&lt;/i&gt;");
        // The session keeps the id and the nickname as received; only the shown text is escaped.
        EXPECT_EQ(framework::Sessions::get("id_opponent").toText(), "someone");
        EXPECT_EQ(framework::Sessions::get("nickname_opponent").toText(), "<i>Bo</i>");
        // Closes the popup, so the next case starts from the list and not from this detail.
        ObjectSearch::getID("ascodestate")->callCommand("goto_popup", {std::string("popup_none")});
    }
    EXPECT_EQ(game.errors(), 0);
}

TEST_F(Ranking, OnlyTheFirstListRequestAfterAGameAsksForANewRanking) {
    // Set before the reopen, because the request sent by the reset is the one that must carry it.
    ranking->needUpdateRank = true;
    reopen();
    ObjectSearch::getID<framework::Text>("input_ranking")->textField()->setText("Kong");
    ranking->onInputChange();
    game.wait(500);
    reopen();
    const auto requests = server.requests("ranking");
    // The last three requests are read from the end, as the fixture has already sent its own.
    // Without this check the unsigned size - 3 could wrap around.
    ASSERT_GE(requests.size(), 3U);
    const support::Form& first = requests[requests.size() - 3].fields;
    const support::Form& search = requests[requests.size() - 2].fields;
    const support::Form& next = requests.back().fields;
    EXPECT_EQ(first.at("uprank"), "1");
    EXPECT_EQ(next.at("uprank"), "0");
    // The whole form is compared, so a field added to the search fails here too. The search sends
    // 0 and does not use up the flag's effect for the list.
    EXPECT_EQ(search, (support::Form{{"indexload", "-1"},
                                     {"nbentryload", "180"},
                                     {"nbentrypage", "6"},
                                     {"nickname_hero", ""},
                                     {"nickname_search", "Kong"},
                                     {"uprank", "0"}}));
    // The flag is cleared even though the request that carried it failed.
    EXPECT_FALSE(ranking->needUpdateRank);
}

} // namespace
} // namespace tamblor::shell
