/*
 * Moves one container's objects between named states by comparing each object's record with the
 * component list of the state being entered. States and components come first, then effects and
 * property values, then a single recording of the laid-out looks, since later changes tween
 * between those recorded values. A change marks the records shown or hidden, runs effects or a
 * custom transition on the two lists, and finally tweens the properties of objects that stay.
 * Stopping and syncing work from the same records, so an interrupted change can be settled to its
 * end look.
 */
#include "framework/states/state_manager.hpp"

#include "framework/asxml/dynamic_state_def.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/behaviours/behaviour.hpp"
#include "framework/display/clickable_sprite.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/effects/effect.hpp"
#include "framework/layoutengine/layout_engine.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "framework/states/display_object_info.hpp"
#include "framework/states/i_state_activation.hpp"
#include "framework/states/state_activation_event.hpp"
#include "framework/states/state_utils.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/input_events.hpp"

#include <algorithm>
#include <cmath>

namespace tamblor::framework {

using platform::Node;
using platform::NodePtr;
using platform::Value;

namespace {

/// A tween of 0.01 s stands for "no tween" where nothing sets a duration.
constexpr double DEFAULT_TIMETRANSFORM = 0.01;

// Works from the node down through its whole subtree: the node first, then its behaviours, then
// each child in turn. Each object that takes part gets the direct call before the matching event
// is dispatched, so listeners find it already switched.
void activate(Node& node, bool on) {
    if (auto* aware = dynamic_cast<IStateActivation*>(&node)) {
        on ? aware->state_activate() : aware->state_deactivate();
        node.dispatchEvent(
            StateActivationEvent(on ? StateActivationEvent::ACTIVATE : StateActivationEvent::DEACTIVATE));
    }
    if (auto* element = dynamic_cast<InterfaceSprite*>(&node)) {
        // A copy of the list, because the calls below run foreign code that may add or remove
        // behaviours during the loop.
        const InterfaceSprite::Behaviours behaviours = element->getBehaviours();
        for (const std::shared_ptr<Behaviour>& behaviour : behaviours) {
            if (auto* aware = dynamic_cast<IStateActivation*>(behaviour.get())) {
                on ? aware->state_activate() : aware->state_deactivate();
                behaviour->dispatchEvent(
                    StateActivationEvent(on ? StateActivationEvent::ACTIVATE : StateActivationEvent::DEACTIVATE));
            }
        }
    }
    if (const platform::Container* container = node.asContainer()) {
        // Copied for the same reason: a child's activation may change this container's list of
        // children.
        const std::vector<NodePtr> children = container->children();
        for (const NodePtr& child : children) {
            activate(*child, on);
        }
    }
}

// Every type other than Percent is written as pixels.
std::string_view unitSuffix(MarginObject::Type type) {
    return type == MarginObject::Type::Percent ? "%" : "px";
}

/// Values compare as numbers when either is one, and as texts when both are texts.
bool sameValue(const Value& a, const Value& b) {
    if (a.isNumber() || b.isNumber()) {
        const double x = a.toNumber();
        const double y = b.toNumber();
        // NaN never equals itself under ==, so the second test is needed for a value that is NaN
        // on both sides to count as unchanged and start no tween.
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    return a.toText() == b.toText();
}

/// The effect, set on the container and ready to run.
Effect& aimedAt(Effect& effect, const std::shared_ptr<platform::Container>& container) {
    // The target has to be in place before init, the same order that showRecord and hideRecord
    // follow.
    effect.setTarget(container);
    effect.init();
    return effect;
}

} // namespace

/// What a margin tween writes: each number with the end value's unit, whatever the element's default unit is.
class StateManager::MarginTween final : public platform::Object {
    TAMBLOR_REFLECTED

public:
    MarginTween(Node& element, std::string prop) : _element(&element), _prop(std::move(prop)) {}

    MarginTween() = default;

    [[nodiscard]] double value() const { return _value; }

