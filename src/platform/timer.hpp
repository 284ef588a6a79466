#pragma once

#include "platform/handler.hpp"

#include <cstdint>
#include <optional>

namespace tamblor::platform {

/// Calls a handler later: between frames, and never inside the call that starts it, even at 0 ms.
/// Destroying the timer stops it. Its handler may stop, restart or destroy it.
class Timer final {
public:
    Timer() = default;
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;
    ~Timer() { stop(); }

    /// Both replace whatever the timer was waiting for. A negative or NaN time counts as 0.
    void startOnce(double delayMs, Handler handler);
    /// Keeps its rate, so a short period may tick twice between two frames.
    void startRepeating(double periodMs, Handler handler);

    void stop();

    /// A one-shot timer has stopped by the time its handler runs.
    [[nodiscard]] bool running() const { return _slot.has_value(); }

    /// Until the next call; 0 when stopped.
    [[nodiscard]] double remainingMs() const;

private:
    friend class Scheduler;

    /// The due time, then the order of starting.
    using Slot = std::pair<double, std::uint64_t>;

    std::optional<Slot> _slot;
    double _periodMs = 0; ///< 0 for a one-shot timer.
    Handler _handler;
};

} // namespace tamblor::platform
