#pragma once

#include "platform/event_dispatcher.hpp"
#include "platform/geometry.hpp"

#include <vector>

namespace tamblor::platform {
class Sprite;
class Stage;

/// One entry of a `ContextMenu`. It sends `MENU_ITEM_SELECT` when the player chooses it.
class ContextMenuItem final : public EventDispatcher {
public:
    static constexpr std::string_view MENU_ITEM_SELECT = "menuItemSelect";

    /// @param text        the caption, shown as it stands, leading no-break spaces included
    /// @param lineBefore  a separator line above the entry
    explicit ContextMenuItem(std::string text, bool lineBefore = false)
        : caption(std::move(text)), separatorBefore(lineBefore) {}

    std::string caption;
    bool separatorBefore;
};

/// The list that a right click shows on the node that holds it, or on any node below it (`Node::setContextMenu`).
/// The program draws it over everything; choosing an entry, Escape or a press elsewhere closes it.
class ContextMenu final {
public:
    /// The entries, in the order shown. An empty menu shows nothing.
    std::vector<std::shared_ptr<ContextMenuItem>> customItems;

    /// The window's own right-click list has no entries of its own: there is nothing to hide, but the wish is kept.
    void hideBuiltInItems() { _builtInHidden = true; }
    [[nodiscard]] bool builtInItemsHidden() const { return _builtInHidden; }

    /// Shows the menu with its top-left corner at the position, kept inside the stage. Closes any other first.
    static void open(Stage& stage, const std::shared_ptr<ContextMenu>& menu, Point position);

    /// Takes the shown menu off the stage, if there is one.
    static void close();

    /// The menu on the stage, or null.
    [[nodiscard]] static ContextMenu* shown();

    /// The list on the stage, whose entries are named by their captions; null while none is shown.
    [[nodiscard]] static std::shared_ptr<Sprite> openList();

private:
    bool _builtInHidden = false;
};

} // namespace tamblor::platform
