/*
 * Checks the computer player's choice of throw and the winds a round may get. Flat builds a small
 * map with an engine, hands the engine to AIComputer and clears its list of winds, and the tests
 * then ask getOutput for a throw and fly it again through the same engine. AIComputer,
 * WindGenerator and Random keep their state between calls, so tests reset or seed them before they
 * rely on a result.
 */
#include "game/controller/ai_computer.hpp"

#include "game/engine/game_engine.hpp"
#include "game/engine/physics/physics_map.hpp"
#include "game/generation/wind_generator.hpp"
#include "platform/random.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <set>

namespace tamblor::play {
namespace {

/// Two monkeys on a flat roof 250 pixels apart, with open sky.
class Flat {
public:
    /// @param shelter  a box over B whose sides stand further from it than a kill reaches
    explicit Flat(bool shelter = false)
        : _a(std::make_shared<sim::CharacterBody>("A")), _b(std::make_shared<sim::CharacterBody>("B")), _grid(400, 420),
          _engine(30, nullptr, _a, _b) {
        // Rows count downwards: the ground is solid from 260 to the bottom, and the bodies are
        // placed at 259, just on top of it.
        for (int x = 0; x < 400; ++x) {
            for (int y = 260; y < 420; ++y) {
                _grid.set(x, y, true);
            }
        }
        for (int x = 250; shelter && x < 350; ++x) {
            for (int y = 190; y < 260; ++y) {
                // Solid are the ceiling from 190 to 199 and the walls at 250 to 259 and 340 to
                // 349; the inside stays open. B stands at x = 300, at least 40 from either wall,
                // so a throw stopped by a wall is outside the kill distance of 27.
                _grid.set(x, y, y < 200 || x < 260 || x >= 340);
            }
        }
        _a->setPosition({50, 259});
        _b->setPosition({300, 259});
        _engine.init(_grid);
        _engine.setWind(0);
        AIComputer::init(_engine);
        // Winds noted by an earlier test could make the search give up at once, so the list starts
        // empty.
        AIComputer::resetListWind();
    }

    sim::GameEngine& engine() { return _engine; }
    const sim::CharacterBody& a() const { return *_a; }
    const sim::CharacterBody& b() const { return *_b; }

    /// Where a throw of A lands, flown as the game flies it.
    [[nodiscard]] std::optional<platform::Point> impact(const DataAction& action) const {
        // Starts at A's throwing point and steps by 1/30 s, matching the 30 given to the engine.
        // The result is empty when the flight ends without an impact.
        const platform::Point origin = _a->canonPoint();
        return _engine
            .ai_launchWeapon(*_a, origin.x, origin.y, action.angle, action.power, sim::ProbeMode::TEST_FULL, 1.0 / 30)
            .ptoutput;
    }

