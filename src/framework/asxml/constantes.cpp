#include "framework/asxml/constantes.hpp"

#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/strings.hpp"
#include "platform/xml.hpp"

#include <map>

namespace tamblor::framework {
namespace {

struct State {
    platform::Value tree = std::make_shared<platform::Record>();
    std::map<std::string, platform::Value, std::less<>> cache;
    bool errorEnabled = true;
};

State& state() {
    static State instance;
    return instance;
}

/// A branch for an element with child elements, else a leaf of its text, which drops its attributes.
platform::Value nodeOf(pugi::xml_node element) {
    const std::vector<pugi::xml_node> children = platform::elementsOf(element);
    if (children.empty()) {
        return platform::textOf(element);
    }
    auto branch = std::make_shared<platform::Record>();
    for (const pugi::xml_attribute attribute : element.attributes()) {
        branch->setProperty(std::string("@") + attribute.name(), std::string(attribute.value()));
    }
    // Of siblings with one name, the last wins.
    for (const pugi::xml_node child : children) {
        branch->setProperty(child.name(), nodeOf(child));
    }
    return branch;
}

/// Nothing when the branch has no such entry, or when the node is a leaf.
std::optional<platform::Value> entryOf(const platform::Value& node, std::string_view name) {
    const auto branch = node.object<platform::Record>();
    if (!branch) {
        return std::nullopt;
    }
    for (const auto& [field, value] : branch->extraFields()) {
        if (field == name) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace

platform::Value Constantes::get(std::string_view key) {
    State& s = state();
    if (const auto cached = s.cache.find(key); cached != s.cache.end() && !cached->second.isNothing()) {
        return cached->second;
    }
    platform::Value node = s.tree;
    for (const std::string& segment : platform::split(key, ".")) {
        std::optional<platform::Value> entry = entryOf(node, segment);
        if (!entry) {
            if (s.errorEnabled) {
                throw platform::Error("node \"" + segment + "\" doesn't exist in constantes");
            }
            node = platform::Value();
            break;
        }
        node = std::move(*entry);
    }
    s.cache.insert_or_assign(std::string(key), node);
    return node;
}

void Constantes::addXML(std::string_view xml) {
    const platform::XmlDocument document(xml, "constantes");
    platform::Value tree = nodeOf(document.root());
    if (!tree.isObject()) {
        // A root with no child elements still is the top branch.
        tree = std::make_shared<platform::Record>();
        for (const pugi::xml_attribute attribute : document.root().attributes()) {
            tree.object<platform::Record>()->setProperty(std::string("@") + attribute.name(),
                                                         std::string(attribute.value()));
        }
    }
    State& s = state();
    s.tree = std::move(tree);
    // Answers of the old tree would outlive it.
    s.cache.clear();
}

void Constantes::setErrorEnabled(bool enabled) {
    state().errorEnabled = enabled;
}

const platform::ClassInfo& ConstantesProvider::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<ConstantesProvider, platform::Object>("framework.ConstantesProvider")
            .writeOnly("xmlList", [](ConstantesProvider& provider, std::string xml) { provider.setXmlList(xml); });
    return info;
}

} // namespace tamblor::framework
