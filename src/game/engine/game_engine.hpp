#pragma once

#include "game/engine/physics/character_body.hpp"
#include "game/engine/physics/physics_engine.hpp"
#include "game/engine/probe.hpp"
#include "game/weapon/weapon_definition.hpp"

#include <span>

namespace tamblor::platform {
class Bitmap;
class Container;
} // namespace tamblor::platform

namespace tamblor::sim {

class Map;
class PhysicsEvent;
class ShotScene;

/// What a shot does to the monkeys, seen from the shooter.
enum class ShotOutcome { MISS, KILL, AUTOKILL };

/// "miss", "kill" or "autokill", as an online move declares it.
[[nodiscard]] std::string_view toText(ShotOutcome outcome);

/// Runs the shots of a match: charge, aim, flight, fuse and explosion. It never decides who wins.
///
/// It raises these `GameEvent`s on itself, inside `step` or `launchWeapon`:
/// - "shootStart" when fire is pressed;
/// - "shootLaunch", with `angle` and `power`, when fire is released or the bar is full. Nothing is thrown
///   until `launchWeapon` is called, and fire still held on the next step starts a new charge;
/// - "shootEnd", with `positions_explode`, when the last projectile of a visible shot is gone;
/// - "playerOut", with `charOut`, at every step that a character spends outside the map.
class GameEngine final : public platform::EventDispatcher {
public:
    static constexpr double TIME_SHOOT_PROGRESS = 1.8; ///< Seconds for the player's power bar to fill.
    static constexpr double ANGLE_LOCK = 0.4;          ///< Radians that the aim may point below the horizontal.
    static constexpr double SHOOT_SPEED = 520;         ///< Pixels per second at power 1.

    /// Without a viewport and a scene the engine can only run silent shots and probes.
    /// @param frameRate  steps per second
    /// @param viewport   its child "spWeapons" receives the sprites of the projectiles; may be null
    GameEngine(double frameRate, const platform::Container* viewport, std::shared_ptr<CharacterBody> tankA,
               std::shared_ptr<CharacterBody> tankB, std::shared_ptr<ShotScene> scene = nullptr);

    /// Starts a match on a terrain. It removes no projectile.
    void init(std::shared_ptr<Map> map);

    /// The same on a bare grid, which is borrowed: enough for silent shots and probes, which dig no hole.
    void init(const PhysicsMap& grid);

    /// Whose turn it is. Setting anything but "A" or "B" throws.
    [[nodiscard]] const std::string& focusCharStr() const { return _focusCharStr; }
    void setFocusCharStr(std::string_view id);

    /// The character whose turn it is; null until the first focus.
    [[nodiscard]] const std::shared_ptr<CharacterBody>& focusTank() const { return _focusTank; }

    /// From -1 to 1, negative to the left; -1 at first. Setting anything else throws.
    [[nodiscard]] double wind() const { return _physicsEngine.wind(); }
    void setWind(double wind) { _physicsEngine.setWind(wind); }

    /// The weapon of the next launch.
    [[nodiscard]] const WeaponDefinition& curWeaponDef() const { return _curWeaponDef; }
    void setCurWeaponDef(const WeaponDefinition& definition) { _curWeaponDef = definition; }

    /// The fuse of the next launch. While it is NaN, a projectile keeps the fuse of its kind.
    [[nodiscard]] double weaponTimerSeconds() const { return _weaponTimerSeconds; }
    void setWeaponTimerSeconds(double seconds) { _weaponTimerSeconds = seconds; }

    /// The bar fills three times as fast while the computer drives the inputs.
    void setRemoteplaying(bool remote) { _remoteplaying = remote; }

    /// One frame: fire, aim, physics and fuses, in this order. It writes the limited aim back into `inputs`.
    void step(UserInputInterface& inputs);

    /// Throws the current weapon from the focus character.
    ///
    /// A silent shot (`simulate`) runs to its end inside the call, with no picture, sound, hole or event.
    /// From then on `step` ignores the inputs and the characters, until the next visible launch or `init`.
    /// @return the explosion points so far, in order: for a silent shot, all of them
    std::vector<Point> launchWeapon(double angle, double power, bool simulate);

    /// Takes every projectile out of play and off the screen, those stuck in the terrain included.
    void removeWeapons();

    /// Carves a hole, whose shape depends on `x`. @return the debris picture
    std::shared_ptr<platform::Bitmap> setHole(double x, double y, double sizeHole);

