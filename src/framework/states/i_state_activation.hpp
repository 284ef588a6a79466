#pragma once

namespace tamblor::framework {

/// For a node or a behaviour that must know when a state that shows it, or one of its ancestors, is entered or
/// left: to stop its frame work while it is hidden, for instance.
class IStateActivation {
public:
    virtual ~IStateActivation() = default;

    virtual void state_activate() = 0;
    virtual void state_deactivate() = 0;
};

} // namespace tamblor::framework