    void setValue(double value) {
        _value = value;
        // The element is held weakly, so a tween that outlives it only stores the number. While it
        // lives, 12.5 with the unit Percent is written as "12.5%".
        if (Node* element = _element.get()) {
            element->setProperty(_prop, platform::numberToText(value) + std::string(unitSuffix(unit)));
        }
    }

    // Has to be set before setValue, which appends the suffix of whatever unit is held at that
    // moment.
    MarginObject::Type unit = MarginObject::Type::Pixel;

private:
    platform::Weak<Node> _element;
    std::string _prop;
    double _value = 0;
};

// The name "value" registered here is the one tweenProperty hands to the tweener, so the two must
// change together.
const platform::ClassInfo& StateManager::MarginTween::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<MarginTween, platform::Object>("framework.states.MarginTween")
            .property("value", &MarginTween::value, &MarginTween::setValue);
    return info;
}

// The settings of one change after the state's and the manager's definitions are merged. A tempo
// that neither of them gives stays unset, while mode, duration and easing always end up with a
// value.
struct StateManager::Resolved {
    double showTempo = platform::UNSET;
    double hideTempo = platform::UNSET;
    std::string mode;
    std::shared_ptr<CustomTransition> customTransition;
    double timetransform = DEFAULT_TIMETRANSFORM;
    platform::Easing effecttransform = platform::easing::regularOut;
};

StateManager::StateManager(std::string id, std::shared_ptr<platform::Container> container, bool buttonmode)
    : _id(std::move(id)), _container(std::move(container)), _buttonmode(buttonmode) {
    // The definitions are taken once, at construction. For a container that is no InterfaceSprite
    // the list stays empty, and gotoDyn then refuses every index.
    if (auto* element = dynamic_cast<InterfaceSprite*>(_container.get())) {
        _dynamicStateDefs = element->getDynamicStateDefs();
    }
}

StateManager::~StateManager() = default;

// Null for an unknown id. The states sit behind unique pointers, so a returned pointer stays good
// when the list grows.
State* StateManager::findState(std::string_view idstate) {
    for (const std::unique_ptr<State>& state : _states) {
        if (state->id() == idstate) {
            return state.get();
        }
    }
    return nullptr;
}

// The throwing form of findState. Callers use it before they touch anything, so an unknown id
// leaves the manager as it was.
State& StateManager::requireState(std::string_view idstate) {
    State* state = findState(idstate);
    if (!state) {
        throw platform::Error("statemanager " + _id + " : state id " + std::string(idstate) + " doesn't exist");
    }
    return *state;
}

bool StateManager::stateExists(std::string_view idstate) const {
    return std::ranges::any_of(_states, [&](const std::unique_ptr<State>& state) { return state->id() == idstate; });
}

std::vector<std::string> StateManager::getListIdstates() const {
    std::vector<std::string> ids;
    for (const std::unique_ptr<State>& state : _states) {
        ids.push_back(state->id());
    }
    return ids;
}

// Ids must be unique because every lookup returns the first match: a second state of the same id
// could never be reached.
void StateManager::addState(const std::string& idstate) {
    if (stateExists(idstate)) {
        throw platform::Error("statemanager " + _id + " : state id " + idstate + " allready exists");
    }
    if (std::ranges::find(RESERVED_KEYWORD_STATE, idstate) != RESERVED_KEYWORD_STATE.end()) {
        throw platform::Error("id \"" + idstate + "\" is a reserved keyword for states");
    }
    _states.push_back(std::make_unique<State>(idstate));
}

// Compares by address, so two objects with the same name or class keep separate records. Null when
// the object was never registered.
DisplayObjectInfo* StateManager::findRecord(const Node& object) const {
    for (const std::shared_ptr<DisplayObjectInfo>& record : _records) {
        if (record->displayObject().get() == &object) {
            return record.get();
        }
    }
    return nullptr;
}

// An object has one record however many states contain it, so its display flag describes the
// object and not a state. A repeated call leaves the record and the visibility alone.
void StateManager::registerObject(const NodePtr& object) {
    if (findRecord(*object)) {
        return;
    }
    auto record = std::make_shared<DisplayObjectInfo>(object, ObjectSearch::getClassName(*object), object->name());
    // Before the first change objects start hidden and deactivated, so that the first gotoState
    // has something to show. An object registered after a change starts out visible, whichever
    // state it was added to.
    record->display = _idstate.has_value();
    _records.push_back(record);
    object->setVisible(record->display);
    if (!record->display) {
        activate(*object, false);
    }
}

// The definition is resolved at this moment: objects that would match later are not added. A
// definition that matches nothing adds nothing and raises no error.
void StateManager::addStateComponent(const std::string& idstate, std::string_view dobjdef) {
    State& state = requireState(idstate);
    const StateUtils::List objects = StateUtils::getListByDobjdef(*_container, dobjdef);
    for (const NodePtr& object : objects) {
        state.addComponent(object);
        registerObject(object);
    }
}

void StateManager::addStateComponentDobj(const std::string& idstate, const NodePtr& object) {
    State& state = requireState(idstate);
    state.addComponent(object);
    registerObject(object);
}

// Takes the direct children present now; deeper descendants are shown and hidden along with them
// and get no record here.
void StateManager::addSubchildToState(const std::string& idstate) {
    State& state = requireState(idstate);
    const std::vector<NodePtr> children = _container->children();
    for (const NodePtr& child : children) {
        state.addComponent(child);
        registerObject(child);
    }
}

void StateManager::setStateComponentProperty(const std::string& idstate, std::string_view dobjdef, int index,
                                             std::string_view prop, const Value& value) {
    State& state = requireState(idstate);
    const StateUtils::List& objects = StateUtils::getListByDobjdef(*_container, dobjdef);
    const int count = static_cast<int>(objects.size());
    // An index of -1 means every match. Otherwise it counts from 0 in the order of the list: with
    // three matches 0 to 2 are accepted, and 3 or -2 throws.
    if (index == -1) {
        for (const NodePtr& object : objects) {
            state.setComponentProperty(object, prop, value);
        }
        return;
    }
    if (index < 0 || index >= count) {
        throw platform::Error("index " + std::to_string(index) + " is out of bounds (" + std::to_string(count) +
                              " items only)");
    }
    state.setComponentProperty(objects[static_cast<std::size_t>(index)], prop, value);
}

void StateManager::setSelectedProperty(std::string_view prop, const Value& value) {
    const std::vector<NodePtr> children = _container->children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Child i takes its value in the state "selected_i", so three children need "selected_0"
        // to "selected_2". A missing state throws when its child is reached, after the earlier
        // children have been set.
        requireState("selected_" + std::to_string(i)).setComponentProperty(children[i], prop, value);
    }
}

