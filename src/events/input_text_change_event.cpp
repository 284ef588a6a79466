#include "events/input_text_change_event.hpp"

#include "platform/error.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"
#include "platform/text/text_field.hpp"
#include "platform/timer.hpp"

namespace tamblor::events {
namespace {

struct State {
    platform::Weak<platform::TextField> field;
    int minChars = 0;
    double delayMs = 0;
    platform::Handler handler;
    platform::Timer wait;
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
        s.wait.startOnce(s.delayMs, [] { state().handler(); });
    }
}

} // namespace

void InputTextChangeEvent::init(platform::TextField& field, int minChars, double delaySeconds,
                                platform::Handler handler) {
    if (!(delaySeconds >= 0)) {
        throw platform::Error("arg t must be > than 0");
    }
    State& s = state();
    if (platform::TextField* previous = s.field.get()) {
        previous->removeEventListener(platform::Event::CHANGE, &onChange);
    }
    s.wait.stop();
    s.field = &field;
    s.minChars = minChars;
    s.delayMs = delaySeconds * 1000;
    s.handler = std::move(handler);
    field.addEventListener(platform::Event::CHANGE, &onChange);
}

} // namespace tamblor::events
