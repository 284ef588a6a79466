#pragma once

#include "game/engine/physics/obstacles.hpp"

#include <optional>

namespace tamblor::sim {

class UserInputInterface;

/// One fixed step of one body. Its arithmetic is replayed on the opponent's device, so every sum and
/// product keeps its order. Listeners of the body's events run inside the step and may change the grid.
class BodyStep final {
public:
    /// What drives the body whose turn it is.
    struct Steering {
        const UserInputInterface& inputs;
        platform::EventDispatcher& listeners; ///< Told when the body turns round.
    };

    /// @param timestep  seconds
    /// @param steering  null for a body that the inputs do not drive
    BodyStep(PhysicsEngineObject& body, const Obstacles& obstacles, double timestep, double wind,
             const Steering* steering);

    void run();

private:
    void accelerate();
    void steer();
    void turnRound(std::string_view side);
    void fly();
    void bounce(Point move, double speed);
    [[nodiscard]] bool stand();
    void stayAtStart();
    void collide();
    void mirror();
    void turnProjectile();
    void turnCharacter();
    [[nodiscard]] bool isOutOfMap() const;

    PhysicsEngineObject& _body;
    const Obstacles& _obstacles;
    const double _timestep;
    const double _wind;
    const Steering* _steering;

    const Point _exactStart;
    const Point _startVelocity;
    Point _start; ///< Rounded to a whole pixel once the body stands.
    Point _next;
    Point _velocity;
    Point _walk; ///< The displacement that walking adds to the velocity.
    std::optional<Point> _hit;
    double _angle;
    bool _turnedRound = false;
    bool _collided = false; ///< "collision" has been raised in this step.
};

} // namespace tamblor::sim
