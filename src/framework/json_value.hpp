#pragma once

#include "platform/value.hpp"

#include <nlohmann/json_fwd.hpp>

namespace tamblor::framework {

/// Null gives nothing, and an object a `platform::Record`. What is nested absurdly deep is dropped.
[[nodiscard]] platform::Value valueFromJson(const nlohmann::json& json);

/// An object gives its extra fields. Nothing and a function give null.
[[nodiscard]] nlohmann::json valueToJson(const platform::Value& value);

/// The member of that name, or null when there is none or `object` is no object. It lives as long as `object`.
[[nodiscard]] const nlohmann::json* memberOf(const nlohmann::json& object, std::string_view key);

// One field of a server's object, whatever its kind: numbers may come as texts, and texts as numbers.

/// NaN when it is missing or no number; 0 for null and for "".
[[nodiscard]] double realField(const nlohmann::json& object, std::string_view key);

/// The same, cut to a whole number, with 0 for NaN.
[[nodiscard]] int intField(const nlohmann::json& object, std::string_view key);

/// "" when it is missing or null.
[[nodiscard]] std::string textField(const nlohmann::json& object, std::string_view key);

} // namespace tamblor::framework
