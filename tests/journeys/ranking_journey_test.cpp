#include "framework/asxml/object_search.hpp"
#include "framework/cookie.hpp"
#include "framework/text/text.hpp"
#include "journey_support.hpp"
#include "platform/node.hpp"
#include "shell/ascode_ranking.hpp"
#include "support/server/stand_in_server.hpp"

#include <gtest/gtest.h>

namespace tamblor::journeys {
namespace {

using shell::ASCodeRanking;

// Fills in the first nickname form and closes the promotion that comes after it, which leaves the
// game ready for the clicks of a journey. Call it once per game, before any other line.
void registerPlayer(InProcess& game, const std::string& nickname) {
    game.run("wait 2000");
    game.run("click text_edit_nickname_init");
    game.run("type " + nickname);
    game.run("click btn_init_ok");
    game.run("wait 500");
    game.run("click btn_promotion_close");
    game.run("wait 500");
}

/// The texts of one class of the ranking rows, in order, for the places that show.
std::vector<std::string> shownTexts(const std::string& className) {
    auto list = framework::ObjectSearch::getID<platform::Container>("rank_scroll_id");
    const auto items = framework::ObjectSearch::getClass(*list, "rank_item");
    const auto texts = framework::ObjectSearch::getClass(*list, className);
    std::vector<std::string> out;
    // Row i is paired with text i by position, so each row must hold exactly one text of the
    // class, in the order of the rows. Hidden rows are skipped, which is why a last page with five
    // players gives five texts.
    for (std::size_t i = 0; i < items.size() && i < texts.size(); ++i) {
        if (items[i]->visible()) {
            auto text = std::dynamic_pointer_cast<framework::Text>(texts[i]);
            // A missing text or value still adds an empty string, so the size of the result stays
            // the number of visible rows.
            out.push_back(text && text->value() ? *text->value() : "");
        }
    }
    return out;
}

/// 400 players from 3000 points down to 1005, named "Monkey0" to "Monkey399"; a new player with 1000 comes last.
class RankingJourney : public ::testing::Test {
protected:
    RankingJourney() {
        for (int i = 0; i < 400; ++i) {
            server.addAccount({.id = "p" + std::to_string(i),
                               .password = "pw",
                               .nickname = "Monkey" + std::to_string(i),
                               .points = 3000 - i * 5,
                               .won = 4,
                               .lost = 1,
                               .shots = 10});
        }
        options.server = server.address();
    }

    // Keeps the "ranking" requests that have a "mode" field, so other calls of the same script do
    // not count as page loads. The result is a copy taken at this moment: call it again after each
    // new action.
    std::vector<support::ReceivedRequest> listRequests() {
        std::vector<support::ReceivedRequest> out;
        for (const auto& request : server.requests("ranking")) {
            if (request.fields.contains("mode")) {
                out.push_back(request);
            }
        }
        return out;
    }

    // The game is a local of each test, so it is gone before this server is destroyed.
    support::StandInServer server;
    support::AppDriver::Options options;
};

// With six rows a page, the new player at position 400, counted from 0, is on page 400 / 6 = 66,
// whose first row is 66 * 6 = 396. That leaves five rows, Monkey396 to Monkey399 and Kiki, with
// the ranks 397 to 401.
TEST_F(RankingJourney, OpensOnThePlayersPageAndFetchesEachBlockOnce) {
    InProcess game(options);
    registerPlayer(game, "Kiki");
    game.run("click btn_ranking");
    game.run("wait 1500");
    ASSERT_EQ(game.screen(), "ranking");
    ASCodeRanking* ranking = ASCodeRanking::instance();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(ranking->mode(), "all");
    EXPECT_EQ(ranking->indexPage(), 66) << "position 400 is on page 66";
    EXPECT_EQ(ranking->indexPageEnd(), 66);
    auto requests = listRequests();
    ASSERT_EQ(requests.size(), 1U);
    // The opening request does not know the page yet: it sends -1 with the player's id, and the
    // page shown follows from the reply. Later requests name a block and leave the id empty.
    EXPECT_EQ(requests[0].fields.at("indexload"), "-1");
    EXPECT_EQ(requests[0].fields.at("id_hero"), framework::Cookie::getValue("id_user").toText());
    EXPECT_EQ(shownTexts("ranking_text_nick"),
              (std::vector<std::string>{"Monkey396", "Monkey397", "Monkey398", "Monkey399", "Kiki"}));
    EXPECT_EQ(shownTexts("ranking_text_rank"), (std::vector<std::string>{"397", "398", "399", "400", "401"}));
    EXPECT_EQ(framework::Cookie::getValue("rank").toText(), "401");
    EXPECT_EQ(framework::Cookie::getValue("total_player").toText(), "401");

    // The first page lies outside the block that the opening brought, so this jump needs the
    // second request.
    game.run("click rank_btn_prev2");
    game.run("wait 1500");
    EXPECT_EQ(ranking->indexPage(), 0);
    requests = listRequests();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[1].fields.at("indexload"), "0");
    EXPECT_EQ(requests[1].fields.at("id_hero"), "");
    EXPECT_EQ(shownTexts("ranking_text_nick").front(), "Monkey0");
    EXPECT_EQ(shownTexts("ranking_text_pts").front(), "3000");

