#pragma once

#include "platform/timer.hpp"

#include <tuple>

namespace tamblor::framework {

/// One delayed call that its owner keeps; destroying it cancels the call. The call comes from the loop, never
/// from the code that starts it, even at 0 ms. A handler carries its arguments as captures.
class Delay final {
public:
    /// The most arguments that the second constructor takes.
    static constexpr std::size_t MAX_PARAMS = 10;

    /// Starts the countdown. Throws for a negative time.
    Delay(double delayMs, platform::Handler func);

    /// Calls `func` with copies of the arguments, taken now.
    template <class F, class... Args>
    requires(sizeof...(Args) > 0 && std::is_invocable_v<F&, Args&...>) Delay(double delayMs, F func, Args... args)
        : Delay(delayMs, platform::Handler([func, params = std::make_tuple(std::move(args)...)]() mutable {
                    std::apply(func, params);
                })) {
        static_assert(sizeof...(Args) <= MAX_PARAMS,
                      "Class Delay doesn't accept more than 10 parameters, you need to edit the class");
    }

    Delay(const Delay&) = delete;
    Delay& operator=(const Delay&) = delete;

    /// Both halt the countdown; nothing of the time already waited is kept.
    void stop() { _timer.stop(); }
    void pause() { stop(); }

    /// Both count the full delay again, also after the call was made, which then comes once more.
    void start();
    void resume() { start(); }

    /// Already false while the call runs.
    [[nodiscard]] bool waiting() const { return _timer.running(); }
    [[nodiscard]] const platform::Handler& func() const { return _func; }

private:
    double _delayMs;
    platform::Handler _func;
    platform::Timer _timer;
};

} // namespace tamblor::framework
