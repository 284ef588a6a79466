#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tamblor::platform {
class ContextMenu;
class ContextMenuItem;
class Event;
} // namespace tamblor::platform

namespace tamblor::framework {

/// The developer's menu of states: the whole state tree, with "+" on the states of the current path and ">" on the
/// others, indented by depth. Choosing a state goes to it through `StateParser::gotoState`.
class ContextMenuHandler final {
public:
    ContextMenuHandler() = delete;

    /// Four no-break spaces for each level of depth.
    static constexpr std::string_view INDENT = "\u00A0\u00A0\u00A0\u00A0";

    struct Target {
        std::string stateparent;
        std::string state;
    };

    /// Builds a new menu of the tree below these managers, in this order.
    static void initMenu(const std::vector<std::string>& topManagers);
    [[nodiscard]] static std::shared_ptr<platform::ContextMenu> getMenu();

    /// The building steps. `rec` adds the state's item below its parent, if it has one, then walks the manager
    /// of the state's id, if there is one.
    static void rec(const std::string& state, const std::string& parent, bool onPath, int level);
    static void addItem(const std::string& state, const Target& target, int level, bool onPath);
    static void addSeparator();

    /// What each item goes to, in item order.
    [[nodiscard]] static const std::vector<Target>& targets();

private:
    static void onSelect(platform::Event& event);
};

} // namespace tamblor::framework
