/*
 * Hands the timer to the shared scheduler, which tracks when it is due, while the handler and
 * period stay here.
 */
#include "platform/timer.hpp"

#include "platform/scheduler.hpp"

#include <algorithm>
#include <utility>

namespace tamblor::platform {

void Timer::startOnce(double delayMs, Handler handler) {
    _periodMs = 0;
    _handler = std::move(handler);
    Scheduler::instance().schedule(*this, delayMs);
}

void Timer::startRepeating(double periodMs, Handler handler) {
    // At least 1 ms; NaN fails the comparison and also becomes 1.
    const double period = periodMs > 1 ? periodMs : 1;
    startOnce(period, std::move(handler));
    // Set after `startOnce`, which resets the period to 0.
    _periodMs = period;
}

void Timer::stop() {
    Scheduler::instance().cancel(*this);
    // Dropped last: what the handler has captured may own this timer.
    const Handler dropped = std::exchange(_handler, {});
}

double Timer::remainingMs() const {
    // An overdue timer reads 0, not a negative time.
    return _slot ? std::max(0.0, _slot->first - Scheduler::instance().nowMs()) : 0;
}

} // namespace tamblor::platform
