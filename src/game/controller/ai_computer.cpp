/*
 * Searches for killing throws by flying trial shots through the engine. A search first asks the
 * list of tried winds whether it is worth running, then scans angles and powers, picks one of the
 * throws found or guesses one, and at last may spoil its power so that it misses. The engine, the
 * search mode and the tried winds are shared by all callers, and init must run before a search. A
 * search reads the list of winds but does not add to it: the caller records each result.
 */
#include "game/controller/ai_computer.hpp"

#include "framework/debug/profiler.hpp"
#include "framework/math2.hpp"
#include "game/engine/game_engine.hpp"
#include "platform/error.hpp"
#include "platform/numeric.hpp"
#include "platform/service_state.hpp"
#include "records/const.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tamblor::play {
namespace {

using framework::Math2;
using platform::Point;
using sim::ProbeMode;
using sim::ProbeStatus;

constexpr double PI = std::numbers::pi;
constexpr double TIMESTEP = 1.0 / 30; ///< Seconds per probe step: the game's own.
constexpr int NB_STEP_MAX = 100;      ///< Flight steps that the wind note counts at most.
constexpr int ANGLES = 90;            ///< The scan turns by 2° from the horizontal up and over.
constexpr int RANDOMIZE_PASSES = 21;  ///< The walk to the kill zone's edge gives up after this many probes.
constexpr double NEVER_ROUND = 1e6;   ///< A killing round that no match reaches.

struct State {
    const sim::GameEngine* engine = nullptr;
    AIComputer::Search search = AIComputer::Search::Match;
    double windnotemax = 0;
    std::vector<std::pair<double, int>> listwind;
};

State& state() {
    static platform::ServiceState<State> instance;
    return *instance;
}

const sim::GameEngine& engine() {
    if (state().engine == nullptr) {
        throw platform::Error("AIComputer.init() must come before any search");
    }
    return *state().engine;
}

// The sum of wind times step number over the flight, with steps counted from 0: a wind of 1 over
// 30 steps gives 30 * 29 / 2 = 435. Flights longer than 100 steps count as 100.
double getWindNote(double wind, double steps) {
    const double n = std::min<double>(steps, NB_STEP_MAX);
    return wind * n * (n - 1) / 2;
}

double distance(Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    return std::sqrt(dx * dx + dy * dy);
}

bool kills(const std::optional<Point>& impact, Point centre) {
    // A flight without an impact never kills, and an impact at exactly the limit does not either.
    return impact && distance(centre, *impact) < records::Const::DISTANCE_SHOOT_DIE;
}

sim::ProbeResult probe(const sim::CharacterBody& shooter, double angle, double power, ProbeMode mode) {
    const Point origin = shooter.canonPoint();
    return engine().ai_launchWeapon(shooter, origin.x, origin.y, angle, power, mode, TIMESTEP);
}

/// Whether an earlier wind that allowed no kill, and blew the same way less strongly, rules this one out.
bool isWindImpossible(double wind) {
    // A listed wind of 3 without kills rules out 4, but neither 3 itself nor -4. A listed wind of
    // 0 rules out nothing.
    return std::any_of(state().listwind.begin(), state().listwind.end(), [wind](const auto& tried) {
        const auto [listed, count] = tried;
        return count == 0 && ((listed > 0 && wind > listed) || (listed < 0 && wind < listed));
    });
}

DataAction solution(double angle, double power, const sim::ProbeResult& full, Point centre) {
    DataAction action;
    action.angle = angle;
    action.power = power;
    action.ptresult = full.ptoutput;
    action.angleresult = full.angleresult;
    action.totaltimestep = full.totaltimestep;
    action.curvePoints = full.curvepoints;
    // Without an impact there is no distance, and the field stays unset. The difficulty is not
    // filled in here; getOutput does that for killing throws.
    action.distTarget = full.ptoutput ? distance(centre, *full.ptoutput) : platform::UNSET;
    return action;
}

struct Found {
    std::vector<DataAction> killing;
    std::vector<DataAction> reachable;
};

// Angles start horizontal on the target's side and turn up and over in steps of 2°, so negative
// angles point up: 0° to -178° for a target on the right, -180° to -2° for one on the left. For
// each angle the descent finds a power to start from, and the ascent tries the powers from there
// up to 1. Both lists keep the order of the scan, flatter angles first.
Found scan(const sim::CharacterBody& shooter, const sim::CharacterBody& target) {
    Found found;
    const bool editor = state().search == AIComputer::Search::Editor;
    const int side = shooter.position().x > target.position().x ? -1 : 1;
    const Point centre = target.centre();
    const double first = side == 1 ? 0 : -PI;
    const double last = side == 1 ? -PI : 0;
    const double step = (last - first) / 180 * 2;
    bool steep = false;
    double angle = first;
    for (int count = 0; count < ANGLES; ++count, angle += step) {
        // True once the angle is past 45° from the horizontal, which falls between the steps at
        // 44° and 46°.
        if (side == 1 ? angle <= -PI / 4 : angle >= -3 * PI / 4) {
            steep = true;
        }
        // Descent: the weakest power that still passes above a point short of the target, terrain ignored.
        bool endScan = false;
        double startPower = 0.2;
        for (double power = 1; power >= 0.2;) {
            const sim::ProbeResult access = probe(shooter, angle, power, ProbeMode::TEST_ACCESS);
            if (access.result != ProbeStatus::SUCCESS || !access.ptoutput) {
                // Failing at full power while still flat only skips this angle, as a steeper one
                // may pass. Once steep, turning further up only shortens the reach, so the whole
                // scan ends.
                endScan = steep && power == 1;
                // One notch above the power that failed. A failure at power 1 gives 1.1, so the
                // ascent does not run at all for this angle.
                startPower = Math2::round(power + 0.1, 0.1);
                break;
            }
            // y grows downward, so this is positive when the flight passes above the target. The
            // higher it passes, the bigger the drop in power: 350 above at power 1 leads to 0.6,
            // and 50 above to 0.9.
            const double above = target.position().y - access.ptoutput->y;
            if (above > 300) {
                power -= 0.3;
            } else if (above > 200) {
                power -= 0.2;
            } else if (above > 100) {
                power -= 0.1;
            }
            power -= 0.1;
        }
        // Ascent: the powers that come near the target, then flown against the terrain.
        for (double power = startPower; power <= 1; power += 0.1) {
            const sim::ProbeResult near = probe(shooter, angle, power, ProbeMode::TEST_NO_COLLISION);
            // More power only flies further, so the stronger powers are skipped too. A throw that
            // falls short goes on to the next power instead.
            if (near.result == ProbeStatus::OVERSHOT) {
                break;
            }
            if (near.result != ProbeStatus::SUCCESS) {
                continue;
            }
            const sim::ProbeResult full = probe(shooter, angle, power, ProbeMode::TEST_FULL);
            // A throw that hits nothing is of no use in a match, but the editor keeps it for its
            // curve.
            if (!full.ptoutput && !editor) {
                continue;
            }
            found.reachable.push_back(solution(angle, power, full, centre));
            if (kills(full.ptoutput, centre)) {
                found.killing.push_back(found.reachable.back());
                // Stops at one throw more than the limit, which saves the remaining probes. The
                // throws kept are then those of the flattest angles that kill.
                if (!editor && static_cast<int>(found.killing.size()) > records::Const::MAX_SELECT_BEST) {
                    return found;
                }
            }
        }
        if (endScan) {
            break;
        }
    }
    return found;
}

DataAction guess(int side) {
    DataAction action;
    // About 59° above the horizontal on the target's side, give or take 7.5°.
    action.angle = (side == 1 ? -0.33 * PI : -0.67 * PI) + Math2::random(-PI / 24, PI / 24, 0.01);
    action.power = Math2::random(0.65, 1, 0.01);
    return action;
}

} // namespace

