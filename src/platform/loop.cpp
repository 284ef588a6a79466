/*
 * Static access to the state of the one `Scheduler`, which holds the listeners, posted handlers,
 * timers and counters. `guard` stands apart: it runs work that may throw and decides whether the
 * failure goes on to the caller.
 */
#include "platform/loop.hpp"

#include "platform/scheduler.hpp"
#include "platform/trace.hpp"

#include <algorithm>

namespace tamblor::platform {

double Loop::nowMs() {
    return Scheduler::instance().nowMs();
}

std::int64_t Loop::unixTimeMs() {
    return Scheduler::instance().unixTimeMs();
}

void Loop::addFrameListener(Handler handler) {
    auto& listeners = Scheduler::instance()._frameListeners;
    // Adding an equal handler again does nothing, so one removal is enough.
    if (std::none_of(listeners.begin(), listeners.end(), [&](const auto& listener) { return *listener == handler; })) {
        listeners.push_back(std::make_shared<Handler>(std::move(handler)));
    }
}

void Loop::removeFrameListener(const Handler& handler) {
    std::erase_if(Scheduler::instance()._frameListeners, [&](const auto& listener) { return *listener == handler; });
}

void Loop::post(Handler handler) {
    Scheduler::instance()._posted.push_back(std::move(handler));
}

void Loop::startupComplete() {
    Scheduler::instance()._startupComplete = true;
}

void Loop::guard(const std::function<void()>& work) {
    Scheduler& scheduler = Scheduler::instance();
    try {
        work();
    } catch (const std::exception& error) {
        // Until `startupComplete` is called, a failure is passed on to the caller. Later it is
        // counted and logged, and the caller carries on.
        if (!scheduler._startupComplete) {
            // Reset here because the exception leaves the loop by this way.
            scheduler._firing = false;
            throw;
        }
        ++scheduler._errorCount;
        warn(std::string("error: ") + error.what());
    }
}

int Loop::errorCount() {
    return Scheduler::instance()._errorCount;
}

int Loop::timerCount() {
    return static_cast<int>(Scheduler::instance()._timers.size());
}

int Loop::frameListenerCount() {
    const auto& listeners = Scheduler::instance()._frameListeners;
    // Listeners whose handler is empty may still be in the list and are not counted.
    return static_cast<int>(
        std::count_if(listeners.begin(), listeners.end(), [](const auto& listener) { return bool(*listener); }));
}

} // namespace tamblor::platform
