#pragma once

#include <string_view>

namespace tamblor::records {

/// The outcomes of a move, as the thrower's device declares them.
class StatusAction final {
public:
    StatusAction() = delete;

    static constexpr std::string_view MISS = "miss";
    static constexpr std::string_view KILL = "kill";
    static constexpr std::string_view AUTOKILL = "autokill"; ///< Also when both monkeys die.
    static constexpr std::string_view TIMEOUT = "timeout";
    static constexpr std::string_view WAITING = "waiting"; ///< No move is known yet.
};

} // namespace tamblor::records
