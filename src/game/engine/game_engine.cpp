/*
 * Runs the turns of a duel between two characters: charging the bar, aiming, throwing, and turning
 * hits, exits and burnt fuses into explosions and an end event. `step` drives it all, but a full
 * or released bar only raises "shootLaunch"; the projectiles are made by `launchWeapon`, which
 * needs a focused character and a current weapon. Each projectile reports back through its own
 * events, and the count of ended ones decides when the shot is over. The same path serves silent
 * shots: `_modeSimulation` mutes scene, sound and terrain changes, and `launchWeapon` then steps
 * the engine itself until the end.
 */
#include "game/engine/game_engine.hpp"

#include "events/game_event.hpp"
#include "framework/delay_manager.hpp"
#include "framework/math2.hpp"
#include "framework/sound_player.hpp"
#include "game/engine/physics/angles.hpp"
#include "game/engine/physics/physics_event.hpp"
#include "game/engine/shot_scene.hpp"
#include "game/engine/tunable.hpp"
#include "game/inputs/user_input_interface.hpp"
#include "game/map/map.hpp"
#include "game/weapon/weapon.hpp"
#include "game/weapon/weapon_kinds.hpp"
#include "platform/container.hpp"
#include "platform/error.hpp"
#include "platform/sprite.hpp"
#include "records/const.hpp"

#include <algorithm>

