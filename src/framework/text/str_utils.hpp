#pragma once

#include <string>
#include <string_view>

namespace tamblor::framework {

class StrUtils final {
public:
    StrUtils() = delete;

    /// Groups the characters from the right: ("1234567", 3, ",") gives "1,234,567". Every character counts as a
    /// digit would, so "-123" gives "-,123". A group size below 1 leaves the value as it is.
    [[nodiscard]] static std::string addSeparator(std::string_view value, int groupSize, std::string_view separator);

    /// Makes outside text safe to join into a `Text` value, which is HTML: escapes &, <, >, " and '.
    [[nodiscard]] static std::string escapeHtml(std::string_view text);
};

} // namespace tamblor::framework
