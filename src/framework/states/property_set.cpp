/*
 * Keeps a state's values in one flat list and decides which properties an object may take. Every
 * lookup scans that list from the front and compares objects by address, never by name or content.
 * The property checks are static and separate from storage: `add` runs none of them, so callers
 * must check first.
 */
#include "framework/states/property_set.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "platform/error.hpp"

#include <algorithm>

namespace tamblor::framework {

using platform::Node;
using platform::Value;

std::string describeObject(const platform::Object& object) {
    return ObjectSearch::formatObject(object);
}

bool PropertySet::isLayoutProperty(std::string_view prop) {
    return std::ranges::find(PROPERTIES_POSITION_LAYOUT, prop) != PROPERTIES_POSITION_LAYOUT.end();
}

bool PropertySet::isKnownProperty(std::string_view prop) {
    return std::ranges::find(PROPERTIES, prop) != PROPERTIES.end();
}

bool PropertySet::acceptProperties(const Node& object, std::string_view prop) {
    const auto* layout = dynamic_cast<const LayoutSprite*>(&object);
    if (isLayoutProperty(prop)) {
        return layout != nullptr;
    }
    if (std::ranges::find(PROPERTIES_POSITION_NORMAL, prop) != PROPERTIES_POSITION_NORMAL.end()) {
        // `enabled()` is asked on each call, so the answer for the same `LayoutSprite` can change
        // over time.
        return layout == nullptr || !layout->enabled();
    }
    return true;
}

bool PropertySet::contains(const Node& object, std::string_view prop) const {
    return std::ranges::any_of(_entries,
                               [&](const Entry& entry) { return entry.object.get() == &object && entry.prop == prop; });
}

const Value& PropertySet::getValue(const Node& object, std::string_view prop) const {
    for (const Entry& entry : _entries) {
        if (entry.object.get() == &object && entry.prop == prop) {
            return entry.value;
        }
    }
    throw platform::Error("_dobj " + describeObject(object) + " and prop " + std::string(prop) + " wasn't found");
}

void PropertySet::add(platform::NodePtr object, std::string_view prop, Value value) {
    // The entry shares ownership of the object, so its address cannot pass to another node while
    // the entry exists.
    _entries.push_back({std::move(object), std::string(prop), std::move(value)});
}

// With x added as 10 and then as 20, `getValue` answers 10 but the object ends at 20.
void PropertySet::apply(Node& object) const {
    for (const Entry& entry : _entries) {
        if (entry.object.get() == &object && !entry.value.isNothing()) {
            object.setProperty(entry.prop, entry.value);
        }
    }
}

} // namespace tamblor::framework
