#pragma once

#include "framework/states/property_set.hpp"
#include "framework/states/transition_def.hpp"

namespace tamblor::framework {

class Effect;

/// One named state of a manager: the objects that it shows, the values that it stores for them, its own effects
/// and transition parameters, and its rollover effects.
class State final {
public:
    explicit State(std::string id) : _id(std::move(id)) {}

    [[nodiscard]] const std::string& id() const { return _id; }

    /// In the order added; repeats are kept.
    [[nodiscard]] const std::vector<platform::NodePtr>& listdobj() const { return _listdobj; }
    void addComponent(platform::NodePtr object) { _listdobj.push_back(std::move(object)); }
    [[nodiscard]] bool containDobj(const platform::Node& object) const;

    /// "scale" stores "scaleX" and "scaleY". Throws for a margin of an object that is no `LayoutSprite`, then for a
    /// name outside `PropertySet::PROPERTIES`.
    void setComponentProperty(const platform::NodePtr& object, std::string_view prop, const platform::Value& value);

    /// Replaces only what is given: a mode other than "", numbers, and present easing and custom transition.
    /// Nothing ever clears a state's custom transition.
    void setTransitionDef(std::string_view transitionmode, double tempo, double timetransform,
                          platform::Easing effecttransform, std::shared_ptr<CustomTransition> customTransition);

    [[nodiscard]] PropertySet& propertySet() { return _propertySet; }
    [[nodiscard]] const PropertySet& propertySet() const { return _propertySet; }
    [[nodiscard]] const TransitionDef& transitionDef() const { return _transitionDef; }

    std::shared_ptr<Effect> effect;
    std::shared_ptr<Effect> effecthide;
    /// Played on the manager's container while the pointer is over the state's roll item.
    std::shared_ptr<Effect> buttoneffect;
    std::shared_ptr<Effect> buttoneffecthide;

private:
    std::string _id;
    std::vector<platform::NodePtr> _listdobj;
    TransitionDef _transitionDef;
    PropertySet _propertySet;
};

} // namespace tamblor::framework
