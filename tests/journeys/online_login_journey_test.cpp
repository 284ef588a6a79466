#include "online_client.hpp"
#include "support/server/stand_in_server.hpp"

#include <gtest/gtest.h>

#include <set>

namespace tamblor::journeys {
namespace {

/// Types a password into the login popup of the home screen and sends it.
void logIn(Client& c, const std::string& password) {
    c.run("click text_password");
    c.run("type " + password);
    c.run("click btn_login_ok");
    c.run("wait 1500");
}

TEST(OnlineLoginJourney, APasswordTakesOverItsAccountAndTheOpponentMeetsIt) {
    support::ServerSettings settings;
    settings.accounts.push_back({.id = "zaza", .password = "banyan42", .nickname = "Zaza", .points = 1400});
    support::StandInServer server(settings);
    Client a(server.address(), 1);
    Client b(server.address(), 2);
    a.registerAs("Kiki");
    b.registerAs("Bobo");

    // An unknown password is refused in the popup, and changes nothing.
    b.run("click btn_login");
    b.run("wait 500");
    ASSERT_EQ(b.popup(), "popup_login");
    logIn(b, "wrong");
    EXPECT_EQ(b.popup(), "popup_login");
    EXPECT_EQ(b.text("login_msg_error"), "Unknown password");
    EXPECT_EQ(b.text("text_edit_nickname"), "Bobo");

    // The message gives way to the popup's buttons again; Zaza's password makes this device Zaza's: the server's
    // nickname and points replace Bobo's.
    b.run("wait 2500");
    b.run("click text_password");
    for (int i = 0; i < 5; ++i) {
        b.run("key Backspace down");
        b.run("key Backspace up");
    }
    logIn(b, "banyan42");
    EXPECT_EQ(b.screen(), "home");
    EXPECT_EQ(b.text("text_edit_nickname"), "Zaza");
    EXPECT_EQ(b.errors(), 0);

    // Online, the device plays as Zaza, and the opponent sees Zaza.
    a.run("click btn_online");
    b.run("click btn_online");
    a.run("wait 800");
    b.run("wait 800");
    a.run("click btn_random");
    b.run("click btn_random");
    ASSERT_TRUE(together(a, b, [&] { return a.screen() == "game" && b.screen() == "game"; }))
        << a.run("state").dump() << b.run("state").dump();
    std::string kiki;
    for (const auto& registration : server.requests("register_master")) {
        if (registration.fields.at("nickname") == "Kiki") {
            kiki = registration.fields.at("id_user");
        }
    }
    std::set<std::string> players;
    for (const auto& pairing : server.requests("random_game")) {
        const std::string& id = pairing.fields.at("id_user");
        players.insert(id);
        if (id == "zaza") {
            EXPECT_EQ(pairing.fields.at("nb_pts"), "1400");
        }
    }
    EXPECT_EQ(players, (std::set<std::string>{kiki, "zaza"}));

    // Neither throws: A waits out its polls first and wins, and both report it for Zaza's account.
    const auto over = [](Client& c) {
        const std::string popup = c.popup();
        return !popup.empty() && popup != "popup_none";
    };
    ASSERT_TRUE(together(
        a, b, [&] { return over(a) && over(b); }, 800));
    EXPECT_EQ(a.text("popup_warning_msg"), "Zaza stopped playing. You win!");
    EXPECT_EQ(b.text("popup_warning_msg"), "You are timeout\nYou loose");
    a.run("click popup_warning_btn");
    b.run("click popup_warning_btn");
    a.run("wait 3000");
    b.run("wait 3000");
    const auto reports = server.requests("gameover");
    ASSERT_EQ(reports.size(), 2U);
    for (const auto& report : reports) {
        EXPECT_EQ(report.fields.at("id_winner"), "A");
        EXPECT_EQ(report.fields.at("ptB"), "1350");
    }
    EXPECT_EQ(server.account("zaza")->points, 1350);
    EXPECT_EQ(a.errors(), 0);
    EXPECT_EQ(b.errors(), 0);
}

} // namespace
} // namespace tamblor::journeys
