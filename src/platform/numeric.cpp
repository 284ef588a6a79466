/*
 * Turns text into numbers and numbers into text without regard to the locale. Reading takes off
 * white space and one sign before the magnitude is parsed, and reports bad text as NaN instead of
 * throwing. Writing picks plain or exponent notation by the size of the number.
 */
#include "platform/numeric.hpp"

#include "platform/strings.hpp"

#include <array>
#include <charconv>

namespace tamblor::platform {
namespace {

constexpr double INFINITE = std::numeric_limits<double>::infinity();

// Expects the sign to be gone already, so a second one, as in "+-5", gives NaN.
double parseMagnitude(std::string_view text) {
    if (text == "Infinity") {
        return INFINITE;
    }
    const bool hex = text.starts_with("0x") || text.starts_with("0X");
    text.remove_prefix(hex ? 2 : 0);
    // from_chars would also take "inf", "nan", a second sign and hexadecimal fractions.
    const bool plausible = hex ? text.find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos
                               : text.find_first_of("0123456789.") == 0;
    if (!plausible) {
        return UNSET;
    }
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] =
        std::from_chars(text.data(), end, value, hex ? std::chars_format::hex : std::chars_format::general);
    // Refuses "12px", where parsing stops at the "p", and a bare "0x", which has no digits left
    // but passes the test above.
    if (error == std::errc::invalid_argument || stop != end) {
        return UNSET;
    }
    // The value is not written in this case, so the result is chosen here: "1e999" gives infinity,
    // "1e-999" gives 0.
    if (error == std::errc::result_out_of_range) {
        return text.find('-') == std::string_view::npos ? INFINITE : 0;
    }
    return value;
}

} // namespace

double parseNumber(std::string_view text) {
    text = trim(text);
    if (text.empty()) {
        return 0;
    }
    const bool negative = text.front() == '-';
    text.remove_prefix(negative || text.front() == '+' ? 1 : 0);
    const double magnitude = parseMagnitude(text);
    return negative ? -magnitude : magnitude;
}

std::string numberToText(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // Negative zero ends here too, and loses its sign.
    if (value == 0) {
        return "0";
    }
    // Left to itself, to_chars writes 100000 as "1e+05".
    const bool everyday = std::abs(value) >= 1e-6 && std::abs(value) < 1e21;
    // Within the everyday range the longest text is a small negative number: a sign, "0.", a few
    // zeros and up to 17 digits. A wider range would need more room.
    std::array<char, 40> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      everyday ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer.data(), result.ptr);
    // And its exponent has at least two digits: "1e-07", where "1e-7" is shorter and reads back the same.
    const std::size_t sign = text.find_first_of("+-", text.find('e'));
    if (!everyday && sign != std::string::npos && text[sign + 1] == '0') {
        text.erase(sign + 1, 1);
    }
    return text;
}

} // namespace tamblor::platform
