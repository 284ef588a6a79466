#include "framework/states/state_utils.hpp"

#include "framework/asxml/object_search.hpp"
#include "platform/error.hpp"
#include "platform/service_state.hpp"

#include <map>
#include <tuple>

namespace tamblor::framework {

using platform::Container;
using platform::NodePtr;

namespace {

// Keyed by the container itself, not by its class and instance names: two containers can share both (a markup
// `name` given twice, or a container built in code under an element's name), and the second would then be given
// the objects found below the first.
struct CacheEntry {
    std::weak_ptr<const void> lifetime; ///< Of the container: an address may be used again once it is gone.
    StateUtils::List list;
};

std::map<std::tuple<const Container*, std::string, std::string>, CacheEntry>& cache() {
    static platform::ServiceState<std::map<std::tuple<const Container*, std::string, std::string>, CacheEntry>> entries;
    return *entries;
}

template <class Matches>
void searchBelow(const Container& container, const Matches& matches, StateUtils::List& found) {
    for (const NodePtr& child : container.children()) {
        if (matches(*child)) {
            found.push_back(child);
        } else if (const Container* inner = child->asContainer()) {
            searchBelow(*inner, matches, found);
        }
    }
}

} // namespace

std::string_view StateUtils::getDisplayObjectDefType(std::string_view definition) {
    switch (definition.empty() ? '\0' : definition.front()) {
    case '#':
        return DOBJ_DEF_ID;
    case '.':
        return DOBJ_DEF_CLASS;
    case '*':
        return DOBJ_DEF_NAME;
    default:
        throw platform::Error("wrong prefix for DisplayOBjectDef \"" + std::string(definition) + "\"");
    }
}

std::string StateUtils::getDisplayObjectDefValue(std::string_view definition) {
    return definition.empty() ? std::string() : std::string(definition.substr(1));
}

const StateUtils::List& StateUtils::getListByDobjdef(const Container& container, std::string_view definition) {
    const std::string_view kind = getDisplayObjectDefType(definition);
    return getDisplayObjectList(container, getDisplayObjectDefValue(definition), kind);
}

const StateUtils::List& StateUtils::getDisplayObjectList(const Container& container, std::string_view value,
                                                         std::string_view kind) {
    auto key = std::make_tuple(&container, std::string(value), std::string(kind));
    auto cached = cache().find(key);
    if (cached != cache().end()) {
        if (!cached->second.lifetime.expired()) {
            return cached->second.list;
        }
        cache().erase(cached);
    }
    List list;
    if (kind == DOBJ_DEF_ID) {
        const platform::ObjectPtr object = ObjectSearch::getID(value);
        auto node = std::dynamic_pointer_cast<platform::Node>(object);
        // The registry also files objects that are not on screen (behaviours, controllers): one of those would be
        // shown, hidden and tweened as if it were a display object.
        if (!node) {
            throw platform::Error("id #" + std::string(value) + " is not a DisplayObject");
        }
        list.push_back(std::move(node));
    } else if (kind == DOBJ_DEF_CLASS) {
        list = getDisplayObjectByClass(container, value);
    } else if (kind == DOBJ_DEF_NAME) {
        list = getDisplayObjectByName(container, value);
    } else {
        throw platform::Error("wrong kind of DisplayOBjectDef \"" + std::string(kind) + "\"");
    }
    CacheEntry& entry = cache()[std::move(key)];
    entry.lifetime = container.lifetime();
    entry.list = std::move(list);
    return entry.list;
}

StateUtils::List StateUtils::getDisplayObjectByClass(const Container& container, std::string_view name) {
    List found;
    searchBelow(
        container, [&](const platform::Node& node) { return ObjectSearch::getClassName(node) == name; }, found);
    return found;
}

StateUtils::List StateUtils::getDisplayObjectByName(const Container& container, std::string_view name) {
    List found;
    searchBelow(
        container, [&](const platform::Node& node) { return node.name() == name; }, found);
    return found;
}

} // namespace tamblor::framework
