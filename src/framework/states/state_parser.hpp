#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tamblor::platform {
class Container;
class Stage;
class XmlDocument;
} // namespace tamblor::platform

namespace tamblor::framework {

class Menu;

/// Loads the state tree file and is the way to reach a state by its manager and its id. Each element of the tree is
/// a state named by its element name, except the keyword elements; the top-level elements are managers on the base
/// container, and "root" is mirrored as addresses. Every problem met while loading throws, naming the element.
class StateParser final {
public:
    StateParser() = delete;

    static constexpr std::string_view BASE_CONTAINER = "base";
    static constexpr std::string_view ROOT_NODE = "root";

    static constexpr std::array<std::string_view, 6> ATTRIBUTES = {"container",   "deeplink",    "default",
                                                                   "default_out", "dynamiclist", "htmltitle"};

    /// Builds the named effects, the managers, their states, objects, stored values and transitions, the navigation
    /// rubrics and the rollover associations, then starts listening to the address. Runs once per program.
    static void init(platform::Stage& stage, platform::Container& baseContainer, const platform::XmlDocument& tree,
                     std::string_view effectSheet);

    /// A manager of the navigation tree changes through its address, any other at once. Throws for an unknown
    /// manager or state.
    static void gotoState(const std::string& idsm, const std::string& idstate);

    static void addMenuAssociation(std::shared_ptr<Menu> menu, int index, const std::string& idsm,
                                   const std::string& idstate);

    /// Read at every change of state.
    static void setDebug(bool debug);

    /// A stored property, "[object][\\[index\\]].name=value": the object is ".", "#" or "*" and a word, the index a
    /// whole number that may be negative (0 when no object is named), and the part before the name may be left out
    /// whole; a bare "." or an index alone names no object. The value is the rest of the text.
    struct StoredProperty {
        std::string definition;
        int index = 0;
        std::string name;
        std::string value;
    };

    /// Empty for a text that does not follow the form.
    [[nodiscard]] static std::optional<StoredProperty> readProperty(const std::string& text);
};

} // namespace tamblor::framework
