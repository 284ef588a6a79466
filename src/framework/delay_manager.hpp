#pragma once

#include "platform/handler.hpp"

#include <cstdint>
#include <string_view>

namespace tamblor::framework {

/// Delayed calls that nobody has to keep, in named groups that are cancelled together.
/// A call may itself add and cancel calls.
class DelayManager final {
public:
    DelayManager() = delete;

    /// Names one call for the rest of the run. `CallId{}` names none.
    enum class CallId : std::uint64_t {};

    /// The call comes from the loop, never from `add`, even at 0 ms. Throws for a negative time.
    /// @param group  compared exactly; "" is a group like any other
    static CallId add(std::string_view group, double delayMs, platform::Handler func);

    /// Harmless for a call that was already made or cancelled.
    static void cancel(CallId call);

    static void resetGroup(std::string_view group);

    /// Cancels the calls of every group.
    static void reset();
};

} // namespace tamblor::framework
