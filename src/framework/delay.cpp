#include "framework/delay.hpp"

#include "platform/error.hpp"

namespace tamblor::framework {

Delay::Delay(double delayMs, platform::Handler func) : _delayMs(delayMs), _func(std::move(func)) {
    if (delayMs < 0) {
        throw platform::Error("arg t must be > than 0");
    }
    start();
}

Delay::Delay(double delayMs, Call func, platform::Value::List params)
    : _delayMs(delayMs), _call(std::move(func)),
      // Copied out before the call: it may destroy this delay.
      _func([this] {
          const Call call = _call;
          const platform::Value::List held = _params;
          call(held);
      }) {
    if (delayMs < 0) {
        throw platform::Error("arg t must be > than 0");
    }
    setParams(std::move(params));
    start();
}

void Delay::setParams(platform::Value::List params) {
    if (params.size() > MAX_PARAMS) {
        throw platform::Error("Class Delay doesn't accept more than 10 parameters, you need to edit the class");
    }
    _params = std::move(params);
}

void Delay::start() {
    // The timer holds a copy: the call may destroy this delay.
    _timer.startOnce(_delayMs, _func);
}

} // namespace tamblor::framework
