#pragma once

#include <string_view>

namespace tamblor::sim {

/// The codes of the inputs that a player can hold.
class UserInput final {
public:
    UserInput() = delete;

    static constexpr std::string_view LEFT = "il";
    static constexpr std::string_view RIGHT = "ir";
    static constexpr std::string_view JUMP = "ij";
    static constexpr std::string_view FIRE = "if";
};

} // namespace tamblor::sim
