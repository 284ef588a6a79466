#include "framework/cookie.hpp"
#include "journey_support.hpp"
#include "platform/http.hpp"
#include "platform/loop.hpp"
#include "platform/runtime.hpp"
#include "support/server/stand_in_server.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace tamblor::journeys {
namespace {

using support::Fault;

/// What the player sees when the request fails.
enum class Outcome {
    Message, ///< A warning, after which the player is back in the menus.
    PlaysOn, ///< Nothing: the match goes on to its result.
};

struct FaultCase {
    const char* script;
    Fault::Effect effect;
    Outcome outcome;
    const char* message = ""; ///< The warning's text, for `Outcome::Message`.
    bool bot = false;         ///< The opponent is the server's bot, whose turns this device plays.
};

std::string nameOf(const testing::TestParamInfo<FaultCase>& info) {
    static const char* const EFFECTS[] = {"NoReply", "DropBefore", "DropAfter", "Status500",
                                          "Garbage"}; // As `Fault::Effect`.
    return std::string(info.param.bot ? "bot_" : "") + info.param.script + "_" + EFFECTS[info.param.effect];
}

void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.script << " " << static_cast<int>(c.effect);
}

constexpr const char* OPPONENT = "bobo";
/// A lost search and a lost match say the same.
constexpr const char* CONNEXION_LOST = "Connexion lost\nPlease turn on internet connexion";
constexpr const char* OPPONENT_LEFT = "Bobo stopped playing. You win!";

/// The opponent's throw: a weak banana from the left tower.
const support::Form OPPONENT_THROW = {{"id_weapon", "banana"}, {"angle", "-0.47"}, {"power", "0.3"},
                                      {"nbsec", "0"},          {"status", "miss"}, {"id_user", OPPONENT},
                                      {"id_game", "1"},        {"id_hero", "A"},   {"wind_hero", "0"}};

/// The random-pairing journey, from the registration to the menus after the match, against an opponent whom the test
/// plays at the server: it waits first (so it is side A), throws once, and leaves during the second turn. Against the
/// server's bot the match is played to its result.
class RandomPairingFaults : public testing::TestWithParam<FaultCase> {
protected:
    void SetUp() override {
        support::ServerSettings settings;
        if (GetParam().bot) {
            settings.bot = support::Bot{};
        } else {
            settings.accounts.push_back({.id = OPPONENT, .nickname = "Bobo"});
        }
        server = std::make_unique<support::StandInServer>(settings);
        support::AppDriver::Options options;
        options.server = server->address();
        game = std::make_unique<InProcess>(options);
    }

    void TearDown() override { server->release(); }

    /// Runs the game's clock. When the failed reply is one that never comes, the clock runs frame by frame without
    /// waiting for requests, as the program's loop does, and each frame's own time is measured once the request is
    /// out. The held reply is let go after the client has given up on it.
    void step(int ms) {
        if (GetParam().effect != Fault::Delay) {
            game->run("wait " + std::to_string(ms));
            return;
        }
        platform::Runtime& runtime = game->driver.runtime();
        for (double done = 0; done < ms; done += platform::Loop::FRAME_MS) {
            const auto holding = [&] { return faultHit() && heldForMs < HOLD_MS; };
            // The other requests get the real time that their replies need, between two frames.
            const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (platform::Http::pendingCount() > (holding() ? 1 : 0) && std::chrono::steady_clock::now() < limit) {
                platform::Http::pump(1);
            }
            const bool held = holding();
            const auto start = std::chrono::steady_clock::now();
            runtime.advance(platform::Loop::FRAME_MS, platform::Runtime::Requests::Ignore);
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
            if (held) {
                longestFrameMs = std::max(longestFrameMs, took.count());
                ++framesWhileHeld;
                heldForMs += platform::Loop::FRAME_MS;
                if (heldForMs >= HOLD_MS) {
                    server->release();
                }
            }
        }
    }

    /// Whether the armed request has been sent.
    [[nodiscard]] bool faultHit() const { return server->requests(GetParam().script).size() > sentBeforeArming; }

    void arm() {
        sentBeforeArming = server->requests(GetParam().script).size();
        server->arm({.effect = GetParam().effect, .script = GetParam().script, .count = 1});
    }

    /// The client's limit for one request is 10 s; a little more makes sure that it has given up.
    static constexpr int HOLD_MS = 12'000;
    /// Three frames: an unoptimised build under load may pass one now and then, and a frame that waited for the
    /// held reply would take its 10 s.
    static constexpr double FRAME_BUDGET_MS = 3 * platform::Loop::FRAME_MS;

    std::unique_ptr<support::StandInServer> server;
    std::unique_ptr<InProcess> game;
    std::size_t sentBeforeArming = 0;
    double heldForMs = 0;
    double longestFrameMs = 0;
    int framesWhileHeld = 0;
};

bool isRegistration(const std::string& script) {
    return script == "register_master" || script == "sync_init";
}

