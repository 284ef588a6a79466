#pragma once

#include "platform/event_dispatcher.hpp"

namespace tamblor::platform {

class Container;
class Node;
class Sprite;

/// One custom line of a context menu. Choosing it sends "menuItemSelect" on it.
class ContextMenuItem final : public EventDispatcher {
public:
    static constexpr std::string_view MENU_ITEM_SELECT = "menuItemSelect";

    /// @param caption  may begin with no-break spaces, which indent it
    explicit ContextMenuItem(std::string text, bool separator = false)
        : caption(std::move(text)), separatorBefore(separator) {}

    std::string caption;
    bool separatorBefore; ///< A line above the item.
};

/// The menu of a right click. On the desktop the program draws it: a right click on a node shows the menu of the
/// nearest node above it that has one, at the pointer. Choosing an item closes the list before the item's handler
/// runs, so that the handler may set a new menu. Escape or a press outside the list closes it.
class ContextMenu final : public Object {
public:
    /// Leaves only the custom items. There are no others on the desktop.
    void hideBuiltInItems() { _builtInHidden = true; }
    [[nodiscard]] bool builtInItemsHidden() const { return _builtInHidden; }

    /// Whether the platform shows custom items; where it does not, a menu stays empty.
    [[nodiscard]] static bool offersCustomItems() { return true; }

    std::vector<std::shared_ptr<ContextMenuItem>> customItems;

    /// Replaces the node's menu; null takes it away. The menu lives as long as the node keeps it.
    static void setFor(Node& node, std::shared_ptr<ContextMenu> menu);
    [[nodiscard]] static std::shared_ptr<ContextMenu> of(const Node& node);

    /// The list on the stage, while one is open; null otherwise.
    [[nodiscard]] static std::shared_ptr<Sprite> openList();

    /// Pixels of the interface, before the UI scale.
    static constexpr double ITEM_HEIGHT = 18;
    static constexpr double WIDTH = 180;

private:
    bool _builtInHidden = false;
};

} // namespace tamblor::platform
