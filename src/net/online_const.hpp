#pragma once

#include <nlohmann/json_fwd.hpp>

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tamblor::net {

/// The constants that the server can tune. They are kept in `Cookie`, which the caller saves.
class OnlineConst final {
public:
    OnlineConst() = delete;

    /// Starts the table from the store, and gives the store the defaults that it lacks.
    /// @param defaults  `Const::DEFAULT_ONLINE_CONST`
    static void syncLocal(std::span<const std::pair<std::string_view, std::string_view>> defaults);

    /// Takes every field of the server's object that differs from the stored value. Throws before `syncLocal`.
    static void syncOnline(const nlohmann::json& object);

    /// Throws before `syncLocal`, and for an unknown key.
    [[nodiscard]] static std::string get(std::string_view key);
};

} // namespace tamblor::net
