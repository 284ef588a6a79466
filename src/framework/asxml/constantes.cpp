#include "framework/asxml/constantes.hpp"

#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/service_state.hpp"
#include "platform/strings.hpp"
#include "platform/xml.hpp"

#include <map>

namespace tamblor::framework {
namespace {

struct State {
    std::shared_ptr<const platform::Record> tree = std::make_shared<platform::Record>();
    std::map<std::string, platform::Value, std::less<>> cache;
    bool errorEnabled = true;
};

State& state() {
    static platform::ServiceState<State> instance;
    return *instance;
}

platform::Value nodeOf(pugi::xml_node element);

/// The attributes as "@name" entries, then the child elements by name. Of siblings with one name, the last wins.
std::shared_ptr<platform::Record> branchOf(pugi::xml_node element) {
    auto branch = std::make_shared<platform::Record>();
    for (const pugi::xml_attribute attribute : element.attributes()) {
        branch->setProperty(std::string("@") + attribute.name(), std::string(attribute.value()));
    }
    for (const pugi::xml_node child : platform::elementsOf(element)) {
        branch->setProperty(child.name(), nodeOf(child));
    }
    return branch;
}

/// A branch for an element with child elements, else a leaf of its text, which drops its attributes.
platform::Value nodeOf(pugi::xml_node element) {
    if (platform::elementsOf(element).empty()) {
        return platform::textOf(element);
    }
    return platform::Value(branchOf(element));
}

/// Nothing when the branch has no such entry.
const platform::Value* entryOf(const platform::Record& branch, std::string_view name) {
    for (const auto& [field, value] : branch.extraFields()) {
        if (field == name) {
            return &value;
        }
    }
    return nullptr;
}

} // namespace

platform::Value Constantes::get(std::string_view key) {
    State& s = state();
    if (const auto cached = s.cache.find(key); cached != s.cache.end() && !cached->second.isNothing()) {
        return cached->second;
    }
    // Every node stays alive with the tree.
    const platform::Record* branch = s.tree.get();
    platform::Value node;
    for (const std::string& segment : platform::split(key, ".")) {
        const platform::Value* entry = branch ? entryOf(*branch, segment) : nullptr;
        if (!entry) {
            if (s.errorEnabled) {
                throw platform::Error("node \"" + segment + "\" doesn't exist in constantes");
            }
            node = platform::Value();
            break;
        }
        node = *entry;
        branch = node.object<platform::Record>().get(); // Null for a leaf.
    }
    s.cache.insert_or_assign(std::string(key), node);
    return node;
}

void Constantes::addXML(std::string_view xml) {
    const platform::XmlDocument document(xml, "constantes");
    // The root is the top branch, even with no child elements.
    std::shared_ptr<const platform::Record> tree = branchOf(document.root());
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
