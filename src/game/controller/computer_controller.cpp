/*
 * Turns a wanted angle and power into timed inputs. simulateAction starts a tween of the aim and
 * schedules a press for when the turn is over; the press holds fire, and the frame handler
 * releases it once the bar is close enough. The tween writes the aim through the reflected
 * property, whose setter passes each value on to the inputs.
 */
#include "game/controller/computer_controller.hpp"

#include "framework/debug/profiler.hpp"
#include "game/controller/aim_marker.hpp"
#include "game/controller/power_gauge.hpp"
#include "platform/class_builder.hpp"
#include "platform/easing.hpp"
#include "platform/loop.hpp"
#include "platform/numeric.hpp"
#include "records/const.hpp"

#include <cmath>
#include <numbers>

namespace tamblor::play {

namespace {
constexpr double PI = std::numbers::pi;
}

const platform::ClassInfo& ComputerController::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<ComputerController, platform::Object>("game.controller.ComputerController")
            .property("simulateAngleShoot", &ComputerController::simulateAngleShoot,
                      &ComputerController::setSimulateAngleShoot);
    return info;
}

ComputerController::ComputerController() {
    platform::Loop::addFrameListener({this, &ComputerController::onFrame});
}

ComputerController::~ComputerController() {
    platform::Loop::removeFrameListener({this, &ComputerController::onFrame});
    // The pending call captures this object, so it must not outlive it.
    framework::DelayManager::cancel(_pressCall);
}

void ComputerController::setSimulateAngleShoot(double angle) {
    _simulateAngleShoot = angle;
    setAngleShoot(angle);
}

void ComputerController::simulateAction(double angle, double power) {
    const double turnMs = setAngleShootTarget(angle) * 1000;
    // A turn of 0.25 s presses after 350 ms, while the shortest turn, 100 ms, gets no extra wait.
    const double delayMs = turnMs > 100 ? turnMs + 100 : turnMs;
    const double played = power < records::Const::MIN_POWER_SHOOTBAR ? records::Const::MIN_POWER_SHOOTBAR : power;
    framework::DelayManager::cancel(_pressCall);
    // The previous press was cancelled above, so at most one is pending.
    _pressCall = framework::DelayManager::add("game", delayMs, {this, [this, played] { press(played); }});
}

void ComputerController::press(double power) {
    _pressCall = {};
    _shootPower = power;
    getInputs().add(sim::UserInput::FIRE);
    _bShoot = true;
}

double ComputerController::setAngleShootTarget(double angle) {
    double start = shootTarget() != nullptr ? shootTarget()->rotation() : _simulateAngleShoot;
    // With no aim known yet, the turn starts at its goal and takes the shortest time.
    if (std::isnan(start)) {
        start = angle;
    }
    // Never through straight down.
    if (start > PI / 2 && angle < PI / 2) {
        start -= 2 * PI;
    } else if (start < PI / 2 && angle > PI / 2) {
        angle -= 2 * PI;
    }
    double difference = std::abs(start - angle);
    if (difference > PI) {
        difference = std::fmod(difference, PI);
    }
    const double seconds =
        difference < 0.02 ? TIME_CHANGE_ANGLE_STRAIGHT : platform::roundHalfUp(difference * 0.25) + 0.25;
    _twm.tween(*this, "simulateAngleShoot", start, angle, seconds, 0, platform::easing::linear);
    return seconds;
}

void ComputerController::cancelAction() {
    framework::DelayManager::cancel(_pressCall);
    _pressCall = {};
    _bShoot = false;
    _twm.reset();
    getInputs().remove(sim::UserInput::FIRE);
}

void ComputerController::onFrame() {
    const framework::ProfilerSpan span("exec", "computerController");
    PowerGauge* bar = shootBar();
    if (!_bShoot || bar == nullptr) {
        return;
    }
    // For a power of 0.6 the limit is about 0.570: a bar in steps of 1/18 passes 0.556, releases
    // at 0.611, and is then set to exactly 0.6.
    if (bar->progress() >= _shootPower - SHOOT_PROGRESS) {
        getInputs().remove(sim::UserInput::FIRE);
        _bShoot = false;
        bar->setProgress(_shootPower);
    }
}

} // namespace tamblor::play
