#pragma once

#include <string_view>

namespace tamblor::sim {

/// A server-tunable constant as a number. Any finite number is taken as it is; a value that is no finite number
/// gives the key's default.
[[nodiscard]] double readTunable(std::string_view key);

} // namespace tamblor::sim
