#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace tamblor::platform {

/// How deep arrays and objects, or elements, may nest in a text from outside: a reply, the store, a data file.
/// Far beyond anything the game writes or ships, and far within the stack of every reader, copy and dump that
/// recurses over the result.
inline constexpr int MAX_NESTING = 200;

/// Whether a JSON text opens more than `MAX_NESTING` arrays and objects inside each other. Linear, and safe on
/// any bytes: brackets inside strings do not count.
[[nodiscard]] bool nestsTooDeeply(std::string_view json);

/// The one way in for JSON from outside. A discarded value (`is_discarded()`) when the text is malformed or nests
/// too deeply; the check comes first, so nothing ever recurses over a hostile depth.
[[nodiscard]] nlohmann::json readJson(std::string_view text);

} // namespace tamblor::platform
