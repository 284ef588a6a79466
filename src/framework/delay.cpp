#include "framework/delay.hpp"

#include "platform/error.hpp"

namespace tamblor::framework {

Delay::Delay(double delayMs, platform::Handler func) : _delayMs(delayMs), _func(std::move(func)) {
    if (delayMs < 0) {
        throw platform::Error("arg t must be > than 0");
    }
    start();
}

void Delay::start() {
    // The timer holds a copy: the call may destroy this delay.
    _timer.startOnce(_delayMs, _func);
}

} // namespace tamblor::framework
