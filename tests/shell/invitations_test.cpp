#include "events/broad_caster.hpp"
#include "events/online_game_event.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/cookie.hpp"
#include "records/facebook_friends.hpp"
#include "shell/ascode_main.hpp"
#include "shell/ascode_ranking.hpp"
#include "support/driver/app_driver.hpp"
#include "support/server/stand_in_server.hpp"

#include <gtest/gtest.h>

namespace tamblor::shell {
namespace {

using framework::ObjectSearch;

/// A registered player on the home screen of a computer, with the stand-in as server.
class PageCallbacks : public ::testing::Test {
protected:
    PageCallbacks() : game(withServer(server)) {
        game.reachHome();
        records::FacebookFriends::exclude_share.clear();
    }

    static support::AppDriver::Options withServer(const support::StandInServer& server) {
        support::AppDriver::Options options;
        options.server = server.address();
        return options;
    }

    void call(const std::string& command, const platform::Value::List& args) {
        ObjectSearch::getID("ascodeMain")->callCommand(command, args);
        game.wait(500);
    }

    support::StandInServer server;
    support::AppDriver game;
};

TEST_F(PageCallbacks, ASharedCountIsRewardedAndReportedWithItsPlural) {
    struct Case {
        int shares;
        std::string ids;
        std::size_t sent;
        std::string shares_line;
        std::string points_line;
    };
    const Case cases[] = {
        {0, "", 0, "You did 0 share\n", "You win 0 pts"},
        {1, "f1", 1, "You did 1 share\n", "You win 50 pts"},
        {3, "f2,f3,f4", 2, "You did 3 shares\n", "You win 150 pts"},
    };
    std::size_t excluded = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shares);
        call("onShareSent", {platform::Value(c.shares), platform::Value(c.ids)});
        excluded += c.shares;
        EXPECT_EQ(records::FacebookFriends::exclude_share.size(), excluded);
        EXPECT_EQ(server.requests("share_friends").size(), c.sent);
        EXPECT_EQ(game.popup(), "popup_warning");
        const std::string shown = game.text("popup_warning_msg");
        EXPECT_NE(shown.find(c.shares_line), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.points_line), std::string::npos) << shown;
        game.click("popup_warning_btn");
    }
    EXPECT_EQ(framework::Cookie::getValue("nb_pts").toInt(), 1200);
}

TEST_F(PageCallbacks, ANotificationResultThanksTheRightPlayerOrCloses) {
    framework::Sessions::set("nickname_opponent", "<i>Bobo</i>");
    call("onNotificationSent", {platform::Value(1), platform::Value(1)});
    EXPECT_NE(game.text("popup_warning_msg").find("When someone accepts"), std::string::npos);
    call("onNotificationSent", {platform::Value(0), platform::Value(0)});
    EXPECT_EQ(game.popup(), "popup_none");
    EXPECT_EQ(game.errors(), 0);
}

TEST_F(PageCallbacks, AFriendInvitedFromTheRankingWhoDoesNotAnswerCanBeSentANotification) {
    ASCodeRanking::instance()->showRanking(true);
    game.wait(500);
    framework::Sessions::set("id_opponent", "tf00000002");
    framework::Sessions::set("nickname_opponent", "Bongo");
    ObjectSearch::getID<ASCodeMain>("ascodeMain")->clickConfirmInvite();
    game.wait(300);
    events::BroadCaster::dispatchEvent(events::OnlineGameEvent(events::OnlineGameEvent::GUEST_IDDLE_INCOMING_INVITE));
    EXPECT_EQ(game.popup(), "popup_warning");
    EXPECT_NE(game.text("popup_warning_msg").find("Bongo is not online right now"), std::string::npos)
        << game.text("popup_warning_msg");
    game.click("popup_warning_btn_ok");
    game.wait(500);
    const auto stats = server.requests("update_stats");
    ASSERT_EQ(stats.size(), 1U);
    EXPECT_EQ(stats[0].fields.at("name"), "send_notif_online");
    EXPECT_EQ(stats[0].fields.at("value"), "1");
    EXPECT_EQ(game.popup(), "popup_warning") << "it stays until the page answers";
    game.click("popup_warning_btn_cancel");
    EXPECT_EQ(game.popup(), "popup_none");
}

TEST_F(PageCallbacks, AnUnregisteredPlayerRegistersOnceBeforeTheInvitationGoesOut) {
    framework::Cookie::setValue("registered", "0");
    server.addAccount({.id = "someone", .password = "pw", .nickname = "Some"});
    framework::Sessions::set("id_opponent", "someone");
    framework::Sessions::set("nickname_opponent", "Some");
    const std::size_t registrations = server.requests("register_master").size();
    ObjectSearch::getID<ASCodeMain>("ascodeMain")->clickConfirmInvite();
    game.wait(1000);
    EXPECT_EQ(server.requests("register_master").size(), registrations + 1);
    EXPECT_TRUE(server.requests("invite_friend").empty()) << "1500 ms after the registration";
    game.wait(800);
    EXPECT_EQ(server.requests("invite_friend").size(), 1U);
    EXPECT_EQ(game.popup(), "popup_waiting");
    EXPECT_EQ(records::FacebookFriends::list_PW.back(), "someone");
}

} // namespace
} // namespace tamblor::shell
