#include "events/broad_caster.hpp"

#include "platform/event_dispatcher.hpp"
#include "platform/service_state.hpp"

namespace tamblor::events {
namespace {

platform::EventDispatcher& bus() {
    // Made on first use and never destroyed: listeners may be added from anywhere during start-up, and
    // events may still be sent while the other services go at exit.
    static auto& instance = *new platform::ServiceState<platform::EventDispatcher>;
    return *instance;
}

} // namespace

void BroadCaster::addEventListener(std::string_view type, platform::Handler handler) {
    bus().addEventListener(type, std::move(handler));
}

void BroadCaster::dispatchEvent(platform::Event& event) {
    bus().dispatchEvent(event);
}

} // namespace tamblor::events
