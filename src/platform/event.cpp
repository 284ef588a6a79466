/*
 * Creates events, copies them without their dispatch state and formats them for traces.
 */
#include "platform/event.hpp"

#include <fmt/core.h>

#include <cstdlib>
#include <cxxabi.h>

namespace tamblor::platform {

Event::Event(std::string_view type, bool bubbles, bool cancelable)
    : _type(type), _bubbles(bubbles), _cancelable(cancelable) {}

std::unique_ptr<Event> Event::clone() const {
    return std::make_unique<Event>(_type, _bubbles, _cancelable);
}

std::string Event::toString() const {
    return toString("");
}

std::string Event::toString(std::string_view fields) const {
    // The demangler allocates with malloc, so the buffer is released with free. On failure it
    // returns null, and the plain name stands in.
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, nullptr), std::free);
    const std::string_view qualified = demangled ? demangled.get() : "Event";
    // Without a colon `rfind` gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    return fmt::format("[{} type=\"{}\"{}{} bubbles={} cancelable={} eventPhase={}]",
                       qualified.substr(qualified.rfind(':') + 1), _type, fields.empty() ? "" : " ", fields, _bubbles,
                       _cancelable, phase() == Phase::AtTarget ? "atTarget" : "bubbling");
}

} // namespace tamblor::platform