// The two ids choose the scope: both empty for the manager's defaults, a state id for that state,
// a definition for single records. Naming both throws. A null effect keeps the one set earlier, so
// show and hide effects can be given in separate calls.
void StateManager::setEffect(const std::string& idstate, std::string_view dobjdef, std::shared_ptr<Effect> effect,
                             std::shared_ptr<Effect> effecthide, std::string_view transitionmode, double tempo,
                             double timetransform, platform::Easing effecttransform,
                             std::shared_ptr<CustomTransition> customTransition) {
    if (!idstate.empty() && !dobjdef.empty()) {
        throw platform::Error("todo : define objdef + state");
    }
    if (idstate.empty() && dobjdef.empty()) {
        if (effect) {
            _effect = std::move(effect);
        }
        if (effecthide) {
            _effecthide = std::move(effecthide);
        }
        _transitionDef.setGiven(transitionmode, tempo, timetransform, effecttransform);
        // Always replaced, so that an entry without one clears an earlier one.
        _transitionDef.customTransition = std::move(customTransition);
        return;
    }
    if (!idstate.empty()) {
        State* state = findState(idstate);
        // An unknown state is passed over without an error, because a call meant for every manager
        // also reaches those that lack the state.
        if (!state) {
            return;
        }
        if (effect) {
            state->effect = std::move(effect);
        }
        if (effecthide) {
            state->effecthide = std::move(effecthide);
        }
        state->setTransitionDef(transitionmode, tempo, timetransform, effecttransform, std::move(customTransition));
        return;
    }
    // Order and tempo describe a sequence of objects, so they have no meaning for single records
    // and are refused before any record changes.
    if (!transitionmode.empty() || !std::isnan(tempo)) {
        throw platform::Error("setting transitionmode or tempo is illegal when specifying a dobjdef (" +
                              std::string(dobjdef) + ")");
    }
    if (!std::isnan(timetransform) || effecttransform) {
        throw platform::Error("TODO : timetransform and effecttransform for dobjdef");
    }
    const std::string_view kind = StateUtils::getDisplayObjectDefType(dobjdef);
    const std::string value = StateUtils::getDisplayObjectDefValue(dobjdef);
    // An id stands for one object and is looked up once, ahead of the loop; class and name
    // definitions are compared with the texts in each record and may match several.
    const platform::Object* byId = kind == StateUtils::DOBJ_DEF_ID ? ObjectSearch::getID(value).get() : nullptr;
    for (const std::shared_ptr<DisplayObjectInfo>& record : _records) {
        const bool named = kind == StateUtils::DOBJ_DEF_ID      ? record->displayObject().get() == byId
                           : kind == StateUtils::DOBJ_DEF_CLASS ? record->classname() == value
                                                                : record->name() == value;
        if (named) {
            // Copied and not moved, since several records may match and then share the same
            // effect.
            if (effect) {
                record->effect = effect;
            }
            if (effecthide) {
                record->effecthide = effecthide;
            }
        }
    }
}

