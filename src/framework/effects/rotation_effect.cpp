/*
 * Builds a turn as one rotation definition that starts from the target's present angle, so an init
 * after a finished play turns further from there.
 */
#include "framework/effects/rotation_effect.hpp"

#include "platform/class_builder.hpp"

namespace tamblor::framework {

const platform::ClassInfo& RotationEffect::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<RotationEffect, Effect>("framework.effects.RotationEffect");
    return info;
}

void RotationEffect::init() {
    reset();
    const std::string sens = sensRotation().empty() ? std::string(SENS_CLOCK) : sensRotation();
    keepRotation(std::isnan(amountRotation()) ? 20 : amountRotation(), sens);
    const platform::Node* target = realTarget();
    if (!target) {
        return;
    }
    const double from = target->rotationDegrees();
    // From 30 degrees the default turn of 20 ends at 50, or at 10 for "unclock"; rotation grows
    // clockwise.
    const double turn = sensRotation() == SENS_CLOCK ? amountRotation() : -amountRotation();
    addDef("rotation", from, from + turn, 0.4, 0);
}

} // namespace tamblor::framework