    // Page 1 begins at position 6 and is in the block just loaded. The jump back to page 66 uses
    // the block from the opening, so the count of requests stays at 2.
    game.run("click rank_btn_next");
    game.run("wait 1000");
    EXPECT_EQ(ranking->indexPage(), 1);
    EXPECT_EQ(shownTexts("ranking_text_nick").front(), "Monkey6");
    game.run("click rank_btn_next2");
    game.run("wait 1000");
    EXPECT_EQ(ranking->indexPage(), 66);
    EXPECT_EQ(listRequests().size(), 2U) << "blocks 0 and 2 are already here";
    EXPECT_EQ(game.driver.errors(), 0);
}

// The points do not change, so the renamed player stays in the last row of page 66. The second
// list request shows that the names come from the server again and not from the block already
// held.
TEST_F(RankingJourney, ARenameFromTheRankingReloadsItWithTheNewName) {
    InProcess game(options);
    registerPlayer(game, "Kiki");
    game.run("click btn_ranking");
    game.run("wait 1500");
    ASSERT_EQ(shownTexts("ranking_text_nick").back(), "Kiki");
    // Rows count from 0: row 4 is the fifth and last one shown, the player's own.
    game.run("click rank_row_4");
    ASSERT_EQ(game.popup(), "popup_detail");
    game.run("click text_edit_nickname");
    // One Backspace for each letter of "Kiki". The count must follow the length of the old name,
    // or some of it would stay in front of "Zozo".
    for (int i = 0; i < 4; ++i) {
        game.run("key Backspace down");
        game.run("key Backspace up");
    }
    game.run("type Zozo");
    game.run("click btn_nickname_ok");
    game.run("wait 1500");
    EXPECT_EQ(game.popup(), "popup_none");
    EXPECT_EQ(game.screen(), "ranking");
    EXPECT_EQ(listRequests().size(), 2U) << "a new first request";
    EXPECT_EQ(shownTexts("ranking_text_nick"),
              (std::vector<std::string>{"Monkey396", "Monkey397", "Monkey398", "Monkey399", "Zozo"}));
    EXPECT_EQ(game.driver.errors(), 0);
}

/// A rename from the home screen: the zones keep the rank that the last sync gave, and the login popup names the
/// player by the new name.
TEST_F(RankingJourney, ARenameKeepsTheRankAndNamesThePasswordByTheNewName) {
    InProcess game(options);
    registerPlayer(game, "Kiki");
    // Looks the text up again at each call, so a check after the rename reads what the zone holds
    // then and not an object kept from before.
    const auto rankOf = [](const std::string& zone) {
        auto holder = framework::ObjectSearch::getID<platform::Container>(zone);
        return std::dynamic_pointer_cast<framework::Text>(framework::ObjectSearch::getClass(*holder, "user_rank")[0]);
    };
    ASSERT_TRUE(rankOf("zone_user_info_home")->visible());
    const std::string rank = *rankOf("zone_user_info_home")->value();
    // The rank over the number of players: 400 accounts and the new one, who is last.
    EXPECT_EQ(rank, "401/401");
    game.run("click zone_user_info_home");
    ASSERT_EQ(game.popup(), "popup_detail");
    game.run("click text_edit_nickname");
    for (int i = 0; i < 4; ++i) {
        game.run("key Backspace down");
        game.run("key Backspace up");
    }
    game.run("type Zozo");
    game.run("click btn_nickname_ok");
    game.run("wait 1500");
    ASSERT_EQ(game.popup(), "popup_none");
    // The waiting zone is checked although the game is on the home screen, since both zones show
    // the player and a rename must not hide the rank in either.
    for (const std::string zone : {"zone_user_info_home", "zone_user_info_waiting"}) {
        SCOPED_TRACE(zone);
        EXPECT_TRUE(rankOf(zone)->visible());
        auto holder = framework::ObjectSearch::getID<platform::Container>(zone);
        EXPECT_TRUE(framework::ObjectSearch::getClass(*holder, "user_rank_key")[0]->visible());
    }
    EXPECT_EQ(*rankOf("zone_user_info_home")->value(), rank);
    game.run("click btn_login");
    ASSERT_EQ(game.popup(), "popup_login");
    EXPECT_EQ(game.text("text_display_password1"), "Password of Zozo :");
    EXPECT_EQ(game.driver.errors(), 0);
}

/// A practice match changes the player's points and level on the home screen, and leaves the rank there.
TEST_F(RankingJourney, APracticeMatchLeavesTheRankOnTheHomeScreen) {
    InProcess game(options);
    registerPlayer(game, "Kiki");
    auto zone = framework::ObjectSearch::getID<platform::Container>("zone_user_info_home");
    // Taken before the match and checked after it, so the test follows the same object through the
    // whole game.
    const auto rank = framework::ObjectSearch::getClass(*zone, "user_rank")[0];
    ASSERT_TRUE(rank->visible());
    game.run("click btn_practice");
    game.run("wait 800");
    game.run("click btn_map_0");
    game.run("wait 1500");
    // The popup checked next belongs to the end of the match, so a match that is not won stops the
    // test here.
    ASSERT_TRUE(winLevel(game, FIRST_LEVEL));
    ASSERT_EQ(game.popup(), "popup_game");
    EXPECT_TRUE(rank->visible());
    EXPECT_TRUE(framework::ObjectSearch::getClass(*zone, "user_rank_key")[0]->visible());
    EXPECT_EQ(game.driver.errors(), 0);
}

// Eleven names contain "Monkey12", so the search has two pages, 0 and 1, with 6 and 5 rows.
// Erasing it leads back to the player's own page, 66, and not to the first one.
TEST_F(RankingJourney, ASearchShowsItsOwnPagesAndTheEraseButtonReloads) {
    InProcess game(options);
    registerPlayer(game, "Kiki");
    game.run("click btn_ranking");
    game.run("wait 1500");
    game.run("click input_ranking");
    game.run("type Monkey12");
    // No button starts the search: typing and then waiting is enough.
    game.run("wait 1500");
    ASCodeRanking* ranking = ASCodeRanking::instance();
    ASSERT_NE(ranking, nullptr);
    EXPECT_TRUE(ranking->modeSearch());
    const auto searches = server.requests("ranking");
    ASSERT_FALSE(searches.empty());
    // Only the last request is compared, so the test does not depend on how many were sent while
    // the word was typed.
    EXPECT_EQ(searches.back().fields.at("nickname_search"), "Monkey12");
    EXPECT_EQ(ranking->indexPageEnd(), 1) << "Monkey12 and Monkey120 to Monkey129";
    EXPECT_EQ(shownTexts("ranking_text_nick").size(), 6U);
    game.run("click rank_btn_next");
    game.run("wait 1000");
    EXPECT_EQ(shownTexts("ranking_text_nick").size(), 5U);

    game.run("click btn_erase_rank");
    game.run("wait 1500");
    EXPECT_FALSE(ranking->modeSearch());
    EXPECT_EQ(ranking->indexPage(), 66);
}

} // namespace
} // namespace tamblor::journeys

