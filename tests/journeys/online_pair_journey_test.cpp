#include "journey_support.hpp"
#include "online_client.hpp"
#include "support/server/stand_in_server.hpp"

#include <gtest/gtest.h>

#include <random>

namespace tamblor::journeys {
namespace {

TEST(OnlinePairJourney, TwoPlayersArePairedAndAnIdleOneLosesOnTime) {
    support::ServerSettings settings;
    support::StandInServer server(settings);
    Client a(server.address(), 1);
    Client b(server.address(), 2);
    a.registerAs("Kiki");
    b.registerAs("Bobo");
    // Two registrations show that the programs don't share a store; with a common one, the second
    // might start as the first's player.
    ASSERT_EQ(server.requests("register_master").size(), 2U);

    a.run("click btn_online");
    b.run("click btn_online");
    a.run("wait 800");
    b.run("wait 800");
    // Client a searches first, and the checks below take it for side A, so keep this order.
    a.run("click btn_random");
    b.run("click btn_random");
    ASSERT_TRUE(together(a, b, [&] { return a.screen() == "game" && b.screen() == "game"; }))
        << a.run("state").dump() << b.run("state").dump();

    // Neither throws. The first to wait out its polls for a move wins, and the other is told that it took too long.
    const auto over = [&](Client& c) {
        const std::string popup = c.popup();
        // An empty name counts as no popup, just like "popup_none".
        return !popup.empty() && popup != "popup_none";
    };
    // 800 steps of 250 ms give each clock 200 seconds; the default of 200 steps would give 50.
    ASSERT_TRUE(together(
        a, b, [&] { return over(a) && over(b); }, 800));
    EXPECT_EQ(a.popup(), "popup_warning");
    EXPECT_EQ(a.text("popup_warning_msg"), "Bobo stopped playing. You win!");
    EXPECT_EQ(b.text("popup_warning_msg"), "You are timeout\nYou loose");
    // The warning covers the result, which appears only after it is closed.
    a.run("click popup_warning_btn");
    b.run("click popup_warning_btn");
    a.run("wait 3000");
    b.run("wait 3000");
    EXPECT_EQ(a.popup(), "popup_game");
    EXPECT_EQ(b.popup(), "popup_game");

    // Both report the same result, and the server keeps the points that they show.
    const auto reports = server.requests("gameover");
    ASSERT_EQ(reports.size(), 2U);
    for (const auto& report : reports) {
        SCOPED_TRACE(report.fields.at("id_hero"));
        EXPECT_EQ(report.fields.at("id_winner"), "A");
        // A new player has 1000 points, so this win adds 50 and the loss takes 50.
        EXPECT_EQ(report.fields.at("ptA"), "1050");
        EXPECT_EQ(report.fields.at("ptB"), "950");
        const bool isA = report.fields.at("id_hero") == "A";
        // The two reports differ on purpose: the winner marks its opponent as idle, and the loser
        // marks its own timeout.
        EXPECT_EQ(report.fields.at("iddle"), isA ? "1" : "0");
        EXPECT_EQ(report.fields.at("timeout"), isA ? "0" : "1");
        const std::optional<support::Account> account = server.account(report.fields.at("id_user"));
        ASSERT_TRUE(account.has_value());
        EXPECT_EQ(account->points, isA ? 1050 : 950);
    }

    // And both can go back to the menus.
    a.run("click btn_answer_quit");
    b.run("click btn_answer_quit");
    a.run("wait 1500");
    b.run("wait 1500");
    EXPECT_NE(a.screen(), "game");
    EXPECT_NE(b.screen(), "game");
    EXPECT_EQ(a.errors(), 0);
    EXPECT_EQ(b.errors(), 0);
}

TEST(OnlinePairJourney, SeededMatchesWithRandomThrowsEndAlikeOnBothDevices) {
    // Seed 13 ends in a draw, the others in a win of A.
    for (std::uint64_t seed : {11U, 12U, 13U}) {
        SCOPED_TRACE(seed);
        // A new server for each seed, so that the count of reports starts at zero and no earlier
        // account is met.
        support::StandInServer server;
        Client a(server.address(), seed);
        Client b(server.address(), seed + 100);
        pair(a, b);
        // One generator serves both clients, and a number is drawn only when a client may throw.
        // An added draw or a swapped order changes all later throws, and with them perhaps the
        // draw expected of seed 13.
        std::mt19937 random(static_cast<unsigned>(seed));
        // A winner may see the level popup instead of the usual result, so both count as the end.
        const auto ended = [&](Client& c) { return c.popup() == "popup_game" || c.popup() == "popup_levelup"; };
        for (int i = 0; i < 600 && !(ended(a) && ended(b)); ++i) {
            // The hold runs on this client's clock alone, for up to 1900 ms, while the other
            // stands still.
            throwWhenAsked(a, random);
            throwWhenAsked(b, random);
            a.run("wait 250");
            b.run("wait 250");
        }
        ASSERT_TRUE(ended(a) && ended(b)) << a.run("state").dump() << b.run("state").dump();
        a.run("wait 2000");
        b.run("wait 2000");
        const auto reports = server.requests("gameover");
        ASSERT_EQ(reports.size(), 2U);
        const support::Form& first = reports[0].fields;
        const support::Form& second = reports[1].fields;
        // The reports lie in the order of arrival, which may vary; comparing them with each other
        // doesn't depend on it.
        EXPECT_EQ(first.at("id_winner"), second.at("id_winner"));
        // An empty winner means a draw, which is expected for seed 13 and for no other.
        EXPECT_EQ(first.at("id_winner").empty(), seed == 13);
        EXPECT_EQ(first.at("ptA"), second.at("ptA"));
        EXPECT_EQ(first.at("ptB"), second.at("ptB"));
        for (const auto& report : reports) {
            const std::optional<support::Account> account = server.account(report.fields.at("id_user"));
            ASSERT_TRUE(account.has_value());
            // Each account is compared with its own side's points: "ptA" for the hero A, "ptB"
            // otherwise.
            EXPECT_EQ(std::to_string(account->points),
                      report.fields.at(report.fields.at("id_hero") == "A" ? "ptA" : "ptB"));
        }
        EXPECT_EQ(a.errors(), 0);
        EXPECT_EQ(b.errors(), 0);
    }
}

TEST(OnlinePairJourney, AnOpponentWhoQuitsLeavesTheOtherTheWin) {
    support::StandInServer server;
    Client a(server.address(), 1);
    Client b(server.address(), 2);
    pair(a, b);
    // The pause button may not be there as soon as the screen opens, so both clocks run until b
    // has it.
    ASSERT_TRUE(together(a, b, [&] { return b.hasButton("btn_pause"); }));
    b.run("click btn_pause");
    b.run("wait 500");
    b.run("click btn_pause_quit");
    b.run("wait 1500");
    EXPECT_NE(b.screen(), "game");
    EXPECT_EQ(server.requests("quit_online_game").size(), 1U);

    const auto told = [&] { return a.popup() == "popup_warning"; };
    // Client a isn't told directly: its clock must run on until a poll brings the news.
    ASSERT_TRUE(together(a, b, told, 200)) << a.run("state").dump();
    // The server says so at the next poll; the match ends as with an opponent who stopped playing.
    EXPECT_EQ(a.text("popup_warning_msg"), "Bobo stopped playing. You win!");
    a.run("click popup_warning_btn");
    a.run("wait 3000");
    a.run("click btn_answer_quit");
    a.run("wait 1500");
    EXPECT_NE(a.screen(), "game");
    EXPECT_EQ(a.errors(), 0);
    EXPECT_EQ(b.errors(), 0);
}

TEST(OnlinePairJourney, BothAskForAReplayAndPlayAgain) {
    support::StandInServer server;
    // The seeds 11 and 111, with the generator's 11 below, are those of the first seeded match
    // above, which is known to reach its end.
    Client a(server.address(), 11);
    Client b(server.address(), 111);
    pair(a, b);
    std::mt19937 random(11);
    const auto ended = [&](Client& c) { return c.popup() == "popup_game" || c.popup() == "popup_levelup"; };
    for (int i = 0; i < 600 && !(ended(a) && ended(b)); ++i) {
        throwWhenAsked(a, random);
        throwWhenAsked(b, random);
        a.run("wait 250");
        b.run("wait 250");
    }
    ASSERT_TRUE(ended(a) && ended(b));
    // The replay button can come later than the popup, so this allows 40 steps of 250 ms, 10
    // seconds.
    ASSERT_TRUE(together(
        a, b, [&] { return a.hasButton("btn_replay") && b.hasButton("btn_replay"); }, 40))
        << a.run("buttons").dump();
    a.run("click btn_replay");
    b.run("click btn_replay");
    // The throw button on both devices shows that a new match has begun for both.
    ASSERT_TRUE(together(a, b, [&] { return a.hasButton("btn_shoot") && b.hasButton("btn_shoot"); }))
        << a.run("state").dump() << b.run("state").dump();
    const auto invitations = server.requests("invite_friend");
    // `front` needs a list that isn't empty, so the test stops here otherwise.
    ASSERT_FALSE(invitations.empty());
    // A replay goes through the same script as an invitation, and the type "0" tells it apart.
    EXPECT_EQ(invitations.front().fields.at("type"), "0");
    EXPECT_EQ(invitations.front().fields.at("id_last_game"), "1");
    EXPECT_EQ(a.errors(), 0);
    EXPECT_EQ(b.errors(), 0);
}

} // namespace
} // namespace tamblor::journeys
