#pragma once

#include "framework/layoutengine/axis.hpp"
#include "platform/node.hpp"

#include <optional>

namespace tamblor::framework {

class InterfaceSprite;

/// Arranges or drives the children of one `InterfaceSprite`, its owner. It keeps its own list of them, in the order
/// in which the owner received them: backgrounds, hit areas and clipping masks too, and twice what was added twice.
class Behaviour : public platform::EventDispatcher {
    TAMBLOR_REFLECTED

public:
    virtual void add(platform::NodePtr child);

    /// Inserts before the child at `index`; with an index outside the list it inserts nothing.
    virtual void addAt(platform::NodePtr child, int index);
    virtual void remove(const platform::Node& child);
    [[nodiscard]] virtual bool contains(const platform::Node& child) const;

    /// Runs once, when the markup's tree is finished.
    virtual void init() {}

    /// Runs after `init`, and for each `updateBehaviours` of the owner.
    virtual void update() {}

    /// Receives each object that the markup declares inside the behaviour, at any depth, with its attributes set.
    virtual void addItem(const platform::ObjectPtr& /*item*/) {}

    void setInterfaceSprite(InterfaceSprite* owner);

    /// Whether the list exists: it is made by the first `add`, `addAt` or `remove`.
    [[nodiscard]] bool hasChildList() const { return _childrens.has_value(); }

    /// Empty while there is no list.
    [[nodiscard]] const std::vector<platform::NodePtr>& childrens() const;

protected:
    /// Throws when there is none.
    [[nodiscard]] InterfaceSprite& owner() const;

    /// The size that layout behaviours reckon with: that of the layout engine for a container, the drawn size for
    /// anything else (a text field, a template's picture).
    [[nodiscard]] static Dimensions measure(platform::Node& node);

private:
    std::optional<std::vector<platform::NodePtr>> _childrens;
    platform::Weak<InterfaceSprite> _owner;
};

} // namespace tamblor::framework