std::string DataAction::toString() const {
    return platform::numberToText(std::trunc(angle * 180 / PI)) + "°, (" + platform::numberToText(angle) + " rad), " +
           platform::numberToText(power) + ", _diff : " + platform::numberToText(difficulty);
}

void AIComputer::init(const sim::GameEngine& engine, Search search) {
    state().engine = &engine;
    state().search = search;
    // The note of a wind of 1 over the longest counted flight, 4950, is the unit of difficulty.
    state().windnotemax = getWindNote(1, NB_STEP_MAX);
}

AIOutput AIComputer::getOutput(const sim::CharacterBody& shooter, const sim::CharacterBody& target, double botskill,
                               bool success) {
    const framework::ProfilerSpan span("getOutput", "ai");
    const double wind = engine().wind();
    Found found;
    // A wind that is ruled out leaves both lists empty, so the choice below falls through to a
    // guess.
    if (!isWindImpossible(wind)) {
        found = scan(shooter, target);
    }
    for (DataAction& action : found.killing) {
        // With a wind of 1 and 30 steps this is 435 / 4950, about 0.09. Winds stronger than 1 can
        // take it above 1.
        action.difficulty = getWindNote(std::abs(wind), action.totaltimestep) / state().windnotemax;
    }
    const int k = static_cast<int>(found.killing.size());
    const int side = shooter.position().x > target.position().x ? -1 : 1;

    DataAction chosen;
    if (k > 0) {
        std::stable_sort(found.killing.begin(), found.killing.end(),
                         [](const DataAction& a, const DataAction& b) { return a.totaltimestep < b.totaltimestep; });
        // Draws from the quicker half of the killing throws: with 7 of them the index is at most
        // 2. A single throw makes the upper bound -1, and the clamp below brings the index back to
        // 0.
        const int index = static_cast<int>(Math2::random(0, std::floor(k / 2.0) - 1));
        chosen = found.killing[std::clamp(index, 0, k - 1)];
    } else if (state().search == Search::Editor && !found.reachable.empty()) {
        const int n = static_cast<int>(found.reachable.size());
        chosen = found.reachable[std::clamp(static_cast<int>(Math2::random(0, n - 1)), 0, n - 1)];
    } else {
        chosen = guess(side);
    }
    randomize(chosen, botskill, success, shooter, target);
    // The second value falls from 1 with one killing throw to 0 with twenty; with none it is
    // slightly above 1.
    return {std::move(chosen), 1 - (k - 1) / 19.0, 0, k, static_cast<int>(found.reachable.size())};
}

