#pragma once

#include <string_view>

namespace tamblor::framework {

/// The kind of machine that the program runs on.
class DeviceType final {
public:
    DeviceType() = delete;

    static constexpr std::string_view ANDROID = "android";
    static constexpr std::string_view IOS = "ios";
    static constexpr std::string_view COMPUTER = "computer";

    /// Worked out at the first call.
    [[nodiscard]] static std::string_view getType();

    [[nodiscard]] static std::string_view fromManufacturer(std::string_view manufacturer);
};

} // namespace tamblor::framework