// Fills gaps only: a value already in a state's set, such as one given through
// setStateComponentProperty, wins over the object's present look. An object in several states is
// recorded in each of them, which is what gives the later tweens both a start and an end.
void StateManager::registerPropertySet() {
    for (const std::unique_ptr<State>& state : _states) {
        for (const std::shared_ptr<DisplayObjectInfo>& record : _records) {
            Node& object = *record->displayObject();
            if (!state->containDobj(object)) {
                continue;
            }
            for (std::string_view prop : PropertySet::PROPERTIES) {
                if (PropertySet::acceptProperties(object, prop) && !state->propertySet().contains(object, prop)) {
                    state->propertySet().add(record->displayObject(), prop, object.getProperty(prop));
                }
            }
        }
    }
    // The container belongs to none of its own states, so its values go into a separate map that
    // syncContainer writes back.
    for (std::string_view prop : PropertySet::PROPERTIES) {
        if (PropertySet::acceptProperties(*_container, prop)) {
            _savedContainerValues[std::string(prop)] = _container->getProperty(prop);
        }
    }
}

// Does nothing until registerPropertySet has run, since the map is still empty. Values recorded as
// nothing are skipped and do not overwrite the present ones.
void StateManager::syncContainer() {
    for (std::string_view prop : PropertySet::PROPERTIES) {
        const auto saved = _savedContainerValues.find(prop);
        if (saved != _savedContainerValues.end() && !saved->second.isNothing() &&
            PropertySet::acceptProperties(*_container, prop)) {
            _container->setProperty(prop, saved->second);
        }
    }
}

