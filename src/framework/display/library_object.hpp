#pragma once

#include "platform/object.hpp"

#include <string_view>

namespace tamblor::framework {

/// A new instance of a registered class or of a symbol or bitmap of the picture library, by its name. Throws the
/// library's error for a name that names neither.
[[nodiscard]] platform::ObjectPtr createLibraryObject(std::string_view name);

} // namespace tamblor::framework
