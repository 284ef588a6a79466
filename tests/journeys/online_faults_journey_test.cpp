#include "framework/cookie.hpp"
#include "journey_support.hpp"
#include "support/server/stand_in_server.hpp"

#include <gtest/gtest.h>

namespace tamblor::journeys {
namespace {

using support::Fault;

struct FaultCase {
    // Goes into the test's name as well, so it may hold letters, digits and underscores, but no
    // other characters.
    const char* script;
    Fault::Effect effect;
};

std::string nameOf(const testing::TestParamInfo<FaultCase>& info) {
    // The effect's number picks the label, so the order must follow the enumeration. No case uses
    // DropAfter, but taking it out would shift the labels behind it.
    static const char* const EFFECTS[] = {"NoReply", "DropBefore", "DropAfter", "Status500",
                                          "Garbage"}; // As `Fault::Effect`.
    return std::string(info.param.script) + "_" + EFFECTS[info.param.effect];
}

// GoogleTest finds this by argument-dependent lookup and prints a failed case with it.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.script << " " << static_cast<int>(c.effect);
}

/// A registered player who has won three practice levels searches an opponent and plays the server's bot, while the
/// server fails one of the requests.
class OnlineFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(OnlineFaults, ThePlayerGetsBackToTheMenusWithTheAccountAndTheProgress) {
    const FaultCase c = GetParam();
    support::ServerSettings settings;
    settings.bot = support::Bot{};
    support::StandInServer server(settings);
    support::AppDriver::Options options;
    options.server = server.address();
    InProcess game(options);
    // A reply that never comes must not hold the frames: the clock runs on without waiting for it.
    const bool pending = c.effect == Fault::Delay;
    const std::string wait = pending ? " pending" : "";
    const auto step = [&](int ms) { game.run("wait " + std::to_string(ms) + wait); };

    game.enterAsNewPlayer();
    game.run("wait 500");
    framework::Cookie::setValue("index_map_complete", 3);
    const std::string id = framework::Cookie::getValue("id_user").toText();
    // With an empty id, the comparison at the end could pass for a player who never got an
    // account.
    ASSERT_FALSE(id.empty());

    // Armed after the registration and before the first online click, so the account exists
    // whatever fails next.
    server.arm({.effect = c.effect, .script = c.script, .count = 1});
    game.run("click btn_online");
    step(800);
    game.driver.run("click btn_random");
    bool played = false;
    bool searched = false;
    bool warned = false;
    for (int i = 0; i < 400; ++i) {
        step(500);
        const std::string screen = game.screen();
        const std::string popup = game.popup();
        if (popup == "popup_promotion") {
            game.driver.run("click btn_promotion_close");
        } else if (popup == "popup_warning") {
            warned = true;
            game.driver.run("click popup_warning_btn");
            game.driver.run("click popup_warning_btn_ok");
        } else if (popup == "popup_game" || popup == "popup_levelup" || popup == "popup_rate") {
            for (const char* button : {"btn_levelup_ok", "btn_answer_quit", "btn_replay_quit", "btn_next_quit"}) {
                game.driver.run(std::string("click ") + button);
            }
        } else if (screen == "game" && game.hasButton("btn_shoot")) {
            played = true;
            game.run("press 101 205");
            game.run("move 200 130");
            game.run("release 200 130");
            game.run("key Space down");
            // The hold goes through 1000, 1100, 1200 and 1300 ms as `i` grows, so that successive
            // throws differ.
            step(1000 + 100 * (i % 4));
            game.run("key Space up");
        }
        // Stays true once set. Without it the loop would stop on its first pass if the search had
        // not yet left the menu, as that also shows no popup and no game.
        searched = searched || screen == "game" || popup == "popup_waiting";
        if (searched && screen != "game" && popup == "popup_none") {
            break;
        }
    }
    EXPECT_NE(game.screen(), "game") << game.driver.run("state").dump();
    EXPECT_EQ(game.popup(), "popup_none");
    EXPECT_EQ(framework::Cookie::getValue("id_user").toText(), id);
    EXPECT_EQ(framework::Cookie::getValue("nickname").toText(), "Kiki");
    EXPECT_EQ(framework::Cookie::getValue("index_map_complete").toInt(), 3);
    EXPECT_EQ(game.driver.errors(), 0);
    EXPECT_TRUE(played || warned) << "the player plays on, or is told what went wrong";
    server.release();
}

INSTANTIATE_TEST_SUITE_P(
    EachRequest, OnlineFaults, testing::ValuesIn([] {
        std::vector<FaultCase> cases;
        for (const char* script : {"random_game", "send_game_action", "gameover", "check_invite_global"}) {
            for (Fault::Effect effect : {Fault::DropBefore, Fault::Http500, Fault::Garbage, Fault::Delay}) {
                cases.push_back({script, effect});
            }
        }
        return cases;
    }()),
    nameOf);

} // namespace
} // namespace tamblor::journeys
