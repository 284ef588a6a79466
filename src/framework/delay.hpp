#pragma once

#include "platform/timer.hpp"

namespace tamblor::framework {

/// One delayed call that its owner keeps; destroying it cancels the call. The call comes from the loop, never
/// from the code that starts it, even at 0 ms. A handler carries its arguments as captures.
class Delay final {
public:
    /// Starts the countdown. Throws for a negative time.
    Delay(double delayMs, platform::Handler func);

    void stop() { _timer.stop(); }
    void pause() { stop(); }

    /// Both count the full delay again, also after the call was made.
    void start() { _timer.startOnce(_delayMs, _func); }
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
