#pragma once

#include "platform/handler.hpp"

namespace tamblor::platform {
class TextField;
}

namespace tamblor::events {

/// Tells when the player pauses while typing in one field.
class InputTextChangeEvent final {
public:
    InputTextChangeEvent() = delete;

    /// Each edit that leaves at least `minChars` restarts the wait; a shorter text does not cancel it.
    /// A field watched before is let go. A negative delay is refused by the edit that would start the wait.
    static void init(platform::TextField& field, int minChars, double delaySeconds, platform::Handler handler);
};

} // namespace tamblor::events
