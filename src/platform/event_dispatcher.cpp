/*
 * Stores listeners in order and delivers events from two snapshots: `dispatchEvent` fixes the
 * chain of dispatchers, then `notify` fixes the matching listeners at each step. Listener code can
 * therefore change the lists or the tree while a dispatch runs.
 */
#include "platform/event_dispatcher.hpp"

#include <algorithm>

namespace tamblor::platform {
namespace {

// A plain int, so listeners must not be created or destroyed on several threads at once.
int listenerCount = 0;

} // namespace

struct EventDispatcher::Listener {
    Listener(std::string_view eventType, Handler code) : type(eventType), handler(std::move(code)) { ++listenerCount; }
    ~Listener() { --listenerCount; }

    std::string type;
    Handler handler;
};

void EventDispatcher::addEventListener(std::string_view type, Handler handler) {
    // A handler can become empty after it was added. Such entries are purged here; until then
    // `hasEventListener` passes over them.
    std::erase_if(_listeners, [](const auto& listener) { return !listener->handler; });
    const auto same = [&](const auto& listener) { return listener->type == type && listener->handler == handler; };
    if (std::none_of(_listeners.begin(), _listeners.end(), same)) {
        _listeners.push_back(std::make_shared<Listener>(type, std::move(handler)));
    }
}

void EventDispatcher::removeEventListener(std::string_view type, const Handler& handler) {
    std::erase_if(_listeners,
                  [&](const auto& listener) { return listener->type == type && listener->handler == handler; });
}

void EventDispatcher::removeAllEventListeners() {
    _listeners.clear();
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
    return std::any_of(_listeners.begin(), _listeners.end(),
                       [type](const auto& listener) { return listener->type == type && listener->handler; });
}

void EventDispatcher::dispatchEvent(Event& event) {
    // The way up is fixed first, and kept alive where it can be: a listener may take the tree apart.
    std::vector<std::pair<Weak<EventDispatcher>, std::shared_ptr<Trackable>>> path;
    for (EventDispatcher* step = this; step; step = event.bubbles() ? step->eventParent() : nullptr) {
        // Where no shared_ptr owns the dispatcher, `lock` yields null, and only the weak `step`
        // tells whether it still exists.
        path.emplace_back(step, step->weak_from_this().lock());
    }
    event._target = this;
    // Lets an event that was stopped in an earlier dispatch be sent again.
    event._stopped = false;
    for (const auto& [step, owner] : path) {
        if (step && !event._stopped) {
            step->notify(event);
        }
    }
}

void EventDispatcher::notify(Event& event) {
    // Held weakly, so that a listener removed meanwhile is skipped.
    std::vector<std::weak_ptr<Listener>> due;
    for (const auto& listener : _listeners) {
        if (listener->type == event.type()) {
            due.push_back(listener);
        }
    }
    for (const auto& entry : due) {
        // The handler is copied out, so the running code does not depend on a `Listener` that it
        // may itself remove.
        const Handler handler = entry.expired() ? Handler() : entry.lock()->handler;
        event._currentTarget = this;
        handler(event);
    }
}

int EventDispatcher::liveListenerCount() {
    return listenerCount;
}

} // namespace tamblor::platform
