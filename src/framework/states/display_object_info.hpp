#pragma once

#include "platform/node.hpp"

namespace tamblor::framework {

class Effect;

/// What a state manager knows of one display object that it handles.
class DisplayObjectInfo final {
public:
    DisplayObjectInfo(platform::NodePtr displayObject, std::string classname, std::string name)
        : _displayObject(std::move(displayObject)), _classname(std::move(classname)), _name(std::move(name)) {}

    [[nodiscard]] const platform::NodePtr& displayObject() const { return _displayObject; }

    /// As `ObjectSearch::getClassName` gave it at registration.
    [[nodiscard]] const std::string& classname() const { return _classname; }

    /// The instance name at registration.
    [[nodiscard]] const std::string& name() const { return _name; }

    /// The object's own show and hide effects, which win over those of its states and its manager.
    std::shared_ptr<Effect> effect;
    std::shared_ptr<Effect> effecthide;

    /// Whether the manager's current state shows the object.
    bool display = false;

private:
    platform::NodePtr _displayObject;
    std::string _classname;
    std::string _name;
};

} // namespace tamblor::framework
