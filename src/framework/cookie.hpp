#pragma once

#include "platform/handler.hpp"
#include "platform/value.hpp"

#include <vector>

namespace tamblor::framework {

/// The player's state on this device: texts, numbers, booleans and lists by key. Changes reach the disk at `save`.
/// The key "password" never does: it lives in the keyring, or in memory where there is none.
/// Before `init` it is a store in memory that needs no runtime.
class Cookie final {
public:
    Cookie() = delete;

    /// Opens the store and drops the simulated values. A store that is already open keeps its unsaved values.
    /// A damaged file is set aside, and the store opens empty. The store stays this game's alone until another is
    /// opened or the program ends; the drafts that killed saves left beside it are removed.
    /// Throws, changing nothing, when another game has the store open.
    static void init(std::string_view name);

    /// The keyring answers up to 2 s after `init`; until then "password" is missing, unless it was set meanwhile.
    /// Calls the handler once that wait is over: at once if it already is.
    static void whenPasswordKnown(platform::Handler handler);

    /// Whether the store holds an account.
    [[nodiscard]] static bool exists();

    /// False for a missing key, "", the number 0, false and an empty list.
    [[nodiscard]] static bool isDefined(std::string_view key);

    /// The simulated value if there is one, else the stored one, else nothing.
    [[nodiscard]] static platform::Value getValue(std::string_view key);
    [[nodiscard]] static platform::Value g(std::string_view key) { return getValue(key); }

    static void setValue(std::string_view key, const platform::Value& value);

    /// The keys that hold a value, "password" aside, in their order; simulated values do not count.
    [[nodiscard]] static std::vector<std::string> keys();

    /// Adds to the key's numeric value, which is NaN for a missing key.
    static void addValue(std::string_view key, double amount);

    /// A failure keeps the old file and logs one line.
    static void save();

    /// Sets every key to "" and saves.
    static void reset();

    /// A developer's aid: hides the stored value, and is never saved.
    static void setSimuleValue(std::string_view key, const platform::Value& value);
};

} // namespace tamblor::framework
