#include "game/weapon/weapon_kinds.hpp"

#include "game/engine/tunable.hpp"

namespace tamblor::sim {
namespace {

constexpr ProjectileTraits BANANA_TRAITS{.animExplode = "animExplode1", .makeHole = true, .makeTremblement = true};

constexpr BodyParameters ANANAS_BODY =
    projectileBody({.maxSpeedDescent = 700, .windSensitivity = 0, .coeffBounce = 0.39, .bounce = true});
constexpr ProjectileTraits ANANAS_TRAITS{.animExplode = "animExplode1", .makeHole = true, .makeTremblement = true};

/// The fuse until the launch gives the player's.
constexpr double ANANAS_DEFAULT_FUSE = 2;

/// A fresh read at every throw, so that a value refreshed by a sync applies from the next one.
BodyParameters shurikenBody() {
    return projectileBody(
        {.maxSpeedDescent = 540, .windSensible = true, .windSensitivity = readTunable("shuriken_ws")});
}

/// About 47 degrees per step.
constexpr ProjectileTraits SHURIKEN_TRAITS{
    .animExplode = "animExplode2", .staysOnMap = true, .speedRotation = 0.26 * PI};

} // namespace

BananaWeapon::BananaWeapon() : Weapon(BODY, BANANA_TRAITS) {}

AnanasWeapon::AnanasWeapon() : Weapon(ANANAS_BODY, ANANAS_TRAITS) {
    setTimerSeconds(ANANAS_DEFAULT_FUSE);
}

ShurikenWeapon::ShurikenWeapon() : Weapon(shurikenBody(), SHURIKEN_TRAITS) {}

} // namespace tamblor::sim
