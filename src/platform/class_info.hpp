#pragma once

#include "platform/object.hpp"

#include <map>

namespace tamblor::platform {

/// What data knows of a class: its names, its base, how to make one, its properties and its commands.
/// A `ClassBuilder` makes it, and it lives as long as the program.
class ClassInfo final {
public:
    struct Property {
        std::function<Value(const Object&)> get;        ///< Empty when write-only.
        std::function<void(Object&, const Value&)> set; ///< Empty when read-only.
    };

    struct Command {
        /// Takes exactly `parameterCount` arguments. The object is null for a static command.
        std::function<Value(Object*, const Value::List&)> run;
        std::size_t parameterCount = 0;
        Value::List defaults; ///< Of the last parameters.
        bool isStatic = false;
    };

    /// @param qualifiedName  the package (the source folder, with dots), a dot and the short name
    ClassInfo(std::string_view qualifiedName, const ClassInfo* base);

    [[nodiscard]] const std::string& name() const { return _name; }
    [[nodiscard]] const std::string& package() const { return _package; }
    [[nodiscard]] std::string qualifiedName() const;

    /// As in "[class SoundPlayer]".
    [[nodiscard]] std::string toString() const;

    [[nodiscard]] bool isA(const ClassInfo& other) const;
    [[nodiscard]] bool keepsExtraFields() const;

    /// A new instance. Throws for a static or abstract class, and for one whose constructor needs arguments.
    [[nodiscard]] ObjectPtr create() const;

    /// Both search the bases too, and give null for an unknown name.
    [[nodiscard]] const Property* findProperty(std::string_view name) const;
    [[nodiscard]] const Command* findCommand(std::string_view name) const;

    /// Throws for an unknown name, and for too many or too few arguments.
    /// @param object  null to reach the static commands only
    Value callCommand(Object* object, std::string_view name, const Value::List& arguments) const;

    void setFactory(std::function<ObjectPtr()> factory) { _factory = std::move(factory); }
    void keepExtraFields() { _keepsExtraFields = true; }
    void addProperty(std::string_view name, Property property);
    void addCommand(std::string_view name, Command command);

private:
    std::string _package;
    std::string _name;
    const ClassInfo* _base;
    std::function<ObjectPtr()> _factory;
    bool _keepsExtraFields = false;
    std::map<std::string, Property, std::less<>> _properties;
    std::map<std::string, Command, std::less<>> _commands;
};

/// The classes that data may name. Each folder adds its own in one explicit function.
class ClassCatalog final {
public:
    ClassCatalog() = delete;

    /// Adding a class again changes nothing.
    static void add(const ClassInfo& info);

    /// An added class by its qualified name, else a symbol or bitmap of the picture library by its bare name
    /// (its `create` gives a `Clip` or a `Bitmap`), else null.
    [[nodiscard]] static const ClassInfo* find(std::string_view qualifiedName);
};

} // namespace tamblor::platform
