#pragma once

#include "platform/class_info.hpp"

namespace tamblor::framework {

/// Finds the classes that data files name.
class ClassManager final {
public:
    ClassManager() = delete;

    /// Puts the class in the catalogue, and lets every catalogued class of its package go by its short name.
    /// Where two packages hold one name, the package registered first wins.
    static void registerClass(const platform::ClassInfo& info);

    template <class... Classes>
    static void registerClasses() {
        (registerClass(Classes::reflection()), ...);
    }

    /// By shortcut ("is", "img", "trace"), qualified name, library name or short name; null when there is none.
    /// @param caseSensitive  when false, only the short names of registered classes are found
    [[nodiscard]] static const platform::ClassInfo* getClassByName(std::string_view name, bool caseSensitive = true);

    /// By qualified name or library name only; null when there is none.
    [[nodiscard]] static const platform::ClassInfo* getClassByClassPath(std::string_view path);

    /// Throws for a property that the object lacks, and for a value that it refuses.
    static void setProperty(platform::Object& object, std::string_view key, const platform::Value& value);

    /// The property that takes the text content of an element of that class; "" when its content is child elements.
    [[nodiscard]] static std::string_view getChildAsProp(std::string_view className);
};

} // namespace tamblor::framework
