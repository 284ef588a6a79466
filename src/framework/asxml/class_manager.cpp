#include "framework/asxml/class_manager.hpp"

#include "platform/service_state.hpp"
#include "platform/strings.hpp"

#include <algorithm>

namespace tamblor::framework {
namespace {

struct Registry {
    std::vector<std::string> packages;   ///< In the order in which each first came.
    std::vector<std::string> shortNames; ///< Only for lookups that ignore case.
};

Registry& registry() {
    static platform::ServiceState<Registry> instance;
    return *instance;
}

/// Element names that stand for a class, compared exactly.
constexpr std::pair<std::string_view, std::string_view> CLASS_SHORCUTS[] = {
    {"is", "InterfaceSprite"},
    {"img", "Image"},
    {"trace", "ASXMLTracer"},
};

/// Classes whose element's text content is a property instead of child elements.
constexpr std::pair<std::string_view, std::string_view> CLASS_CHILD_AS_PROP[] = {
    {"Text", "value"},
};

template <class List>
void appendOnce(List& list, const std::string& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) {
        list.push_back(item);
    }
}

// The catalogue reads the picture library at first use, and that may fail; a lookup never does.
const platform::ClassInfo* findQuietly(std::string_view qualifiedName) {
    try {
        return platform::ClassCatalog::find(qualifiedName);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

void ClassManager::registerClass(const platform::ClassInfo& info) {
    platform::ClassCatalog::add(info);
    appendOnce(registry().packages, info.package());
    appendOnce(registry().shortNames, info.name());
}

const platform::ClassInfo* ClassManager::getClassByName(std::string_view name, bool caseSensitive) {
    std::string wanted(name);
    for (const auto& [element, className] : CLASS_SHORCUTS) {
        if (wanted == element) {
            wanted = className;
            break;
        }
    }
    if (!caseSensitive) {
        const std::string lower = platform::toLower(wanted);
        const auto& names = registry().shortNames;
        const auto found = std::find_if(names.begin(), names.end(),
                                        [&](const std::string& n) { return platform::toLower(n) == lower; });
        if (found == names.end()) {
            return nullptr;
        }
        wanted = *found;
    }
    if (wanted.empty()) {
        return nullptr;
    }
    if (const platform::ClassInfo* info = findQuietly(wanted)) {
        return info;
    }
    for (const std::string& package : registry().packages) {
        if (package.empty()) {
            continue;
        }
        if (const platform::ClassInfo* info = findQuietly(package + "." + wanted)) {
            return info;
        }
    }
    return nullptr;
}

const platform::ClassInfo* ClassManager::getClassByClassPath(std::string_view path) {
    return findQuietly(path);
}

void ClassManager::setProperty(platform::Object& object, std::string_view key, const platform::Value& value) {
    object.setProperty(key, value);
}

std::string_view ClassManager::getChildAsProp(std::string_view className) {
    for (const auto& [name, property] : CLASS_CHILD_AS_PROP) {
        if (name == className) {
            return property;
        }
    }
    return "";
}

} // namespace tamblor::framework
