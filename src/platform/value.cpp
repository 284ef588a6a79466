/*
 * Holds one value of varying type and converts it on request. Conversions to boolean, number and
 * text accept every kind, whereas `list` and `call` throw for the wrong one. `toInt` goes through
 * `toNumber`, and the errors quote `toText`.
 */
#include "platform/value.hpp"

#include "platform/error.hpp"
#include "platform/numeric.hpp"
#include "platform/object.hpp"
#include "platform/strings.hpp"

namespace tamblor::platform {

// An empty function leaves the content at its default, so no function value is ever uncallable.
Value::Value(Function function) {
    if (function) {
        _content = std::make_shared<const Function>(std::move(function));
    }
}

Value Value::fromData(std::string_view text) {
    // Only these exact spellings become booleans; "True" and "12" stay text.
    return text == "true" || text == "false" ? Value(text == "true") : Value(text);
}

bool Value::toBool() const {
    if (isText()) {
        // Any non-empty text is true, even "false" or "0".
        return !std::get<std::string>(_content).empty();
    }
    if (isBool() || isNumber()) {
        // False for NaN as well as for 0.
        return std::abs(toNumber()) > 0;
    }
    return !isNothing();
}

double Value::toNumber() const {
    if (isNumber()) {
        return std::get<double>(_content);
    }
    if (isBool()) {
        return std::get<bool>(_content) ? 1 : 0;
    }
    return isText() ? parseNumber(std::get<std::string>(_content)) : UNSET;
}

int Value::toInt() const {
    return toInt32(toNumber());
}

std::string Value::toText() const {
    if (isText()) {
        return std::get<std::string>(_content);
    }
    if (isNumber()) {
        return numberToText(toNumber());
    }
    if (isBool()) {
        return toBool() ? "true" : "false";
    }
    if (isList()) {
        std::vector<std::string> items;
        for (const Value& item : list()) {
            // Nested lists flatten: "a" followed by a list of "b" and "c" gives "a,b,c".
            items.push_back(item.toText());
        }
        return join(items, ",");
    }
    if (isObject()) {
        return object()->toString();
    }
    return isFunction() ? "[function]" : "";
}

const Value::List& Value::list() const {
    if (!isList()) {
        throw Error("\"" + toText() + "\" is not a list");
    }
    return std::get<List>(_content);
}

Value Value::call(const List& arguments) const {
    if (!isFunction()) {
        throw Error("\"" + toText() + "\" is not a function");
    }
    // A copy, since the call may assign to this value.
    const FunctionPtr function = std::get<FunctionPtr>(_content);
    return (*function)(arguments);
}

// Kinds must match, so true never equals 1. Functions compare by pointer: copies of a value are
// equal, separately wrapped ones are not.
bool Value::operator==(const Value& other) const {
    return _content == other._content;
}

} // namespace tamblor::platform