namespace tamblor::sim {
namespace {

using events::GameEvent;
using framework::DelayManager;
using framework::Math2;
using framework::SoundPlayer;
using records::Const;

/// Steps of the bar's charge: the remote one fills it three times as fast.
constexpr double REMOTE_BAR_FACTOR = 3;

/// A throw is never weaker than this, whatever the bar says.
constexpr double LAUNCH_POWER_FLOOR = 0.04;

/// The aim and the power travel rounded, so both devices throw the same shot.
constexpr double ANGLE_INCREMENT = 0.001;
constexpr double POWER_INCREMENT = 0.01;

/// Hole shapes, chosen by the explosion's column.
constexpr int HOLE_SHAPES = static_cast<int>(Map::HOLES_SHAPES.size());

/// Milliseconds from an explosion to its shake and to its debris burst.
constexpr double DELAY_TREMBLEMENT_MS = 33;
constexpr double DELAY_FRACAS_MS = 66;

constexpr std::string_view CHANNEL_WEAPON_FLY = "weapon_fly";
constexpr std::string_view DELAY_GROUP = "game";

bool isGrenade(const WeaponDefinition& definition) {
    return definition.id == sim::AnanasWeapon::ID;
}

} // namespace

// MISS leaves the switch for the last return, so a value outside the enum also reads "miss".
std::string_view toText(ShotOutcome outcome) {
    switch (outcome) {
    case ShotOutcome::KILL:
        return "kill";
    case ShotOutcome::AUTOKILL:
        return "autokill";
    case ShotOutcome::MISS:
        break;
    }
    return "miss";
}

// The remote step is computed from the hero step, so `_shootProgressHero` has to be declared
// before `_shootProgressRemote`. Scene and viewport may both be null: silent shots need neither.
GameEngine::GameEngine(double frameRate, const platform::Container* viewport, std::shared_ptr<CharacterBody> tankA,
                       std::shared_ptr<CharacterBody> tankB, std::shared_ptr<ShotScene> scene)
    : _frameRate(frameRate), _shootProgressHero(1 / (frameRate * TIME_SHOOT_PROGRESS)),
      _shootProgressRemote(_shootProgressHero * REMOTE_BAR_FACTOR), _physicsEngine(frameRate), _tankA(std::move(tankA)),
      _tankB(std::move(tankB)), _scene(std::move(scene)) {
    if (!_tankA || !_tankB) {
        throw platform::Error("a game engine needs two characters");
    }
    _physicsEngine.setWind(-1);
    _physicsEngine.addObject(_tankA);
    _physicsEngine.addObject(_tankB);
    _physicsEngine.addEventListener(PhysicsEvent::TANK_CHANGE_SIDE, {this, &GameEngine::onTankChangeSide});
    _tankA->addEventListenerNative(PhysicsEvent::OUT_OF_MAP, {this, [this] { onCharacterOut(*_tankA); }});
    _tankB->addEventListenerNative(PhysicsEvent::OUT_OF_MAP, {this, [this] { onCharacterOut(*_tankB); }});
    // Both markers start hidden; `setFocusCharStr` then shows the one whose turn it is.
    if (_scene) {
        _scene->showShootTarget(*_tankA, false);
        _scene->showShootTarget(*_tankB, false);
    }
    if (viewport != nullptr) {
        _spWeapons = std::dynamic_pointer_cast<platform::Container>(viewport->childByName("spWeapons"));
    }
}

void GameEngine::init(std::shared_ptr<Map> map) {
    if (!map) {
        throw platform::Error("a match needs a terrain");
    }
    // Stored before the other `init` runs, because that one drops any map whose grid is not the
    // grid it is given. Called directly with a bare grid, it leaves the engine without a map, and
    // then no hole is cut.
    _map = std::move(map);
    init(_map->physicsMap());
}

void GameEngine::init(const PhysicsMap& grid) {
    if (_map && &_map->physicsMap() != &grid) {
        _map.reset();
    }
    _physicsEngine.setPhysicsMap(grid);
    // A simulated launch leaves the silent mode on when it returns. This line, or a launch that is
    // not simulated, turns it off again.
    _modeSimulation = false;
    _shootInput = false;
    _shootLaunched = false;
}

void GameEngine::setFocusCharStr(std::string_view id) {
    if (id != "A" && id != "B") {
        throw platform::Error("wrong value for param focusTank (" + std::string(id) + ")");
    }
    _focusCharStr = id;
    _focusTank = id == "A" ? _tankA : _tankB;
    _physicsEngine.setFocusObject(*_focusTank);
    if (_scene) {
        _scene->showShootTarget(*_focusTank, true);
        _scene->showShootTarget(opponentOf(*_focusTank), false);
    }
}

// One tick, in a fixed order: the charge, the aim, the physics, then the fuses. A launch raised by
// the charge therefore uses the aim of the step before, and a fuse runs out at the position the
// projectile has just reached. Fuses also burn in silent mode, since that is how a bouncing
// projectile ends there.
void GameEngine::step(UserInputInterface& inputs) {
    if (!_modeSimulation) {
        // `_shootInput` means that a charge is under way, so letting go of fire launches only if
        // it had been held before.
        if (inputs.fire()) {
            charge();
        } else if (_shootInput) {
            releaseCharge();
        }
    }
    // A "shootLaunch" listener may have run a silent shot: the rest of the step is then silent too.
    if (!_modeSimulation) {
        aim(inputs);
    }
    _physicsEngine.step(inputs, _modeSimulation);
    stepFuses();
    if (!_modeSimulation && _shootLaunched) {
        followShot();
    }
}

void GameEngine::charge() {
    ShotScene& screen = scene();
    if (!_shootInput) {
        screen.setShootProgress(0);
        _shootInput = true;
        dispatchEvent(GameEvent(GameEvent::SHOOT_START));
        SoundPlayer::play("sound/game/shootbar.mp3", 1, false, "shootbar");
    }
    // Summed step by step: the bar is full on the 55th step, not the 54th, on both devices.
    const double progress = screen.shootProgress() + (_remoteplaying ? _shootProgressRemote : _shootProgressHero);
    // The bar itself holds the running total; nothing in the engine keeps a copy. It must read
    // back the exact value written, or the number of steps to a full bar would change.
    screen.setShootProgress(progress);
    if (progress >= 1) {
        // The last step usually overshoots 1, so the power is pinned before the launch reads it. A
        // full bar launches at once, without waiting for the release.
        screen.setShootProgress(1);
        raiseShootLaunch();
    }
}

void GameEngine::releaseCharge() {
    raiseShootLaunch();
}

void GameEngine::raiseShootLaunch() {
    ShotScene& screen = scene();
    if (_focusTank) {
        screen.showShootTarget(*_focusTank, false);
    }
    GameEvent event(GameEvent::SHOOT_LAUNCH);
    // The aim as it stood before this step's aiming.
    event.angle = _focusTank ? Math2::round(screen.aimRotation(*_focusTank), ANGLE_INCREMENT) : platform::UNSET;
    // With a step of 0.01, a bar at 0.437 is sent as 0.44.
    event.power = Math2::round(screen.shootProgress(), POWER_INCREMENT);
    dispatchEvent(event);
    // Without this, letting go of fire after a launch from a full bar would raise a second launch.
    _shootInput = false;
}

void GameEngine::aim(UserInputInterface& inputs) {
    double angle = inputs.angleShoot();
    // An angle that is not finite cannot be limited; a replayed move may carry one.
    if (!_focusTank || !std::isfinite(angle)) {
        return;
    }
    // The character turns to face the aim before the aim is limited, and the limit then depends on
    // that same side.
    const int side = getAngleSide(angle);
    if (side == 1 && _focusTank->side() == PhysicsEngineObject::SIDE_LEFT) {
        _focusTank->setSide(PhysicsEngineObject::SIDE_RIGHT);
    } else if (side == -1 && _focusTank->side() == PhysicsEngineObject::SIDE_RIGHT) {
        _focusTank->setSide(PhysicsEngineObject::SIDE_LEFT);
    }
    // Every other angle passes as it is, unnormalised: replays go through here.
    if (side == 1 && angle > ANGLE_LOCK) {
        angle = ANGLE_LOCK;
    } else if (side == -1 && angle > 0 && angle < PI - ANGLE_LOCK) {
        // Left angles come in two ranges: upward ones are negative, such as -2.5, and downward
        // ones lie below pi. Only the downward ones are limited, hence the test for a positive
        // angle; without it -2.5 would be pushed to the lower limit as well.
        angle = PI - ANGLE_LOCK;
    }
    // Written back because the physics step that follows receives this same object and should see
    // the limited angle, as the marker does.
    inputs.setAngleShoot(angle);
    scene().setAimRotation(*_focusTank, angle);
}

// Carries the aim over to the side now faced, so the marker does not keep pointing behind the
// character. It tests `_scene` rather than calling `scene()`, because a silent engine may get this
// event too and must not throw.
void GameEngine::onTankChangeSide(const PhysicsEvent& event) {
    if (!_scene || !_focusTank) {
        return;
    }
    const double rotation = _scene->aimRotation(*_focusTank);
    _scene->setAimRotation(*_focusTank, event.tankSide == PhysicsEngineObject::SIDE_LEFT ? getAngleLeft(rotation)
                                                                                         : getAngleRight(rotation));
}

void GameEngine::onCharacterOut(CharacterBody& character) {
    GameEvent event(GameEvent::PLAYER_OUT);
    event.charOut = &character;
    dispatchEvent(event);
}

void GameEngine::stepFuses() {
    if (!_shotDef.timer) {
        return;
    }
    // The count is fixed before the loop, so a projectile added by an explosion first burns its
    // fuse on the next step. The pointer is copied out of the list to keep the weapon alive during
    // its own event, even if the list grows.
    const std::size_t count = _curWeapons.size();
    for (std::size_t i = 0; i < count; ++i) {
        const WeaponPtr weapon = _curWeapons[i];
        if (!weapon->isTimerRunning()) {
            continue;
        }
        // Subtracted step by step: a 2 s fuse ends on the 60th step, not the 61st, on both devices.
        weapon->stepTimer(1 / _frameRate);
        // Strictly below zero: a fuse that lands exactly on 0 lasts one step more.
        if (weapon->timerProgress() < 0) {
            weapon->resetTimer();
            GameEvent event(GameEvent::WEAPON_EXPLODE);
            event.target2 = weapon.get();
            weapon->dispatchEventNative(event);
        }
    }
}

// Updates what the screen shows of the shot, following the first projectile only, even when
// several fly. Once the physics holds no projectile it clears `_shootLaunched`, and `step` stops
// calling it.
void GameEngine::followShot() {
    const auto& bodies = _physicsEngine.list();
    const bool flying = std::ranges::any_of(bodies, [](const BodyPtr& body) { return body->isProjectile(); });
    if (!flying || _curWeapons.empty()) {
        _shootLaunched = false;
        return;
    }
    const Weapon& first = *_curWeapons.front();
    if (_scene) {
        _scene->followWeapon();
        _scene->updateCounterGrenade();
        // The physics list drops a body only at the next step, so the step that ends the shot still finds its last
        // projectile here. "shootEnd" has already hidden the trail by then: a dot now would be the first of the next.
        if (_countWeaponDead != _shotDef.nbshoot) {
            _scene->progressCurveRealTime(first.position().x, first.position().y);
        }
    }
    if (!_isShootCloseToTarget && _focusTank &&
        distance(first.centre(), opponentOf(*_focusTank).centre()) < Const::DISTANCE_SHOOT_WATERDROP) {
        // Stays set once reached, even if the projectile flies on past; `createProjectile` clears
        // it for the next shot.
        _isShootCloseToTarget = true;
    }
}

// Throws the current weapon from the focused character. A simulated shot returns every explosion
// point. A live one returns at once, with only the points of projectiles that exploded where they
// started, and the full list comes later with "shootEnd".
std::vector<Point> GameEngine::launchWeapon(double angle, double power, bool simulate) {
    if (!_focusTank) {
        throw platform::Error("a launch needs a character whose turn it is");
    }
    if (_curWeaponDef.classObj == nullptr) {
        throw platform::Error("no weapon to throw: set the current weapon first");
    }
    if (power < LAUNCH_POWER_FLOOR) {
        power = LAUNCH_POWER_FLOOR;
    }
    _modeSimulation = simulate;
    _curWeapons.clear();
    _positionsExplode.clear();
    // These are bare addresses. A new projectile may be allocated where an old one stood, and a
    // leftover entry would make `retire` refuse to end it, so the shot would never be over.
    _retired.clear();
    _shootLaunched = true;
    _lastShootPower = power;
    // A copy, so that choosing another weapon in mid-flight does not change the fuse, hole or
    // count of this shot.
    _shotDef = _curWeaponDef;

    const Point aim = unitVector(angle);
    Point start = _focusTank->position() + CharacterBody::PT_CANON;
    start.x = start.x + aim.x * CharacterBody::DISTANCE_CANON;
    start.y = start.y + aim.y * CharacterBody::DISTANCE_CANON;
    // Speed is the distance covered in one step: half power at 30 steps a second gives SHOOT_SPEED
    // / 60.
    const double speed = power * (SHOOT_SPEED / _frameRate);
    const double spread = readTunable("shuriken_ang");
    // Centres the fan on the aim: three shots get -1, 0 and 1 times the spread, two get -0.5 and
    // 0.5, and a single one gets 0. The division must stay in floating point, or an even count
    // would lose its halves.
    double k = -(_shotDef.nbshoot - 1) / 2.0;
    // Zeroed before the loop, since a projectile can end inside `createProjectile` and be counted
    // there.
    _countWeaponDead = 0;
    for (int i = 0; i < _shotDef.nbshoot; ++i) {
        createProjectile(angle + k * spread, speed, start, i);
        k += 1;
    }

    if (!simulate) {
        SoundPlayer::play("sound/game/shoot_launch.mp3");
        // Not when every shuriken has already exploded at the launch point: nothing would stop the loop.
        if (_shotDef.id == sim::ShurikenWeapon::ID && !isShotOver()) {
            SoundPlayer::play("sound/game/shuriken_fly.mp3", 0.7, true, CHANNEL_WEAPON_FLY);
        }
        return _positionsExplode;
    }
    // Every projectile ends: by a hit, by leaving the map, by its fuse, or after the physics' longest flight.
    UserInputInterface none;
    do {
        // Renewed for each step, so nothing written into it during one step reaches the next.
        none = UserInputInterface();
        step(none);
    } while (!isShotOver());
    return _positionsExplode;
}

void GameEngine::createProjectile(double angle, double speed, Point position, int index) {
    _isShootCloseToTarget = false;
    const WeaponPtr weapon = _shotDef.classObj();
    weapon->setPosition(position);
    const Point direction = unitVector(angle);
    weapon->propulse({direction.x * speed, direction.y * speed});
    // Without a fuse setting the projectile keeps the fuse of its kind.
    if (!std::isnan(_weaponTimerSeconds)) {
        weapon->setTimerSeconds(_weaponTimerSeconds);
    }
    weapon->setIdobject(std::to_string(index));
    _physicsEngine.addObject(weapon);
    // The listeners are stored on the weapon itself. Capturing a shared pointer there would make
    // the weapon own itself, and it would never be freed.
    const std::weak_ptr<Weapon> weak = weapon;
    weapon->addEventListenerNative(PhysicsEvent::COLLISION, {this, [this, weak] {
                                                                 if (const auto w = weak.lock()) {
                                                                     onWeaponCollision(w);
                                                                 }
                                                             }});
    weapon->addEventListenerNative(PhysicsEvent::OUT_OF_MAP, {this, [this, weak] {
                                                                  if (const auto w = weak.lock()) {
                                                                      onWeaponOut(w);
                                                                  }
                                                              }});
    weapon->addEventListenerNative(GameEvent::WEAPON_EXPLODE, {this, [this, weak] {
                                                                   if (const auto w = weak.lock()) {
                                                                       onWeaponExplode(w);
                                                                   }
                                                               }});
    _curWeapons.push_back(weapon);

    // A fragment does not get its fuse started here, and it gets no counter on the screen either.
    if (_shotDef.timer && !weapon->isFragment()) {
        weapon->startTimer();
        if (!_modeSimulation && _scene) {
            const int side = opponentOf(*_focusTank).position().x > _focusTank->position().x ? 1 : -1;
            _scene->startCounterGrenade(weapon, side);
        }
    }
    if (!_modeSimulation && _scene) {
        weapon->setPictures(_scene->makeWeaponPicture(_shotDef.id), _scene->makeWeaponLight());
        if (_spWeapons) {
            _spWeapons->addChild(weapon->sprite());
        }
        _scene->updateWeaponLocator(_shotDef.weaponLocator);
        _scene->startFollowWeapon(weapon);
    }
    // Kept last, because the collision can end the projectile on the spot. By then it needs its
    // listeners, its place in `_curWeapons` and its pictures, all of which the explosion handlers
    // use.
    if (_physicsEngine.pm_getsafe(*weapon, position)) {
        weapon->raise(PhysicsEvent::COLLISION);
    }
}

void GameEngine::onWeaponCollision(const WeaponPtr& weapon) {
    // A fuse projectile bounces on and waits for its fuse.
    if (_shotDef.timer) {
        return;
    }
    // A hit and a burnt fuse raise the same event, so both end in `onWeaponExplode`.
    GameEvent event(GameEvent::WEAPON_EXPLODE);
    event.target2 = weapon.get();
    weapon->dispatchEventNative(event);
}

// Leaving the map ends a projectile without adding an explosion point, so it can kill nobody, but
// it still counts towards the end of the shot.
void GameEngine::onWeaponOut(const WeaponPtr& weapon) {
    if (!retire(*weapon)) {
        return;
    }
    if (_shotDef.timer) {
        weapon->resetTimer();
    }
    if (!_modeSimulation) {
        stopFollowers();
        SoundPlayer::stopChannel(CHANNEL_WEAPON_FLY);
    }
    weapon->destroy();
    ++_countWeaponDead;
    endShotIfOver();
}

void GameEngine::onWeaponExplode(const WeaponPtr& weapon) {
    if (!retire(*weapon)) {
        return;
    }
    _positionsExplode.push_back(weapon->position());
    // Holes are cut inside `showExplosion` only, so a simulated shot leaves the terrain as it was.
    if (!_modeSimulation) {
        showExplosion(weapon);
        if (weapon->staysOnMap()) {
            weapon->displayLight(false);
        } else if (const auto& sprite = weapon->sprite()) {
            sprite->removeFromParent();
        }
    }
    // On the screen, a projectile that makes no hole is not destroyed here, which lets one that
    // stays on the map remain visible until `removeWeapons`.
    if (weapon->makeHole() || _modeSimulation) {
        weapon->destroy();
    }
    ++_countWeaponDead;
    if (!_modeSimulation) {
        stopFollowers();
    }
    endShotIfOver();
}

void GameEngine::showExplosion(const WeaponPtr& weapon) {
    const Point at = weapon->position();
    std::shared_ptr<platform::Bitmap> debris;
    if (weapon->makeHole()) {
        // The hole comes first: the sound is chosen from the debris it returns. Without a map
        // there is no debris and no impact sound, though the blink still plays.
        debris = setHole(at.x, at.y, _shotDef.sizeHole);
        if (_map && _map->hitOnGirders()) {
            SoundPlayer::play("sound/game/weapon_impact_girders.mp3");
        } else if (debris) {
            playImpactSound(*weapon, *debris);
        }
        if (_scene) {
            _scene->playBlinkExplosion(isGrenade(_shotDef));
        }
    } else {
        SoundPlayer::play("sound/game/weapon_impact_shuriken.mp3");
    }
    SoundPlayer::stopChannel(CHANNEL_WEAPON_FLY);
    scheduleImpactEffects(weapon, debris);
}

void GameEngine::playImpactSound(const Weapon& weapon, const platform::Bitmap& debris) const {
    if (isGrenade(_shotDef)) {
        SoundPlayer::play("sound/game/weapon_impact_grenade.mp3");
        return;
    }
    if (_shotDef.id != sim::BananaWeapon::ID) {
        SoundPlayer::play("sound/game/weapon_impact.mp3");
        return;
    }
    // Louder for a bigger bite and for a faster banana.
    int opaque = 0;
    for (int y = 0; y < debris.height(); ++y) {
        for (int x = 0; x < debris.width(); ++x) {
            opaque += platform::alphaOf(debris.pixel(x, y)) != 0 ? 1 : 0;
        }
    }
    // The share of the debris bitmap that is not fully transparent: 800 such pixels in a 40 by 40
    // bitmap give 0.5. An empty bitmap gives 0 instead of a division by zero.
    const double pixels = static_cast<double>(debris.width()) * debris.height();
    const double fraction = pixels > 0 ? opaque / pixels : 0;
    const Point* velocity = const_cast<Weapon&>(weapon).vector_prev();
    // A projectile may have no previous velocity; it then counts as standing still.
    const double speed = velocity != nullptr ? length(*velocity) : 0;
    const double bite = Math2::getProgressionValue(fraction, 0, 0.45, 0.35, 1);
    const double impact = Math2::getProgressionValue(speed, 4, 17, 0, 1);
    const int variant = static_cast<int>(Math2::random(0, 1, 1));
    SoundPlayer::play("sound/game/weapon_impact" + std::to_string(variant) + ".mp3",
                      Math2::getAverage(bite, impact, 1, 1));
}

// Queues the visual effects instead of playing them inside the explosion handler. The callbacks
// hold shared pointers to scene, weapon and debris, which may otherwise be gone when the delay
// ends, and the position is copied at the moment of impact.
void GameEngine::scheduleImpactEffects(const WeaponPtr& weapon, const std::shared_ptr<platform::Bitmap>& debris) {
    if (!_scene) {
        return;
    }
    const Point at = weapon->position();
    const std::shared_ptr<ShotScene> screen = _scene;
    DelayManager::add(DELAY_GROUP, 0,
                      {this, [screen, weapon, at] { screen->playAnim(weapon->animExplode(), at.x, at.y); }});
    if (weapon->makeTremblement()) {
        // The shake rescales the velocity in place, and the debris burst then takes what it left.
        DelayManager::add(DELAY_GROUP, DELAY_TREMBLEMENT_MS,
                          {this, [screen, weapon] { screen->playAnimTremblement(weapon->vector_prev()); }});
    }
    if (weapon->makeHole() && debris) {
        DelayManager::add(DELAY_GROUP, DELAY_FRACAS_MS, {this, [this, screen, weapon, debris, at] {
                                                             // The map is looked up when the delay ends, not when
                                                             // it is queued, so it has to be tested for null
                                                             // here.
                                                             if (!_map || !_map->hitOnGirders()) {
                                                                 screen->playAnimFracas(at.x, at.y, *debris,
                                                                                        weapon->vector_prev());
                                                             }
                                                         }});
    }
}

// The gate for every normal end of a projectile. On `false` the caller must return at once:
// counting one projectile twice would end a shot of three with one still in the air.
bool GameEngine::retire(const Weapon& weapon) {
    // A projectile ends once, though it may both hit and leave the map within one step.
    if (std::ranges::find(_retired, &weapon) != _retired.end()) {
        return false;
    }
    _retired.push_back(&weapon);
    _physicsEngine.removeObject(weapon);
    return true;
}

void GameEngine::endShotIfOver() {
    // Must run after the count has been raised, or the last projectile would not end the shot.
    // Silent shots raise no "shootEnd"; their caller gets the points as a return value.
    if (_modeSimulation || _countWeaponDead != _shotDef.nbshoot) {
        return;
    }
    GameEvent event(GameEvent::SHOOT_END);
    event.positions_explode = _positionsExplode;
    dispatchEvent(event);
}

void GameEngine::stopFollowers() {
    if (_scene) {
        _scene->stopFolloWeapon();
        _scene->stopCounterGrenade();
    }
}

void GameEngine::removeWeapons() {
    // A copy of the list, so the removals below cannot disturb the loop.
    const BodyList bodies = _physicsEngine.list();
    for (const BodyPtr& body : bodies) {
        if (auto* weapon = dynamic_cast<Weapon*>(body.get())) {
            weapon->resetTimer();
            _physicsEngine.removeObject(*weapon);
            weapon->destroy();
        }
    }
    // Projectiles that already ended have left the physics but are still listed here, including
    // those resting on the map. One in flight is in both lists, so `destroy` has to bear being
    // called twice.
    for (const WeaponPtr& weapon : _curWeapons) {
        weapon->destroy();
    }
    if (_spWeapons) {
        _spWeapons->removeChildren();
    }
    stopFollowers();
    // A shuriken removed in flight would otherwise leave its loop playing.
    SoundPlayer::stopChannel(CHANNEL_WEAPON_FLY);
}

std::shared_ptr<platform::Bitmap> GameEngine::setHole(double x, double y, double sizeHole) {
    if (!_map) {
        return nullptr;
    }
    // The remainder keeps the sign of the column, and the terrain takes a negative index as shape 0.
    const double column = platform::roundHalfUp(x);
    // The shape depends on the column alone, so both devices cut the same hole. If there were 5
    // shapes, column 12 would take shape 2, and column -12 would give -2.
    const int shape = platform::toInt32(std::fmod(column, HOLE_SHAPES));
    return _map->setHole(x, y, shape, sizeHole);
}

std::shared_ptr<Weapon> GameEngine::curWeapon() const {
    // An ended projectile is still returned, until the next launch clears the list.
    return _curWeapons.empty() ? nullptr : _curWeapons.front();
}

bool GameEngine::kills(std::span<const Point> positionsExplode, const CharacterBody& character) const {
    // The radius grows with the hole size of the weapon that is current at the time of the call,
    // so judge a shot before setting another weapon. A point exactly on the radius does not kill,
    // and an empty list kills nobody.
    const double radius = Const::DISTANCE_SHOOT_DIE * _curWeaponDef.sizeHole;
    return std::ranges::any_of(positionsExplode,
                               [&](Point point) { return distance(point, character.centre()) < radius; });
}

bool GameEngine::evaluateDeath(std::span<const Point> positionsExplode, int idtank) const {
    // 0 means character A; any other number means B.
    return kills(positionsExplode, idtank == 0 ? *_tankA : *_tankB);
}

ShotOutcome GameEngine::evaluateOutcome(std::span<const Point> positionsExplode) const {
    if (!_focusTank) {
        throw platform::Error("an outcome needs a character whose turn it is");
    }
    // Tested first, so a shot that reaches both characters counts as an autokill, not a kill.
    if (kills(positionsExplode, *_focusTank)) {
        return ShotOutcome::AUTOKILL;
    }
    return kills(positionsExplode, opponentOf(*_focusTank)) ? ShotOutcome::KILL : ShotOutcome::MISS;
}

bool GameEngine::isHeadshot(Point posExplode, const CharacterBody& character) {
    // The height keeps its sign while the sideways distance does not: left and right count alike,
    // but any point above the limit line passes, however high.
    const double dy = posExplode.y - character.position().y;
    const double dx = std::abs(posExplode.x - character.position().x);
    return dy <= CharacterBody::LIMIT_HEADSHOT.y && dx <= CharacterBody::LIMIT_HEADSHOT.x;
}

// Flies a trial shot without adding a projectile or changing the engine. The source is taken as
// the cannon point itself, so `PT_CANON` is not added, and the power has no floor here. Input that
// is not finite gives a default result.
ProbeResult GameEngine::ai_launchWeapon(const CharacterBody& hero, double xsrc, double ysrc, double angle, double power,
                                        ProbeMode testMode, double timestep) const {
    if (!std::isfinite(xsrc) || !std::isfinite(ysrc) || !std::isfinite(angle) || !std::isfinite(power)) {
        return {};
    }
    const CharacterBody& target = opponentOf(hero);
    const int side = hero.position().x > target.position().x ? -1 : 1;
    const Point aim = unitVector(angle);
    const Point start{xsrc + aim.x * CharacterBody::DISTANCE_CANON, ysrc + aim.y * CharacterBody::DISTANCE_CANON};
    const double dt = std::isnan(timestep) ? 1 / _frameRate : timestep;
    // Distance per step scales with the step: 1/15 s covers twice as much as 1/30 s at the same
    // power.
    const double speed = power * (SHOOT_SPEED / (1 / dt));
    return flyProbe(_physicsEngine, target,
                    {.mode = testMode,
                     .position = start,
                     .velocity = {aim.x * speed, aim.y * speed},
                     .timestep = dt,
                     .side = side});
}

// For the paths that cannot work without a screen, such as charging and aiming. Code that also
// runs silently tests `_scene` instead.
ShotScene& GameEngine::scene() const {
    if (!_scene) {
        throw platform::Error("a shot on the screen needs a scene");
    }
    return *_scene;
}

const CharacterBody& GameEngine::opponentOf(const CharacterBody& character) const {
    // Compared by address, so pass one of the engine's own two characters: a copy of A would be
    // given A as its opponent.
    return &character == _tankA.get() ? *_tankB : *_tankA;
}

} // namespace tamblor::sim
