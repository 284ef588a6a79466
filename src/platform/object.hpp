#pragma once

#include "platform/trackable.hpp"
#include "platform/value.hpp"

#include <utility>

/// Opens the body of a class that data can reach by name. Define `reflection` with a `ClassBuilder`.
#define TAMBLOR_REFLECTED                                                                                              \
public:                                                                                                                \
    [[nodiscard]] static const ::tamblor::platform::ClassInfo& reflection();                                           \
    [[nodiscard]] const ::tamblor::platform::ClassInfo& classInfo() const override {                                   \
        return reflection();                                                                                           \
    }

namespace tamblor::platform {

class ClassInfo;

/// The base of whatever markup, style sheets, click commands, tweens and states reach by name.
/// That is for data: C++ calls members directly.
class Object : public Trackable {
public:
    using Fields = std::vector<std::pair<std::string, Value>>;

    [[nodiscard]] static const ClassInfo& reflection();
    [[nodiscard]] virtual const ClassInfo& classInfo() const { return reflection(); }

    /// The short name of the nearest reflected class.
    [[nodiscard]] const std::string& className() const;

    /// As in "[object Sprite]".
    [[nodiscard]] virtual std::string toString() const;

    /// True for a declared property, readable or not, and for an extra field that has been set.
    [[nodiscard]] bool hasProperty(std::string_view name) const;

    /// Throws for an unknown or write-only name, but a class that keeps extra fields gives nothing for an unknown one.
    [[nodiscard]] Value getProperty(std::string_view name) const;

    /// Converts the value to the property's type. Throws for a read-only name, and for an unknown one unless the
    /// class keeps extra fields.
    void setProperty(std::string_view name, const Value& value);

    /// Converts the arguments to the parameters' types. Throws for an unknown name, and for too many or too few.
    Value callCommand(std::string_view name, const Value::List& arguments = {});

    /// In the order in which they were first set.
    [[nodiscard]] const Fields& extraFields() const { return _extraFields; }

private:
    Fields _extraFields;
};

/// A plain data object: nothing but extra fields.
class Record final : public Object {
    TAMBLOR_REFLECTED
};

} // namespace tamblor::platform
