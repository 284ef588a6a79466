#pragma once

#include "framework/states/transition_def.hpp"
#include "platform/handler.hpp"

#include <variant>

namespace tamblor::platform {
class Container;
class Event;
class Node;
} // namespace tamblor::platform

namespace tamblor::framework {

class Effect;
class StateManager;

/// The state layer seen from outside: the registry of state managers, the interface-wide change of state (stop
/// everything, put every managed object back to its recorded look, lay out, then let one manager run its
/// transition), the rollover buttons of the effect sheet, and the dispatcher of `StateEvent`. Nothing is ever
/// removed: managers, buttons and listeners live as long as the program.
class StateEngine final {
public:
    StateEngine() = delete;

    /// The text by which `addStateManager` names the base container.
    static constexpr std::string_view VALUE_BASE_CONTAINER = "BASE_CONTAINER";

    /// The container of a manager: "BASE_CONTAINER", a container, or a display-object definition resolved below
    /// the base container.
    using ContainerRef = std::variant<std::string, std::shared_ptr<platform::Container>>;

    /// Starts an empty registry. Button definitions and listeners are kept.
    /// @param noLayoutSync  never call the layout engine
    static void init(platform::Container& baseContainer, bool noLayoutSync = false);

    /// Throws for a taken id, and for a definition that does not name exactly one container.
    static void addStateManager(const std::string& id, const ContainerRef& container);

    // These pass the call on to the manager of that id, and throw "statemanager id ... doesn't exist" for another.

    static void addState(const std::string& idsm, const std::string& idstate);
    static void addStateComponent(const std::string& idsm, const std::string& idstate, std::string_view dobjdef);
    static void addStateComponentDobj(const std::string& idsm, const std::string& idstate,
                                      const std::shared_ptr<platform::Node>& object);
    static void setStateComponentProperty(const std::string& idsm, const std::string& idstate, std::string_view dobjdef,
                                          int index, std::string_view prop, const platform::Value& value);
    static void setSelectedProperty(const std::string& idsm, std::string_view prop, const platform::Value& value);

    /// @param idsm  "" for every registered manager, rollover managers included
    static void setEffect(const std::string& idsm, const std::string& idstate, std::string_view dobjdef,
                          std::shared_ptr<Effect> effect, std::shared_ptr<Effect> effecthide,
                          std::string_view transitionmode = "", double tempo = platform::UNSET,
                          double timetransform = platform::UNSET, platform::Easing effecttransform = nullptr,
                          std::shared_ptr<CustomTransition> customTransition = nullptr);

    // Queries.

    /// Button keys included; never throws.
    [[nodiscard]] static bool stateManagerExists(std::string_view idsm);
    /// Throws for an unregistered manager.
    [[nodiscard]] static bool stateExists(const std::string& idsm, std::string_view idstate);
    /// Nothing before the manager's first change.
    [[nodiscard]] static std::optional<std::string> getState(const std::string& idsm);
    [[nodiscard]] static std::vector<std::string> getListIdstates(const std::string& idsm);

    /// Null for an unregistered id.
    [[nodiscard]] static StateManager* getStateManager(std::string_view idsm);

    // Changes.

    /// Throws for an unknown manager or state, before anything changes. With `sync`, first stops and settles every
    /// manager and lays out once. A change to another state then sends "stateEventGoto" before the call returns.
    static void gotoState(const std::string& idsm, const std::string& idstate, bool sync = true);

    /// The stop-and-settle steps of a change, without the change and without checking either id.
    static void sync(const std::string& idsm, const std::string& idstate);

    /// Every manager records the looks of its objects. Run once, after the tree, the buttons and the first layout.
    static void registerPropertySet();

    // Rollover buttons.

    /// Each object that the definition names below the base container becomes a button with a rollover manager
    /// of its own. With `auto`, the pointer plays the over and out effects, on the roll item's events when one is
    /// named; a button that does not hold its roll item gets no pointer listeners. Throws for a definition used
    /// before.
    static void addButton(const std::string& dobjdef, std::shared_ptr<Effect> effectover,
                          std::shared_ptr<Effect> effectout, bool autoRoll, const std::string& itemroll = "");

    /// A button without pointer wiring; the roll effects are not used.
    static void addButtonMenu(const std::string& dobjdef, std::shared_ptr<Effect> effectover,
                              std::shared_ptr<Effect> effectout, std::shared_ptr<Effect> rolleffect,
                              std::shared_ptr<Effect> rolleffectout);

    /// A rollover of the manager's container while that state is current.
    static void addButtonState(const std::string& idsm, const std::string& idstate, std::string_view itemroll,
                               std::shared_ptr<Effect> effectover, std::shared_ptr<Effect> effectout, bool autoRoll);

    /// The button's over and out looks. An object that is no button is passed over.
    static void buttonOver(platform::Node& object, bool straight = false);
    static void buttonOut(platform::Node& object, bool straight = false);

    // Animation managers, outside the registry.

    static void addAnimSM(const std::string& dobjdef, double tempo);
    [[nodiscard]] static StateManager* getAnimSM(const platform::Node& object);
    static void setAnimEffect(const std::string& smdef, std::string_view dobjdef, std::shared_ptr<Effect> effect,
                              std::shared_ptr<Effect> effecthide);

    // Events. Listeners run at once, inside the call that dispatches.

    static void addEventListener(std::string_view type, platform::Handler handler);
    static void dispatchEvent(platform::Event& event);
    static void dispatchEvent(platform::Event&& event) { dispatchEvent(event); }
};

} // namespace tamblor::framework
