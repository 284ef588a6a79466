#pragma once

#include "platform/handler.hpp"
#include "platform/object.hpp"

namespace tamblor::platform {

/// Calls listeners by event type, at once and in the order in which they were added.
/// One added during a dispatch waits for the next; one removed during a dispatch is not called.
class EventDispatcher : public Object {
public:
    /// Adding an equal handler for the same type again changes nothing.
    void addEventListener(std::string_view type, Handler handler);
    void removeEventListener(std::string_view type, const Handler& handler);
    void removeAllEventListeners();
    [[nodiscard]] bool hasEventListener(std::string_view type) const;

    /// What a listener throws reaches the caller. A listener may destroy the dispatcher.
    void dispatchEvent(Event& event);
    void dispatchEvent(Event&& event) { dispatchEvent(event); }
    void dispatchEvent(std::string_view type) { dispatchEvent(Event(type)); }

    /// Listeners in the whole program, to find leaks.
    [[nodiscard]] static int liveListenerCount();

protected:
    /// Where a bubbling event goes next.
    [[nodiscard]] virtual EventDispatcher* eventParent() const { return nullptr; }

private:
    struct Listener;

    void notify(Event& event);

    std::vector<std::shared_ptr<Listener>> _listeners;
};

} // namespace tamblor::platform
