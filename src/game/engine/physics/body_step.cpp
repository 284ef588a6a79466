#include "game/engine/physics/body_step.hpp"

#include "game/engine/physics/angles.hpp"
#include "game/engine/physics/physics_engine.hpp"
#include "game/engine/physics/physics_event.hpp"
#include "game/engine/physics/physics_map.hpp"
#include "game/engine/tunable.hpp"
#include "game/inputs/user_input_interface.hpp"
#include "game/weapon/weapon.hpp"

namespace tamblor::sim {
namespace {

constexpr double MARGIN_SIDE_OUT = 50;  ///< Pixels beyond the left, right and bottom edges.
constexpr double MOVE_MAX_SPEED = 60;   ///< Pixels per second at full walk.
constexpr double MOVE_TIME_ACCEL = 0.2; ///< Seconds from standstill to full walk.
constexpr double MOVE_TIME_DECCEL = 0.5;
constexpr double JUMP_SPEED = 120;        ///< Pixels per second, upward.
constexpr double LIMIT_DESCENT_FALL = 10; ///< A standing body follows its ground this far down per step.
constexpr double LIMIT_ASCENT = 10;       ///< ... and this far up.

/// The walkable slopes, as left-pointing angles: from 0.625 pi to 1.375 pi, both excluded.
constexpr double ANGLE_MIN_ASCENT = 1.9634954084936207;
constexpr double ANGLE_BLOCK_ASCENT = 4.319689898685965;

constexpr double LANDING_SPEED = 50;    ///< Pixels per second: a slower bounce lands.
constexpr double BOUNCE_KNEE = 6;       ///< Pixels per step below which a bounce keeps its speed.
constexpr double BOUNCE_DAMPING = 0.9;  ///< Divides the excess above the knee.
constexpr int SLOPE_SPAN = 7;           ///< Columns over which a standing body measures its ground.
constexpr double TURN_THRESHOLD = 0.01; ///< Pixels: a shorter move does not turn a projectile.
constexpr double TWO_PI = 6.283185307179586;

} // namespace

BodyStep::BodyStep(PhysicsEngineObject& body, const Obstacles& obstacles, double timestep, double wind,
                   const Steering* steering)
    : _body(body), _obstacles(obstacles), _timestep(timestep), _wind(wind), _steering(steering),
      _exactStart(body.position()), _startVelocity(body.vector()), _start(_exactStart), _velocity(_startVelocity),
      _angle(body.angle()) {}

void BodyStep::run() {
    // A body that starts inside something, such as a grenade thrown from inside a wall, would make the
    // collision walk fail. It stays and waits; its fuse, if any, keeps running.
    if (_body.physicsMode() == PhysicsEngineObject::MODE_GRAVITY && _obstacles.pm_getsafe(_exactStart)) {
        _body.setVector({0, 0});
        _body.raise(PhysicsEvent::COLLISION);
        _body.setNbstep(_body.nbstep() + 1);
        return;
    }

    if (_body.physicsMode() == PhysicsEngineObject::MODE_GRAVITY) {
        accelerate();
    }
    if (_steering != nullptr) {
        steer();
    }
    if (_body.physicsMode() == PhysicsEngineObject::MODE_GRAVITY) {
        fly();
    }
    _next = {(_start.x + _velocity.x) + _walk.x, (_start.y + _velocity.y) + _walk.y};
    if (_hit) {
        _body.setPosition(*_hit);
        collide();
    }
    bool placed = true;
    if (_body.physicsMode() == PhysicsEngineObject::MODE_SLOPE) {
        placed = stand();
    }
    if (placed && _obstacles.pm_getsafe(_next)) {
        stayAtStart();
    }
    if (_body.scaleToDelta()) {
        mirror();
    }
    if (_body.isProjectile()) {
        turnProjectile();
    } else {
        turnCharacter();
    }
    _body.setPosition(_next);
    _body.setVector(_velocity);
    _body.setVector_prev(_startVelocity);
    if (isOutOfMap()) {
        PhysicsEvent event(PhysicsEvent::OUT_OF_MAP);
        event.target2 = &_body;
        _body.dispatchEventNative(event);
    }
    _body.setNbstep(_body.nbstep() + 1);
}

void BodyStep::accelerate() {
    _velocity.y = _velocity.y + (_body.weight() * PhysicsEngine::GRAVITY) * _timestep;
    // A limit that is NaN limits nothing.
    const double cap = _body.maxSpeedDescent() * _timestep;
    if (_velocity.y > cap) {
        _velocity.y = cap;
    }
    if (_body.isProjectile() && _body.windSensible()) {
        _velocity.x = _velocity.x + ((PhysicsEngine::WIND_STRENGTH * _wind) * _timestep) * _body.windSensitivity();
    }
}

void BodyStep::steer() {
    const UserInputInterface& inputs = _steering->inputs;
    double move = _body.currentMove();
    if (inputs.left()) {
        move = std::max(move - _timestep / MOVE_TIME_ACCEL, -1.0);
    } else if (inputs.right()) {
        move = std::min(move + _timestep / MOVE_TIME_ACCEL, 1.0);
    } else {
        const double sign = move < 0 ? -1 : 1;
        move = std::max(std::abs(move) - _timestep / MOVE_TIME_DECCEL, 0.0) * sign;
    }
    _body.setCurrentMove(move);
    const double walk = std::abs((move * MOVE_MAX_SPEED) * _timestep);
    if (move > 0) {
        _angle = getAngleRight(_angle);
    } else if (move < 0) {
        _angle = getAngleLeft(_angle);
    }
    if (move < 0 && _body.side() == PhysicsEngineObject::SIDE_RIGHT) {
        turnRound(PhysicsEngineObject::SIDE_LEFT);
    } else if (move > 0 && _body.side() == PhysicsEngineObject::SIDE_LEFT) {
        turnRound(PhysicsEngineObject::SIDE_RIGHT);
    }
    _walk = {exact::cos(_angle) * walk, exact::sin(_angle) * walk};
    if (inputs.jump() && _body.physicsMode() == PhysicsEngineObject::MODE_SLOPE) {
        _velocity.y = _velocity.y - JUMP_SPEED * _timestep;
        _body.setPhysicsMode(PhysicsEngineObject::MODE_GRAVITY);
    }
}

void BodyStep::turnRound(std::string_view side) {
    _body.setSide(side);
    _turnedRound = true;
    PhysicsEvent event(PhysicsEvent::TANK_CHANGE_SIDE);
    event.tankSide = std::string(side);
    _steering->listeners.dispatchEvent(event);
}

void BodyStep::fly() {
    const Point move{_velocity.x + _walk.x, _velocity.y + _walk.y};
    _hit = _obstacles.pm_getPointBeforeCollision(_start, _start + move);
    if (!_hit) {
        return;
    }
    _walk = {0, 0};
    _velocity = {_hit->x - _start.x, _hit->y - _start.y};
    const double speed = length(move);
    if (!_body.bounce() || speed < LANDING_SPEED * _timestep) {
        _body.setPhysicsMode(PhysicsEngineObject::MODE_SLOPE);
    } else {
        bounce(move, speed);
    }
}

void BodyStep::bounce(Point move, double speed) {
    const double surface = _obstacles.getAngleCollision(*_hit);
    double out = speed < BOUNCE_KNEE ? speed : (speed + BOUNCE_KNEE / BOUNCE_DAMPING) / (1 + 1 / BOUNCE_DAMPING);
    if (_obstacles.hitCharacter(_start + move)) {
        out = out * readTunable("grenade_bh");
    }
    // The shortened move, not the proposed one: replays depend on it.
    const double incoming = direction(_velocity);
    const double reflected = resolveAngle(incoming, surface);
    _velocity = {(exact::cos(reflected) * out) * _body.coeffBounce(),
                 (exact::sin(reflected) * out) * _body.coeffBounce()};
    _body.setCurrentMove(0);
    _walk = {0, 0};
    if (_obstacles.pm_getsafe(_start + _velocity)) {
        if (const auto shortened = _obstacles.pm_getPointBeforeCollision(_start, _start + _velocity)) {
            _velocity = {shortened->x - _start.x, shortened->y - _start.y};
        }
    }
}

bool BodyStep::stand() {
    const int dir = _body.side() == PhysicsEngineObject::SIDE_RIGHT ? 1 : -1;
    // The ground is measured around the rounded start, which stays rounded for the rest of the step.
    const Pixel start = toPixel(_start);
    _start = toPoint(start);
    const double slope = _obstacles.getSlopeAngle(start, SLOPE_SPAN, dir);
    const double left = getAngleLeft(slope);
    if (left > ANGLE_MIN_ASCENT && left < ANGLE_BLOCK_ASCENT) {
        _angle = slope;
    } else if (_turnedRound) {
        _angle = _angle + PI;
    }
    if (_obstacles.pm_getsafe(_next)) {
        const auto surface = _obstacles.pm_getPointAfterCollision(_next, {_next.x, 0});
        if (!surface) {
            // The ground reaches the top of the map here, so there is nothing free to climb onto. Rather than stop
            // the game with an error, the body stays where the step began.
            stayAtStart();
            return false;
        }
        if (distance(_next, *surface) > LIMIT_ASCENT) {
            _next = _start;
            _velocity = {0, 0};
            _body.setCurrentMove(0);
        } else {
            _next = *surface;
            _velocity = {0, 0};
            if (left >= ANGLE_BLOCK_ASCENT) {
                _body.setPhysicsMode(PhysicsEngineObject::MODE_GRAVITY);
            }
        }
        return true;
    }
    const double bottom = _obstacles.grid().height() - 1;
    const Point ground = _obstacles.pm_getPointBeforeCollision(_next, {_next.x, bottom})
                             .value_or(Point{_next.x, _obstacles.grid().height() + 999.0});
    if (distance(_next, ground) > LIMIT_DESCENT_FALL) {
        _body.setPhysicsMode(PhysicsEngineObject::MODE_GRAVITY);
    } else {
        _next = ground;
        _velocity = {0, 0};
    }
    return true;
}

void BodyStep::stayAtStart() {
    // Where the step would end inside something, the body stays where it began, unrounded, and collides there.
    // The grid's fast test lets a move with an end above or below the map pass unwalked, so a step from above the
    // map can end inside a tower that reaches the top row, or one below it inside a monkey's box: an error here
    // would stop the game.
    _next = _exactStart;
    _velocity = {0, 0};
    if (!_collided) {
        _body.setPosition(_exactStart);
        collide();
    }
}

void BodyStep::collide() {
    _collided = true;
    _body.raise(PhysicsEvent::COLLISION);
}

void BodyStep::mirror() {
    // A projectile's mirroring is its side: "l" while it is drawn mirrored.
    if (_next.x > _start.x && _body.side() == PhysicsEngineObject::SIDE_LEFT) {
        _body.setSide(PhysicsEngineObject::SIDE_RIGHT);
    } else if (_next.x < _start.x && _body.side() == PhysicsEngineObject::SIDE_RIGHT) {
        _body.setSide(PhysicsEngineObject::SIDE_LEFT);
    }
}

void BodyStep::turnProjectile() {
    if (_body.rotateGravityMode() && distance(_start, _next) > TURN_THRESHOLD) {
        const bool unmirrored = _body.side() == PhysicsEngineObject::SIDE_RIGHT;
        _body.setAngle(unmirrored ? exact::atan2(_next.y - _start.y, _next.x - _start.x)
                                  : exact::atan2(_next.y - _start.y, _start.x - _next.x));
        _body.setGraphicAngle(_body.angle());
    }
    _body.spin();
}

void BodyStep::turnCharacter() {
    _body.setAngle(_body.physicsMode() == PhysicsEngineObject::MODE_GRAVITY ? 0 : _angle);
    const double current = _body.graphicAngle();
    double target = _body.side() == PhysicsEngineObject::SIDE_RIGHT ? getAngleRight(_body.angle())
                                                                    : getAngleLeft(_body.angle()) + PI;
    if (target > current + PI) {
        target = target - TWO_PI;
    }
    if (target < current - PI) {
        target = target + TWO_PI;
    }
    _body.setGraphicAngle(current + (target - current) / 2);
}

bool BodyStep::isOutOfMap() const {
    const double width = _obstacles.grid().width();
    const double height = _obstacles.grid().height();
    const double radius = _body.radius();
    if (_next.x + radius < -MARGIN_SIDE_OUT || _next.x - radius > width + MARGIN_SIDE_OUT ||
        _next.y - radius > height + MARGIN_SIDE_OUT) {
        return true;
    }
    // Nothing lasts that long in play; this ends a projectile that an absurd fuse would keep for ever.
    return _body.isProjectile() && _body.nbstep() >= PhysicsEngine::MAX_FLIGHT_STEPS;
}

} // namespace tamblor::sim
