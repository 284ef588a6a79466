#pragma once

#include "platform/geometry.hpp"

#include <memory>
#include <string_view>

namespace tamblor::platform {
class Bitmap;
class Node;
class Sprite;
} // namespace tamblor::platform

namespace tamblor::sim {

class CharacterBody;
class Weapon;

/// What the game engine needs of the screen to charge, aim and show a shot. Silent shots and probes
/// never call it. Positions are map pixels.
class ShotScene {
public:
    virtual ~ShotScene() = default;

    /// The power bar holds the charge: it must read back exactly what was written last, by the engine or
    /// by a controller.
    [[nodiscard]] virtual double shootProgress() const = 0;
    virtual void setShootProgress(double progress) = 0;

    /// A character's aim marker holds its aim, in radians: it must read back exactly too.
    [[nodiscard]] virtual double aimRotation(const CharacterBody& character) const = 0;
    virtual void setAimRotation(const CharacterBody& character, double radians) = 0;
    virtual void showShootTarget(const CharacterBody& character, bool visible) = 0;

    /// A new flying picture for "banana", "grenade" or "shuriken", and a new glow to trail behind it.
    [[nodiscard]] virtual std::shared_ptr<platform::Node> makeWeaponPicture(std::string_view weaponId) = 0;
    [[nodiscard]] virtual std::shared_ptr<platform::Node> makeWeaponLight() = 0;

    /// The locator of a projectile above the screen. `followWeapon` comes once per step of a shot.
    virtual void updateWeaponLocator(const std::shared_ptr<platform::Sprite>& picture) = 0;
    virtual void startFollowWeapon(const std::shared_ptr<Weapon>& weapon) = 0;
    virtual void followWeapon() = 0;
    virtual void stopFolloWeapon() = 0;

    /// The fuse counter. `updateCounterGrenade` comes once per step of a shot, with or without a fuse.
    /// @param side  1 when the target is to the right of the shooter, else -1
    virtual void startCounterGrenade(const std::shared_ptr<Weapon>& weapon, int side) = 0;
    virtual void updateCounterGrenade() = 0;
    virtual void stopCounterGrenade() = 0;

    /// Extends the trail to the first projectile of the shot, once per step.
    virtual void progressCurveRealTime(double x, double y) = 0;

    virtual void playBlinkExplosion(bool grenade) = 0;
    virtual void playAnim(std::string_view id, double x, double y) = 0;

    /// Shakes the screen, and rescales the velocity in place: `playAnimFracas` then gets what it left.
    /// @param velocity  at the impact, in pixels per step; null for none; valid during the call
    virtual void playAnimTremblement(platform::Point* velocity) = 0;
    virtual void playAnimFracas(double x, double y, const platform::Bitmap& debris,
                                const platform::Point* velocity) = 0;
};

} // namespace tamblor::sim
