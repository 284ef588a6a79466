#pragma once

#include "game/inputs/user_input_interface.hpp"
#include "platform/event_dispatcher.hpp"

namespace tamblor::play {

class AimMarker;
class PowerGauge;

/// Fills the inputs that the engine reads once per frame. It starts locked.
class Controller : public platform::EventDispatcher {
public:
    /// The same object every time.
    [[nodiscard]] sim::UserInputInterface& getInputs() { return _userInputInterface; }

    /// The aim marker of the monkey that this controller plays; null before the first match. Borrowed.
    [[nodiscard]] AimMarker* shootTarget() const { return _shootTarget; }
    void setShootTarget(AimMarker& marker) { _shootTarget = &marker; }

    /// Borrowed.
    void setShootBar(PowerGauge& bar) { _shootBar = &bar; }

    /// Locking releases every held input and keeps the aim.
    [[nodiscard]] bool lock() const { return _lock; }
    virtual void setLock(bool locked);

    /// Locking releases walking and jumping.
    [[nodiscard]] bool lockMove() const { return _lockMove; }
    void setLockMove(bool locked);

    void setAngleShoot(double radians) { _userInputInterface.setAngleShoot(radians); }

    /// Stops aiming: the engine leaves the marker where it stands.
    void resetUserInputAngle() { setAngleShoot(platform::UNSET); }

protected:
    [[nodiscard]] PowerGauge* shootBar() const { return _shootBar; }

private:
    sim::UserInputInterface _userInputInterface;
    AimMarker* _shootTarget = nullptr;
    PowerGauge* _shootBar = nullptr;
    bool _lock = true;
    bool _lockMove = true;
};

} // namespace tamblor::play
