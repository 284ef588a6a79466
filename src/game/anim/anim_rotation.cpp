/*
 * Carries one node round a pivot on a repeating timer, setting its position from an angle and a
 * fixed radius. `rotate` measures both from where the node stands, works out a signed step and a
 * number of steps, and starts the timer. `onTick` then places the node, sends the update event and
 * counts down. The state is shared, so a new `rotate` replaces the rotation in progress, while the
 * listeners stay.
 */
#include "game/anim/anim_rotation.hpp"

#include "platform/error.hpp"
#include "platform/event_dispatcher.hpp"
#include "platform/node.hpp"
#include "platform/service_state.hpp"
#include "platform/timer.hpp"

#include <cmath>

namespace tamblor::scene {
namespace {

constexpr double STEPS_PER_SECOND = 30;

struct Rotation {
    platform::Weak<platform::Node> sp;
    platform::Point pivot;
    double distance = 0;
    double incremAngle = 0;
    double curAngle = 0;
    int stepsLeft = 0;
    platform::Timer timer;
    platform::EventDispatcher dispatcher;
};

Rotation& rotation() {
    static platform::ServiceState<Rotation> current;
    return *current;
}

void onTick() {
    Rotation& current = rotation();
    platform::Node* sp = current.sp.get();
    // The node is held weakly: once it is gone, the timer ends here instead of moving it.
    if (!sp || current.stepsLeft <= 0) {
        current.timer.stop();
        return;
    }
    sp->setPosition(current.pivot.x + current.distance * std::cos(current.curAngle),
                    current.pivot.y + current.distance * std::sin(current.curAngle));
    current.dispatcher.dispatchEvent(AnimRotationEvent(AnimRotationEvent::UPDATE));
    current.curAngle += current.incremAngle;
    if (--current.stepsLeft == 0) {
        current.timer.stop();
    }
}

} // namespace

void AnimRotation::rotate(platform::Node& sp, platform::Point pivot, double anglerad, double angletarget,
                          double radpersec) {
    if (!std::isnan(anglerad) && !std::isnan(angletarget)) {
        throw platform::Error("you can't specify _anglerad AND _angletarget (one must be NaN)");
    }
    if (!(radpersec > 0)) {
        throw platform::Error("_radpersec must be > 0");
    }
    Rotation& current = rotation();
    current.timer.stop();
    const double initAngle = std::atan2(sp.y() - pivot.y, sp.x() - pivot.x);
    double angle = anglerad;
    if (std::isnan(angle) && !std::isnan(angletarget)) {
        angle = angletarget - initAngle;
    }
    current.sp = &sp;
    current.pivot = pivot;
    current.incremAngle = radpersec / STEPS_PER_SECOND * (angle < 0 ? -1 : 1);
    // Angle and step have the same sign, so the quotient is not negative. A turn of 1.2217 at
    // 2.5133 radians per second has steps of 0.0838, and floor(14.58) gives 14 of them, about 467
    // ms. A turn smaller than one step, or two NaN angles, gives none, and the timer stays
    // stopped.
    const double steps = std::isnan(angle) ? 0 : std::floor(angle / current.incremAngle);
    current.stepsLeft = steps > 0 && steps < 1e6 ? static_cast<int>(steps) : 0;
    const double dx = sp.x() - pivot.x;
    const double dy = sp.y() - pivot.y;
    current.distance = std::sqrt(dx * dx + dy * dy);
    current.curAngle = initAngle;
    if (current.stepsLeft > 0) {
        current.timer.startRepeating(1000 / STEPS_PER_SECOND, &onTick);
    }
}

void AnimRotation::stop() {
    rotation().timer.stop();
    rotation().stepsLeft = 0;
}

void AnimRotation::addEventListener(std::string_view type, platform::Handler handler) {
    rotation().dispatcher.addEventListener(type, std::move(handler));
}

} // namespace tamblor::scene
