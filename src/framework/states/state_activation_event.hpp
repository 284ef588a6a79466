#pragma once

#include "platform/event.hpp"

namespace tamblor::framework {

/// Sent on a node or a behaviour that implements `IStateActivation`, right after its `state_activate` or
/// `state_deactivate`. Its target is that node or behaviour; it carries nothing else.
class StateActivationEvent final : public platform::EventOf<StateActivationEvent> {
public:
    using EventOf::EventOf;

    static constexpr std::string_view ACTIVATE = "stateActivationActivate";
    static constexpr std::string_view DEACTIVATE = "stateActivationDeactivate";
};

} // namespace tamblor::framework
