#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tamblor::framework {

/// Reads a colour: a name in any case, or hexadecimal digits after "#", after "0x" or alone.
class ColorDefinitions final {
public:
    ColorDefinitions() = delete;

    /// As a number; 0 for anything else.
    [[nodiscard]] static std::int32_t get(std::string_view text);

    /// As digits without a prefix; anything else comes back unchanged.
    [[nodiscard]] static std::string getText(std::string_view text);
};

} // namespace tamblor::framework
