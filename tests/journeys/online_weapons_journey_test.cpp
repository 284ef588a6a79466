#include "online_client.hpp"
#include "support/server/stand_in_server.hpp"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>

namespace tamblor::journeys {
namespace {

/// Picks a weapon in the picker; a second click on the pineapple moves its fuse on by a second.
void pick(Client& c, const std::string& weapon) {
    c.run("click btn_weapon_container");
    c.run("wait 300");
    EXPECT_EQ(c.popup(), "popup_weapon");
    const std::string id = "btn_weapon_" + weapon;
    const nlohmann::json buttons = c.run("buttons")["buttons"];
    const auto button = std::ranges::find_if(buttons, [&](const nlohmann::json& b) { return b["id"] == id; });
    ASSERT_NE(button, buttons.end()) << weapon << " is not offered";
    c.run("click " + id);
    if (weapon == "grenade") {
        // Once chosen, the button is no longer the top element at its centre: a plain press at the same spot.
        const std::string at =
            std::to_string((*button)["x"].get<double>()) + " " + std::to_string((*button)["y"].get<double>());
        c.run("press " + at);
        c.run("release " + at);
    }
    c.run("click btn_weapon_ok");
    c.run("wait 300");
}

TEST(OnlineWeaponsJourney, AllThreeWeaponsAreThrownAndBothDevicesAgree) {
    // At 300 points a level, the 1000 points of a new player make level 3, which has every weapon.
    support::ServerSettings settings;
    settings.levelSlicePoints = 300;
    support::StandInServer server(settings);
    Client a(server.address(), 21);
    Client b(server.address(), 121);
    pair(a, b);

    // Each player turns through the weapons, B one ahead of A, so that two rounds throw all three.
    const std::array<std::string, 3> weapons{"banana", "grenade", "shuriken"};
    std::array<std::size_t, 2> next{0, 0};
    std::mt19937 random(21);
    const auto ended = [&](Client& c) { return c.popup() == "popup_game" || c.popup() == "popup_levelup"; };
    const auto play = [&](Client& c, std::size_t& turn, std::size_t offset) {
        if (!c.hasButton("btn_shoot")) {
            return;
        }
        if (turn < weapons.size()) {
            pick(c, weapons.at((turn + offset) % weapons.size()));
        }
        ++turn;
        throwWhenAsked(c, random);
    };
    // The watching device plays the thrower's change of weapon in its own picker before the throw.
    std::array<bool, 2> watchedPicker{false, false};
    for (int i = 0; i < 600 && !(ended(a) && ended(b)); ++i) {
        watchedPicker[0] = watchedPicker[0] || a.popup() == "popup_weapon";
        watchedPicker[1] = watchedPicker[1] || b.popup() == "popup_weapon";
        play(a, next[0], 0);
        play(b, next[1], 1);
        a.run("wait 250");
        b.run("wait 250");
    }
    ASSERT_TRUE(ended(a) && ended(b)) << a.run("state").dump() << b.run("state").dump();
    a.run("wait 2000");
    b.run("wait 2000");
    EXPECT_TRUE(watchedPicker[0]);
    EXPECT_TRUE(watchedPicker[1]);

    // The server received each weapon as picked, the pineapple with its fuse moved from 3 to 4 seconds.
    std::set<std::string> thrown;
    for (const auto& move : server.requests("send_game_action")) {
        const std::string& weapon = move.fields.at("id_weapon");
        thrown.insert(weapon);
        if (weapon == "grenade") {
            EXPECT_EQ(move.fields.at("nbsec"), "4");
        }
    }
    EXPECT_EQ(thrown, (std::set<std::string>{"banana", "grenade", "shuriken"}));

    // Both devices replayed the same throws: they name the same winner with the same points, as the server keeps.
    // Their shot counts may differ by the last round: each device shows a round's shots in its own order.
    const auto reports = server.requests("gameover");
    ASSERT_EQ(reports.size(), 2U);
    for (const char* field : {"id_winner", "ptA", "ptB"}) {
        EXPECT_EQ(reports[0].fields.at(field), reports[1].fields.at(field)) << field;
    }
    for (const auto& report : reports) {
        const std::optional<support::Account> account = server.account(report.fields.at("id_user"));
        ASSERT_TRUE(account.has_value());
        EXPECT_EQ(std::to_string(account->points),
                  report.fields.at(report.fields.at("id_hero") == "A" ? "ptA" : "ptB"));
    }
    EXPECT_EQ(a.errors(), 0);
    EXPECT_EQ(b.errors(), 0);
}

} // namespace
} // namespace tamblor::journeys
