#pragma once

#include "game/weapon/weapon.hpp"

namespace tamblor::sim {

/// Drifts with the wind and explodes on contact.
class BananaWeapon final : public Weapon {
public:
    static constexpr const char* ID = "banana";

    /// Shared with the bot's probe, which must fly as a banana does.
    static constexpr BodyParameters BODY =
        projectileBody({.maxSpeedDescent = 540, .windSensible = true, .windSensitivity = 1});

    BananaWeapon();
};

/// The pineapple grenade: it ignores the wind, bounces, and explodes when its fuse ends.
class AnanasWeapon final : public Weapon {
public:
    static constexpr const char* ID = "grenade";

    AnanasWeapon();
};

/// Spins, digs no hole and stays stuck where it hits. The server sets how much the wind pushes it.
class ShurikenWeapon final : public Weapon {
public:
    static constexpr const char* ID = "shuriken";

    ShurikenWeapon();
};

} // namespace tamblor::sim