    // A throw kills when it lands less than 27 from B's centre: an impact 20 across and 18 down is
    // about 26.9 away and still counts. A throw without an impact does not kill.
    [[nodiscard]] bool kills(const DataAction& action) const {
        const auto point = impact(action);
        if (!point) {
            return false;
        }
        const double dx = point->x - _b->centre().x;
        const double dy = point->y - _b->centre().y;
        return std::sqrt(dx * dx + dy * dy) < 27;
    }

private:
    std::shared_ptr<sim::CharacterBody> _a;
    std::shared_ptr<sim::CharacterBody> _b;
    sim::PhysicsMap _grid;
    sim::GameEngine _engine;
};

TEST(AIComputer, AimsToKillWhenItsTimeHasCome) {
    support::TestRuntime runtime;
    Flat flat;
    const AIOutput output = AIComputer::getOutput(flat.a(), flat.b(), 0.24, true);
    ASSERT_GE(output.nbselection3, 1);
    EXPECT_LE(output.nbselection3, 6);
    EXPECT_GE(output.nbselection2, output.nbselection3);
    // The fewer killing throws there are, the higher the difficulty: one gives 1, six give 1 -
    // 5/19, about 0.74.
    EXPECT_DOUBLE_EQ(output.difficulty, 1 - (output.nbselection3 - 1) / 19.0);
    ASSERT_TRUE(output.dataAction.ptresult);
    EXPECT_TRUE(flat.kills(output.dataAction));
    // The landing point that the search reports has to be the one a separate flight of the same
    // throw reaches.
    EXPECT_EQ(flat.impact(output.dataAction), output.dataAction.ptresult);
}

TEST(AIComputer, MissesOnPurposeBeforeItsTime) {
    support::TestRuntime runtime;
    Flat flat;
    int misses = 0;
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
        platform::Random::seed(seed);
        const AIOutput aimed = AIComputer::getOutput(flat.a(), flat.b(), 0.24, true);
        // The same seed again makes both calls draw the same aim, so the angles can be compared
        // and the difference lies in the power alone.
        platform::Random::seed(seed);
        const AIOutput missed = AIComputer::getOutput(flat.a(), flat.b(), 0.24, false);
        EXPECT_EQ(missed.dataAction.angle, aimed.dataAction.angle);
        EXPECT_GE(missed.dataAction.power, 0);
        EXPECT_LE(missed.dataAction.power, 1);
        misses += flat.kills(missed.dataAction) ? 0 : 1;
    }
    // A spoilt throw may still happen to land close enough, so two kills in ten are accepted.
    EXPECT_GE(misses, 8);
}

TEST(AIComputer, SkipsAWindStrongerThanOneWithoutAKill) {
    support::TestRuntime runtime;
    Flat flat;
    struct Case {
        double listed;
        int kills;
        double wind;
        bool blocked;
    };
    // A listed wind without a kill blocks stronger winds in its own direction: 0.4 blocks 0.5, and
    // -0.2 blocks -0.3. An equal wind, one from the other side, or a listed wind that did allow
    // kills leaves the search to run.
    const Case cases[] = {
        {0.4, 0, 0.5, true}, {0.4, 0, 0.4, false}, {0.4, 0, -0.5, false}, {0.4, 3, 0.5, false}, {-0.2, 0, -0.3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.listed) + " " + std::to_string(c.wind));
        AIComputer::resetListWind();
        AIComputer::addWind(c.listed, c.kills);
        flat.engine().setWind(c.wind);
        const AIOutput output = AIComputer::getOutput(flat.a(), flat.b(), 1, true);
        if (c.blocked) {
            EXPECT_EQ(output.nbselection3, 0);
            EXPECT_EQ(output.nbselection2, 0);
            // The usual formula with no killing throw: 1 - (0 - 1) / 19 = 20/19, just above the 1
            // that a single one gives.
            EXPECT_DOUBLE_EQ(output.difficulty, 20.0 / 19);
            EXPECT_FALSE(output.dataAction.ptresult);
            EXPECT_TRUE(output.dataAction.curvePoints.empty());
        } else {
            EXPECT_GT(output.nbselection2, 0);
        }
    }
}

TEST(AIComputer, ShowsTheEditorAThrowThatComesNearWhenNoneKills) {
    support::TestRuntime runtime;
    Flat walled(true);
    AIComputer::init(walled.engine(), AIComputer::Search::Editor);
    const AIOutput output = AIComputer::getOutput(walled.a(), walled.b(), 1, true);
    EXPECT_EQ(output.nbselection3, 0);
    // The shelter leaves no killing throw, but some land near enough for the wider selection, and
    // the editor's search takes its curve from there.
    ASSERT_GT(output.nbselection2, 0);
    EXPECT_FALSE(output.dataAction.curvePoints.empty());

    // In a match, the same search has nothing to show: its guess has no curve.
    AIComputer::init(walled.engine());
    EXPECT_TRUE(AIComputer::getOutput(walled.a(), walled.b(), 1, true).dataAction.curvePoints.empty());
}