StateManager::Resolved StateManager::resolve(State& next, State* previous) const {
    Resolved resolved;
    const TransitionDef& own = next.transitionDef();
    resolved.showTempo = !std::isnan(own.tempo) ? own.tempo : _transitionDef.tempo;
    // At the first change the hide tempo stays unset. That does not spoil the show delays, because
    // no record is displayed yet and the hide loop has nothing to run on.
    if (_previous) {
        resolved.hideTempo = previous && !std::isnan(previous->transitionDef().tempo) ? previous->transitionDef().tempo
                                                                                      : _transitionDef.tempo;
    }
    // Here the manager's mode comes first and the state's is only the fallback, the reverse of the
    // other settings.
    resolved.mode = !_transitionDef.mode.empty() ? _transitionDef.mode : !own.mode.empty() ? own.mode : "fifo";
    resolved.customTransition = own.customTransition ? own.customTransition : _transitionDef.customTransition;
    if (!std::isnan(own.timetransform)) {
        resolved.timetransform = own.timetransform;
    } else if (!std::isnan(_transitionDef.timetransform)) {
        resolved.timetransform = _transitionDef.timetransform;
    }
    if (own.effecttransform) {
        resolved.effecttransform = own.effecttransform;
    } else if (_transitionDef.effecttransform) {
        resolved.effecttransform = _transitionDef.effecttransform;
    }
    return resolved;
}

void StateManager::refuseEffect() const {
    throw platform::Error("Effect is not defined for StateManager " + _id);
}

void StateManager::showRecord(DisplayObjectInfo& record, State& next, double delay) {
    // The most specific effect wins: the record's, then the entered state's, then the manager's.
    // The last two are shared by many records, so target and delay are set anew for each one
    // before init and play.
    const std::shared_ptr<Effect>& effect = record.effect ? record.effect : next.effect ? next.effect : _effect;
    if (!effect) {
        refuseEffect();
    }
    effect->setTarget(record.displayObject());
    effect->setDelay(delay);
    effect->init();
    effect->play(true, false, false);
}

// Show and hide effects are taken as a pair from one level. A record with only a show effect
// therefore plays that one backwards and does not borrow the manager's hide effect. At record and
// state level a hide effect counts only when a show effect stands beside it.
void StateManager::hideRecord(DisplayObjectInfo& record, State* previous, double delay) {
    std::shared_ptr<Effect> show;
    std::shared_ptr<Effect> hide;
    if (record.effect) {
        show = record.effect;
        hide = record.effecthide;
    } else if (previous && previous->effect) {
        show = previous->effect;
        hide = previous->effecthide;
    } else {
        show = _effect;
        hide = _effecthide;
    }
    const std::shared_ptr<Effect>& used = hide ? hide : show;
    if (!used) {
        refuseEffect();
    }
    used->setTarget(record.displayObject());
    used->setDelay(delay);
    used->init();
    if (hide) {
        used->play(false, true, false);
    } else {
        used->rewind(false, true, false);
    }
}

void StateManager::gotoState(const std::string& idstate) {
    State& next = requireState(idstate);
    _previous = _idstate;
    _idstate = idstate;
    // Stays null although a previous id is set when that id has no State here, as can happen after
    // gotoDyn, which records its id without looking it up. Code below has to test the two
    // separately.
    State* previous = _previous ? findState(*_previous) : nullptr;

    Records shows;
    Records hides;
    for (const std::shared_ptr<DisplayObjectInfo>& record : _records) {
        Node& object = *record->displayObject();
        if (next.containDobj(object)) {
            // Objects already on display are left out of the list, so what both states contain
            // does not play its show effect again.
            if (!record->display) {
                shows.push_back(record);
                record->display = true;
                activate(object, true);
            }
        } else {
            if (record->display) {
                hides.push_back(record);
                // The flag turns at once, while the object may stay visible until its effect ends.
                // It holds the final answer that syncState applies if the effects are stopped
                // early.
                record->display = false;
            }
            // Applies to every object outside the new state, including those that were hidden
            // before.
            activate(object, false);
        }
    }

    const Resolved parameters = resolve(next, previous);
    if (parameters.customTransition) {
        // Takes the place of the effects, the order and the delays, and receives both lists in
        // registration order. The property tweens further down still run.
        parameters.customTransition->transition(_id, _previous, idstate, hides, shows);
    } else {
        // Only the hides are turned round; shows keep registration order in either mode.
        if (parameters.mode == "lifo") {
            std::ranges::reverse(hides);
        }
        // An unset tempo makes every later delay unset, so that those effects keep their own default delays.
        double delay = 0;
        // Hides and shows share one running delay, so shows follow the hides. With two hides at a
        // tempo of 0.2 and two shows at 0.1, the hides start at 0 and 0.2 and the shows at 0.4 and
        // 0.5.
        for (const std::shared_ptr<DisplayObjectInfo>& record : hides) {
            hideRecord(*record, previous, delay);
            delay += parameters.hideTempo;
        }
        for (const std::shared_ptr<DisplayObjectInfo>& record : shows) {
            showRecord(*record, next, delay);
            delay += parameters.showTempo;
        }
    }
    runPropertyTweens(next, previous, parameters);
}

