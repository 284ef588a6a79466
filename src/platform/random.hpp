#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tamblor::platform {

/// The program's one source of chance.
class Random final {
public:
    Random() = delete;

    /// Restarts the sequence. A seed gives the same sequence on every machine.
    static void seed(std::uint64_t value);

    /// Uniform in [0, 1).
    [[nodiscard]] static double next();

    /// Characters of `alphabet` drawn from the system's secure source, whatever the seed: for ids and passwords.
    [[nodiscard]] static std::string secureText(int length, std::string_view alphabet);
};

} // namespace tamblor::platform
