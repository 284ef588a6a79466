#pragma once

#include "framework/delay_manager.hpp"
#include "framework/tween_manager.hpp"
#include "game/controller/controller.hpp"

namespace tamblor::play {

/// Plays a given throw through the same inputs as a player: it turns the aim, holds fire, and lets go when the power
/// bar reaches the power. It plays the bot's throws and replays the online opponent's, so that the engine computes
/// them with the same sums as the device that threw them.
class ComputerController final : public Controller {
    TAMBLOR_REFLECTED

public:
    /// Seconds to turn the aim by less than 0.02 rad.
    static constexpr double TIME_CHANGE_ANGLE_STRAIGHT = 0.1;

    /// Fire is let go once the bar is this close below the wanted power: just over half of the bar's step while
    /// the computer plays, 1/18. Any other margin releases a step early or late for some powers of the 0.01 grid.
    static constexpr double SHOOT_PROGRESS = 0.029761904761904767;

    /// Starts its frame handler.
    ComputerController();
    ~ComputerController() override;

    /// Turns the aim, then holds fire after the turn, in the delay group "game", until the bar reaches the power.
    /// A power below 0.1 plays 0.1.
    void simulateAction(double angle, double power);

    /// Starts turning the aim, never through straight down, in place of any turn under way.
    /// @return the turning time in seconds
    double setAngleShootTarget(double angle);

    /// The aim that the computer holds; writing it also writes the inputs' aim.
    [[nodiscard]] double simulateAngleShoot() const { return _simulateAngleShoot; }
    void setSimulateAngleShoot(double angle);

    /// Drops a release still pending and stops the aim's turn, so that nothing of one match reaches the next.
    void cancelAction();

    /// Whether fire is held and waits for the bar.
    [[nodiscard]] bool isShooting() const { return _bShoot; }

private:
    void onFrame();
    void press(double power);

    bool _bShoot = false;
    double _shootPower = 0;
    double _simulateAngleShoot = platform::UNSET;
    framework::TweenManager _twm;
    framework::DelayManager::CallId _pressCall{}; ///< The pending press, in the delay group "game".
};

} // namespace tamblor::play
