#include "framework/layoutengine/margin_object.hpp"

#include "platform/error.hpp"

namespace tamblor::framework {
namespace {

bool isAmountCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

// A run of digits and points directly followed by "px" or "%", anywhere in the text: "a 12px b" passes.
bool hasUnit(std::string_view text) {
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (!isAmountCharacter(text[i - 1])) {
            continue;
        }
        if (text[i] == '%' || (text[i] == 'p' && i + 1 < text.size() && text[i + 1] == 'x')) {
            return true;
        }
    }
    return false;
}

void checkUnit(std::string_view text) {
    if (!hasUnit(text)) {
        throw platform::Error("format of layout property must be px or % (" + std::string(text) + ")");
    }
}

// Only the last character decides, so "8px " is a percentage whose amount "8px" is no number.
MarginObject::Type unitOf(std::string_view text) {
    return text.back() == 'x' ? MarginObject::Type::Pixel : MarginObject::Type::Percent;
}

double amountOf(std::string_view text) {
    const std::size_t unitLength = text.back() == 'x' ? 2 : 1;
    return platform::parseNumber(text.substr(0, text.size() - unitLength));
}

} // namespace

MarginObject::Type MarginObject::getType(std::string_view text) {
    checkUnit(text);
    return unitOf(text);
}

double MarginObject::getValue(std::string_view text) {
    checkUnit(text);
    return amountOf(text);
}

void MarginObject::set(const platform::Value& amount) {
    if (amount.isNumber()) {
        _value = amount.toNumber();
        _type = _defaultType;
        return;
    }
    const std::string text = amount.toText();
    if (text.empty()) {
        _value = platform::UNSET;
        _type = Type::None;
        return;
    }
    checkUnit(text);
    _type = unitOf(text);
    _value = amountOf(text);
}

std::optional<std::string> MarginObject::toString() const {
    if (!isSet()) {
        return std::nullopt;
    }
    return platform::numberToText(_value) + (_type == Type::Pixel ? "px" : "%");
}

} // namespace tamblor::framework
