/*
 * Keeps a behaviour's own list of child nodes and its link to the owning sprite, for derived
 * behaviours to build on. The list is made by the first call that changes it, while reading calls
 * leave it absent. References from childrens() show the live list, so a loop that may change it
 * has to walk a copy.
 */
#include "framework/behaviours/behaviour.hpp"

#include "framework/display/interface_sprite.hpp"
#include "framework/layoutengine/layout_engine.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"

#include <algorithm>

namespace tamblor::framework {

const platform::ClassInfo& Behaviour::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<Behaviour, platform::Object>("framework.behaviours.Behaviour")
            .command("update", &Behaviour::update)
            .command("init", &Behaviour::init);
    return info;
}

const std::vector<platform::NodePtr>& Behaviour::childrens() const {
    // Gives the returned reference something lasting to refer to while there is no list.
    static const std::vector<platform::NodePtr> none;
    return _childrens ? *_childrens : none;
}

void Behaviour::add(platform::NodePtr child) {
    if (!_childrens) {
        _childrens.emplace();
    }
    _childrens->push_back(std::move(child));
}

void Behaviour::addAt(platform::NodePtr child, int index) {
    if (!_childrens) {
        _childrens.emplace();
    }
    // Callers never pass an index outside the list; such a call inserts nothing rather than guess.
    if (index < 0 || index >= static_cast<int>(_childrens->size())) {
        return;
    }
    std::vector<platform::NodePtr> list;
    list.reserve(_childrens->size() + 1);
    for (int i = 0; i < static_cast<int>(_childrens->size()); ++i) {
        // With [a, b, c], index 1 and child x, the result is [a, x, b, c].
        if (i == index) {
            list.push_back(child);
        }
        list.push_back((*_childrens)[i]);
    }
    _childrens = std::move(list);
}

void Behaviour::remove(const platform::Node& child) {
    if (!_childrens) {
        _childrens.emplace();
    }
    // Takes out the first match alone, so a child that was added twice stays in the list once.
    const auto found = std::find_if(_childrens->begin(), _childrens->end(),
                                    [&child](const platform::NodePtr& item) { return item.get() == &child; });
    if (found != _childrens->end()) {
        _childrens->erase(found);
    }
}

bool Behaviour::contains(const platform::Node& child) const {
    return _childrens && std::any_of(_childrens->begin(), _childrens->end(),
                                     [&child](const platform::NodePtr& item) { return item.get() == &child; });
}

void Behaviour::setInterfaceSprite(InterfaceSprite* owner) {
    _owner = owner;
}

InterfaceSprite& Behaviour::owner() const {
    InterfaceSprite* owner = _owner.get();
    if (!owner) {
        throw platform::Error(toString() + " has no owner");
    }
    return *owner;
}

Dimensions Behaviour::measure(platform::Node& node) {
    // A node that is not a container reports its drawn size.
    if (node.asContainer() == nullptr) {
        return {node.width(), node.height()};
    }
    return LayoutEngine::getObjectDimensions(node);
}

} // namespace tamblor::framework
