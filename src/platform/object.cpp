/*
 * Lets data read, write and call the members of an object by name. A name is looked up first among
 * the properties that the object's class declares, and then, if the class allows it, among extra
 * fields kept in the object itself. Since the class comes from a virtual call, these base methods
 * serve derived classes unchanged.
 */
#include "platform/object.hpp"

#include "platform/class_builder.hpp"
#include "platform/error.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace tamblor::platform {
namespace {

// A template so that it gives a plain iterator for writing and a constant one for reading. The
// search is linear, as the list keeps the order of setting.
template <class Fields>
auto findField(Fields& fields, std::string_view name) {
    return std::find_if(fields.begin(), fields.end(), [name](const auto& field) { return field.first == name; });
}

[[noreturn]] void refuseProperty(const Object& object, std::string_view name, std::string_view fault) {
    throw Error(fmt::format("property \"{}\" of {} {}", name, object.className(), fault));
}

} // namespace

const ClassInfo& Object::reflection() {
    // The root of the reflected classes, hence no base.
    static const ClassInfo info("platform.Object", nullptr);
    return info;
}

const std::string& Object::className() const {
    return classInfo().name();
}

std::string Object::toString() const {
    return "[object " + className() + "]";
}

bool Object::hasProperty(std::string_view name) const {
    // Tells a field that was set to nothing from one that was not set, which `getProperty` cannot.
    return classInfo().findProperty(name) || findField(_extraFields, name) != _extraFields.end();
}

Value Object::getProperty(std::string_view name) const {
    // A declared property comes first, so an extra field cannot take its name.
    if (const ClassInfo::Property* property = classInfo().findProperty(name)) {
        if (!property->get) {
            refuseProperty(*this, name, "is write-only");
        }
        return property->get(*this);
    }
    if (!classInfo().keepsExtraFields()) {
        refuseProperty(*this, name, "does not exist");
    }
    const auto field = findField(_extraFields, name);
    return field == _extraFields.end() ? Value() : field->second;
}

void Object::setProperty(std::string_view name, const Value& value) {
    if (const ClassInfo::Property* property = classInfo().findProperty(name)) {
        if (!property->set) {
            refuseProperty(*this, name, "is read-only");
        }
        // Conversion to the declared type belongs to the property; extra fields below keep the
        // value as given.
        property->set(*this, value);
    } else if (!classInfo().keepsExtraFields()) {
        refuseProperty(*this, name, "does not exist");
    } else if (const auto field = findField(_extraFields, name); field != _extraFields.end()) {
        // Overwritten in place, so the field keeps its position in `extraFields`.
        field->second = value;
    } else {
        _extraFields.emplace_back(name, value);
    }
}

Value Object::callCommand(std::string_view name, const Value::List& arguments) {
    return classInfo().callCommand(this, name, arguments);
}

const ClassInfo& Record::reflection() {
    // Declares no properties, so what is set on a record by name lands in its extra fields.
    static const ClassInfo info = ClassBuilder<Record, Object>("platform.Record").keepExtraFields();
    return info;
}

} // namespace tamblor::platform
