/*
 * Holds the state managers of the program and routes calls to them by id. Three kinds share one
 * engine: ordinary managers and button rollovers sit in the registry, animation managers in a list
 * of their own. `init` must come before any call that looks up a definition, because those lookups
 * start at the base container. A state change checks its ids, optionally settles the other
 * managers and the layout, moves the manager, then sends a `StateEvent`. Rollovers stay out of
 * that settling and are driven by `buttonOver` and `buttonOut`, which find their manager through
 * the button object.
 */
#include "framework/states/state_engine.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/display/clickable_sprite.hpp"
#include "framework/effects/effect.hpp"
#include "framework/layoutengine/layout_engine.hpp"
#include "framework/states/state_event.hpp"
#include "framework/states/state_manager.hpp"
#include "framework/states/state_utils.hpp"
#include "platform/error.hpp"
#include "platform/input_events.hpp"
#include "platform/service_state.hpp"

#include <algorithm>

namespace tamblor::framework {

using platform::Container;
using platform::Node;

namespace {

/// The rollover manager's only state when its over effect animates a part of the button.
constexpr std::string_view BUTTON_STATE = "buttonstate";

// The id stands beside the manager because a rollover is registered under another id than its
// manager is built with: "btn_0" here, "btn" there. The manager is held by pointer, so references
// to it stay valid when the registry grows.
struct Registered {
    std::string id;
    std::unique_ptr<StateManager> manager;
};

// The state behind all the static functions. Entries of `animations` have no registry id, so
// `getStateManager` does not find them; they are reached by container or by definition.
// `buttonDefinitions` remembers each definition given to `addButton`, to refuse a second use.
struct Engine {
    std::shared_ptr<Container> base;
    bool noLayoutSync = false;
    std::vector<Registered> registry; ///< In the order of registration, which is the order of every pass.
    std::vector<std::unique_ptr<StateManager>> animations;
    std::vector<std::string> buttonDefinitions;
    std::shared_ptr<platform::EventDispatcher> dispatcher;
};

Engine& engine() {
    static platform::ServiceState<Engine> state;
    return *state;
}

// Guards the lookups by definition. `addStateManager` with a ready container does not pass through
// here, but a manager added before `init` is dropped by it.
Container& base() {
    if (!engine().base) {
        throw platform::Error("StateEngine.init must be called first");
    }
    return *engine().base;
}

std::string baseText() {
    return ObjectSearch::formatObject(base());
}

StateManager& requireManager(std::string_view idsm) {
    StateManager* manager = StateEngine::getStateManager(idsm);
    if (!manager) {
        throw platform::Error("statemanager id \"" + std::string(idsm) + "\" doesn't exist");
    }
    return *manager;
}

// Matches by address and only among rollovers, so an ordinary manager on the same container is
// passed over. If several rollovers share a container, the one registered first answers. Null
// tells `buttonOver` and `buttonOut` to do nothing.
StateManager* rolloverOf(const Node& object) {
    for (const Registered& entry : engine().registry) {
        if (entry.manager->buttonmode() && &entry.manager->container() == &object) {
            return entry.manager.get();
        }
    }
    return nullptr;
}

// Works in full passes: effects are stopped on all ordinary and animation managers before the
// first one is synced, so no sync runs while another of these managers still has an effect to
// stop. Only the manager registered as `idsm` is handed `idstate`. Rollovers are left alone, so a
// hovered button keeps its effect.
void settle(const std::string& idsm, const std::string& idstate) {
    for (const Registered& entry : engine().registry) {
        if (!entry.manager->buttonmode()) {
            entry.manager->stopAllEffect();
        }
    }
    for (const std::unique_ptr<StateManager>& animation : engine().animations) {
        animation->stopAllEffect();
    }
    for (const Registered& entry : engine().registry) {
        if (!entry.manager->buttonmode()) {
            entry.manager->syncDobjAll(entry.id == idsm ? idstate : "");
        }
    }
    for (const std::unique_ptr<StateManager>& animation : engine().animations) {
        animation->syncDobj("");
    }
    // The layout runs once, after the last sync, so that it works on the final values of all
    // managers.
    if (!engine().noLayoutSync) {
        LayoutEngine::update();
    }
}

// Created on first use, so listeners can be added before `init`; `init` leaves the dispatcher and
// its listeners in place.
platform::EventDispatcher& dispatcher() {
    if (!engine().dispatcher) {
        engine().dispatcher = std::make_shared<platform::EventDispatcher>();
    }
    return *engine().dispatcher;
}

} // namespace

// Destroys every manager, so a pointer taken earlier from `getStateManager` or `getAnimSM` must
// not be used after this call.
void StateEngine::init(Container& baseContainer, bool noLayoutSync) {
    engine().base = platform::share(baseContainer);
    engine().noLayoutSync = noLayoutSync;
    engine().registry.clear();
    engine().animations.clear();
}

StateManager* StateEngine::getStateManager(std::string_view idsm) {
    for (const Registered& entry : engine().registry) {
        if (entry.id == idsm) {
            return entry.manager.get();
        }
    }
    return nullptr;
}

// Takes the container in three ways: a ready pointer, the constant for the base container, or a
// definition that must match exactly one container below the base. Registration is the last step,
// so a call that throws leaves the registry as it was.
void StateEngine::addStateManager(const std::string& id, const ContainerRef& container) {
    if (getStateManager(id)) {
        throw platform::Error("state id " + id + " allready exist");
    }
    std::shared_ptr<Container> target;
    if (const auto* given = std::get_if<std::shared_ptr<Container>>(&container)) {
        target = *given;
    } else {
        const std::string& text = std::get<std::string>(container);
        if (text == VALUE_BASE_CONTAINER) {
            target = platform::share(base());
        } else {
            const StateUtils::List& found = StateUtils::getListByDobjdef(base(), text);
            if (found.empty()) {
                throw platform::Error("statemanager " + id + " : container of def " + text +
                                      " have not been found in container " + baseText());
            }
            if (found.size() > 1) {
                throw platform::Error("statemanager " + id + " : more than 1 DisplayObject have been found for def " +
                                      text);
            }
            target = std::dynamic_pointer_cast<Container>(found.front());
            if (!target) {
                throw platform::Error("statemanager " + id + " : container " + text +
                                      " must be a DisplayObjectContainer");
            }
        }
    }
    // Reached with null only when the caller passed an empty pointer; the other two ways have
    // thrown by now.
    if (!target) {
        throw platform::Error("statemanager " + id + " : no container given");
    }
    engine().registry.push_back({id, std::make_unique<StateManager>(id, std::move(target), false)});
}

void StateEngine::addState(const std::string& idsm, const std::string& idstate) {
    requireManager(idsm).addState(idstate);
}

void StateEngine::addStateComponent(const std::string& idsm, const std::string& idstate, std::string_view dobjdef) {
    requireManager(idsm).addStateComponent(idstate, dobjdef);
}

void StateEngine::addStateComponentDobj(const std::string& idsm, const std::string& idstate,
                                        const std::shared_ptr<Node>& object) {
    requireManager(idsm).addStateComponentDobj(idstate, object);
}

void StateEngine::setStateComponentProperty(const std::string& idsm, const std::string& idstate,
                                            std::string_view dobjdef, int index, std::string_view prop,
                                            const platform::Value& value) {
    requireManager(idsm).setStateComponentProperty(idstate, dobjdef, index, prop, value);
}

void StateEngine::setSelectedProperty(const std::string& idsm, std::string_view prop, const platform::Value& value) {
    requireManager(idsm).setSelectedProperty(prop, value);
}

void StateEngine::setEffect(const std::string& idsm, const std::string& idstate, std::string_view dobjdef,
                            std::shared_ptr<Effect> effect, std::shared_ptr<Effect> effecthide,
                            std::string_view transitionmode, double tempo, double timetransform,
                            platform::Easing effecttransform, std::shared_ptr<CustomTransition> customTransition) {
    if (!idsm.empty()) {
        requireManager(idsm).setEffect(idstate, dobjdef, std::move(effect), std::move(effecthide), transitionmode,
                                       tempo, timetransform, effecttransform, std::move(customTransition));
        return;
    }
    // An empty `idsm` addresses every manager in the registry, rollovers included, but not the
    // animation managers, which `setAnimEffect` serves. The pointers are copied here, not moved as
    // above, since a move would leave nothing for the second manager.
    for (const Registered& entry : engine().registry) {
        entry.manager->setEffect(idstate, dobjdef, effect, effecthide, transitionmode, tempo, timetransform,
                                 effecttransform, customTransition);
    }
}

bool StateEngine::stateManagerExists(std::string_view idsm) {
    return getStateManager(idsm) != nullptr;
}

// An unknown manager throws here; false means only that the manager exists and lacks the state.
bool StateEngine::stateExists(const std::string& idsm, std::string_view idstate) {
    StateManager* manager = getStateManager(idsm);
    if (!manager) {
        throw platform::Error("StateManager " + idsm + " doesn't exist");
    }
    return manager->stateExists(idstate);
}

std::optional<std::string> StateEngine::getState(const std::string& idsm) {
    return requireManager(idsm).idstate();
}

std::vector<std::string> StateEngine::getListIdstates(const std::string& idsm) {
    return requireManager(idsm).getListIdstates();
}

void StateEngine::gotoState(const std::string& idsm, const std::string& idstate, bool sync) {
    StateManager* manager = getStateManager(idsm);
    if (!manager) {
        throw platform::Error("statemanager id \"" + idsm + "\" doesn't exist");
    }
    if (!manager->stateExists(idstate)) {
        throw platform::Error("state \"" + idstate + "\" wasn't found in statemanager \"" + idsm + "\"");
    }
    // Read before anything below can change it, since both the comparison and the event need the
    // state being left.
    const std::optional<std::string> previous = manager->idstate();
    // A dynamic list handles the change itself: no settling, no check for the current state and no
    // `GOTO` event from here.
    if (manager->dynamiclist()) {
        manager->gotoDyn(idstate);
        return;
    }
    if (sync) {
        settle(idsm, idstate);
    }
    // Comes after the settling on purpose of order: asking for the current state "home" with
    // `sync` still settles everything, then returns without an event. Before the first change
    // `previous` is empty and equals no id, so that change always goes through.
    if (previous == idstate) {
        return;
    }
    manager->gotoState(idstate);
    StateEvent event(StateEvent::GOTO);
    event.idstatemanager = idsm;
    event.idstate = idstate;
    event.prevstate = previous;
    dispatchEvent(event);
}

// Unlike `gotoState` it checks neither id and sends no event. With an unknown `idsm` everything is
// still settled, but no manager receives `idstate`.
void StateEngine::sync(const std::string& idsm, const std::string& idstate) {
    settle(idsm, idstate);
}

// Covers the rollovers too, which `settle` skips.
void StateEngine::registerPropertySet() {
    for (const Registered& entry : engine().registry) {
        entry.manager->registerPropertySet();
    }
    for (const std::unique_ptr<StateManager>& animation : engine().animations) {
        animation->registerPropertySet();
    }
}

// Builds one rollover per match, so a definition "btn" with two matches is registered as "btn_0"
// and "btn_1". All of them share the same effect objects. A definition without matches adds no
// manager and does not throw, unlike in `addAnimSM`.
void StateEngine::addButton(const std::string& dobjdef, std::shared_ptr<Effect> effectover,
                            std::shared_ptr<Effect> effectout, bool autoRoll, const std::string& itemroll) {
    std::vector<std::string>& used = engine().buttonDefinitions;
    if (std::ranges::find(used, dobjdef) != used.end()) {
        throw platform::Error("button with def \"" + dobjdef + "\" allready exists");
    }
    used.push_back(dobjdef);
    if (!effectover) {
        throw platform::Error("button with def \"" + dobjdef + "\" needs an over effect");
    }
    // A list of its own, because the loop runs the same lookup again for roll items while it walks
    // this one.
    const StateUtils::List matches = StateUtils::getListByDobjdef(base(), dobjdef);
    for (std::size_t i = 0; i < matches.size(); ++i) {
        auto button = std::dynamic_pointer_cast<Container>(matches[i]);
        if (!button) {
            throw platform::Error("button with def \"" + dobjdef + "\" : " + ObjectSearch::formatObject(*matches[i]) +
                                  " must be a DisplayObjectContainer");
        }
        // The roll item takes the button's pointer events; it is looked for before anything is registered. A roll
        // item that the button does not hold leaves the button without pointer listeners.
        platform::NodePtr rollItem;
        const bool useRollItem = autoRoll && !itemroll.empty();
        if (useRollItem) {
            const StateUtils::List& items = StateUtils::getListByDobjdef(*button, itemroll);
            if (!items.empty()) {
                rollItem = items.front();
            }
        }

        auto manager = std::make_unique<StateManager>(dobjdef, button, true);
        manager->setEffect("", "", effectover, effectout, "", platform::UNSET, platform::UNSET, nullptr, nullptr);
        // Taken before the move below; only the pointer changes hands, so the reference stays
        // good.
        StateManager& rollover = *manager;
        engine().registry.push_back({dobjdef + "_" + std::to_string(i), std::move(manager)});
        if (effectover->isSubtarget()) {
            rollover.addState(std::string(BUTTON_STATE));
            rollover.setIdstate(std::string(BUTTON_STATE));
            rollover.addSubchildToState(std::string(BUTTON_STATE));
        }
        if (!rollItem) {
            ClickableSprite::updateClickable(*button);
        } else if (platform::Container* item = rollItem->asContainer()) {
            // A hit area on the button would take the pointer from the roll item.
            ClickableSprite::updateClickable(*item);
        }
        // Without `autoRoll` nothing here plays the effects; that is left to direct calls of
        // `buttonOver` and `buttonOut`.
        if (!autoRoll || (useRollItem && !rollItem)) {
            continue;
        }
        platform::Node& source = rollItem ? *rollItem : *button;
        // The handlers hold the button weakly. With the button as its own source, a strong pointer
        // would make it keep itself alive.
        const platform::Weak<Container> weakButton(button.get());
        source.addEventListener(platform::PointerEvent::MOUSE_OVER, platform::Handler([weakButton] {
                                    if (Container* target = weakButton.get()) {
                                        buttonOver(*target);
                                    }
                                }));
        source.addEventListener(platform::PointerEvent::MOUSE_OUT, platform::Handler([weakButton] {
                                    if (Container* target = weakButton.get()) {
                                        buttonOut(*target);
                                    }
                                }));
        // Runs the effects once over and once out with `straight` set, leaving `buttonover` false.
        // This needs the registry entry made above, or `rolloverOf` would find nothing.
        buttonOver(*button, true);
        buttonOut(*button, true);
    }
}

// Passes false for `autoRoll`, so the buttons get no pointer listeners and no first pass through
// the effects.
void StateEngine::addButtonMenu(const std::string& dobjdef, std::shared_ptr<Effect> effectover,
                                std::shared_ptr<Effect> effectout, std::shared_ptr<Effect> /*rolleffect*/,
                                std::shared_ptr<Effect> /*rolleffectout*/) {
    addButton(dobjdef, std::move(effectover), std::move(effectout), false, "");
}

void StateEngine::addButtonState(const std::string& idsm, const std::string& idstate, std::string_view itemroll,
                                 std::shared_ptr<Effect> effectover, std::shared_ptr<Effect> effectout,
                                 bool /*autoRoll*/) {
    StateManager* manager = getStateManager(idsm);
    if (!manager) {
        throw platform::Error("statemanager \"" + idsm + "\" doesn't exist");
    }
    manager->setButtonEffect(idstate, itemroll, std::move(effectover), std::move(effectout));
}

void StateEngine::buttonOver(Node& object, bool straight) {
    StateManager* manager = rolloverOf(object);
    // A repeated over event is ignored until `buttonOut` clears the flag, so the effect does not
    // start again while the pointer stays.
    if (!manager || manager->buttonover) {
        return;
    }
    manager->buttonover = true;
    manager->syncContainer();
    manager->syncDobj(std::string(BUTTON_STATE));
    if (!engine().noLayoutSync && object.parent()) {
        LayoutEngine::update(object.parent());
    }
    const std::shared_ptr<Effect>& effect = manager->effect();
    // The effect object may be shared by several buttons, so the target is set before each play.
    // `init` follows the sync and the layout and so meets the button as they left it.
    effect->setTarget(manager->containerPtr());
    effect->init();
    effect->play(false, false, straight);
}

void StateEngine::buttonOut(Node& object, bool straight) {
    StateManager* manager = rolloverOf(object);
    if (!manager) {
        return;
    }
    manager->buttonover = false;
    manager->syncContainer();
    manager->syncDobj(std::string(BUTTON_STATE));
    if (!engine().noLayoutSync && object.parent()) {
        LayoutEngine::update(object.parent());
    }
    // Without an out effect the over effect is rewound instead. There is no check of `buttonover`
    // here, so each call plays, even without an over before it.
    if (const std::shared_ptr<Effect>& out = manager->effecthide()) {
        out->setTarget(manager->containerPtr());
        out->init();
        out->play(false, false, straight);
    } else {
        const std::shared_ptr<Effect>& over = manager->effect();
        over->setTarget(manager->containerPtr());
        over->init();
        over->rewind(false, false, straight);
    }
}

// Creates one manager per match, all with the definition as their id: three matches of "star" give
// three managers "star", which `setAnimEffect` then reaches together.
void StateEngine::addAnimSM(const std::string& dobjdef, double tempo) {
    const StateUtils::List matches = StateUtils::getListByDobjdef(base(), dobjdef);
    if (matches.empty()) {
        throw platform::Error("statemanager animSM : container of def " + dobjdef +
                              " have not been found in container " + baseText());
    }
    for (const platform::NodePtr& match : matches) {
        auto container = std::dynamic_pointer_cast<Container>(match);
        if (!container) {
            throw platform::Error("animSM with container " + dobjdef + " must be a DisplayObjectContainer");
        }
        auto manager = std::make_unique<StateManager>(dobjdef, std::move(container), false);
        manager->setEffect("", "", nullptr, nullptr, "", tempo, platform::UNSET, nullptr, nullptr);
        engine().animations.push_back(std::move(manager));
    }
}

StateManager* StateEngine::getAnimSM(const Node& object) {
    for (const std::unique_ptr<StateManager>& animation : engine().animations) {
        if (&animation->container() == &object) {
            return animation.get();
        }
    }
    return nullptr;
}

void StateEngine::setAnimEffect(const std::string& smdef, std::string_view dobjdef, std::shared_ptr<Effect> effect,
                                std::shared_ptr<Effect> effecthide) {
    // Goes on after a hit, since several managers can share the id, and copies the effects for
    // each. An unknown `smdef` changes nothing and does not throw.
    for (const std::unique_ptr<StateManager>& animation : engine().animations) {
        if (animation->id() == smdef) {
            animation->setEffect("", dobjdef, effect, effecthide, "", platform::UNSET, platform::UNSET, nullptr,
                                 nullptr);
        }
    }
}

void StateEngine::addEventListener(std::string_view type, platform::Handler handler) {
    dispatcher().addEventListener(type, std::move(handler));
}

void StateEngine::dispatchEvent(platform::Event& event) {
    dispatcher().dispatchEvent(event);
}

} // namespace tamblor::framework
