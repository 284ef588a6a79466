#include "events/input_text_change_event.hpp"

#include "framework/delay.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"
#include "platform/text/text_field.hpp"

namespace tamblor::events {
namespace {

struct State {
    platform::Weak<platform::TextField> field;
    int minChars = 0;
    double delayMs = 0;
    platform::Handler handler;
    std::unique_ptr<framework::Delay> wait; ///< The pending call, or the last one.
};

State& state() {
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

/// The length in UTF-16 units, as the field's users count characters.
int lengthOf(const std::string& text) {
    int units = 0;
    for (const char32_t code : platform::decodeUtf8(text)) {
        units += code > 0xFFFF ? 2 : 1;
    }
    return units;
}

void onChange() {
    State& s = state();
    platform::TextField* field = s.field.get();
    if (field && lengthOf(field->text()) >= s.minChars) {
        // A shorter text leaves a pending call alone: the handler then reads what the field holds.
        // The delay is checked here, where the wait starts: a negative one throws and leaves no call pending, since
        // the wait before is dropped first, and dropping a delay cancels its call.
        s.wait.reset();
        s.wait = std::make_unique<framework::Delay>(s.delayMs, [] { state().handler(); });
    }
}

} // namespace

void InputTextChangeEvent::init(platform::TextField& field, int minChars, double delaySeconds,
                                platform::Handler handler) {
    State& s = state();
    if (platform::TextField* previous = s.field.get()) {
        previous->removeEventListener(platform::Event::CHANGE, &onChange);
    }
    s.wait.reset();
    s.field = &field;
    s.minChars = minChars;
    s.delayMs = delaySeconds * 1000;
    s.handler = std::move(handler);
    field.addEventListener(platform::Event::CHANGE, &onChange);
}

} // namespace tamblor::events
