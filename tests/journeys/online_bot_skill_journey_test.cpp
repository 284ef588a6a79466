#include "game/local_game_sequencer.hpp"
#include "journey_support.hpp"
#include "platform/numeric.hpp"
#include "support/server/stand_in_server.hpp"

#include <gtest/gtest.h>

namespace tamblor::journeys {
namespace {

/// The skill that the server gives its bot, and the killing rounds that the match may draw from it.
struct SkillRow {
    std::string name;
    double skill;
    int lowest;
    int highest;
};

std::string nameOf(const testing::TestParamInfo<SkillRow>& row) {
    return row.param.name;
}

class OnlineBotSkillJourney : public ::testing::TestWithParam<SkillRow> {};

/// A lone player gets the server's bot; its skill decides the round from which this device makes it aim to kill.
TEST_P(OnlineBotSkillJourney, TheBotAimsToKillFromTheRoundItsSkillGives) {
    support::ServerSettings settings;
    settings.bot = support::Bot{};
    settings.bot->skill = GetParam().skill;
    support::StandInServer server(settings);
    support::AppDriver::Options options;
    options.server = server.address();
    InProcess game(options);
    game.askForARandomOpponent();
    ASSERT_TRUE(waitForScreen(game, "game")) << game.run("state").dump();
    const int round = game::LocalGameSequencer::turnAISuccess();
    EXPECT_GE(round, GetParam().lowest);
    EXPECT_LE(round, GetParam().highest);
}

INSTANTIATE_TEST_SUITE_P(OnlineBotSkillJourney, OnlineBotSkillJourney,
                         ::testing::Values(
                             // 1 / 0.2 - 1 = 4, with a jitter of at most two rounds either way.
                             SkillRow{"OneFifth", 0.2, 2, 6},
                             // No finite round: the bot never aims to kill.
                             SkillRow{"Zero", 0, 1000000, 1000000},
                             // 1 / -1 - 1 = -2: it aims to kill from its first turn.
                             SkillRow{"Negative", -1, -4, 0},
                             // Not a number: the practice bot's 0.24 stands in, 3 or 4 and the jitter.
                             SkillRow{"NotANumber", platform::UNSET, 1, 7}),
                         nameOf);

} // namespace
} // namespace tamblor::journeys
