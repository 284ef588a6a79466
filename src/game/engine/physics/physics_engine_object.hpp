#pragma once

#include "game/engine/physics/hit_box.hpp"
#include "platform/event_dispatcher.hpp"
#include "platform/numeric.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tamblor::sim {

/// What does not change over a body's life.
struct BodyParameters {
    double radius = 0;                        ///< Half the side of the square hit box, in pixels.
    Point offset;                             ///< The centre of the hit box, relative to the position.
    double weight = 1;                        ///< Factor on gravity.
    double maxSpeedDescent = platform::UNSET; ///< Pixels per second; NaN for no limit.
    bool windSensible = false;                ///< The wind pushes it; only a projectile's push is applied.
    double windSensitivity = 0;               ///< Factor on the wind's push.
    double coeffBounce = 0;                   ///< Factor on the speed after a bounce.
    bool bounce = false;                      ///< Bounces instead of landing.
    bool rotateGravityMode = false;           ///< Turns along its direction of motion.
    bool scaleToDelta = false;                ///< Faces the way it moves.
};

/// A body that the physics moves. Positions are map pixels, velocities pixels per step, angles radians.
///
/// It is not a display node, so that shots can run without a screen. A subclass that has a sprite keeps
/// it in step through the `on...` hooks.
class PhysicsEngineObject {
public:
    static constexpr std::string_view SIDE_LEFT = "l";
    static constexpr std::string_view SIDE_RIGHT = "r";

    enum PhysicsMode {
        MODE_GRAVITY, ///< Flying or falling.
        MODE_SLOPE,   ///< Standing: it follows the ground.
    };

    explicit PhysicsEngineObject(const BodyParameters& parameters) : _parameters(parameters) {}
    virtual ~PhysicsEngineObject() = default;

    [[nodiscard]] virtual bool isProjectile() const { return false; }

    /// The parameters that its kind sets. Those with a setter may be changed on the body alone.
    [[nodiscard]] double radius() const { return _parameters.radius; }
    void setRadius(double radius) { _parameters.radius = radius; }
    [[nodiscard]] Point offset() const { return _parameters.offset; }
    [[nodiscard]] double weight() const { return _parameters.weight; }
    void setWeight(double weight) { _parameters.weight = weight; }
    [[nodiscard]] double maxSpeedDescent() const { return _parameters.maxSpeedDescent; }
    void setMaxSpeedDescent(double pixelsPerSecond) { _parameters.maxSpeedDescent = pixelsPerSecond; }
    [[nodiscard]] bool windSensible() const { return _parameters.windSensible; }
    void setWindSensible(bool sensible) { _parameters.windSensible = sensible; }
    [[nodiscard]] double windSensitivity() const { return _parameters.windSensitivity; }
    [[nodiscard]] double coeffBounce() const { return _parameters.coeffBounce; }
    [[nodiscard]] bool bounce() const { return _parameters.bounce; }
    void setBounce(bool bounce) { _parameters.bounce = bounce; }
    [[nodiscard]] bool rotateGravityMode() const { return _parameters.rotateGravityMode; }
    [[nodiscard]] bool scaleToDelta() const { return _parameters.scaleToDelta; }

    /// Setting it changes neither the mode nor the velocity.
    [[nodiscard]] Point position() const { return _position; }
    void setPosition(Point position);

    [[nodiscard]] Point centre() const { return _position + _parameters.offset; }
    [[nodiscard]] HitBox hitBox() const { return {centre(), _parameters.radius}; }

    /// The velocity.
    [[nodiscard]] Point vector() const { return _vector; }
    void setVector(Point velocity) { _vector = velocity; }

    /// The velocity at the start of the last completed step; null before the first. It lives as long as the body.
    [[nodiscard]] Point* vector_prev() { return _vectorPrev ? &*_vectorPrev : nullptr; }
    void setVector_prev(Point velocity) { _vectorPrev = velocity; }

    /// Sets the body flying.
    void propulse(Point velocity);

    [[nodiscard]] PhysicsMode physicsMode() const { return _physicsMode; }
    void setPhysicsMode(PhysicsMode mode) { _physicsMode = mode; }

    /// The way it faces. Setting anything but "l" or "r" throws.
    [[nodiscard]] std::string_view side() const { return _side; }
    void setSide(std::string_view side);

    /// The direction of walking or of motion.
    [[nodiscard]] double angle() const { return _angle; }
    void setAngle(double angle) { _angle = angle; }

    /// The drawn angle.
    [[nodiscard]] double graphicAngle() const { return _graphicAngle; }
    void setGraphicAngle(double angle);

    /// Advances a projectile's spin by one step.
    virtual void spin() {}

    /// The walking speed, from -1 (full speed to the left) to 1.
    [[nodiscard]] double currentMove() const { return _currentMove; }
    void setCurrentMove(double move) { _currentMove = move; }

    /// Steps done since it was last added to the physics engine.
    [[nodiscard]] int nbstep() const { return _nbstep; }
    void setNbstep(int steps) { _nbstep = steps; }

    /// Its name in messages.
    [[nodiscard]] const std::string& idobject() const { return _idobject; }
    void setIdobject(std::string id) { _idobject = std::move(id); }

    /// Its name and position, for error messages.
    [[nodiscard]] std::string describe() const;

    /// The body's own event channel. Listeners run inside the call that dispatches.
    void addEventListenerNative(std::string_view type, platform::Handler handler);
    void dispatchEventNative(platform::Event& event);

    /// Dispatches a `PhysicsEvent` about this body on its channel.
    void raise(std::string_view type);

private:
    virtual void onMoved() {}
    virtual void onSideChanged() {} ///< After every `setSide`, even to the same side.
    virtual void onGraphicAngleChanged() {}

    BodyParameters _parameters;
    Point _position;
    Point _vector;
    std::optional<Point> _vectorPrev;
    PhysicsMode _physicsMode = MODE_GRAVITY;
    std::string_view _side = SIDE_RIGHT; ///< Views one of the two constants.
    double _angle = 0;
    double _graphicAngle = 0;
    double _currentMove = 0;
    int _nbstep = 0;
    std::string _idobject;
    platform::EventDispatcher _channel;
};

using BodyPtr = std::shared_ptr<PhysicsEngineObject>;
using BodyList = std::vector<BodyPtr>;

} // namespace tamblor::sim