void StateManager::runPropertyTweens(State& next, State* previous, const Resolved& parameters) {
    const double tempo = std::isnan(parameters.showTempo) ? 0 : parameters.showTempo;
    // Counts only objects that really start a tween, so unchanged ones leave no gap. At a tempo of
    // 0.2, if the first and third objects change and the second does not, their delays are 0 and
    // 0.2.
    int tweened = 0;
    for (const std::shared_ptr<DisplayObjectInfo>& record : _records) {
        Node& object = *record->displayObject();
        // Only objects that stay on display are tweened, those found in both states. At the first
        // change there is no earlier state, so every object of the new one takes part and starts
        // from its present values.
        const bool takesPart = next.containDobj(object) && (!_previous || (previous && previous->containDobj(object)));
        if (!takesPart) {
            continue;
        }
        bool any = false;
        for (std::string_view prop : PropertySet::PROPERTIES) {
            if (!PropertySet::acceptProperties(object, prop)) {
                continue;
            }
            const Value start = _previous ? previous->propertySet().getValue(object, prop) : object.getProperty(prop);
            const Value& end = next.propertySet().getValue(object, prop);
            // The call stands left of the || on purpose: the other way round, the first tween
            // started would short-circuit the remaining properties.
            any = tweenProperty(object, prop, start, end, tweened * tempo, parameters) || any;
        }
        if (any) {
            ++tweened;
        }
    }
}

// Returns whether a tween was started. Plain properties are tweened on the object itself; layout
// properties are texts with a unit and go through a MarginTween.
bool StateManager::tweenProperty(Node& object, std::string_view prop, const Value& start, const Value& end,
                                 double delay, const Resolved& parameters) {
    if (start.isNothing() || end.isNothing() || sameValue(start, end)) {
        return false;
    }
    if (!PropertySet::isLayoutProperty(prop)) {
        // Written at once, so that the object does not keep another look while a delayed tween
        // waits to begin.
        object.setProperty(prop, start);
        _tweens.tween(object, prop, start.toNumber(), end.toNumber(), parameters.timetransform, delay,
                      parameters.effecttransform);
        return true;
    }
    // The reference cast throws std::bad_cast for an object that is no LayoutSprite, so a layout
    // property may only be accepted for layout elements.
    auto& element = dynamic_cast<LayoutSprite&>(object);
    const std::string startText = start.toText();
    const std::string endText = end.toText();
    const MarginObject::Type startUnit = MarginObject::getType(startText);
    const MarginObject::Type endUnit = MarginObject::getType(endText);
    double startNumber = MarginObject::getValue(startText);
    const double endNumber = MarginObject::getValue(endText);

    // The start goes in with its own unit: a bare number would be read in the element's default unit.
    element.setProperty(prop, platform::numberToText(startNumber) + std::string(unitSuffix(startUnit)));
    // The position measured below is right only once the start value has been laid out.
    LayoutEngine::update();
    if (startUnit != endUnit) {
        // Start and end must be in one unit to be interpolated. Going from "10%" to "50px", an
        // element that the layout places at 40 pixels tweens from 40 to 50, not from 10 to 50.
        startNumber = LayoutEngine::getChildPositionInUnit(element, prop, endUnit);
        element.setDefaultType(endUnit);
    }
    // One helper per object and property, reused by later changes.
    std::shared_ptr<MarginTween>& proxy = _marginTweens[{&object, std::string(prop)}];
    if (!proxy) {
        proxy = std::make_shared<MarginTween>(object, std::string(prop));
    }
    // Comes before setValue, which would otherwise write the start with the unit of the helper's
    // last tween.
    proxy->unit = endUnit;
    // The helper holds the start too: a delayed tween keeps its target's present value until it begins, and the
    // helper's own would be 0 or the end of its last tween.
    proxy->setValue(startNumber);
    _tweens.tween(*proxy, "value", startNumber, endNumber, parameters.timetransform, delay, parameters.effecttransform);
    return true;
}

