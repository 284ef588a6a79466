#include "framework/asxml/object_search.hpp"

#include "framework/behaviours/behaviour.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/layoutengine/layout_engine.hpp"
#include "platform/class_info.hpp"
#include "platform/error.hpp"
#include "platform/service_state.hpp"
#include "platform/stage.hpp"
#include "platform/strings.hpp"
#include "platform/trace.hpp"
#include "platform/xml.hpp"

#include <unordered_map>

namespace tamblor::framework {
namespace {

using platform::ObjectPtr;

struct Stores {
    std::unordered_map<std::string, ObjectPtr> ids;
    std::unordered_map<std::string, std::vector<ObjectPtr>> classes;
    std::map<std::string, std::string> hostvars;
};

Stores& stores() {
    static platform::ServiceState<Stores> instance;
    return *instance;
}

bool isNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

/// A "#", "." or "*" step: its kind, its name and its index.
struct NamedStep {
    char kind = 0;
    std::string name;
    std::optional<int> index;
};

std::optional<NamedStep> parseNamedStep(std::string_view step) {
    if (step.size() < 2 || (step[0] != '#' && step[0] != '.' && step[0] != '*')) {
        return std::nullopt;
    }
    NamedStep parsed{step[0], {}, {}};
    std::size_t i = 1;
    while (i < step.size() && isNameCharacter(step[i])) {
        ++i;
    }
    if (i == 1) {
        return std::nullopt;
    }
    parsed.name = std::string(step.substr(1, i - 1));
    if (i == step.size()) {
        return parsed;
    }
    // An index: "[", an optional "-", digits, "]", and nothing after.
    if (step[i] != '[' || step.back() != ']') {
        return std::nullopt;
    }
    std::string_view digits = step.substr(i + 1, step.size() - i - 2);
    const bool negative = !digits.empty() && digits[0] == '-';
    if (negative) {
        digits.remove_prefix(1);
    }
    if (digits.empty() || digits.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    parsed.index = negative ? -value : value;
    return parsed;
}

bool isValidStep(std::string_view step) {
    return step == "." || step == ".." || step == "behaviours" || parseNamedStep(step).has_value();
}

// Back to front for an index from 0, front to back for a negative one.
platform::Value lookUpChild(const platform::Container& container, const NamedStep& step) {
    const auto matches = [&](const platform::Node& child) {
        return step.kind == '.' ? ObjectSearch::getClassName(child) == step.name : child.name() == step.name;
    };
    const std::vector<platform::NodePtr>& children = container.children();
    if (step.index) {
        int wanted = *step.index;
        if (wanted >= 0) {
            for (const platform::NodePtr& child : children) {
                if (matches(*child) && wanted-- == 0) {
                    return child;
                }
            }
        } else {
            for (auto it = children.rbegin(); it != children.rend(); ++it) {
                if (matches(**it) && ++wanted == 0) {
                    return *it;
                }
            }
        }
        return {};
    }
    platform::Value::List found;
    for (const platform::NodePtr& child : children) {
        if (matches(*child)) {
            found.emplace_back(child);
        }
    }
    if (found.empty()) {
        return {};
    }
    if (found.size() == 1) {
        return found.front();
    }
    return found;
}

template <class Matches>
void collectDescendants(const platform::Container& container, const Matches& matches,
                        std::vector<platform::NodePtr>& found) {
    for (const platform::NodePtr& child : container.children()) {
        if (matches(*child)) {
            found.push_back(child);
        }
        if (const platform::Container* inner = child->asContainer()) {
            collectDescendants(*inner, matches, found);
        }
    }
}

std::string formatValue(const platform::Value& value) {
    if (const ObjectPtr object = value.object()) {
        return ObjectSearch::formatObject(*object);
    }
    return value.isList() ? "[list]" : "null";
}

void dumpChildren(const platform::Container& container, int level) {
    for (const platform::NodePtr& child : container.children()) {
        platform::Point size{child->width(), child->height()};
        if (platform::Container* inner = child->asContainer()) {
            const Dimensions dimensions = LayoutEngine::getObjectDimensions(*inner);
            size = {dimensions.width, dimensions.height};
        }
        tr(std::string(std::size_t(level) * 3, ' ') + ObjectSearch::formatObject(*child) +
           ", pos : " + platform::numberToText(child->x()) + "," + platform::numberToText(child->y()) +
           ", dims : (x=" + platform::numberToText(size.x) + ", y=" + platform::numberToText(size.y) + ")");
        if (const platform::Container* inner = child->asContainer()) {
            dumpChildren(*inner, level + 1);
        }
    }
}

} // namespace

void ObjectSearch::registerID(platform::ObjectPtr object, std::string_view id, bool checkDuplicate) {
    auto& ids = stores().ids;
    const std::string key(id);
    if (checkDuplicate) {
        if (const auto found = ids.find(key); found != ids.end()) {
            throw platform::Error("id #" + key + " is allready defined for instance " + found->second->toString());
        }
    }
    ids[key] = std::move(object);
}

bool ObjectSearch::idExists(std::string_view id) {
    return stores().ids.contains(std::string(id));
}

platform::ObjectPtr ObjectSearch::getID(std::string_view id) {
    const auto found = stores().ids.find(std::string(id));
    if (found == stores().ids.end()) {
        throw platform::Error("id #" + std::string(id) + " is not defined");
    }
    return found->second;
}

void ObjectSearch::refuseID(std::string_view id, const platform::ClassInfo& wanted) {
    throw platform::Error("id #" + std::string(id) + " is " + getID(id)->toString() + ", not a " + wanted.name());
}

void ObjectSearch::registerClass(platform::ObjectPtr object) {
    std::vector<ObjectPtr>& list = stores().classes[getClassName(*object)];
    list.push_back(std::move(object));
}

std::vector<platform::ObjectPtr> ObjectSearch::getObjectByClass(std::string_view className) {
    const auto found = stores().classes.find(std::string(className));
    return found == stores().classes.end() ? std::vector<ObjectPtr>() : found->second;
}

void ObjectSearch::reset() {
    stores().ids.clear();
    stores().classes.clear();
}

std::vector<platform::NodePtr> ObjectSearch::getClass(const platform::Container& container,
                                                      std::string_view className) {
    std::vector<platform::NodePtr> found;
    collectDescendants(
        container, [&](const platform::Node& node) { return getClassName(node) == className; }, found);
    return found;
}

std::vector<platform::NodePtr> ObjectSearch::getName(const platform::Container& container, std::string_view name) {
    std::vector<platform::NodePtr> found;
    collectDescendants(
        container, [&](const platform::Node& node) { return node.name() == name; }, found);
    return found;
}

platform::Value ObjectSearch::search(platform::Object& start, std::string_view path) {
    std::string_view trimmed = path;
    if (!trimmed.empty() && trimmed.back() == '/') {
        trimmed.remove_suffix(1);
    }
    const std::vector<std::string> steps = platform::split(trimmed, "/");
    std::vector<std::string> malformed;
    for (const std::string& step : steps) {
        if (!isValidStep(step)) {
            malformed.push_back(step);
        }
    }
    if (!malformed.empty()) {
        throw platform::Error("ObjectSearch : wrong format for search : \"" + platform::join(malformed, ",") + "\"");
    }

    const std::string whole(path);
    platform::Value current = platform::share(start);
    platform::Value previous = current;
    std::string previousStep;
    std::vector<platform::Value> reached;
    for (const std::string& step : steps) {
        if (step == ".") {
        } else if (step == "..") {
            const auto node = current.object<platform::Node>();
            if (!node) {
                throw platform::Error("ObjectSearch : " + previousStep +
                                      " must be a DisplayObject if you use .. after (" + whole + ")");
            }
            if (dynamic_cast<platform::Stage*>(node.get())) {
                throw platform::Error("ObjectSearch : you can't go beyond stage (" + whole + ")");
            }
            platform::Container* parent = node->parent();
            current = parent ? platform::Value(platform::share(*parent)) : platform::Value();
        } else if (step == "behaviours") {
            if (!current.object<InterfaceSprite>()) {
                throw platform::Error("ObjectSearch : " + previousStep +
                                      " must be a InterfaceSprite if you use behaviours after (" + whole + ")");
            }
            if (previousStep == "behaviours") {
                throw platform::Error("ObjectSearch : you can't use behaviours 2 times in a row (" + whole + ")");
            }
        } else {
            const NamedStep named = *parseNamedStep(step);
            if (current.isList()) {
                throw platform::Error(
                    "ObjectSearch : if you ask for an array of result, this array must be the last term of the search");
            }
            if (previousStep == "behaviours") {
                if (named.kind != '.') {
                    throw platform::Error("ObjectSearch : you can't use * or # def in a behaviours search (" + whole +
                                          ")");
                }
                if (named.index.value_or(0) != 0) {
                    throw platform::Error("ObjectSearch : you can't set an index for behaviours (" + step + ")");
                }
                platform::Value behaviour;
                for (const auto& candidate : current.object<InterfaceSprite>()->getBehaviours()) {
                    if (getClassName(*candidate) == named.name) {
                        behaviour = candidate;
                        break;
                    }
                }
                current = behaviour;
            } else {
                const ObjectPtr object = current.object();
                if (!object) {
                    throw platform::Error("ObjectSearch : object \"" + step + "\" was not found");
                }
                const auto container = current.object<platform::Container>();
                if (!container) {
                    throw platform::Error("ObjectSearch : \"" + previousStep + "\" (" + object->toString() +
                                          ") must be a DisplayObjectContainer");
                }
                const int count = container->numChildren();
                const int index = named.index.value_or(0);
                if (count > 0 && (index >= count || index < -count)) {
                    throw platform::Error("ObjectSearch : \"" + step + "\", index is out of bound in " +
                                          formatObject(*container));
                }
                if (named.kind == '#') {
                    current = getID(named.name);
                } else {
                    current = lookUpChild(*container, named);
                    if (current.isNothing()) {
                        if (const auto element = std::dynamic_pointer_cast<InterfaceSprite>(container)) {
                            if (const auto instance = element->objtpl()) {
                                current = lookUpChild(*instance, named);
                            }
                        }
                    }
                }
            }
        }
        if (current.isNothing()) {
            std::string message = "ObjectSearch : object " + step + " was not found in " + formatValue(previous);
            if (const auto node = previous.object<platform::Node>()) {
                message += " *" + node->name();
            }
            message += " (" + whole + ")\n";
            for (const platform::Value& object : reached) {
                message += formatValue(object) + "\n";
            }
            throw platform::Error(message);
        }
        previousStep = step;
        previous = current;
        reached.push_back(current);
    }
    return current;
}

std::string ObjectSearch::hostvars(std::string_view key) {
    auto& parameters = stores().hostvars;
    const std::string name(key);
    const auto found = parameters.find(name);
    if (found != parameters.end()) {
        return found->second;
    }
    tr("WARNING : hostvars \"" + name + "\" is not defined");
    parameters[name] = "";
    return "";
}

void ObjectSearch::setHostvarsObject(const std::map<std::string, std::string>& parameters) {
    stores().hostvars = parameters;
}

void ObjectSearch::setDefaultHostvars(const pugi::xml_node& root) {
    for (const pugi::xml_node& child : platform::elementsOf(root)) {
        stores().hostvars[child.name()] = platform::textOf(child);
    }
}

const std::string& ObjectSearch::getClassName(const platform::Object& object) {
    if (const auto* element = dynamic_cast<const LayoutSprite*>(&object)) {
        if (element->classname()) {
            return *element->classname();
        }
    }
    return getOfficialClassName(object);
}

const std::string& ObjectSearch::getOfficialClassName(const platform::Object& object) {
    return object.className();
}

std::string ObjectSearch::formatObject(const platform::Object& object) {
    std::string text = "." + getClassName(object) + " ";
    for (const auto& [id, registered] : stores().ids) {
        if (registered.get() == &object) {
            text += "#" + id;
            break;
        }
    }
    text += " ";
    if (const auto* node = dynamic_cast<const platform::Node*>(&object)) {
        if (!std::string_view(node->name()).starts_with("instance")) {
            text += "*" + node->name();
        }
    }
    return text;
}

void ObjectSearch::debugDisplayObject(platform::Container& container) {
    tr("########## DEBUG DisplayObject " + formatObject(container));
    dumpChildren(container, 1);
    tr("##########");
}

} // namespace tamblor::framework
