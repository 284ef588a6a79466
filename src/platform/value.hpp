#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tamblor::platform {

class Object;
using ObjectPtr = std::shared_ptr<Object>;

/// What data hands to code: nothing, a boolean, a number, a text, a list, an object or a function.
/// A value keeps its kind; the `to` methods coerce it.
class Value final {
public:
    using List = std::vector<Value>;
    using Function = std::function<Value(const List& arguments)>;

    Value() = default;
    Value(std::nullptr_t) {}
    template <std::same_as<bool> T>
    Value(T flag) : _content(flag) {}
    template <class T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>) Value(T number)
        : _content(static_cast<double>(number)) {}
    Value(std::string text) : _content(std::move(text)) {}
    Value(std::string_view text) : _content(std::string(text)) {}
    Value(const char* text) : _content(std::string(text)) {}
    Value(List list) : _content(std::move(list)) {}
    explicit Value(Function function);

    /// A null pointer gives nothing.
    template <class T>
    Value(std::shared_ptr<T> object) {
        if (object) {
            _content = ObjectPtr(std::move(object));
        }
    }

    /// A text of a data file: exactly "true" and "false" become booleans, anything else stays a text.
    [[nodiscard]] static Value fromData(std::string_view text);

    [[nodiscard]] bool isNothing() const { return _content.index() == 0; }
    [[nodiscard]] bool isBool() const { return std::holds_alternative<bool>(_content); }
    [[nodiscard]] bool isNumber() const { return std::holds_alternative<double>(_content); }
    [[nodiscard]] bool isText() const { return std::holds_alternative<std::string>(_content); }
    [[nodiscard]] bool isList() const { return std::holds_alternative<List>(_content); }
    [[nodiscard]] bool isObject() const { return std::holds_alternative<ObjectPtr>(_content); }
    [[nodiscard]] bool isFunction() const { return std::holds_alternative<FunctionPtr>(_content); }

    /// False for nothing, false, 0, NaN and "". The text "0" is true.
    [[nodiscard]] bool toBool() const;

    /// A text is read by `parseNumber`, a boolean is 1 or 0, and the other kinds are NaN.
    [[nodiscard]] double toNumber() const;

    /// The number, truncated and wrapped to 32 bits; NaN gives 0.
    [[nodiscard]] int toInt() const;

    /// Nothing gives "", a list its items joined by ",", and an object its text form.
    [[nodiscard]] std::string toText() const;

    /// Throws for another kind.
    [[nodiscard]] const List& list() const;

    /// Null for another kind, or for an object that is no `T`.
    template <class T = Object>
    [[nodiscard]] std::shared_ptr<T> object() const {
        const ObjectPtr* held = std::get_if<ObjectPtr>(&_content);
        return held ? std::dynamic_pointer_cast<T>(*held) : nullptr;
    }

    /// Calls the function; throws for another kind.
    Value call(const List& arguments = {}) const;

    /// Same kind and same content. Objects and functions are compared by identity.
    bool operator==(const Value& other) const;

private:
    using FunctionPtr = std::shared_ptr<const Function>;

    std::variant<std::monostate, bool, double, std::string, List, ObjectPtr, FunctionPtr> _content;
};

} // namespace tamblor::platform