TEST_P(RandomPairingFaults, ThePlayerIsToldOrPlaysOnAndKeepsTheAccountAndTheProgress) {
    const FaultCase c = GetParam();
    using framework::Cookie;

    if (isRegistration(c.script)) {
        arm();
    }
    step(2000);
    game->run("click text_edit_nickname_init");
    game->run("type Kiki");
    game->run("click btn_init_ok");
    step(500);
    game->driver.run("click btn_promotion_close");
    step(500);
    const std::string id = Cookie::getValue("id_user").toText();
    ASSERT_FALSE(id.empty());
    Cookie::setValue("index_map_complete", 3);
    Cookie::save();
    if (!isRegistration(c.script)) {
        arm();
    }

    if (!c.bot) {
        server->run("random_game",
                    {{"id_user", OPPONENT}, {"level", "1"}, {"nb_pts", "1000"}, {"step_limit", "9"}, {"step", "0"}});
    }
    game->run("click btn_online");
    step(800);
    game->driver.run("click btn_random");

    bool threw = false;
    bool opponentThrew = false;
    bool opponentLeft = false;
    bool result = false;
    std::vector<std::string> warnings;
    for (int i = 0; i < 300; ++i) {
        step(500);
        const std::string screen = game->screen();
        const std::string popup = game->popup();
        if (popup == "popup_promotion") {
            game->driver.run("click btn_promotion_close");
        } else if (popup == "popup_warning") {
            warnings.push_back(game->text("popup_warning_msg"));
            game->driver.run("click popup_warning_btn");
            game->driver.run("click popup_warning_btn_ok");
        } else if (popup == "popup_game" || popup == "popup_levelup" || popup == "popup_rate") {
            result = true;
            for (const char* button : {"btn_levelup_ok", "btn_answer_quit", "btn_replay_quit", "btn_next_quit"}) {
                game->driver.run(std::string("click ") + button);
            }
        } else if (screen == "game" && game->hasButton("btn_shoot")) {
            threw = true;
            game->run("key Space down");
            step(1000);
            game->run("key Space up");
        }
        // The opponent answers the player's first throw with its own, and leaves after the second.
        const std::size_t thrown = c.bot ? 0 : server->requests("send_game_action").size();
        if (thrown >= 1 && !opponentThrew) {
            opponentThrew = true;
            server->run("send_game_action", OPPONENT_THROW);
        }
        if (thrown >= 2 && !opponentLeft) {
            opponentLeft = true;
            server->run("quit_online_game", {{"id_user", OPPONENT}, {"id_opponent", id}, {"id_game", "1"}});
        }
        const bool ended = result || (!warnings.empty() && !opponentLeft);
        if (ended && screen != "game" && game->popup() == "popup_none") {
            break;
        }
    }
    step(6000); // Time for the reports after the match.
    while (faultHit() && c.effect == Fault::Delay && heldForMs < HOLD_MS) {
        step(500); // And for the client to give up on a reply held since.
    }

    EXPECT_TRUE(faultHit()) << "the journey sends " << c.script;
    EXPECT_NE(game->screen(), "game") << game->driver.run("state").dump();
    EXPECT_EQ(game->popup(), "popup_none");
    if (c.outcome == Outcome::Message) {
        ASSERT_FALSE(warnings.empty()) << "the player is told";
        EXPECT_EQ(warnings.front(), c.message);
        EXPECT_EQ(warnings.size(), 1U) << "and told once";
    } else {
        // Against a person, the one warning is the opponent's leaving, which ends the match in the player's favour.
        EXPECT_EQ(warnings, c.bot ? std::vector<std::string>{} : std::vector<std::string>{OPPONENT_LEFT});
        EXPECT_TRUE(threw && result) << "the match is played to its result";
    }
    EXPECT_EQ(Cookie::getValue("id_user").toText(), id);
    EXPECT_EQ(Cookie::getValue("nickname").toText(), "Kiki");
    EXPECT_EQ(Cookie::getValue("index_map_complete").toInt(), 3);
    EXPECT_EQ(game->driver.errors(), 0);
    if (c.effect == Fault::Delay) {
        // Frames went on all the while the reply was held, and none of them waited for it.
        EXPECT_GE(framesWhileHeld, static_cast<int>(HOLD_MS / platform::Loop::FRAME_MS));
        EXPECT_LT(longestFrameMs, FRAME_BUDGET_MS) << "a frame waited";
        RecordProperty("longest_frame_ms", std::to_string(longestFrameMs));
        RecordProperty("frames_while_held", framesWhileHeld);
    }
}

INSTANTIATE_TEST_SUITE_P(
    EachRequest, RandomPairingFaults, testing::ValuesIn([] {
        struct Expected {
            const char* script;
            FaultCase failed; ///< For a drop, a status 500 and garbage.
            FaultCase held;   ///< For a reply that never comes.
            bool bot = false;
        };
        const FaultCase playsOn{"", Fault::Delay, Outcome::PlaysOn};
        const FaultCase lostSearch{"", Fault::Delay, Outcome::Message, CONNEXION_LOST};
        const FaultCase lostMatch{"", Fault::Delay, Outcome::Message, CONNEXION_LOST};
        // Every request of the journey, in the order in which it first goes out.
        const Expected scripts[] = {
            // A registration that failed, or that is still under way, is made again before the search.
            {"register_master", playsOn, playsOn},
            {"sync_init", playsOn, playsOn},
            {"check_invite_global", playsOn, playsOn},
            {"random_game", lostSearch, lostSearch},
            // A held move has reached the server, and the match ends before the client gives up on its reply.
            {"send_game_action", lostMatch, playsOn},
            {"check_action", lostMatch, lostMatch},
            {"gameover", playsOn, playsOn},
            {"quit_online_game", playsOn, playsOn},
            // The answer that this device sends in the bot's name after the match.
            {"invite_friend", playsOn, playsOn, true},
        };
        std::vector<FaultCase> cases;
        for (const Expected& e : scripts) {
            for (Fault::Effect effect :
                 {Fault::DropBefore, Fault::DropAfter, Fault::Http500, Fault::Garbage, Fault::Delay}) {
                FaultCase c = effect == Fault::Delay ? e.held : e.failed;
                c.script = e.script;
                c.effect = effect;
                c.bot = e.bot;
                cases.push_back(c);
            }
        }
        return cases;
    }()),
    nameOf);

} // namespace
} // namespace tamblor::journeys
