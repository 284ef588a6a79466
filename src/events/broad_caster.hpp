#pragma once

#include "platform/handler.hpp"

namespace tamblor::events {

/// The application's event bus. Subscriptions last as long as their handler's owner.
class BroadCaster final {
public:
    BroadCaster() = delete;

    /// Adding an equal handler for the same type again changes nothing.
    static void addEventListener(std::string_view type, platform::Handler handler);

    /// Calls the type's handlers before it returns, in the order of subscription. Nothing is queued.
    static void dispatchEvent(platform::Event& event);
    static void dispatchEvent(platform::Event&& event) { dispatchEvent(event); }
};

} // namespace tamblor::events
