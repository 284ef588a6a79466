#pragma once

#include "platform/event.hpp"
#include "platform/handler.hpp"

#include <memory>
#include <vector>

namespace tamblor::platform {
class Container;
}

namespace tamblor::framework {

class Menu;

/// One state that an address can name.
class NavigationRubric final {
public:
    /// Sets every field and clears `firstDisplay`.
    void setNavigationParams(std::string idnavigation, int idint, platform::Container* sprite, std::string idparent,
                             std::string title, bool flagdefault, bool navigable);

    [[nodiscard]] const std::string& idnavigation() const { return _idnavigation; }
    /// The position among the sub-states of a dynamic list; stored only.
    [[nodiscard]] int idint() const { return _idint; }
    /// The container of a rubric with a manager of its own; null for a leaf.
    [[nodiscard]] platform::Container* sprite() const { return _sprite; }
    /// Empty for the root.
    [[nodiscard]] const std::string& idparent() const { return _idparent; }
    [[nodiscard]] const std::string& title() const { return _title; }
    [[nodiscard]] bool flagdefault() const { return _flagdefault; }
    [[nodiscard]] bool navigable() const { return _navigable; }

    bool firstDisplay = false;

    [[nodiscard]] std::string toString() const;

private:
    std::string _idnavigation;
    int _idint = 0;
    platform::Container* _sprite = nullptr;
    std::string _idparent;
    std::string _title;
    bool _flagdefault = false;
    bool _navigable = true;
};

/// Makes reaching a state select an item of a menu.
class MenuAssociation final {
public:
    MenuAssociation(std::shared_ptr<Menu> menuOf, int indexOf, std::string parentOf, std::string stateOf)
        : menu(std::move(menuOf)), index(indexOf), stateparent(std::move(parentOf)), state(std::move(stateOf)) {}

    const std::shared_ptr<Menu> menu;
    const int index;
    const std::string stateparent;
    const std::string state;
};

class NavigationEvent final : public platform::Event {
public:
    static constexpr std::string_view LINK = "link";
    static constexpr std::string_view UPDATE_LINK = "updateLink";
    static constexpr std::string_view NAVIGATE = "navigate";
    /// After each change of address that the bridge reports.
    static constexpr std::string_view AFTER_ADDRESS_CHANGE = "afterAddressChange";

    NavigationEvent(std::string_view type, int link) : Event(type), idlink(link) {}

    [[nodiscard]] std::unique_ptr<platform::Event> clone() const override {
        return std::make_unique<NavigationEvent>(type(), idlink);
    }

    /// For traces: the type and `idlink`.
    [[nodiscard]] std::string toString() const override {
        return "[NavigationEvent type=\"" + type() + "\" idlink=" + std::to_string(idlink) + "]";
    }

    const int idlink;
    int idrubric = 0;
};

/// Mirrors the states below the manager "root" as addresses: "online_mode/" for the state "online_mode". A change of
/// address, from the page or from the program, becomes one state change per level of its path, outermost first,
/// with the default children added below the last level given.
class Navigation final {
public:
    Navigation() = delete;

    static constexpr std::string_view ORDER_BACKWARD = "orderBackward";
    static constexpr std::string_view ORDER_FORWARD = "orderForward";

    /// Listens to the deep-link bridge.
    static void init();

    /// Throws on a second call.
    static void setRoot(const std::string& id, const std::string& title, platform::Container& container);

    /// Both throw for an id that begins with or holds "/", is empty, or is registered already.
    static void addRub(const std::string& id, int index, const std::string& idparent, const std::string& title,
                       bool flagdefault = false, bool navigable = true);
    static void addRubContainer(const std::string& id, int index, platform::Container* container,
                                const std::string& idparent, const std::string& title, bool flagdefault = false,
                                bool navigable = true);

    [[nodiscard]] static bool rubricExists(std::string_view id);

    /// Sets the address of that rubric's path on the bridge, which reports it, and `update` carries it out.
    static void goto2(const std::string& idparent, const std::string& id);

    /// Carries an address out. The part from the first piece that names no rubric on is dropped, and the defaults
    /// below the known part are entered.
    static void update(std::string_view address);

    static void addMenuAssociation(std::shared_ptr<Menu> menu, int index, const std::string& stateparent,
                                   const std::string& state);

    /// Throws for any other value than the two orders.
    static void setTitleOrder(std::string_view order);

    static void addEventListener(std::string_view type, platform::Handler handler);
    static void dispatchEvent(platform::Event& event);

    /// The ids that the last `update` carried out.
    [[nodiscard]] static const std::vector<std::string>& tabArianne();
};

} // namespace tamblor::framework
