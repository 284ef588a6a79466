#pragma once

#include "platform/handler.hpp"

#include <cstdint>

namespace tamblor::platform {

/// The one event loop. A turn is: input, due timers, finished loads and requests, frame listeners, drawing.
class Loop final {
public:
    Loop() = delete;

    /// Frames come 30 times a second, and are never caught up.
    static constexpr double FRAME_MS = 1000.0 / 30;

    /// Milliseconds since the runtime started, on the clock that it was given.
    [[nodiscard]] static double nowMs();

    /// Milliseconds since 1970. It advances with `nowMs`.
    [[nodiscard]] static std::int64_t unixTimeMs();

    /// Calls the handler on every frame, in the order of adding. Adding it again changes nothing.
    static void addFrameListener(Handler handler);
    static void removeFrameListener(const Handler& handler);

    /// Calls the handler on a later turn, with the finished loads.
    static void post(Handler handler);

    /// Until this call an error in a handler ends the program (a test sees it thrown by `Runtime::advance`).
    /// From then on the loop logs it, counts it and goes on.
    static void startupComplete();

    /// Runs one handler's worth of work under the rule of `startupComplete`.
    static void guard(const std::function<void()>& work);

    /// Errors caught so far.
    [[nodiscard]] static int errorCount();

    /// Running timers and frame listeners, to find leaks.
    [[nodiscard]] static int timerCount();
    [[nodiscard]] static int frameListenerCount();
};

} // namespace tamblor::platform