// The number after the last underscore picks the definition: "item_2" gives index 2, which needs
// at least three definitions. An id without an underscore is parsed as a whole. The change itself
// is left to the container's behaviour: no record, effect or property tween of this manager is
// touched.
void StateManager::gotoDyn(const std::string& idstate) {
    const std::size_t underscore = idstate.rfind('_');
    const std::string part = underscore == std::string::npos ? idstate : idstate.substr(underscore + 1);
    const int index = platform::toInt32(platform::parseNumber(part));
    const int count = static_cast<int>(_dynamicStateDefs.size());
    // An id whose number lies past the container's definitions (a generated state of a list that has lost entries,
    // or a hand-made id) would read outside the list: it is refused before anything changes.
    if (index < 0 || index >= count) {
        throw platform::Error("index " + std::to_string(index) + " is out of bounds (" + std::to_string(count) +
                              " items only)");
    }
    IDynamicStateContainer* target = nullptr;
    if (auto* element = dynamic_cast<InterfaceSprite*>(_container.get())) {
        for (const std::shared_ptr<Behaviour>& behaviour : element->getBehaviours()) {
            // The first behaviour that can take a dynamic state is used; any further one is
            // ignored.
            if ((target = dynamic_cast<IDynamicStateContainer*>(behaviour.get()))) {
                break;
            }
        }
    }
    if (!target) {
        throw platform::Error("InterfaceSprite " + ObjectSearch::formatObject(*_container) +
                              " must have a Behaviour that implements IDynamicStateContainer");
    }
    // Set only after the index and the behaviour have been checked, so a refused call keeps the
    // current state.
    _idstate = idstate;
    target->gotoState(*_dynamicStateDefs[static_cast<std::size_t>(index)]);
}

// Effects may be set on the manager, on records and on states, so all three levels are gone
// through. Objects can be left midway; syncDobj or syncDobjAll then brings them to their recorded
// look.
void StateManager::stopAllEffect() {
    _tweens.reset();
    const auto stop = [](const std::shared_ptr<Effect>& effect) {
        if (effect) {
            effect->stopEffect();
        }
    };
    stop(_effect);
    stop(_effecthide);
    for (const std::shared_ptr<DisplayObjectInfo>& record : _records) {
        stop(record->effect);
        stop(record->effecthide);
    }
    for (const std::unique_ptr<State>& state : _states) {
        stop(state->effect);
        stop(state->effecthide);
    }
}

// Visibility is settled for every record, whatever the state, but recorded properties are applied
// only to objects the state contains.
void StateManager::syncState(State& state) {
    for (const std::shared_ptr<DisplayObjectInfo>& record : _records) {
        Node& object = *record->displayObject();
        if (object.visible() != record->display) {
            object.setVisible(record->display);
        }
        if (state.containDobj(object)) {
            state.propertySet().apply(object);
        }
    }
}

