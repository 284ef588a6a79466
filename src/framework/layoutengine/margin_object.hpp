#pragma once

#include "platform/numeric.hpp"
#include "platform/value.hpp"

#include <optional>

namespace tamblor::framework {

/// One margin or one padding: an amount in pixels or in percent, which may be negative.
class MarginObject final {
public:
    enum class Type { None, Pixel, Percent };

    /// The units as data names them.
    static constexpr std::string_view TYPE_PIXEL = "typePixel";
    static constexpr std::string_view TYPE_PERCENT = "typePercent";

    /// The unit and the amount of a text such as "12px" or "50%". Both throw for a text without a unit.
    /// Nothing is trimmed: anything after the unit makes the amount NaN.
    [[nodiscard]] static Type getType(std::string_view text);
    [[nodiscard]] static double getValue(std::string_view text);

    /// Takes a text with its unit, a number in the default unit, or "" to unset. Throws for any other text.
    void set(const platform::Value& amount);

    [[nodiscard]] Type type() const { return _type; }

    /// NaN when unset.
    [[nodiscard]] double value() const { return _value; }
    [[nodiscard]] bool isSet() const { return !std::isnan(_value); }
    [[nodiscard]] bool isPercent() const { return _type == Type::Percent; }

    /// The amount in pixels, where 100% is `size`. NaN when unset.
    [[nodiscard]] double pixels(double size) const { return isPercent() ? _value * size / 100 : _value; }

    void setDefaultType(Type type) { _defaultType = type; }

    /// As in "12px"; nothing when unset.
    [[nodiscard]] std::optional<std::string> toString() const;

private:
    double _value = platform::UNSET;
    Type _type = Type::None;
    Type _defaultType = Type::Pixel;
};

} // namespace tamblor::framework
