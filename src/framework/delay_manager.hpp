#pragma once

#include "platform/handler.hpp"

#include <cstdint>
#include <string_view>
#include <tuple>

namespace tamblor::framework {

/// Delayed calls that nobody has to keep, in named groups that are cancelled together.
/// A call may itself add and cancel calls.
class DelayManager final {
public:
    DelayManager() = delete;

    /// The most arguments that the second form of `add` takes.
    static constexpr std::size_t MAX_PARAMS = 14;

    /// Names one call for the rest of the run. `CallId{}` names none.
    enum class CallId : std::uint64_t {};

    /// The call comes from the loop, never from `add`, even at 0 ms. Throws for a negative time, and then
    /// registers nothing. Calls due at the same moment come in the order of their `add`.
    /// @param group  compared exactly; "" is a group like any other
    static CallId add(std::string_view group, double delayMs, platform::Handler func);

    /// Calls `func` with copies of the arguments, taken now.
    template <class F, class... Args>
    requires(sizeof...(Args) > 0 && std::is_invocable_v<F&, Args&...>) static CallId
        add(std::string_view group, double delayMs, F func, Args... args) {
        static_assert(sizeof...(Args) <= MAX_PARAMS, "DelayManager.add takes at most 14 arguments");
        return add(group, delayMs, platform::Handler([func, params = std::make_tuple(std::move(args)...)]() mutable {
                       std::apply(func, params);
                   }));
    }

    /// Harmless for a call that was already made or cancelled.
    static void cancel(CallId call);

    /// Cancels the waiting calls of one group; the others' go on.
    static void resetGroup(std::string_view group);

    /// Cancels the calls of every group.
    static void reset();

    /// Calls still to come, to find leaks.
    [[nodiscard]] static int waitingCount();
};

} // namespace tamblor::framework
