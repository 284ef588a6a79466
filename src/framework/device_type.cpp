#include "framework/device_type.hpp"

#include "platform/host.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"

#include <optional>

namespace tamblor::framework {
namespace {

struct State {
    std::optional<std::string_view> cached;
};

State& state() {
    // Never destroyed: objects that go at exit still reach it.
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

} // namespace

std::string_view DeviceType::getType() {
    if (!state().cached) {
        state().cached = fromManufacturer(platform::Host::manufacturer());
    }
    return *state().cached;
}

std::string_view DeviceType::fromManufacturer(std::string_view manufacturer) {
    const std::string lower = platform::toLower(manufacturer);
    // In this order: an Amazon tablet runs Android, whatever else its text says.
    if (lower.find("android linux") != std::string::npos || lower.find("amazon") != std::string::npos) {
        return ANDROID;
    }
    if (lower.find("ios") != std::string::npos) {
        return IOS;
    }
    return COMPUTER;
}

} // namespace tamblor::framework
