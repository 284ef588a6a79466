#include "framework/states/state.hpp"

#include "framework/layoutengine/layout_sprite.hpp"
#include "framework/states/display_object_info.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"

#include <algorithm>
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

bool State::containDobj(const platform::Node& object) const {
    return std::ranges::any_of(_listdobj, [&](const platform::NodePtr& listed) { return listed.get() == &object; });
}

void State::setComponentProperty(const platform::NodePtr& object, std::string_view prop, const platform::Value& value) {
    if (prop == "scale") {
        _propertySet.add(object, "scaleX", value);
        _propertySet.add(object, "scaleY", value);
        return;
    }
    if (PropertySet::isLayoutProperty(prop) && !dynamic_cast<const LayoutSprite*>(object.get())) {
        throw platform::Error("property " + std::string(prop) + " is only allowed for LayoutSprite (" +
                              describeObject(*object) + ")");
    }
    if (!PropertySet::isKnownProperty(prop)) {
        throw platform::Error("property " + std::string(prop) + " is not allowed to be set in statemanager");
    }
    _propertySet.add(object, prop, value);
}

void State::setTransitionDef(std::string_view transitionmode, double tempo, double timetransform,
                             platform::Easing effecttransform, std::shared_ptr<CustomTransition> customTransition) {
    if (!transitionmode.empty()) {
        _transitionDef.mode = transitionmode;
    }
    if (!std::isnan(tempo)) {
        _transitionDef.tempo = tempo;
    }
    if (!std::isnan(timetransform)) {
        _transitionDef.timetransform = timetransform;
    }
    if (effecttransform) {
        _transitionDef.effecttransform = effecttransform;
    }
    if (customTransition) {
        _transitionDef.customTransition = std::move(customTransition);
    }
}

} // namespace tamblor::framework
