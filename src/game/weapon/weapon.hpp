#pragma once

#include "game/engine/physics/physics_engine_object.hpp"

namespace tamblor::platform {
class Node;
class Sprite;
} // namespace tamblor::platform

namespace tamblor::sim {

/// How a kind of projectile spins and explodes.
struct ProjectileTraits {
    std::string_view animExplode; ///< The id of the explosion's animation.
    bool makeHole = false;
    bool makeTremblement = false;           ///< The explosion shakes the screen.
    bool staysOnMap = false;                ///< The picture stays where it hit.
    double speedRotation = platform::UNSET; ///< Radians per step; NaN for no spin.
};

/// Completes what tells a kind of projectile apart with what all of them share.
[[nodiscard]] constexpr BodyParameters projectileBody(BodyParameters kind) {
    kind.radius = 2;
    kind.rotateGravityMode = true;
    kind.scaleToDelta = true;
    return kind;
}

/// A projectile: a body with a fuse and, in a visible shot, a sprite that follows it.
class Weapon : public PhysicsEngineObject {
public:
    [[nodiscard]] bool isProjectile() const final { return true; }

    [[nodiscard]] std::string_view animExplode() const { return _traits.animExplode; }
    [[nodiscard]] bool makeHole() const { return _traits.makeHole; }
    [[nodiscard]] bool makeTremblement() const { return _traits.makeTremblement; }
    [[nodiscard]] bool staysOnMap() const { return _traits.staysOnMap; }
    [[nodiscard]] double speedRotation() const { return _traits.speedRotation; }

    /// A fragment starts no fuse.
    [[nodiscard]] bool isFragment() const { return _isFragment; }
    void setIsFragment(bool fragment) { _isFragment = fragment; }

    /// The length of the fuse.
    [[nodiscard]] double timerSeconds() const { return _timerSeconds; }
    void setTimerSeconds(double seconds) { _timerSeconds = seconds; }

    /// The seconds left on the fuse; NaN while it does not run.
    [[nodiscard]] double timerProgress() const { return _timerProgress; }
    [[nodiscard]] bool isTimerRunning() const { return !std::isnan(_timerProgress); }
    void startTimer() { _timerProgress = _timerSeconds; }
    void resetTimer() { _timerProgress = platform::UNSET; }
    void stepTimer(double seconds) { _timerProgress -= seconds; }

    /// 1 while it moves right, -1 while it moves left and is mirrored.
    [[nodiscard]] int scaleX() const { return side() == SIDE_LEFT ? -1 : 1; }

    /// How far the picture has spun, in radians.
    [[nodiscard]] double weaponRota() const { return _weaponRota; }
    void spin() final;

    /// Builds the sprite, with the glow behind the picture.
    void setPictures(std::shared_ptr<platform::Node> picture, std::shared_ptr<platform::Node> light);

    /// Null before `setPictures` and after `destroy`.
    [[nodiscard]] const std::shared_ptr<platform::Sprite>& sprite() const { return _sprite; }

    /// The horizontal scale of the glow.
    void setScaleLight(double scale);
    void displayLight(bool visible);

    /// Takes the sprite off the screen and releases it. The body stays usable.
    void destroy();

protected:
    Weapon(const BodyParameters& body, const ProjectileTraits& traits);

private:
    void onMoved() final;
    void onSideChanged() final;
    void onGraphicAngleChanged() final;

    ProjectileTraits _traits;
    bool _isFragment = false;
    double _timerSeconds = platform::UNSET;
    double _timerProgress = platform::UNSET;
    double _weaponRota = 0;

    // All three are null, or none is.
    std::shared_ptr<platform::Sprite> _sprite;
    std::shared_ptr<platform::Node> _symbol;
    std::shared_ptr<platform::Node> _symbolLight;
};

} // namespace tamblor::sim
