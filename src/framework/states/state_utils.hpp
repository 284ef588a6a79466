#pragma once

#include "platform/container.hpp"

namespace tamblor::framework {

/// Turns a display-object definition into the objects that it names: "#id" from the id registry, wherever the object
/// lies; ".class" and "*name" by a search below a container, which never enters a match nor returns the container.
class StateUtils final {
public:
    StateUtils() = delete;

    static constexpr std::string_view DOBJ_DEF_ID = "dobj_def_id";
    static constexpr std::string_view DOBJ_DEF_CLASS = "dobj_def_class";
    static constexpr std::string_view DOBJ_DEF_NAME = "dobj_def_name";

    using List = std::vector<platform::NodePtr>;

    /// Throws for a first character other than "#", "." and "*", the empty text included.
    [[nodiscard]] static std::string_view getDisplayObjectDefType(std::string_view definition);

    /// The text after the first character, untrimmed.
    [[nodiscard]] static std::string getDisplayObjectDefValue(std::string_view definition);

    [[nodiscard]] static const List& getListByDobjdef(const platform::Container& container,
                                                      std::string_view definition);

    /// Cached for the life of the program under the container's identity, the value and the kind, so a second
    /// resolution in the same container returns the first list even when children have come since. An unknown id
    /// throws and is not cached; a search that finds nothing is cached like any other.
    [[nodiscard]] static const List& getDisplayObjectList(const platform::Container& container, std::string_view value,
                                                          std::string_view kind);

    /// Searches without the cache.
    [[nodiscard]] static List getDisplayObjectByClass(const platform::Container& container, std::string_view name);
    [[nodiscard]] static List getDisplayObjectByName(const platform::Container& container, std::string_view name);
};

} // namespace tamblor::framework
