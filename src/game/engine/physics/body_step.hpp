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
    void move();
    void accelerate();
    void steer();
    void updateWalkingSpeed();
    void turnRound(std::string_view side);
    [[nodiscard]] std::optional<Point> fly();
    void bounce(Point hit, Point move);
    [[nodiscard]] bool followGround();
    void stayPut();
    void collideAt(Point point);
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
    Point _start; ///< Rounded to a whole pixel once the body stands.
    Point _next;
    Point _velocity;
    Point _walk; ///< The displacement that walking adds to the velocity.
    double _angle;
    bool _turnedRound = false;
    bool _collided = false;
};

} // namespace tamblor::sim