DataAction& AIComputer::randomize(DataAction& action, double botskill, bool success, const sim::CharacterBody& shooter,
                                  const sim::CharacterBody& target) {
    if (success) {
        return action;
    }
    double step = 0.02 * (Math2::getRandProbability(0.5) ? -1 : 1);
    const double largest = Math2::getProgressionValue(botskill, 0.2, 0.4, 0.1, 0.02);
    double amount = Math2::random(0, largest, 0.01);
    // About one time in six the miss is wider than the ordinary draw can give.
    if (Math2::getRandProbability(0.16)) {
        amount = largest + 0.08;
    }
    // Walks the power out of the kill zone. At full power it turns back from the action's own power.
    const Point centre = target.centre();
    double power = action.power;
    for (int pass = 1;; ++pass) {
        power = std::clamp(power + step, 0.0, 1.0);
        const bool killing = kills(probe(shooter, action.angle, power, ProbeMode::TEST_FULL).ptoutput, centre);
        if (power == 1) {
            power = action.power;
            step = -step;
        }
        // The limit on passes also ends a walk down that is stuck at power 0, where there is no
        // turning back.
        if (pass == RANDOMIZE_PASSES || !killing) {
            break;
        }
    }
    // The extra amount goes on in the direction of the walk: leaving the kill zone upward at 0.78
    // with an amount of 0.05 plays 0.83.
    action.power = std::clamp(step > 0 ? power + amount : power - amount, 0.0, 1.0);
    return action;
}

int AIComputer::getTurnAISuccess(double botskill, std::string_view gameMode) {
    // A skill that is not a number gives no round at all: the practice bot's stands in. A skill of 0 gives an
    // endless wait, so that the bot never aims to kill, and a negative one a round before the first.
    const double skill = std::isnan(botskill) ? records::Const::PRACTICE_BOT_SKILL : botskill;
    const double x = 1 / skill - 1;
    double turn = Math2::floor(x, 1);
    // The fraction becomes the chance of one more round, so the mean stays at x: a skill of 0.4
    // gives x = 1.5, thus round 1 or 2 equally often.
    if (Math2::getRandProbability(x - turn)) {
        turn += 1;
    }
    const double jitter =
        gameMode == "modeOnline" && Math2::getRandProbability(0.5) ? Math2::random(-2, 2, 1) : Math2::random(-1, 1, 1);
    // A tiny skill, and a skill of 0, give a round that no match reaches; turned into an integer within bounds.
    return static_cast<int>(std::clamp(turn + jitter, -NEVER_ROUND, NEVER_ROUND));
}

void AIComputer::resetListWind() {
    // Whether a wind allows a kill depends on where the monkeys stand, so old entries must not
    // outlive their turn.
    state().listwind.clear();
}

void AIComputer::addWind(double wind, int kills) {
    state().listwind.emplace_back(wind, kills);
}

void AIComputer::addWindImpossible(std::span<const double> winds) {
    for (const double wind : winds) {
        // A count of 0 is what makes isWindImpossible rule out stronger winds.
        addWind(wind, 0);
    }
}

double AIComputer::getPreviousWind(int minKills) {
    std::vector<double> winds;
    for (const auto& [wind, count] : state().listwind) {
        // A minimum of 0 also admits the winds that allowed no kill. A wind listed twice is twice
        // as likely to be drawn.
        if (count >= minKills) {
            winds.push_back(wind);
        }
    }
    if (winds.empty()) {
        return platform::UNSET;
    }
    const int n = static_cast<int>(winds.size());
    return winds[std::clamp(static_cast<int>(Math2::random(0, n - 1, 1)), 0, n - 1)];
}

} // namespace tamblor::play
