#pragma once

#include "platform/node.hpp"

#include <array>

namespace tamblor::framework {

/// The property values that one state stores for its objects. A value is a number, a text, or nothing; the state
/// tree gives texts, and values read from an object are numbers, or the margin's text. Entries are never replaced:
/// one object and property may have several, of which `getValue` answers the first and `apply` leaves the last.
class PropertySet final {
public:
    /// Every pass over the properties follows this order.
    static constexpr std::array<std::string_view, 10> PROPERTIES = {
        "x", "y", "alpha", "rotation", "scaleX", "scaleY", "marginLeft", "marginTop", "marginRight", "marginBottom"};

    /// Only a `LayoutSprite` has these.
    static constexpr std::array<std::string_view, 4> PROPERTIES_POSITION_LAYOUT = {"marginLeft", "marginTop",
                                                                                   "marginRight", "marginBottom"};

    /// The layout engine owns these on a laid-out `LayoutSprite`.
    static constexpr std::array<std::string_view, 2> PROPERTIES_POSITION_NORMAL = {"x", "y"};

    /// False for a margin of an object that is no `LayoutSprite`, and for x and y of a `LayoutSprite` that the
    /// layout engine places now; true otherwise, also for names outside `PROPERTIES`.
    [[nodiscard]] static bool acceptProperties(const platform::Node& object, std::string_view prop);

    [[nodiscard]] static bool isLayoutProperty(std::string_view prop);
    [[nodiscard]] static bool isKnownProperty(std::string_view prop);

    /// Whether any entry exists for the pair, one holding nothing included.
    [[nodiscard]] bool contains(const platform::Node& object, std::string_view prop) const;

    /// The first entry's value. Throws when there is none.
    [[nodiscard]] const platform::Value& getValue(const platform::Node& object, std::string_view prop) const;

    void add(platform::NodePtr object, std::string_view prop, platform::Value value);

    /// Writes the object's entries in insertion order, passing over those that hold nothing.
    void apply(platform::Node& object) const;

private:
    struct Entry {
        platform::NodePtr object;
        std::string prop;
        platform::Value value;
    };

    std::vector<Entry> _entries;
};

/// The text of a display object in the state layer's messages.
[[nodiscard]] std::string describeObject(const platform::Object& object);

} // namespace tamblor::framework
