/*
 * Groups characters with a separator and hands HTML escaping to the platform.
 */
#include "framework/text/str_utils.hpp"

#include "platform/strings.hpp"

namespace tamblor::framework {

std::string StrUtils::addSeparator(std::string_view value, int groupSize, std::string_view separator) {
    if (groupSize < 1) {
        return std::string(value);
    }
    const auto size = static_cast<std::ptrdiff_t>(value.size());
    const std::ptrdiff_t group = groupSize;
    // Length of the short first group: 7 characters in threes give 7 - 3 * 2 = 1, so separators
    // precede indexes 1 and 4. For 6 characters it is 0, and only i > 0 prevents a leading
    // separator.
    const std::ptrdiff_t head = size - group * (size / group);
    std::string grouped;
    for (std::ptrdiff_t i = 0; i < size; ++i) {
        if (i > 0 && (i - head) % group == 0) {
            grouped += separator;
        }
        grouped += value[static_cast<std::size_t>(i)];
    }
    return grouped;
}

std::string StrUtils::escapeHtml(std::string_view text) {
    return platform::escapeHtml(text);
}

} // namespace tamblor::framework
