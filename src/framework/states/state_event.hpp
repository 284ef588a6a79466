#pragma once

#include "platform/event.hpp"

#include <optional>

namespace tamblor::framework {

/// The state engine's events. Only "stateEventGoto" carries the three fields.
class StateEvent final : public platform::EventOf<StateEvent> {
public:
    using EventOf::EventOf;

    /// The tree is built and its looks recorded.
    static constexpr std::string_view COMPLETE = "stateEventComplete";
    /// A manager changed its current state.
    static constexpr std::string_view GOTO = "stateEventGoto";

    std::string idstatemanager;
    std::string idstate;
    /// Nothing at the manager's first change.
    std::optional<std::string> prevstate;
};

} // namespace tamblor::framework
