/*
 * A click on the stage starts a wait of 60 s; when it runs out, `becomeIdle` sets the flag and
 * sends the start event, and the next click sends the stop event and waits again. Clicks count
 * from `init` on, while listeners may be added before it.
 */
#include "events/iddle_detection.hpp"

#include "platform/event_dispatcher.hpp"
#include "platform/input_events.hpp"
#include "platform/service_state.hpp"
#include "platform/stage.hpp"
#include "platform/timer.hpp"

namespace tamblor::events {
namespace {

struct State {
    platform::EventDispatcher dispatcher;
    platform::Timer wait;
    bool idle = false;
};

State& state() {
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

void becomeIdle() {
    State& s = state();
    s.idle = true;
    s.dispatcher.dispatchEvent(IddleEvent(IddleEvent::START_IDDLE));
}

void onClick() {
    State& s = state();
    if (s.idle) {
        s.dispatcher.dispatchEvent(IddleEvent(IddleEvent::STOP_IDDLE));
        s.idle = false;
    }
    s.wait.startOnce(IddleDetection::TIME_IDDLE * 1000.0, &becomeIdle);
}

} // namespace

void IddleDetection::init(platform::Stage& stage) {
    stage.addEventListener(platform::PointerEvent::CLICK, &onClick);
    state().idle = false;
    // With the flag cleared, this starts the first wait without sending a stop event.
    onClick();
}

void IddleDetection::addEventListener(std::string_view type, platform::Handler handler) {
    state().dispatcher.addEventListener(type, std::move(handler));
}

} // namespace tamblor::events
