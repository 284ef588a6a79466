#pragma once

#include "platform/class_info.hpp"
#include "platform/signature.hpp"

#include <optional>

namespace tamblor::platform {
namespace detail {

[[noreturn]] void refuseConversion(const Value& value, const ClassInfo& wanted);

/// Carries one C++ type to and from a `Value`.
template <class T>
struct Convert {
    static Value to(const T& native) { return native; }

    static auto from(const Value& value) {
        if constexpr (std::is_same_v<T, Value>) {
            return value;
        } else if constexpr (std::is_same_v<T, bool>) {
            return value.toBool();
        } else if constexpr (std::is_integral_v<T>) {
            return static_cast<T>(value.toInt());
        } else if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(value.toNumber());
        } else {
            return value.toText();
        }
    }
};

template <class T>
struct Convert<std::optional<T>> {
    static Value to(const std::optional<T>& native) { return native ? Convert<T>::to(*native) : Value(); }

    static std::optional<T> from(const Value& value) {
        return value.isNothing() ? std::nullopt : std::optional<T>(Convert<T>::from(value));
    }
};

template <class T>
struct Convert<std::vector<T>> {
    static Value to(const std::vector<T>& native) {
        Value::List list;
        for (const T& item : native) {
            list.push_back(Convert<T>::to(item));
        }
        return list;
    }

    static std::vector<T> from(const Value& value) {
        std::vector<T> items;
        for (const Value& item : value.list()) {
            items.push_back(Convert<T>::from(item));
        }
        return items;
    }
};

template <class T>
struct Convert<std::shared_ptr<T>> {
    static Value to(const std::shared_ptr<T>& native) { return native; }

    static std::shared_ptr<T> from(const Value& value) {
        std::shared_ptr<T> object = value.object<T>();
        if (!object && !value.isNothing()) {
            refuseConversion(value, T::reflection());
        }
        return object;
    }
};

template <class T>
struct Convert<T*> {
    static Value to(T* native) { return native ? Value(share(*native)) : Value(); }
    static T* from(const Value& value) { return Convert<std::shared_ptr<T>>::from(value).get(); }
};

template <class T>
Value toValue(const T& native) {
    return Convert<T>::to(native);
}

template <class Parameters, std::size_t Index>
auto argument(const Value& value) {
    return Convert<std::remove_cvref_t<std::tuple_element_t<Index, Parameters>>>::from(value);
}

} // namespace detail

/// Describes a class to data, from member pointers:
///
///     const ClassInfo& Lamp::reflection() {
///         static const ClassInfo info = ClassBuilder<Lamp, Sprite>("framework.display.Lamp")
///                                           .property("lit", &Lamp::lit, &Lamp::setLit)
///                                           .command("blink", &Lamp::blink, {3});
///         return info;
///     }
///
/// Properties and parameters may be `Value`, booleans, numbers, texts, pointers to objects, and optionals or
/// vectors of those. A getter may also be a lambda of (const T&), and a setter one of (T&, the value).
/// A static service has no `Base`, and only static commands.
template <class T, class Base = void>
class ClassBuilder final {
public:
    explicit ClassBuilder(std::string_view qualifiedName) : _info(qualifiedName, base()) {
        if constexpr (std::is_base_of_v<Object, T> && std::is_default_constructible_v<T>) {
            _info.setFactory([]() -> ObjectPtr { return std::make_shared<T>(); });
        }
    }

    template <class Get, class Set>
    ClassBuilder& property(std::string_view name, Get get, Set set) {
        _info.addProperty(name, {getter(get), setter(set)});
        return *this;
    }

    template <class Get>
    ClassBuilder& readOnly(std::string_view name, Get get) {
        _info.addProperty(name, {getter(get), nullptr});
        return *this;
    }

    template <class Set>
    ClassBuilder& writeOnly(std::string_view name, Set set) {
        _info.addProperty(name, {nullptr, setter(set)});
        return *this;
    }

    /// A data member that is read and written with no side effect.
    template <class Field, class Owner>
    ClassBuilder& field(std::string_view name, Field Owner::*member) {
        return property(name, member, [member](T& object, Field value) { object.*member = std::move(value); });
    }

    /// @param code      a method, or a static function
    /// @param defaults  values of the last parameters, for calls that leave them out
    template <class Code>
    ClassBuilder& command(std::string_view name, Code code, Value::List defaults = {}) {
        constexpr std::size_t COUNT = std::tuple_size_v<typename Signature<Code>::Parameters>;
        const auto run = [code](Object* object, const Value::List& arguments) {
            return call(code, object, arguments, std::make_index_sequence<COUNT>());
        };
        _info.addCommand(name, {run, COUNT, std::move(defaults), !std::is_member_function_pointer_v<Code>});
        return *this;
    }

    /// Setting an unknown property then adds a field instead of failing.
    ClassBuilder& keepExtraFields() {
        _info.keepExtraFields();
        return *this;
    }

    operator ClassInfo() { return std::move(_info); }

private:
    static const ClassInfo* base() {
        if constexpr (std::is_void_v<Base>) {
            return nullptr;
        } else {
            static_assert(std::is_base_of_v<Base, T>);
            return &Base::reflection();
        }
    }

    template <class Get>
    static auto getter(Get get) {
        return [get](const Object& object) { return detail::toValue(std::invoke(get, static_cast<const T&>(object))); };
    }

    template <class Set>
    static auto setter(Set set) {
        using Parameters = typename Signature<Set>::Parameters;
        return [set](Object& object, const Value& value) {
            std::invoke(set, static_cast<T&>(object),
                        detail::argument<Parameters, std::tuple_size_v<Parameters> - 1>(value));
        };
    }

    template <class Code, std::size_t... Index>
    static Value call(Code code, [[maybe_unused]] Object* object, [[maybe_unused]] const Value::List& arguments,
                      std::index_sequence<Index...>) {
        using Parameters [[maybe_unused]] = typename Signature<Code>::Parameters;
        const auto run = [&] {
            if constexpr (std::is_member_function_pointer_v<Code>) {
                return (static_cast<T*>(object)->*code)(detail::argument<Parameters, Index>(arguments[Index])...);
            } else {
                return code(detail::argument<Parameters, Index>(arguments[Index])...);
            }
        };
        if constexpr (std::is_void_v<decltype(run())>) {
            run();
            return {};
        } else {
            return detail::toValue(run());
        }
    }

    ClassInfo _info;
};

} // namespace tamblor::platform
