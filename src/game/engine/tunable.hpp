#pragma once

#include <string_view>

namespace tamblor::sim {

/// A server-tunable constant as a number. A value that is no number from -100 to 100 gives the key's
/// default, so that the server cannot send a projectile nowhere.
[[nodiscard]] double readTunable(std::string_view key);

} // namespace tamblor::sim
