/*
 * Builds the context menu that lists the tree of states and goes to the one chosen. initMenu walks
 * each manager with rec, which appends items through addItem; onSelect turns a chosen item back
 * into its target and hands it to StateParser. The items and their targets live in two lists of
 * one shared state, matched by index, so both must grow together and in the same order.
 */
#include "framework/states/context_menu_handler.hpp"

#include "framework/states/state_engine.hpp"
#include "framework/states/state_parser.hpp"
#include "platform/context_menu.hpp"
#include "platform/service_state.hpp"

#include <algorithm>

namespace tamblor::framework {

namespace {

struct State {
    std::shared_ptr<platform::ContextMenu> menu;
    std::vector<ContextMenuHandler::Target> datas;
    std::vector<std::shared_ptr<platform::ContextMenuItem>> menuitems;
    // Set by addSeparator and spent by the next addItem, so a manager that adds no item passes its
    // separator on to the next manager.
    bool separatorBefore = false;
};

State& state() {
    static platform::ServiceState<State> s;
    return *s;
}

} // namespace

void ContextMenuHandler::initMenu(const std::vector<std::string>& topManagers) {
    State& s = state();
    s = State();
    s.menu = std::make_shared<platform::ContextMenu>();
    s.menu->hideBuiltInItems();
    for (const std::string& manager : topManagers) {
        addSeparator();
        // Level -1 because the manager has no parent and so gets no item; its children then stand
        // at level 0, without indent.
        rec(manager, "", true, -1);
    }
}

std::shared_ptr<platform::ContextMenu> ContextMenuHandler::getMenu() {
    return state().menu;
}

const std::vector<ContextMenuHandler::Target>& ContextMenuHandler::targets() {
    return state().datas;
}

void ContextMenuHandler::addSeparator() {
    state().separatorBefore = true;
}

void ContextMenuHandler::rec(const std::string& stateId, const std::string& parent, bool onPath, int level) {
    if (!parent.empty()) {
        addItem(stateId, {parent, stateId}, level, onPath);
    }
    if (!StateEngine::stateManagerExists(stateId)) {
        return;
    }
    const std::optional<std::string> current = StateEngine::getState(stateId);
    for (const std::string& child : StateEngine::getListIdstates(stateId)) {
        // A child is on the path only if its parent is too: below a state marked ">", even the
        // child that is current there gets ">".
        rec(child, stateId, onPath && current == child, level + 1);
    }
}

void ContextMenuHandler::addItem(const std::string& stateId, const Target& target, int level, bool onPath) {
    State& s = state();
    std::string caption;
    for (int i = 0; i < level; ++i) {
        caption += INDENT;
    }
    caption += std::string(onPath ? "+" : ">") + " " + stateId;
    auto item = std::make_shared<platform::ContextMenuItem>(caption, s.separatorBefore);
    s.separatorBefore = false;
    item->addEventListener(platform::ContextMenuItem::MENU_ITEM_SELECT, &ContextMenuHandler::onSelect);
    if (s.menu) {
        s.menu->customItems.push_back(item);
    }
    s.datas.push_back(target);
    s.menuitems.push_back(item);
}

void ContextMenuHandler::onSelect(platform::Event& event) {
    State& s = state();
    const auto found = std::find_if(s.menuitems.begin(), s.menuitems.end(),
                                    [&](const auto& item) { return item.get() == event.currentTarget(); });
    if (found == s.menuitems.end()) {
        return;
    }
    // Copied: going to the state rebuilds the menu and its lists.
    const Target target = s.datas[static_cast<std::size_t>(found - s.menuitems.begin())];
    StateParser::gotoState(target.stateparent, target.state);
}

} // namespace tamblor::framework
