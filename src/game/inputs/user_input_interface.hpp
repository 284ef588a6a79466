#pragma once

#include "game/inputs/user_input.hpp"
#include "platform/numeric.hpp"

#include <string>
#include <vector>

namespace tamblor::sim {

/// What a player holds at this moment. A controller fills it and the engine reads it once per frame.
class UserInputInterface final {
public:
    /// Releases every code and keeps the aim.
    void reset();

    /// Releases walking and jumping.
    void removeMove();

    /// @param code  one of `UserInput`; holding it twice counts once
    void add(std::string_view code);
    void remove(std::string_view code);

    [[nodiscard]] bool left() const { return holds(UserInput::LEFT); }
    [[nodiscard]] bool right() const { return holds(UserInput::RIGHT); }
    [[nodiscard]] bool jump() const { return holds(UserInput::JUMP); }
    [[nodiscard]] bool fire() const { return holds(UserInput::FIRE); }

    /// Radians; NaN while the player is not aiming. The engine writes it back within the aim's limits.
    [[nodiscard]] double angleShoot() const { return _angleShoot; }
    void setAngleShoot(double angle) { _angleShoot = angle; }

    [[nodiscard]] std::string toString() const;

private:
    [[nodiscard]] bool holds(std::string_view code) const;

    std::vector<std::string> _codes;
    double _angleShoot = platform::UNSET;
};

} // namespace tamblor::sim
