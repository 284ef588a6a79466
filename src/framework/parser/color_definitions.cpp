#include "framework/parser/color_definitions.hpp"

#include "platform/numeric.hpp"
#include "platform/strings.hpp"

#include <array>
#include <optional>
#include <utility>

namespace tamblor::framework {
namespace {

/// The named colours of CSS that the sheets may use, with their digits as the text form gives them.
constexpr std::array<std::pair<std::string_view, std::string_view>, 40> NAMES{{
    {"aqua", "00FFFF"},     {"beige", "F5F5DC"},      {"black", "000000"},    {"blue", "0000ff"},
    {"brown", "A52A2A"},    {"chocolate", "D2691E"},  {"cyan", "00ffff"},     {"darkblue", "00008b"},
    {"darkcyan", "008B8B"}, {"darkgrey", "A9A9A9"},   {"darkgray", "A9A9A9"}, {"darkgreen", "006400"},
    {"darkred", "8B0000"},  {"DarkSalmon", "E9967A"}, {"Fuchsia", "FF00FF"},  {"Gold", "FFD700"},
    {"Gray", "808080"},     {"Grey", "808080"},       {"Green", "008000"},    {"GreenYellow", "ADFF2F"},
    {"Indigo", "4B0082"},   {"Ivory", "FFFFF0"},      {"Khaki", "F0E68C"},    {"LightBlue", "ADD8E6"},
    {"Lime", "00FF00"},     {"Maroon", "800000"},     {"Navy", "000080"},     {"Olive", "808000"},
    {"Orange", "FFA500"},   {"Pink", "FFC0CB"},       {"Purple", "800080"},   {"Red", "FF0000"},
    {"Salmon", "FA8072"},   {"Silver", "C0C0C0"},     {"SkyBlue", "87CEEB"},  {"Teal", "008080"},
    {"Tomato", "FF6347"},   {"Turquoise", "40E0D0"},  {"White", "FFFFFF"},    {"Yellow", "FFFF00"},
}};

/// A text after "0x" read as a hexadecimal number, wrapped to 32 bits; 0 for anything else.
std::int32_t hexValue(std::string_view digits) {
    while (!digits.empty() && std::string_view(" \t\r\n\f\v").find(digits.back()) != std::string_view::npos) {
        digits.remove_suffix(1);
    }
    if (digits.empty()) {
        return 0;
    }
    double value = 0;
    for (const char c : digits) {
        const int digit = (c >= '0' && c <= '9')   ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
        if (digit < 0) {
            return 0;
        }
        value = value * 16 + digit;
    }
    return platform::toInt32(value);
}

/// The digits of a colour text: those after "#" or "0x", those of a name, or nothing.
std::optional<std::string_view> digitsOf(std::string_view text) {
    if (text.starts_with("#")) {
        return text.substr(1);
    }
    if (text.starts_with("0x")) {
        return text.substr(2);
    }
    const std::string lower = platform::toLower(text);
    for (const auto& [name, digits] : NAMES) {
        if (platform::toLower(name) == lower) {
            return digits;
        }
    }
    return std::nullopt;
}

} // namespace

std::int32_t ColorDefinitions::get(std::string_view text) {
    // Bare digits are read as if "0x" came first.
    return hexValue(digitsOf(text).value_or(text));
}

std::string ColorDefinitions::getText(std::string_view text) {
    return std::string(digitsOf(text).value_or(text));
}

} // namespace tamblor::framework