    /// The first projectile of the latest launch, or null.
    [[nodiscard]] std::shared_ptr<Weapon> curWeapon() const;

    /// The power of the latest launch, after its floor.
    [[nodiscard]] double lastShootPower() const { return _lastShootPower; }

    /// Whether the first projectile of the latest visible shot has passed close to the target.
    [[nodiscard]] bool isShootCloseToTarget() const { return _isShootCloseToTarget; }

    /// Whether any of the points lies within the current weapon's kill radius of a character.
    /// @param idtank  0 for A, anything else for B
    [[nodiscard]] bool evaluateDeath(std::span<const Point> positionsExplode, int idtank) const;

    /// The outcome of a shot by the focus character. One that kills both monkeys is an `AUTOKILL`.
    [[nodiscard]] ShotOutcome evaluateOutcome(std::span<const Point> positionsExplode) const;

    [[nodiscard]] static bool isHeadshot(Point posExplode, const CharacterBody& character);

    /// Flies an invisible banana at the other character, and changes nothing. It leaves the map at once when
    /// an argument but `timestep` is not finite.
    /// @param xsrc, ysrc  the origin of the aim
    /// @param timestep    seconds per step; NaN for the engine's own
    [[nodiscard]] ProbeResult ai_launchWeapon(const CharacterBody& hero, double xsrc, double ysrc, double angle,
                                              double power, ProbeMode testMode,
                                              double timestep = platform::UNSET) const;

private:
    using WeaponPtr = std::shared_ptr<Weapon>;

    [[nodiscard]] ShotScene& scene() const;
    [[nodiscard]] const CharacterBody& opponentOf(const CharacterBody& character) const;
    [[nodiscard]] bool kills(std::span<const Point> positionsExplode, const CharacterBody& character) const;

    void charge();
    void releaseCharge();
    void raiseShootLaunch();
    void aim(UserInputInterface& inputs);
    void onTankChangeSide(const PhysicsEvent& event);
    void onCharacterOut(CharacterBody& character);
    void stepFuses();
    void followShot();

    void createProjectile(double angle, double speed, Point position, int index);
    void onWeaponCollision(const WeaponPtr& weapon);
    void onWeaponOut(const WeaponPtr& weapon);
    void onWeaponExplode(const WeaponPtr& weapon);
    void showExplosion(const WeaponPtr& weapon);
    void playImpactSound(const Weapon& weapon, const platform::Bitmap& debris) const;
    void scheduleImpactEffects(const WeaponPtr& weapon, const std::shared_ptr<platform::Bitmap>& debris);
    [[nodiscard]] bool retire(const Weapon& weapon);
    void endShotIfOver();
    void stopFollowers();

    [[nodiscard]] bool isShotOver() const { return _countWeaponDead >= _shotDef.nbshoot; }

    double _frameRate;
    double _shootProgressHero;   ///< Added to the bar per step.
    double _shootProgressRemote; ///< The same while the computer drives the inputs.
    PhysicsEngine _physicsEngine;
    std::shared_ptr<CharacterBody> _tankA;
    std::shared_ptr<CharacterBody> _tankB;
    std::shared_ptr<ShotScene> _scene;
    std::shared_ptr<platform::Container> _spWeapons;
    std::shared_ptr<Map> _map;

    // The turn.
    std::string _focusCharStr;
    std::shared_ptr<CharacterBody> _focusTank;
    WeaponDefinition _curWeaponDef;
    double _weaponTimerSeconds = platform::UNSET;
    bool _remoteplaying = false;
    bool _shootInput = false; ///< The bar is charging.

    // The latest shot.
    /// The weapon of the latest launch, whose fuse, hits, count and sounds the shot follows. A weapon chosen in
    /// flight waits for the next throw: read afresh, a grenade chosen while a banana flies would leave the banana
    /// waiting for a fuse that never started, and the shot would never end.
    WeaponDefinition _shotDef;
    std::vector<WeaponPtr> _curWeapons;
    std::vector<Point> _positionsExplode;
    std::vector<const Weapon*> _retired; ///< Those of the latest shot that exploded or left the map.
    int _countWeaponDead = 0;
    double _lastShootPower = platform::UNSET;
    bool _shootLaunched = false; ///< Until no projectile is left in the physics engine.
    bool _modeSimulation = false;
    bool _isShootCloseToTarget = false;
};

} // namespace tamblor::sim
