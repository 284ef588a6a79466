#include "online_client.hpp"
#include "support/server/stand_in_server.hpp"

#include <gtest/gtest.h>

namespace tamblor::journeys {
namespace {

TEST(OnlineLevelUpJourney, TheWinnerGainsALevelAndIsShownItsNewWeapon) {
    // At 525 points a level, a new player's 1000 points are level 1, and a win's 1050 are level 2.
    support::ServerSettings settings;
    settings.levelSlicePoints = 525;
    support::StandInServer server(settings);
    Client a(server.address(), 1);
    Client b(server.address(), 2);
    pair(a, b);

    // Neither throws; A waits out its polls for a move first and wins, B is told it took too long.
    const auto over = [](Client& c) {
        const std::string popup = c.popup();
        return !popup.empty() && popup != "popup_none";
    };
    ASSERT_TRUE(together(
        a, b, [&] { return over(a) && over(b); }, 800));
    ASSERT_EQ(a.text("popup_warning_msg"), "Bobo stopped playing. You win!");
    a.run("click popup_warning_btn");
    b.run("click popup_warning_btn");
    a.run("wait 3000");
    b.run("wait 3000");

    // Level 2 unlocks the pineapple: the winner sees it, the loser stays at level 1 and gets the usual result.
    EXPECT_EQ(a.popup(), "popup_levelup");
    EXPECT_EQ(a.text("popup_levelup_title_weapon"), "PINEAPPLE");
    EXPECT_EQ(b.popup(), "popup_game");

    // Both report the same levels and points, and the server keeps those points.
    const auto reports = server.requests("gameover");
    ASSERT_EQ(reports.size(), 2U);
    for (const auto& report : reports) {
        SCOPED_TRACE(report.fields.at("id_hero"));
        EXPECT_EQ(report.fields.at("id_winner"), "A");
        EXPECT_EQ(report.fields.at("ptA"), "1050");
        EXPECT_EQ(report.fields.at("lvlA"), "2");
        EXPECT_EQ(report.fields.at("ptB"), "950");
        EXPECT_EQ(report.fields.at("lvlB"), "1");
        const std::optional<support::Account> account = server.account(report.fields.at("id_user"));
        ASSERT_TRUE(account.has_value());
        EXPECT_EQ(account->points, report.fields.at("id_hero") == "A" ? 1050 : 950);
    }
    EXPECT_EQ(a.errors(), 0);
    EXPECT_EQ(b.errors(), 0);
}

} // namespace
} // namespace tamblor::journeys
