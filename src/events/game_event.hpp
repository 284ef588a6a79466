#pragma once

#include "platform/event.hpp"
#include "platform/geometry.hpp"
#include "platform/numeric.hpp"

#include <vector>

namespace tamblor::sim {
class CharacterBody;
class Weapon;
struct WeaponDefinition;
} // namespace tamblor::sim

namespace tamblor::events {

/// The cycle of a shot, and the choice of weapon. Its pointers are valid during the dispatch.
class GameEvent final : public platform::EventOf<GameEvent> {
public:
    using EventOf::EventOf;

    // Sent by the engine.
    static constexpr std::string_view SHOOT_START = "shootStart";
    static constexpr std::string_view SHOOT_LAUNCH = "shootLaunch"; ///< With `angle` and `power`.
    static constexpr std::string_view SHOOT_END = "shootEnd";       ///< With `positions_explode`.
    static constexpr std::string_view PLAYER_OUT = "playerOut";     ///< With `charOut`.

    // Sent by the projectile.
    static constexpr std::string_view WEAPON_EXPLODE = "weaponExplode"; ///< With `target2`.

    // Sent on the bus.
    static constexpr std::string_view SELECT_WEAPON = "selectWeapon";        ///< With `weaponDef`.
    static constexpr std::string_view CHANGE_WEAPON_SEC = "changeWeaponSec"; ///< With `nbsec`.

    std::vector<platform::Point> positions_explode; ///< In map pixels.
    double angle = platform::UNSET;                 ///< Radians, a multiple of 0.001.
    double power = platform::UNSET;                 ///< 0 to 1, a multiple of 0.01.
    sim::CharacterBody* charOut = nullptr;          ///< The monkey that left the map.
    const sim::WeaponDefinition* weaponDef = nullptr;
    int nbsec = 0; ///< Seconds of the fuse.
    sim::Weapon* target2 = nullptr;
};

} // namespace tamblor::events
