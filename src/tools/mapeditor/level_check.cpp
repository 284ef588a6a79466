#include "tools/mapeditor/level_check.hpp"

#include "game/controller/ai_computer.hpp"
#include "game/engine/game_engine.hpp"
#include "game/generation/map_generator.hpp"
#include "game/inputs/user_input_interface.hpp"
#include "game/map/map.hpp"
#include "game/weapon/weapon_definition_list.hpp"
#include "game/weapon/weapon_kinds.hpp"
#include "records/const.hpp"

#include <cmath>
#include <numbers>

namespace tamblor::mapeditor {
namespace {

constexpr int SETTLE_FRAMES = 90;    ///< Three seconds: a monkey placed one pixel above its roof lands in a few.
constexpr double ANGLE_STEP = 0.005; ///< Radians between the swept aims: finer than a player's mouse can tell.
constexpr double AIM_BELOW = 0.4;    ///< Radians that the aim may point below the horizontal.

} // namespace

double playerPower(int k) {
    return std::round(100.0 * k / POWER_STEPS) / 100;
}

bool findsKill(const play::AIOutput& output) {
    return output.nbselection3 > 0 && output.dataAction.ptresult.has_value();
}

LevelCheck checkLevel(records::MapRecord record, bool searchWinForA) {
    const double wind = std::isfinite(record.wind) ? record.wind : 0;
    auto a = std::make_shared<sim::CharacterBody>("A");
    auto b = std::make_shared<sim::CharacterBody>("B");
    sim::GameEngine engine(records::Const::FRAME_RATE, nullptr, a, b);
    auto map = std::make_shared<sim::Map>();
    map->init(play::MapGenerator::getBitmapData(record.content));
    engine.init(map);
    a->setPosition(record.content.pos[0]);
    b->setPosition(record.content.pos[1]);
    engine.setWind(wind);

    sim::UserInputInterface idle;
    for (int i = 0; i < SETTLE_FRAMES; ++i) {
        engine.step(idle);
    }

    LevelCheck check;
    check.restA = a->position();
    check.restB = b->position();

    play::AIComputer::init(engine);
    play::AIComputer::resetListWind();
    check.fromA = play::AIComputer::getOutput(*a, *b, records::Const::PRACTICE_BOT_SKILL, true);
    play::AIComputer::resetListWind();
    check.fromB = play::AIComputer::getOutput(*b, *a, records::Const::PRACTICE_BOT_SKILL, true);

    if (!searchWinForA) {
        return check;
    }
    const sim::WeaponDefinitionList weapons = sim::makeWeaponTable();
    engine.setCurWeaponDef(weapons.get(sim::BananaWeapon::ID));
    engine.setFocusCharStr("A");
    const bool towardRight = b->position().x >= a->position().x;
    // From straight up down to the lowest aim, on the side of the target.
    for (double lift = 0; lift <= std::numbers::pi / 2 + AIM_BELOW && !check.winForA; lift += ANGLE_STEP) {
        const double angle = towardRight ? -std::numbers::pi / 2 + lift : -std::numbers::pi / 2 - lift;
        for (int k = 1; k <= POWER_STEPS; ++k) {
            const double power = playerPower(k);
            if (engine.evaluateOutcome(engine.launchWeapon(angle, power, true)) == sim::ShotOutcome::KILL) {
                check.winForA = PlayerThrow{angle, power};
                break;
            }
        }
    }
    return check;
}

} // namespace tamblor::mapeditor
