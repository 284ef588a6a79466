/*
 * Plays a level in the game engine to find whether each side has a killing throw and how much of
 * A's choice of throws kills. Each check builds a Match, which lets the monkeys fall to rest
 * before anything is thrown, then tests silent throws of A over a grid of aims and powers. The
 * bot's searches share AIComputer's static state, which is bound to that match's engine first. The
 * fairness sweep ends at its first kill; the difficulty sweep covers the whole grid.
 */
#include "tools/mapeditor/level_check.hpp"

#include "game/controller/ai_computer.hpp"
#include "game/engine/game_engine.hpp"
#include "game/generation/map_generator.hpp"
#include "game/inputs/user_input_interface.hpp"
#include "game/map/map.hpp"
#include "game/weapon/weapon_definition_list.hpp"
#include "game/weapon/weapon_kinds.hpp"
#include "records/const.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace tamblor::mapeditor {
namespace {

constexpr int SETTLE_FRAMES = 90;    ///< Three seconds: a monkey placed one pixel above its roof lands in a few.
constexpr double ANGLE_STEP = 0.005; ///< Radians between the swept aims: finer than a player's mouse can tell.
constexpr double AIM_BELOW = 0.4;    ///< Radians that the aim may point below the horizontal.

} // namespace

// Step 1 is 1.85 hundredths and gives 0.02; step 27 gives 0.5.
double playerPower(int k) {
    return std::round(100.0 * k / POWER_STEPS) / 100;
}

bool findsKill(const play::AIOutput& output) {
    return output.nbselection3 > 0 && output.dataAction.ptresult.has_value();
}

namespace {

/// The level as a match starts it: both monkeys have fallen onto their roofs, the wind blows.
struct Match {
    std::shared_ptr<sim::CharacterBody> a = std::make_shared<sim::CharacterBody>("A");
    std::shared_ptr<sim::CharacterBody> b = std::make_shared<sim::CharacterBody>("B");
    // Declared after a and b: members are initialised in that order, and the engine takes both
    // pointers.
    sim::GameEngine engine{records::Const::FRAME_RATE, nullptr, a, b};

    explicit Match(records::MapRecord record) {
        auto map = std::make_shared<sim::Map>();
        map->init(play::MapGenerator::getBitmapData(record.content));
        engine.init(map);
        a->setPosition(record.content.pos[0]);
        b->setPosition(record.content.pos[1]);
        engine.setWind(std::isfinite(record.wind) ? record.wind : 0);
        sim::UserInputInterface idle;
        for (int i = 0; i < SETTLE_FRAMES; ++i) {
            engine.step(idle);
        }
    }

    /// Makes the following silent throws bananas of A.
    void aimFromA() {
        engine.setCurWeaponDef(sim::makeWeaponTable().get(sim::BananaWeapon::ID));
        engine.setFocusCharStr("A");
    }

    [[nodiscard]] bool towardRight() const { return b->position().x >= a->position().x; }

    /// The aim `lift` radians up from the horizontal toward B, or past the vertical beyond it.
    [[nodiscard]] double aim(double lift) const { return towardRight() ? -lift : -std::numbers::pi + lift; }

    // Call aimFromA first, as it sets the weapon and the thrower.
    [[nodiscard]] bool kills(double angle, double power) {
        return engine.evaluateOutcome(engine.launchWeapon(angle, power, true)) == sim::ShotOutcome::KILL;
    }
};

} // namespace

LevelCheck checkLevel(records::MapRecord record, bool searchWinForA) {
    Match match(std::move(record));
    LevelCheck check;
    check.restA = match.a->position();
    check.restB = match.b->position();

    play::AIComputer::init(match.engine);
    play::AIComputer::resetListWind();
    check.fromA = play::AIComputer::getOutput(*match.a, *match.b, records::Const::PRACTICE_BOT_SKILL, true);
    // Reset again so that B's search starts from a fresh list, as A's did.
    play::AIComputer::resetListWind();
    check.fromB = play::AIComputer::getOutput(*match.b, *match.a, records::Const::PRACTICE_BOT_SKILL, true);

    // winForA then stays empty, which says nothing about whether A can win.
    if (!searchWinForA) {
        return check;
    }
    match.aimFromA();
    // From straight up down to the lowest aim, on the side of the target.
    for (double lift = 0; lift <= std::numbers::pi / 2 + AIM_BELOW && !check.winForA; lift += ANGLE_STEP) {
        // Here lift counts from the vertical, unlike in aim(): 0.5 gives -1.07 toward the right
        // and -2.07 toward the left.
        const double angle = match.towardRight() ? -std::numbers::pi / 2 + lift : -std::numbers::pi / 2 - lift;
        for (int k = 1; k <= POWER_STEPS; ++k) {
            const double power = playerPower(k);
            if (match.kills(angle, power)) {
                check.winForA = PlayerThrow{angle, power};
                // Leaves only the power loop; the outer condition sees winForA and ends the sweep.
                // The result is the steepest killing aim at its least power.
                break;
            }
        }
    }
    return check;
}

double windAlongThrow(double wind, platform::Point from, platform::Point to) {
    const double calm = std::isfinite(wind) ? wind : 0;
    // A target to the left flips the sign, so 3 becomes -3. Zero is returned unflipped, since
    // negating it would give -0, which prints with a minus sign.
    return to.x >= from.x || calm == 0 ? calm : -calm;
}

LevelDifficulty measureDifficulty(records::MapRecord record) {
    LevelDifficulty measured;
    // Read before the record is moved into the match below.
    measured.distance = std::abs(record.content.pos[1].x - record.content.pos[0].x);
    measured.windFelt = windAlongThrow(record.wind, record.content.pos[0], record.content.pos[1]);
    Match match(std::move(record));
    match.aimFromA();
    // Both ends count: 1.4 / 0.002 is 700 steps, so 701 aims. Integer steps keep rounding errors
    // from adding up.
    const int aims = static_cast<int>(std::lround(DIFFICULTY_TOP_ANGLE / DIFFICULTY_ANGLE_STEP)) + 1;
    for (int k = 1; k <= POWER_STEPS; ++k) {
        const double power = playerPower(k);
        int kills = 0;
        int run = 0;
        int widest = 0;
        for (int i = 0; i < aims; ++i) {
            const double lift = i * DIFFICULTY_ANGLE_STEP;
            if (match.kills(match.aim(lift), power)) {
                // True only at the first kill over all powers, since measured.kills grows after
                // each power. Without this start, lowest would stay at 0.
                if (measured.kills + kills == 0) {
                    measured.softest = power;
                    measured.lowest = lift;
                    measured.highest = lift;
                }
                measured.hardest = power;
                measured.lowest = std::min(measured.lowest, lift);
                measured.highest = std::max(measured.highest, lift);
                ++kills;
                widest = std::max(widest, ++run);
            } else {
                run = 0;
            }
        }
        measured.throws += aims;
        measured.kills += kills;
        measured.powersWithKill += kills > 0 ? 1 : 0;
        // Counts aims, not the gaps between them: a lone killing aim is 0.002 wide, five in a row
        // 0.010.
        measured.widestWindow = std::max(measured.widestWindow, widest * DIFFICULTY_ANGLE_STEP);
    }
    return measured;
}

} // namespace tamblor::mapeditor
