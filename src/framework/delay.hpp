#pragma once

#include "platform/timer.hpp"
#include "platform/value.hpp"

#include <functional>

namespace tamblor::framework {

/// One delayed call that its owner keeps; destroying it cancels the call. The call comes from the loop, never
/// from the code that starts it, even at 0 ms.
class Delay final {
public:
    /// The most arguments that a delay holds.
    static constexpr std::size_t MAX_PARAMS = 10;

    using Call = std::function<void(const platform::Value::List& params)>;

    /// Starts the countdown of a call without arguments. Throws for a negative time.
    Delay(double delayMs, platform::Handler func);

    /// Starts the countdown of a call that gets the argument list held when it fires, `params` unless it was
    /// written since. Throws for a negative time or more than `MAX_PARAMS` arguments, before anything starts.
    Delay(double delayMs, Call func, platform::Value::List params);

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

    [[nodiscard]] const platform::Value::List& params() const { return _params; }

    /// Replaces the argument list of the calls to come. Throws for more than `MAX_PARAMS` arguments.
    void setParams(platform::Value::List params);

private:
    double _delayMs;
    Call _call;
    platform::Value::List _params;
    platform::Handler _func;
    platform::Timer _timer;
};

} // namespace tamblor::framework
