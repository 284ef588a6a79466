#pragma once

#include "platform/container.hpp"

#include <map>

namespace pugi {
class xml_node;
}

namespace tamblor::framework {

/// Finds the interface's objects by id, by class name and by path, and holds the hosting page's parameters.
/// What is registered is kept alive.
class ObjectSearch final {
public:
    ObjectSearch() = delete;

    /// @param checkDuplicate  throw when the id is taken, instead of pointing it at the new object
    static void registerID(platform::ObjectPtr object, std::string_view id, bool checkDuplicate = true);
    [[nodiscard]] static bool idExists(std::string_view id);

    /// Throws for an unknown id.
    [[nodiscard]] static platform::ObjectPtr getID(std::string_view id);

    /// The same for an object that must be a `T`; throws otherwise.
    template <class T>
    [[nodiscard]] static std::shared_ptr<T> getID(std::string_view id) {
        auto object = std::dynamic_pointer_cast<T>(getID(id));
        if (!object) {
            refuseID(id, T::reflection());
        }
        return object;
    }

    /// Files the object under its present class name.
    static void registerClass(platform::ObjectPtr object);

    /// In the order of filing.
    [[nodiscard]] static std::vector<platform::ObjectPtr> getObjectByClass(std::string_view className);

    /// Forgets every id and everything filed, before another interface is built.
    static void reset();

    /// The descendants with that class name, or that display name: back to front, each before its own.
    [[nodiscard]] static std::vector<platform::NodePtr> getClass(const platform::Container& container,
                                                                 std::string_view className);
    [[nodiscard]] static std::vector<platform::NodePtr> getName(const platform::Container& container,
                                                                std::string_view name);

    /// Walks steps separated by "/": ".", "..", "#id", ".class", "*name", and "behaviours" before a ".class".
    /// A step may end in an index, "[0]" from the back or "[-1]" from the front. Throws when nothing is found.
    /// @return an object, or a list when the last step has no index and matches several
    [[nodiscard]] static platform::Value search(platform::Object& start, std::string_view path);

    /// A parameter of the hosting page. One that is missing is traced once, and reads as "".
    [[nodiscard]] static std::string hostvars(std::string_view key);
    static void setHostvarsObject(const std::map<std::string, std::string>& parameters);

    /// Each child element sets the parameter of its name, over any that the page gave.
    static void setDefaultHostvars(const pugi::xml_node& root);

    /// The markup's `class` where there is one, else the short name of the object's own class.
    [[nodiscard]] static const std::string& getClassName(const platform::Object& object);
    [[nodiscard]] static const std::string& getOfficialClassName(const platform::Object& object);

    /// As in ".class #id *name", for messages: it scans every id.
    [[nodiscard]] static std::string formatObject(const platform::Object& object);

    /// Traces the subtree, with positions and sizes.
    static void debugDisplayObject(platform::Container& container);

private:
    [[noreturn]] static void refuseID(std::string_view id, const platform::ClassInfo& wanted);
};

} // namespace tamblor::framework
