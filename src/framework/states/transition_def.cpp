/*
 * Registers the base of custom transitions under its class name and merges given values into
 * transition parameters. The base's own transition only throws, so a subclass has to override it.
 * Calling setGiven level after level lets a later given value replace an earlier one.
 */
#include "framework/states/transition_def.hpp"

#include "platform/class_builder.hpp"
#include "platform/error.hpp"

#include <cmath>

namespace tamblor::framework {

const platform::ClassInfo& CustomTransition::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<CustomTransition, platform::Object>("framework.states.CustomTransition");
    return info;
}

void CustomTransition::transition(const std::string& /*idsm*/, const std::optional<std::string>& /*idstateprev*/,
                                  const std::string& /*idstate*/, const Records& /*dobjhide*/,
                                  const Records& /*dobjshow*/) {
    throw platform::Error("Method CustomTransitioner.transition must be overriden");
}

void TransitionDef::setGiven(std::string_view givenMode, double givenTempo, double givenTimetransform,
                             platform::Easing givenEffecttransform) {
    if (!givenMode.empty()) {
        mode = givenMode;
    }
    // NaN is unequal even to itself, hence isnan rather than a comparison; a tempo of 0 counts as
    // given and is stored.
    if (!std::isnan(givenTempo)) {
        tempo = givenTempo;
    }
    if (!std::isnan(givenTimetransform)) {
        timetransform = givenTimetransform;
    }
    if (givenEffecttransform) {
        effecttransform = givenEffecttransform;
    }
}

} // namespace tamblor::framework