namespace tamblor::journeys {
namespace {

/// A registered player, "Kiki", in process; the other, "Bobo", played through the server's scripts.
class RankingInvitation : public ::testing::Test {
protected:
    RankingInvitation() {
        server.addAccount({.id = "bobo1", .password = "pw", .nickname = "Bobo", .points = 1500});
        options.server = server.address();
    }

    /// Finds Bobo by a search and invites him from his detail.
    void inviteBobo(InProcess& game) {
        registerPlayer(game, "Kiki");
        game.run("click btn_ranking");
        game.run("wait 1500");
        game.run("click input_ranking");
        game.run("type Bobo");
        game.run("wait 1500");
        // Kiki does not match the search, so Bobo is in the first row.
        game.run("click rank_row_0");
        game.run("wait 300");
        ASSERT_EQ(game.popup(), "popup_detail");
        game.run("click btn_detail_invite");
        game.run("wait 300");
        ASSERT_EQ(game.popup(), "popup_waiting");
    }

    // Runs a script as Bobo. The form is taken by value: the id is added to a copy, and the caller
    // can use its own form again.
    support::ServerReply bobo(const std::string& script, support::Form form) {
        form["id_user"] = "bobo1";
        return server.run(script, form);
    }

    support::StandInServer server;
    support::AppDriver::Options options;
};

TEST_F(RankingInvitation, AnInvitationFromTheRankingAcceptedStartsTheGame) {
    InProcess game(options);
    inviteBobo(game);
    const auto invitations = server.requests("invite_friend");
    ASSERT_FALSE(invitations.empty());
    EXPECT_EQ(invitations.front().fields.at("id_opponent"), "bobo1");
    EXPECT_EQ(invitations.front().fields.at("type"), "1");
    EXPECT_EQ(invitations.front().fields.at("step_limit"), "10");
    // Bobo accepts by the same script that invited him: he polls once, then sends his own
    // "invite_friend" to Kiki's id, with type 2 where the invitation had type 1.
    const std::string kiki = framework::Cookie::getValue("id_user").toText();
    (void)bobo("check_invite_global", {});
    (void)bobo("invite_friend", {{"id_opponent", kiki},
                                 {"level", "1"},
                                 {"nb_pts", "1500"},
                                 {"step_limit", "-1"},
                                 {"type", "2"},
                                 {"accept_notif", "0"},
                                 {"step", "0"},
                                 {"id_last_game", "99"}});
    bool started = false;
    // Up to 20 waits of 500 ms, 10 seconds of game time, ending as soon as the match is on the
    // screen.
    for (int i = 0; i < 20 && !started; ++i) {
        game.run("wait 500");
        started = game.screen() == "game";
    }
    EXPECT_TRUE(started) << game.run("state").dump();
}

// Bobo polls and then refuses. The game learns of it from a later reply, so the test waits up to
// 10 seconds for the warning, which must name him.
TEST_F(RankingInvitation, AnInvitationFromTheRankingDeclinedNamesTheGuest) {
    InProcess game(options);
    inviteBobo(game);
    (void)bobo("check_invite_global", {});
    (void)bobo("refuse_invitation", {});
    bool warned = false;
    for (int i = 0; i < 20 && !warned; ++i) {
        game.run("wait 500");
        warned = game.popup() == "popup_warning";
    }
    ASSERT_TRUE(warned) << game.run("state").dump();
    EXPECT_NE(game.text("popup_warning_msg").find("Bobo"), std::string::npos);
    game.run("click popup_warning_btn");
    EXPECT_EQ(game.popup(), "popup_none");
}

/// Waits in steps until the popup is the one asked for. @return whether it came
bool waitForPopup(InProcess& game, const std::string& popup, int steps = 40) {
    // The popup is looked at before each wait, so one that is already there costs no time. The
    // default of 40 steps is 20 seconds; the comparison is made again at the end because the steps
    // may have run out.
    for (int i = 0; i < steps && game.popup() != popup; ++i) {
        game.run("wait 500");
    }
    return game.popup() == popup;
}

TEST_F(RankingInvitation, AnUnansweredInvitationSaysSoWithoutAnOfferOutsideTheHostingPage) {
    InProcess game(options);
    inviteBobo(game);
    // 80 steps allow 40 seconds, since the warning comes only after all ten requests have gone
    // unanswered. Ten is also the "step_limit" the invitation carries.
    ASSERT_TRUE(waitForPopup(game, "popup_warning", 80)) << game.run("state").dump();
    EXPECT_EQ(server.requests("invite_friend").size(), 10U) << "the loop's ten steps";
    const std::string message = game.text("popup_warning_msg");
    EXPECT_NE(message.find("Bobo"), std::string::npos) << message;
    EXPECT_NE(message.find("did not answer"), std::string::npos) << message;
    EXPECT_FALSE(game.hasButton("popup_warning_btn_cancel")) << "no notification is offered";
    EXPECT_TRUE(server.requests("send_notification").empty());
}

// The order matters: Bobo withdraws after the invitation is on Kiki's screen and before she
// accepts, so the accept button is still there to click but the invitation behind it is gone.
TEST_F(RankingInvitation, AnInvitationWithdrawnBeforeTheAnswerNamesTheHost) {
    InProcess game(options);
    registerPlayer(game, "Kiki");
    const std::string kiki = framework::Cookie::getValue("id_user").toText();
    const support::Form invitation{{"id_opponent", kiki}, {"level", "1"}, {"nb_pts", "1500"},
                                   {"step_limit", "10"},  {"type", "1"},  {"accept_notif", "0"},
                                   {"step", "0"}};
    (void)bobo("invite_friend", invitation);
    ASSERT_TRUE(waitForPopup(game, "popup_incoming_invite")) << game.run("state").dump();
    EXPECT_NE(game.text("text_incoming_invite").find("Bobo"), std::string::npos);
    // Withdrawing sends the same invitation again, one step later and with "cancel" set.
    support::Form cancel = invitation;
    cancel["step"] = "1";
    cancel["cancel"] = "1";
    (void)bobo("invite_friend", cancel);
    game.run("click btn_invite_accept");
    ASSERT_TRUE(waitForPopup(game, "popup_warning")) << game.run("state").dump();
    const std::string message = game.text("popup_warning_msg");
    EXPECT_NE(message.find("Bobo"), std::string::npos) << message;
    EXPECT_NE(message.find("withdrawn"), std::string::npos) << message;
    game.run("click popup_warning_btn");
    EXPECT_EQ(game.popup(), "popup_none");
}

} // namespace
} // namespace tamblor::journeys
