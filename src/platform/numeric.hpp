#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace tamblor::platform {

/// The value of an optional number that is not set. Test for it with `std::isnan`.
inline constexpr double UNSET = std::numeric_limits<double>::quiet_NaN();

/// The nearest whole number, with halves going up: -2.5 gives -2, unlike `std::round`. Only an exact half goes
/// up: `floor(value + 0.5)` would round the sum first, and take 0.49999999999999994 to 1 and 4503599627370497 to
/// 4503599627370498. A zero is always +0.
[[nodiscard]] inline double roundHalfUp(double value) {
    const double below = std::floor(value);
    // Exact: a number less its floor needs no rounding.
    return (value - below >= 0.5 ? below + 1 : below) + 0.0;
}

/// How far a point total, a count or a rank from outside (a reply, the store) may go either way. A sum of a
/// few of them, or one times a level, stays far within an `int`; no real account comes near.
inline constexpr int OUTSIDE_NUMBER_LIMIT = 100'000'000;

/// Truncates and holds within `least` and `most`; NaN gives 0, or the bound nearest to it.
[[nodiscard]] inline int clampToInt(double value, int least = -OUTSIDE_NUMBER_LIMIT, int most = OUTSIDE_NUMBER_LIMIT) {
    if (std::isnan(value)) {
        value = 0;
    }
    return static_cast<int>(std::fmax(least, std::fmin(most, std::trunc(value))));
}

/// Truncates and wraps to 32 bits; NaN and the infinities give 0. Unlike a cast, it is defined for every real.
[[nodiscard]] inline std::int32_t toInt32(double value) {
    constexpr double WRAP = 4294967296.0;
    if (std::abs(value) < WRAP / 2) {
        return static_cast<std::int32_t>(value);
    }
    return std::isfinite(value) ? static_cast<std::int32_t>(static_cast<std::int64_t>(std::fmod(value, WRAP))) : 0;
}

/// Reads a whole text as a number, whatever the locale. Surrounding white space is ignored;
/// "" is 0, "0x10" is 16, and anything that is not a number ("12px") is NaN.
[[nodiscard]] double parseNumber(std::string_view text);

/// The shortest text that reads back as the same number: "3", "1.5", "NaN", "Infinity".
[[nodiscard]] std::string numberToText(double value);

} // namespace tamblor::platform