// An empty id means the current state. Nothing happens before the first change or for an id
// without a State.
void StateManager::syncDobj(const std::string& idstate) {
    if (idstate.empty() && !_idstate) {
        return;
    }
    if (State* state = findState(idstate.empty() ? *_idstate : idstate)) {
        syncState(*state);
    }
}

// The chosen state is applied last, because an object in several states keeps the values written
// last. The other states still have to be applied, so that objects outside the chosen one return
// to a recorded look too.
void StateManager::syncDobjAll(const std::string& idstate) {
    const std::optional<std::string> last = idstate.empty() ? _idstate : std::optional<std::string>(idstate);
    for (const std::unique_ptr<State>& state : _states) {
        if (!last || state->id() != *last) {
            syncState(*state);
        }
    }
    if (last) {
        if (State* state = findState(*last)) {
            syncState(*state);
        }
    }
}

void StateManager::setButtonEffect(const std::string& idstate, std::string_view itemroll,
                                   std::shared_ptr<Effect> effectover, std::shared_ptr<Effect> effectout) {
    State* state = findState(idstate);
    if (!state) {
        throw platform::Error("statemanager \"" + _id + "\" : state \"" + idstate + "\"doesn't exist");
    }
    state->buttoneffect = std::move(effectover);
    state->buttoneffecthide = std::move(effectout);
    const StateUtils::List& found = StateUtils::getListByDobjdef(*_container, itemroll);
    if (found.empty()) {
        throw platform::Error("itemroll " + std::string(itemroll) + " wasn't found");
    }
    // Only the first match gets the listeners, even when the definition names several objects.
    const NodePtr& item = found.front();
    if (platform::Container* container = item->asContainer()) {
        ClickableSprite::updateClickable(*container);
    }
    // The item may outlive this manager and keeps its listeners, which hold a bare this. The weak
    // token lets them do nothing once it has expired.
    const std::weak_ptr<int> alive = _alive;
    item->addEventListener(platform::PointerEvent::MOUSE_OVER, platform::Handler([this, alive] {
                               if (!alive.expired()) {
                                   onRollOver();
                               }
                           }));
    item->addEventListener(platform::PointerEvent::MOUSE_OUT, platform::Handler([this, alive] {
                               if (!alive.expired()) {
                                   onRollOut();
                               }
                           }));
}

void StateManager::applyButtonEffect(const std::string& idstate) {
    State* state = findState(idstate);
    if (!state) {
        throw platform::Error("statemanager \"" + _id + "\" : state \"" + idstate + "\"doesn't exist");
    }
    if (!state->buttoneffect) {
        // Playing a rollover effect that was never given would use an empty effect and end the program.
        throw platform::Error("statemanager \"" + _id + "\" : state \"" + idstate + "\" has no buttoneffect");
    }
    // Plays at once without settling the objects first, unlike the pointer handlers below.
    aimedAt(*state->buttoneffect, _container).play();
}

void StateManager::onRollOver() {
    // The state is looked up when the pointer moves, not when the listener was added, so the
    // effect is that of the state then current. A state without a rollover effect ignores the
    // pointer.
    State* state = _idstate ? findState(*_idstate) : nullptr;
    if (!state || !state->buttoneffect) {
        return;
    }
    // An earlier roll may have been cut short, so the objects return to their recorded look before
    // the effect starts from it.
    syncDobj("");
    aimedAt(*state->buttoneffect, _container).play();
}

void StateManager::onRollOut() {
    State* state = _idstate ? findState(*_idstate) : nullptr;
    if (!state || !state->buttoneffect) {
        return;
    }
    syncDobj("");
    // Without an out effect the over effect is run backwards, the same fallback that hideRecord
    // uses.
    if (state->buttoneffecthide) {
        aimedAt(*state->buttoneffecthide, _container).play();
    } else {
        aimedAt(*state->buttoneffect, _container).rewind();
    }
}

} // namespace tamblor::framework
