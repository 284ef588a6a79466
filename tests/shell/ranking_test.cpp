#include "framework/asxml/constantes.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/delay_manager.hpp"
#include "framework/text/text.hpp"
#include "platform/node.hpp"
#include "records/facebook_friends.hpp"
#include "shell/ascode_ranking.hpp"
#include "support/driver/app_driver.hpp"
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
    return nlohmann::json{{"data", rows},
                          {"total_user", std::to_string(total < 0 ? count : total)},
                          {"indexload", std::to_string(block)},
                          {"indexpagenickname", "0"}}
        .dump();
}

bool shown(std::string_view id) {
    return std::dynamic_pointer_cast<platform::Node>(ObjectSearch::getID(id))->visible();
}

std::vector<bool> itemsShown() {
    auto list = ObjectSearch::getID<platform::Container>("rank_scroll_id");
    std::vector<bool> out;
    for (const platform::NodePtr& item : ObjectSearch::getClass(*list, "rank_item")) {
        out.push_back(item->visible());
    }
    return out;
}

std::string firstNick() {
    auto list = ObjectSearch::getID<platform::Container>("rank_scroll_id");
    auto text = std::dynamic_pointer_cast<framework::Text>(ObjectSearch::getClass(*list, "ranking_text_nick").at(0));
    return text->value().value_or("");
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
        ranking->reset();
        game.wait(500);
    }

    static support::AppDriver::Options withServer(support::StandInServer& server) {
        server.arm({.effect = support::Fault::Http500, .script = "ranking", .count = 1000000});
        support::AppDriver::Options options;
        options.server = server.address();
        return options;
    }

    support::StandInServer server;
    support::AppDriver game;
    ASCodeRanking* ranking = nullptr;
};

TEST_F(Ranking, AnUnusableListReplyShowsTheConnectionWarningAndTakesNothing) {
    const std::string warning = framework::Constantes::get("texts.network.ranking_no_connexion").toText();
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
    EXPECT_EQ(game.errors(), 0);
}

TEST_F(Ranking, AHugeTotalOrPlayersPageTakesNoMemoryAndStopsNothing) {
    reopen();
    ranking->onDataGlobalLoaded(
        R"({"data":[],"total_user":"1e15","indexload":"3333333","indexpagenickname":"99999999"})",
        ranking->generation(), -1);
    EXPECT_EQ(ranking->indexPage(), 99999999);
    EXPECT_FALSE(shown("rank_scroll_id"));
    ranking->clickPrevDouble(); // Block 0 is asked for, and fails.
    game.wait(500);
    EXPECT_EQ(ranking->indexPage(), 0);
    EXPECT_EQ(game.errors(), 0);
}

TEST_F(Ranking, AReplyToARequestFromBeforeTheLastResetIsDropped) {
    reopen();
    const int before = ranking->generation();
    reopen();
    ranking->onDataGlobalLoaded(listReply(6, 0, 6, "Old"), before, -1);
    EXPECT_FALSE(shown("rank_scroll_id"));
    ranking->onDataSearchLoaded(listReply(6, 0, 6, "Old"), before);
    EXPECT_FALSE(ranking->modeSearch());
    ranking->onDataGlobalLoaded(listReply(12, 0, 12, "New"), ranking->generation(), -1);
    EXPECT_TRUE(shown("rank_scroll_id"));
    EXPECT_EQ(ranking->indexPageEnd(), 1);
    EXPECT_EQ(firstNick(), "New");
}

TEST_F(Ranking, TheRevealCancelsOnlyItsOwnDelayedCallsAndGoesBottomUpBackwards) {
    reopen();
    bool otherCall = false;
    framework::DelayManager::add("game", 800, [&otherCall] { otherCall = true; });
    ranking->onDataGlobalLoaded(listReply(12), ranking->generation(), -1);
    game.wait(100);
    EXPECT_EQ(itemsShown(), (std::vector<bool>{true, false, false, false, false, false})) << "top down, 90 ms apart";
    ranking->clickNext();
    game.wait(600);
    EXPECT_EQ(itemsShown(), std::vector<bool>(6, true));
    ranking->clickPrev();
    game.wait(100);
    EXPECT_EQ(itemsShown(), (std::vector<bool>{false, false, false, false, false, true}));
    game.wait(300);
    EXPECT_TRUE(otherCall) << "a match's delayed call survives the reveal";
}

TEST_F(Ranking, NicknamesFromTheServerAreShownAsPlainText) {
    reopen();
    ranking->onDataGlobalLoaded(listReply(1, 0, 1, "<b>Kong</b>"), ranking->generation(), -1);
    EXPECT_EQ(firstNick(), "&lt;b&gt;Kong&lt;/b&gt;");
}

} // namespace
} // namespace tamblor::shell