// The round is drawn at random, so each case makes 200 draws and checks that none falls outside
// the allowed set. It does not check that all allowed rounds turn up.
TEST(AIComputer, DrawsTheRoundOfItsFirstKill) {
    struct Case {
        double skill;
        const char* mode;
        std::set<int> allowed;
    };
    const Case cases[] = {
        {0.24, "modeLocal", {2, 3, 4, 5}},
        {0, "modeOnline", {1000000}}, // Never: no round that a match reaches.
        {1e-9, "modeLocal", {1000000}},
        {-1, "modeLocal", {-3, -2, -1}}, // From the first turn on.
        {-5, "modeOnline", {-4, -3, -2, -1, 0, 1}},
        {std::nan(""), "modeOnline", {1, 2, 3, 4, 5, 6}}, // Not a number: the practice skill stands in.
        {0.2, "modeOnline", {2, 3, 4, 5, 6}},
        {1, "modeLocal", {-1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.skill) + c.mode);
        support::TestRuntime runtime;
        for (int i = 0; i < 200; ++i) {
            EXPECT_TRUE(c.allowed.contains(AIComputer::getTurnAISuccess(c.skill, c.mode)));
        }
    }
}

TEST(AIComputer, RecallsAWindThatAllowedAKill) {
    support::TestRuntime runtime;
    AIComputer::resetListWind();
    // Not a number stands for no wind to recall, so callers have to test with isnan; a comparison
    // with == would not find it.
    EXPECT_TRUE(std::isnan(AIComputer::getPreviousWind(1)));
    const double impossible[] = {0.1, -0.4};
    // Winds noted as impossible must not be offered again, so there is still nothing to recall
    // until a wind with kills is added.
    AIComputer::addWindImpossible(impossible);
    EXPECT_TRUE(std::isnan(AIComputer::getPreviousWind(1)));
    AIComputer::addWind(0.7, 2);
    EXPECT_EQ(AIComputer::getPreviousWind(1), 0.7);
}

TEST(WindGenerator, SpreadsTheWindsOfOneDecision) {
    support::TestRuntime runtime;
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        platform::Random::seed(seed);
        WindGenerator::reset();
        WindGenerator::resetImpossibleWinds();
        WindGenerator::addImpossibleWind(WindGenerator::getValue({-1, 1}));
        // Forgets the winds given so far but keeps the impossible one, which is read back in the
        // next line and has to be avoided by both new draws.
        WindGenerator::reset();
        const double impossible = WindGenerator::impossibleWind().front();
        const double first = WindGenerator::getValue({-1, 1});
        const double second = WindGenerator::getValue({-1, 1});
        EXPECT_NE(first, impossible);
        EXPECT_NE(second, impossible);
        EXPECT_GE(std::abs(first - second), WindGenerator::MIN_DIFF);
        EXPECT_EQ(WindGenerator::impossibleWind().size(), 1U);
    }
}

TEST(WindGenerator, SettlesForARefusedWindWhenNoneIsLeft) {
    support::TestRuntime runtime;
    WindGenerator::reset();
    WindGenerator::resetImpossibleWinds();
    // Seven winds 0.3 apart leave no tenth that is 0.25 away from all of them.
    const std::vector<double> given = {-1, -0.7, -0.4, -0.1, 0.2, 0.5, 0.8};
    for (const double wind : given) {
        // A range of no width leaves one possible value, which is a way to fill the list of given
        // winds with chosen ones.
        EXPECT_NEAR(WindGenerator::getValue({wind, wind}), wind, 1e-9);
    }
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        platform::Random::seed(seed);
        // No reset between the seeds, so the generator must still return a wind when the range is
        // full. The result stays in the range but lies closer than 0.25 to a given one, as 0.3
        // would to 0.2.
        const double extra = WindGenerator::getValue({-1, 1});
        EXPECT_GE(extra, -1 - 1e-9);
        EXPECT_LE(extra, 1 + 1e-9);
        EXPECT_TRUE(std::any_of(given.begin(), given.end(), [extra](double w) { return std::abs(w - extra) < 0.25; }));
    }
    // Settling for such a wind must not record it, or another, as impossible.
    EXPECT_TRUE(WindGenerator::impossibleWind().empty());
}

} // namespace
} // namespace tamblor::play
