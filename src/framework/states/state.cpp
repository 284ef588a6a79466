/*
 * Records what a state shows and stores, checking each property name before it reaches the
 * property set. Nothing here touches the display objects themselves; the values wait in the set
 * until it is applied.
 */
#include "framework/states/state.hpp"

#include "framework/layoutengine/layout_sprite.hpp"
#include "framework/states/display_object_info.hpp"
#include "platform/error.hpp"

#include <algorithm>

namespace tamblor::framework {

bool State::containDobj(const platform::Node& object) const {
    return std::ranges::any_of(_listdobj, [&](const platform::NodePtr& listed) { return listed.get() == &object; });
}

void State::setComponentProperty(const platform::NodePtr& object, std::string_view prop, const platform::Value& value) {
    // "scale" is not in `PROPERTIES`, so it must be split before the name check below, which would
    // reject it.
    if (prop == "scale") {
        _propertySet.add(object, "scaleX", value);
        _propertySet.add(object, "scaleY", value);
        return;
    }
    // The margins are known names, so the next check alone would let them through for an object of
    // another class.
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
    _transitionDef.setGiven(transitionmode, tempo, timetransform, effecttransform);
    if (customTransition) {
        _transitionDef.customTransition = std::move(customTransition);
    }
}

} // namespace tamblor::framework
