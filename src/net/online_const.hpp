#pragma once

#include "platform/value.hpp"

#include <nlohmann/json_fwd.hpp>

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace tamblor::net {

/// The constants that the server can tune. They are kept in `Cookie`, which the caller saves.
///
/// The server may also set keys that no default names. The store keeps at most `MAX_OTHER_KEYS` of them, each
/// named in at most `MAX_KEY_BYTES`: what a server sends past that is dropped, with a trace. With the values cut to
/// `Const::ONLINE_CONST_MAX_CHARS`, the constants then hold about 300 kB of plain text at most, however many keys
/// come. A key with a default is always taken.
class OnlineConst final {
public:
    OnlineConst() = delete;

    /// The game reads only keys with a default; the others wait for a version that does, and a handful is plenty.
    static constexpr std::size_t MAX_OTHER_KEYS = 16;
    /// More than five times the longest key with a default.
    static constexpr std::size_t MAX_KEY_BYTES = 64;

    /// Starts the table from the store, and gives the store the defaults that it lacks. Keys of the server's that
    /// the store holds past the bounds above are dropped from it.
    /// @param defaults  `Const::DEFAULT_ONLINE_CONST`
    static void syncLocal(std::span<const std::pair<std::string_view, std::string_view>> defaults);

    /// Takes every field of the server's object that differs from the stored value. Throws before `syncLocal`.
    static void syncOnline(const nlohmann::json& object);

    /// The server's object as the game takes it: a `platform::Record` of the keys with a default and of the first
    /// `MAX_OTHER_KEYS` others that fit `MAX_KEY_BYTES`, each value as the store would hold it. An empty one for
    /// anything but an object.
    [[nodiscard]] static platform::Value decode(const nlohmann::json& object);

    /// Throws before `syncLocal`, and for an unknown key.
    [[nodiscard]] static std::string get(std::string_view key);
};

} // namespace tamblor::net
