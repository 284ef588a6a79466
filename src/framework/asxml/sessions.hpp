#pragma once

#include "platform/value.hpp"

namespace tamblor::framework {

/// Values of this run, by key. A property of the markup can be bound to one, and then follows it.
class Sessions final {
public:
    Sessions() = delete;

    /// Writes every property bound to the key, also when the value is the same. Nothing (null) unsets the key,
    /// and is still written to its bindings.
    static void set(std::string_view key, const platform::Value& value);

    /// Throws for a key that is not set.
    [[nodiscard]] static platform::Value get(std::string_view key);
    [[nodiscard]] static bool isset(std::string_view key);

    /// Keeps the object for the rest of the run, and applies every binding of the key now if it is set.
    /// @param before, after  texts around the value; with neither, the property takes the value unconverted
    static void addBinding(std::string_view key, platform::ObjectPtr object, std::string_view property,
                           std::string_view before, std::string_view after);
};

} // namespace tamblor::framework
