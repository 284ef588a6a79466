#include "platform/scheduler.hpp"

#include "platform/loop.hpp"

#include <limits>
#include <utility>

namespace tamblor::platform {
namespace {

/// The date at which a manual clock starts, so that runs repeat: the first of January 2025.
constexpr std::int64_t MANUAL_UNIX_ORIGIN_MS = 1'735'689'600'000;

/// A repeating timer that is further behind than this drops the ticks that it missed.
constexpr double MAX_CATCH_UP_MS = 100;

} // namespace

Scheduler& Scheduler::instance() {
    static Scheduler& scheduler = *new Scheduler;
    return scheduler;
}

void Scheduler::reset(bool realClock) {
    using namespace std::chrono;
    while (!_timers.empty()) {
        _timers.begin()->second->stop();
    }
    // Dropping a handler can destroy objects that call back into the scheduler, so it is made whole first.
    const Scheduler old = std::exchange(*this, Scheduler());
    _unixOriginMs = MANUAL_UNIX_ORIGIN_MS;
    if (realClock) {
        _realOrigin = steady_clock::now();
        _unixOriginMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
}

double Scheduler::nowMs() const {
    using namespace std::chrono;
    return _realOrigin ? duration<double, std::milli>(steady_clock::now() - *_realOrigin).count() : _manualMs;
}

std::int64_t Scheduler::unixTimeMs() const {
    return _unixOriginMs + static_cast<std::int64_t>(nowMs());
}

void Scheduler::schedule(Timer& timer, double delayMs) {
    const double dueMs = nowMs() + (delayMs > 0 ? delayMs : 0);
    // A timer that restarts itself at 0 ms must not hold the manual clock still for ever.
    insert(timer, _firing && dueMs <= _manualMs ? _manualMs + 1 : dueMs);
}

void Scheduler::insert(Timer& timer, double dueMs) {
    cancel(timer);
    timer._slot = {dueMs, _started++};
    _timers.emplace(*timer._slot, &timer);
}

void Scheduler::cancel(Timer& timer) {
    if (timer._slot) {
        _timers.erase(*timer._slot);
        timer._slot.reset();
    }
}

double Scheduler::nextDueMs() const {
    return _timers.empty() ? std::numeric_limits<double>::infinity() : _timers.begin()->first.first;
}

void Scheduler::runDueTimers() {
    const double now = nowMs();
    _firing = true;
    while (nextDueMs() <= now) {
        Timer& timer = *_timers.begin()->second;
        const double dueMs = nextDueMs();
        const Handler handler = timer._handler;
        if (timer._periodMs > 0 && handler) {
            insert(timer, (now - dueMs > MAX_CATCH_UP_MS ? now : dueMs) + timer._periodMs);
        } else {
            timer.stop();
        }
        Loop::guard([&] { handler(); });
    }
    _firing = false;
}

void Scheduler::runPosted() {
    for (std::size_t left = _posted.size(); left > 0 && !_posted.empty(); --left) {
        const Handler handler = std::move(_posted.front());
        _posted.pop_front();
        Loop::guard([&] { handler(); });
    }
}

void Scheduler::runFrameListeners() {
    std::erase_if(_frameListeners, [](const auto& listener) { return !*listener; });
    // Held weakly, so that a listener removed meanwhile is skipped. The list's memory is kept from one frame to the
    // next; it is taken out meanwhile, in case a listener runs the frame listeners again.
    std::vector<std::weak_ptr<Handler>> due = std::move(_dueFrameListeners);
    due.assign(_frameListeners.begin(), _frameListeners.end());
    for (const auto& entry : due) {
        if (const auto listener = entry.lock()) {
            Loop::guard([&] { (*listener)(); });
        }
    }
    due.clear();
    _dueFrameListeners = std::move(due);
}

} // namespace tamblor::platform
