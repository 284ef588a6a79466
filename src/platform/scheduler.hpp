#pragma once

#include "platform/timer.hpp"

#include <chrono>
#include <deque>
#include <map>
#include <vector>

namespace tamblor::platform {

/// The clock and the queues behind `Loop` and `Timer`. The runtime turns it; nothing above the platform needs it.
class Scheduler final {
public:
    /// Never destroyed: static services own timers, and these may go in any order at exit.
    [[nodiscard]] static Scheduler& instance();

    /// Back to time 0 with nothing scheduled.
    void reset(bool realClock);

    [[nodiscard]] double nowMs() const;
    [[nodiscard]] std::int64_t unixTimeMs() const;
    void setManualTime(double ms) { _manualMs = ms; }

    void schedule(Timer& timer, double delayMs);
    void cancel(Timer& timer);

    /// Infinity when no timer runs.
    [[nodiscard]] double nextDueMs() const;
    [[nodiscard]] bool hasPosted() const { return !_posted.empty(); }

    void runDueTimers();
    void runPosted();
    void runFrameListeners();

private:
    friend class Loop;

    void insert(Timer& timer, double dueMs);

    std::optional<std::chrono::steady_clock::time_point> _realOrigin;
    double _manualMs = 0;
    std::int64_t _unixOriginMs = 0;

    std::map<Timer::Slot, Timer*> _timers;
    std::uint64_t _started = 0;
    bool _firing = false;
    std::deque<Handler> _posted;
    std::vector<std::shared_ptr<Handler>> _frameListeners;
    std::vector<std::weak_ptr<Handler>> _dueFrameListeners; ///< Empty between frames.

    bool _startupComplete = false;
    int _errorCount = 0;
};

} // namespace tamblor::platform
