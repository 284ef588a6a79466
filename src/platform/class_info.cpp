/*
 * Lets data reach classes, properties and commands by name at run time. A `ClassInfo` holds what
 * one class adds and points to its base, so a lookup tries the class itself and then climbs the
 * chain, and the nearest match wins. `callCommand` builds on that lookup: it checks the argument
 * count, fills in the defaults and runs the command. `ClassCatalog` maps qualified names to these
 * objects and turns to the picture library for names that nobody added.
 */
#include "platform/class_info.hpp"

#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/library.hpp"
#include "platform/service_state.hpp"

#include <fmt/core.h>

namespace tamblor::platform {
namespace {

using Catalog = std::map<std::string, const ClassInfo*, std::less<>>;

Catalog& catalog() {
    // Never destroyed: objects that go at exit may still look up a class.
    static auto& instance = *new ServiceState<Catalog>;
    return *instance;
}

} // namespace

ClassInfo::ClassInfo(std::string_view qualifiedName, const ClassInfo* base) : _base(base) {
    const std::size_t dot = qualifiedName.rfind('.');
    _package = dot == std::string_view::npos ? "" : qualifiedName.substr(0, dot);
    // Without a dot, `npos + 1` wraps to 0 and the whole text becomes the name. "platform.Clip"
    // splits into "platform" and "Clip".
    _name = qualifiedName.substr(dot + 1);
}

std::string ClassInfo::qualifiedName() const {
    return _package.empty() ? _name : _package + "." + _name;
}

std::string ClassInfo::toString() const {
    return "[class " + _name + "]";
}

bool ClassInfo::isA(const ClassInfo& other) const {
    // Classes are compared by address, so a class must have a single `ClassInfo`. A class counts
    // as being itself.
    return this == &other || (_base && _base->isA(other));
}

bool ClassInfo::keepsExtraFields() const {
    return _keepsExtraFields || (_base && _base->keepsExtraFields());
}

ObjectPtr ClassInfo::create() const {
    if (!_factory) {
        throw Error(_name + (_base ? " cannot be made by name" : " is static"));
    }
    return _factory();
}

const ClassInfo::Property* ClassInfo::findProperty(std::string_view name) const {
    const auto found = _properties.find(name);
    // An entry here hides the base's entry of that name as a whole: a read-only property in a
    // derived class also hides the base's setter.
    return found != _properties.end() ? &found->second : _base ? _base->findProperty(name) : nullptr;
}

const ClassInfo::Command* ClassInfo::findCommand(std::string_view name) const {
    const auto found = _commands.find(name);
    return found != _commands.end() ? &found->second : _base ? _base->findCommand(name) : nullptr;
}

Value ClassInfo::callCommand(Object* object, std::string_view name, const Value::List& arguments) const {
    const Command* command = findCommand(name);
    // Without an object, an instance command is reported just like an unknown one.
    if (!command || (!object && !command->isStatic)) {
        throw Error(fmt::format("{} has no command \"{}\"", _name, name));
    }
    const std::size_t most = command->parameterCount;
    // There may be no more defaults than parameters, or this unsigned subtraction wraps.
    const std::size_t least = most - command->defaults.size();
    if (arguments.size() < least || arguments.size() > most) {
        const std::string expected = least == most ? std::to_string(most) : fmt::format("{} to {}", least, most);
        throw Error(fmt::format("{}.{} takes {} arguments, not {}", _name, name, expected, arguments.size()));
    }
    Value::List complete = arguments;
    // Only the defaults of the missing arguments are added. With 3 parameters and 2 defaults,
    // `least` is 1; a call with 2 arguments skips the first default and appends the second.
    complete.insert(complete.end(), command->defaults.begin() + std::ptrdiff_t(arguments.size() - least),
                    command->defaults.end());
    return command->run(object, complete);
}

void ClassInfo::addProperty(std::string_view name, Property property) {
    _properties.insert_or_assign(std::string(name), std::move(property));
}

void ClassInfo::addCommand(std::string_view name, Command command) {
    _commands.insert_or_assign(std::string(name), std::move(command));
}

void ClassCatalog::add(const ClassInfo& info) {
    // Keeps the address, so `info` must outlive its use through the catalog.
    catalog().emplace(info.qualifiedName(), &info);
}

const ClassInfo* ClassCatalog::find(std::string_view qualifiedName) {
    const auto found = catalog().find(qualifiedName);
    return found != catalog().end() ? found->second : Library::classOf(qualifiedName);
}

void detail::refuseConversion(const Value& value, const ClassInfo& wanted) {
    throw Error(fmt::format("\"{}\" is not a {}", value.toText(), wanted.name()));
}

} // namespace tamblor::platform
