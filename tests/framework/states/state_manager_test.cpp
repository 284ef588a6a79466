/*
 * Checks how StateManager turns a change of state into effects, tweens and activation calls, along
 * with the property sets, searches and transition settings it builds on. Where a change is run,
 * states, components and effects are set up first, registerPropertySet() follows, and gotoState()
 * then does the work. Results are read from the RecordingEffect log, whose show and hide lines
 * include the delay, or from the nodes themselves. Tweens move with advance(), so a value read
 * straight after gotoState() is still the starting one.
 */
#include "framework/asxml/dynamic_state_def.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/behaviours/behaviour.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "framework/states/display_object_info.hpp"
#include "framework/states/i_state_activation.hpp"
#include "framework/states/state.hpp"
#include "framework/states/state_manager.hpp"
#include "framework/states/state_utils.hpp"
#include "platform/input_events.hpp"
#include "platform/numeric.hpp"
#include "platform/sprite.hpp"
#include "support/test_runtime.hpp"

#include "framework/states/recording_effect.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using platform::Sprite;
using platform::SpritePtr;
using platform::Value;
using support::errorOf;

// Children are appended, so the order of calls gives the childAt() indexes that tests use later.
SpritePtr named(platform::Container& parent, const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setName(name);
    parent.addChild(sprite);
    return sprite;
}

/// A container with children named as given, and a manager on it.
struct Fixture {
    // The order of members is the order of construction: the effect keeps the address of log, and
    // the manager takes base, so both must come after what they use.
    support::TestRuntime runtime;
    std::vector<std::string> log;
    SpritePtr base = std::make_shared<Sprite>();
    std::shared_ptr<RecordingEffect> effect = std::make_shared<RecordingEffect>(log);
    StateManager manager{"m", base, false};

    explicit Fixture(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            named(*base, name);
        }
        // This sets the manager-wide effect that states fall back on. In later setEffect calls a
        // null effect, an empty mode or UNSET means "not given" and keeps what is stored, so tests
        // can add a tempo without repeating the effect.
        manager.setEffect("", "", effect, nullptr, "", platform::UNSET, platform::UNSET, nullptr, nullptr);
    }

    // The state has to exist before components are added to it. The "*" prefix searches by name,
    // so one name can bring in several children.
    void state(const std::string& id, const std::vector<std::string>& names) {
        manager.addState(id);
        for (const std::string& name : names) {
            manager.addStateComponent(id, "*" + name);
        }
    }
};

// "scale" stands for both axes. For scaleX the set then holds 2 and 3: getValue returns the first
// entry, 2, while apply() writes them in order and leaves 3. scaleY has only the 2.
TEST(PropertySet, KeepsEveryEntryAndAppliesTheLast) {
    auto sprite = std::make_shared<Sprite>();
    State state("s");
    state.setComponentProperty(sprite, "scale", "2");
    state.setComponentProperty(sprite, "scaleX", "3");
    EXPECT_EQ(state.propertySet().getValue(*sprite, "scaleX"), Value("2"));
    EXPECT_EQ(state.propertySet().getValue(*sprite, "scaleY"), Value("2"));
    state.propertySet().apply(*sprite);
    EXPECT_EQ(sprite->scaleX(), 3);
    EXPECT_EQ(sprite->scaleY(), 2);

    // An object with no entries in the set makes getValue throw instead of returning an empty
    // value.
    auto later = std::make_shared<Sprite>();
    EXPECT_NE(errorOf([&] { (void)state.propertySet().getValue(*later, "x"); }).find("and prop x wasn't found"),
              std::string::npos);
}

// Two separate checks are covered: storing a property in a state, which throws, and
// acceptProperties, which answers with a bool. "width" is refused by the first and accepted by the
// second.
TEST(PropertySet, RefusesWhatAnObjectCannotTake) {
    auto sprite = std::make_shared<Sprite>();
    State state("s");
    EXPECT_NE(errorOf([&] {
                  state.setComponentProperty(sprite, "marginLeft", "1px");
              }).find("property marginLeft is only allowed for LayoutSprite"),
              std::string::npos);
    EXPECT_EQ(errorOf([&] { state.setComponentProperty(sprite, "width", "1"); }),
              "property width is not allowed to be set in statemanager");

    auto element = std::make_shared<LayoutSprite>();
    struct Case {
        platform::Node* object;
        const char* prop;
        bool accepted;
    };
    // This must stand before the margin is set: a LayoutSprite takes x only until it has a margin,
    // and the first row of the table expects the refusal.
    EXPECT_TRUE(PropertySet::acceptProperties(*element, "x"));
    element->setMarginTop("4px");
    const Case cases[] = {
        {element.get(), "x", false}, {element.get(), "marginTop", true}, {sprite.get(), "marginTop", false},
        {sprite.get(), "x", true},   {sprite.get(), "width", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prop);
        EXPECT_EQ(PropertySet::acceptProperties(*c.object, c.prop), c.accepted);
    }
}

// An empty mode, UNSET or a null transition leaves the stored value alone, and a given one
// replaces it. So 0.3 survives three later calls, and second replaces first.
TEST(State, TransitionDefKeepsWhatIsNotGiven) {
    State state("s");
    state.setTransitionDef("", platform::UNSET, 0.3, nullptr, nullptr);
    EXPECT_EQ(state.transitionDef().mode, "");
    EXPECT_TRUE(std::isnan(state.transitionDef().tempo));
    EXPECT_EQ(state.transitionDef().timetransform, 0.3);
    auto first = std::make_shared<CustomTransition>();
    auto second = std::make_shared<CustomTransition>();
    state.setTransitionDef("", platform::UNSET, platform::UNSET, nullptr, first);
    state.setTransitionDef("", platform::UNSET, platform::UNSET, nullptr, second);
    // The null transition in this call must not clear second.
    state.setTransitionDef("lifo", platform::UNSET, platform::UNSET, nullptr, nullptr);
    EXPECT_EQ(state.transitionDef().customTransition, second);
    // The base class method throws, so a custom transition that lacks an override is noticed at
    // its first use.
    EXPECT_EQ(errorOf([&] { first->transition("m", std::nullopt, "s", {}, {}); }),
              "Method CustomTransitioner.transition must be overriden");
}

// The tree is root with item (holding another item) and box (holding an item). The search for
// "*item" returns the outer item and the one in box, but not the item inside the first match.
TEST(StateUtils, SearchesBelowWithoutEnteringAMatch) {
    auto root = std::make_shared<Sprite>();
    auto outer = named(*root, "item");
    named(*outer, "item");
    auto box = named(*root, "box");
    auto inner = named(*box, "item");
    auto elsewhere = std::make_shared<Sprite>();
    ObjectSearch::registerID(elsewhere, "far");

    const StateUtils::List found = StateUtils::getListByDobjdef(*root, "*item");
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0], outer);
    EXPECT_EQ(found[1], inner);
    // The container itself is not a candidate; only what lies below it is searched.
    EXPECT_TRUE(StateUtils::getListByDobjdef(*box, "*box").empty());
    // An id is looked up in the registry, so the result may lie outside the given container.
    EXPECT_EQ(StateUtils::getListByDobjdef(*root, "#far").front(), elsewhere);
    EXPECT_EQ(StateUtils::getListByDobjdef(*root, ".Sprite").size(), 2U); // item and box, each a match

    // No text, no prefix and an unknown prefix all end in the same error.
    for (const char* definition : {"", "item", "@x"}) {
        SCOPED_TRACE(definition);
        EXPECT_EQ(errorOf([&] { (void)StateUtils::getListByDobjdef(*root, definition); }),
                  "wrong prefix for DisplayOBjectDef \"" + std::string(definition) + "\"");
    }
}

// Both containers are called "same" and still get their own results, 1 and 2, so the cache must
// tell containers apart by object and not by name.
TEST(StateUtils, CachesByContainerIdentity) {
    auto first = std::make_shared<Sprite>();
    auto second = std::make_shared<Sprite>();
    first->setName("same");
    second->setName("same");
    named(*first, "a");
    named(*second, "a");
    named(*second, "a");
    EXPECT_EQ(StateUtils::getListByDobjdef(*first, "*a").size(), 1U);
    EXPECT_EQ(StateUtils::getListByDobjdef(*second, "*a").size(), 2U);
    // A second match added after the first search is not seen: the stored list of one is returned
    // again. Children therefore have to be in place before the first search for a definition.
    named(*first, "a");
    EXPECT_EQ(StateUtils::getListByDobjdef(*first, "*a").size(), 1U);
}

// Delays run on from the hides into the shows. Leaving "one" costs 0.1 per object, so A starts at
// 0, B at 0.1 and the first show at 0.2; entering "two" then adds 0.3 each, giving 0.5 and 0.8.
// With "lifo" the hides are reversed and the shows keep their order.
TEST(StateManager, StaggersHidesThenShows) {
    struct Case {
        const char* name;
        std::string mode;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"fifo", "", {"hide A 0", "hide B 0.1", "show C 0.2", "show D 0.5", "show E 0.8"}},
        {"lifo", "lifo", {"hide B 0", "hide A 0.1", "show C 0.2", "show D 0.5", "show E 0.8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f({"A", "B", "C", "D", "E"});
        f.state("one", {"A", "B"});
        f.state("two", {"C", "D", "E"});
        f.manager.setEffect("one", "", nullptr, nullptr, "", 0.1, platform::UNSET, nullptr, nullptr);
        f.manager.setEffect("two", "", nullptr, nullptr, "", 0.3, platform::UNSET, nullptr, nullptr);
        // Only the mode is given here; the manager keeps its effect and the two states keep their
        // tempos.
        f.manager.setEffect("", "", nullptr, nullptr, c.mode, platform::UNSET, platform::UNSET, nullptr, nullptr);
        f.manager.registerPropertySet();
        f.manager.gotoState("one");
        // Entering "one" writes show lines of its own, which do not belong to the change under
        // test.
        f.log.clear();
        f.manager.gotoState("two");
        EXPECT_EQ(f.log, c.expected);
    }
}

// With no state to leave, there are no hides to wait for and the shows start at 0, then 0.25.
TEST(StateManager, FirstChangeShowsWithoutHiding) {
    Fixture f({"A", "B"});
    f.state("s", {"A", "B"});
    // Adding an object to a state already hides it, before any change of state.
    EXPECT_FALSE(f.base->childAt(0)->visible());
    f.manager.setEffect("s", "", nullptr, nullptr, "", 0.25, platform::UNSET, nullptr, nullptr);
    f.manager.registerPropertySet();
    f.manager.gotoState("s");
    EXPECT_EQ(f.log, (std::vector<std::string>{"show A 0", "show B 0.25"}));
}

// The first object gets delay 0 even when no tempo is set. With no tempo to add, the next one is
// left at NaN, which the log prints as "unset".
TEST(StateManager, WithoutTempoLaterEffectsKeepTheirOwnDelay) {
    Fixture f({"A", "B"});
    f.state("s", {"A", "B"});
    f.manager.registerPropertySet();
    f.manager.gotoState("s");
    EXPECT_EQ(f.log, (std::vector<std::string>{"show A 0", "show B unset"}));
}

// The second manager has a hide effect only. The missing show effect is not reported during setup
// but when gotoState has an object to show.
TEST(StateManager, ShowingNeedsAShowEffect) {
    Fixture f({"A"});
    f.state("one", {"A"});
    f.state("two", {});
    StateManager hideOnly("h", f.base, false);
    auto hide = std::make_shared<RecordingEffect>(f.log, "h");
    hideOnly.setEffect("", "", nullptr, hide, "", platform::UNSET, platform::UNSET, nullptr, nullptr);
    hideOnly.addState("one");
    hideOnly.addState("two");
    hideOnly.addStateComponent("one", "*A");
    hideOnly.registerPropertySet();
    EXPECT_EQ(errorOf([&] { hideOnly.gotoState("one"); }), "Effect is not defined for StateManager h");
}

// A state entry with a hide effect but no show effect is skipped, and the manager-wide effect does
// the hiding. Had the state's own effect run, its line would begin with "state:".
TEST(StateManager, PassesOverAStateHideEffectWithoutAShowEffect) {
    Fixture g({"A"});
    g.state("one", {"A"});
    g.state("two", {});
    g.manager.setEffect("one", "", nullptr, std::make_shared<RecordingEffect>(g.log, "state"), "", platform::UNSET,
                        platform::UNSET, nullptr, nullptr);
    g.manager.registerPropertySet();
    g.manager.gotoState("one");
    g.manager.gotoState("two");
    EXPECT_EQ(g.log, (std::vector<std::string>{"show A 0", "hide A 0"}));
}

// Objects present in both states are moved rather than hidden and shown. A starts at once and
// reaches 100 within the first 100 ms; B waits for the 0.5 s tempo, so it is still at 0 then and
// has arrived at 50 after 700 ms in all.
TEST(StateManager, TweensTheValuesOfObjectsThatStay) {
    Fixture f({"A", "B", "C"});
    f.state("one", {"A", "B", "C"});
    f.state("two", {"A", "B", "C"});
    f.manager.setStateComponentProperty("one", "*A", 0, "x", "0");
    f.manager.setStateComponentProperty("two", "*A", 0, "x", "100");
    f.manager.setStateComponentProperty("one", "*B", 0, "x", "0");
    f.manager.setStateComponentProperty("two", "*B", 0, "x", "50");
    f.manager.setEffect("two", "", nullptr, nullptr, "", 0.5, platform::UNSET, nullptr, nullptr);
    f.manager.registerPropertySet();
    f.manager.gotoState("one");
    // Lets anything started by the first change run out, so that the next readings belong to the
    // second.
    f.runtime->advance(100);
    f.manager.gotoState("two");
    platform::Node& a = *f.base->childAt(0);
    platform::Node& b = *f.base->childAt(1);
    EXPECT_EQ(a.x(), 0);
    f.runtime->advance(100);
    EXPECT_EQ(a.x(), 100);
    EXPECT_EQ(b.x(), 0); // starts one show tempo later
    f.runtime->advance(600);
    EXPECT_EQ(b.x(), 50);
}

// Margins are texts with a unit, so the comparison covers both the number and the percent sign.
TEST(StateManager, TweensAMarginInTheUnitOfItsEnd) {
    support::TestRuntime runtime;
    auto base = std::make_shared<Sprite>();
    auto element = std::make_shared<LayoutSprite>();
    element->setName("E");
    base->addChild(element);
    StateManager manager("m", base, false);
    std::vector<std::string> log;
    // Of the two numbers, the tempo stays unset and 0.2 is the length of the tween in seconds, so
    // advancing 500 ms is more than enough to finish it.
    manager.setEffect("", "", std::make_shared<RecordingEffect>(log), nullptr, "", platform::UNSET, 0.2, nullptr,
                      nullptr);
    manager.addState("one");
    manager.addState("two");
    manager.addStateComponent("one", "*E");
    manager.addStateComponent("two", "*E");
    manager.setStateComponentProperty("one", "*E", 0, "marginLeft", "10%");
    manager.setStateComponentProperty("two", "*E", 0, "marginLeft", "50%");
    manager.registerPropertySet();
    manager.gotoState("one");
    manager.gotoState("two");
    EXPECT_EQ(element->marginLeft(), "10%");
    runtime->advance(500);
    EXPECT_EQ(element->marginLeft(), "50%");
}

// With a tempo of 0.5 s and a tween of 0.2 s, B moves from 0.5 s to 0.7 s. It must show its
// starting margin until then, so it is read right after the change, at 100 ms and again at 1100
// ms.
TEST(StateManager, StaggeredMarginHoldsItsStartUntilItsTweenBegins) {
    support::TestRuntime runtime;
    auto base = std::make_shared<Sprite>();
    StateManager manager("m", base, false);
    std::vector<std::string> log;
    manager.setEffect("", "", std::make_shared<RecordingEffect>(log), nullptr, "", 0.5, 0.2, nullptr, nullptr);
    manager.addState("one");
    manager.addState("two");
    // Keeps the typed pointers, since marginLeft is read from LayoutSprite; index 0 is A and index
    // 1 is B.
    std::vector<std::shared_ptr<LayoutSprite>> elements;
    for (const char* name : {"A", "B"}) {
        auto element = std::make_shared<LayoutSprite>();
        element->setName(name);
        base->addChild(element);
        elements.push_back(element);
        manager.addStateComponent("one", std::string("*") + name);
        manager.addStateComponent("two", std::string("*") + name);
        manager.setStateComponentProperty("one", std::string("*") + name, 0, "marginLeft", "10px");
        manager.setStateComponentProperty("two", std::string("*") + name, 0, "marginLeft", "30px");
    }
    manager.registerPropertySet();
    manager.gotoState("one");
    // Twice there and back: the second time the helpers hold the last end value, 30px.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        manager.gotoState("two");
        EXPECT_EQ(elements[1]->marginLeft(), "10px");
        runtime->advance(100);
        EXPECT_EQ(elements[1]->marginLeft(), "10px"); // B starts one show tempo, 0.5 s, later
        runtime->advance(1000);
        EXPECT_EQ(elements[0]->marginLeft(), "30px");
        EXPECT_EQ(elements[1]->marginLeft(), "30px");
        // The way back is checked in the same manner with the values exchanged, and it also sets
        // up the next round.
        manager.gotoState("one");
        EXPECT_EQ(elements[1]->marginLeft(), "30px");
        runtime->advance(100);
        EXPECT_EQ(elements[1]->marginLeft(), "30px");
        runtime->advance(1000);
        EXPECT_EQ(elements[1]->marginLeft(), "10px");
    }
}

// Index -1 stores the value for every match, and 0 to 2 pick one of the three. Any other index
// throws and stores nothing, so all three objects stay at 0.
TEST(StateManager, StoresByIndexWithinBounds) {
    struct Case {
        int index;
        std::vector<double> xs;
        std::string error;
    };
    const Case cases[] = {
        {-1, {5, 5, 5}, "(no error)"},
        {1, {0, 5, 0}, "(no error)"},
        {3, {0, 0, 0}, "index 3 is out of bounds (3 items only)"},
        {-2, {0, 0, 0}, "index -2 is out of bounds (3 items only)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        Fixture f({"item", "item", "item"});
        f.state("s", {"item"});
        EXPECT_EQ(errorOf([&] { f.manager.setStateComponentProperty("s", "*item", c.index, "x", "5"); }), c.error);
        // syncDobj writes the stored values to the objects directly, without a change of state or
        // an effect.
        f.manager.syncDobj("s");
        for (std::size_t i = 0; i < c.xs.size(); ++i) {
            EXPECT_EQ(f.base->childAt(static_cast<int>(i))->x(), c.xs[i]);
        }
    }
    Fixture f({"item"});
    f.state("s", {});
    EXPECT_EQ(errorOf([&] { f.manager.setStateComponentProperty("s", "*none", 0, "x", "5"); }),
              "index 0 is out of bounds (0 items only)");
    // With no match at all, -1 means "all of none" and passes, while index 0 is already out of
    // bounds.
    EXPECT_EQ(errorOf([&] { f.manager.setStateComponentProperty("s", "*none", -1, "x", "5"); }), "(no error)");
}

// Records each call as one line in place of an animation, leaving out or bringing in nothing
// itself.
class ListingTransition final : public CustomTransition {
public:
    std::vector<std::string> calls;

    void transition(const std::string& idsm, const std::optional<std::string>& idstateprev, const std::string& idstate,
                    const Records& dobjhide, const Records& dobjshow) override {
        std::string call = idsm + " " + idstateprev.value_or("none") + ">" + idstate;
        for (const auto& record : dobjhide) {
            // A "!" marks a record whose display flag does not fit its list: still true among the
            // leaving ones, or false among the entering ones. Expected lines without "!" thus show
            // that the flags are set before the transition is called.
            call += " -" + record->name() + (record->display ? "!" : "");
        }
        for (const auto& record : dobjshow) {
            call += " +" + record->name() + (record->display ? "" : "!");
        }
        calls.push_back(call);
    }
};

// A custom transition takes over the whole change: the effects write nothing. It receives the
// leaving objects as A, B although the mode is "lifo", so that mode does not reorder its lists.
TEST(StateManager, LetsACustomTransitionReplaceTheEffects) {
    Fixture f({"A", "B", "C"});
    f.state("one", {"A", "B"});
    f.state("two", {"C"});
    auto custom = std::make_shared<ListingTransition>();
    f.manager.setEffect("", "", nullptr, nullptr, "lifo", platform::UNSET, platform::UNSET, nullptr, custom);
    f.manager.registerPropertySet();
    f.manager.gotoState("one");
    f.manager.gotoState("two");
    EXPECT_EQ(custom->calls, (std::vector<std::string>{"m none>one +A +B", "m one>two -A -B +C"}));
    EXPECT_TRUE(f.log.empty());
    EXPECT_FALSE(f.base->childAt(2)->visible()); // the transition itself shows what enters

    // A manager-level entry without one clears it; a state keeps its own.
    f.manager.setEffect("", "", nullptr, nullptr, "", platform::UNSET, platform::UNSET, nullptr, nullptr);
    // The state gets the transition and the next call passes null for it; the third recorded call
    // below proves that it was kept.
    f.manager.setEffect("one", "", nullptr, nullptr, "", platform::UNSET, platform::UNSET, nullptr, custom);
    f.manager.setEffect("one", "", nullptr, nullptr, "", platform::UNSET, platform::UNSET, nullptr, nullptr);
    f.manager.gotoState("one");
    EXPECT_EQ(custom->calls.size(), 3U);
    // The transition of the state being entered decides. "one" still has its own, but going to
    // "two" uses the effects, so the count stays at 3.
    f.manager.gotoState("two");
    EXPECT_EQ(custom->calls.size(), 3U);
    EXPECT_EQ(f.log, (std::vector<std::string>{"hide B 0", "hide A unset", "show C unset"})); // still "lifo"
}

// The child "roll" is only the trigger; the effect targets the manager's container. While "two" is
// current, the same pointer event does nothing.
TEST(StateManager, RollsItsContainerWhileTheStateIsCurrent) {
    Fixture f({"A", "roll"});
    f.state("one", {"A"});
    f.state("two", {});
    f.manager.setButtonEffect("one", "*roll", std::make_shared<RecordingEffect>(f.log, "roll"), nullptr);
    f.manager.registerPropertySet();
    const platform::NodePtr roll = f.base->childByName("roll");
    f.manager.gotoState("two");
    f.log.clear();
    roll->dispatchEvent(platform::PointerEvent(platform::PointerEvent::MOUSE_OVER));
    EXPECT_TRUE(f.log.empty());
    f.manager.gotoState("one");
    // Entering "one" writes lines of its own, so the log is emptied again before the pointer
    // events.
    f.log.clear();
    roll->dispatchEvent(platform::PointerEvent(platform::PointerEvent::MOUSE_OVER));
    roll->dispatchEvent(platform::PointerEvent(platform::PointerEvent::MOUSE_OUT));
    // The container was given no name by the fixture, so the expected lines take whatever name it
    // reports.
    const std::string container = f.base->name();
    EXPECT_EQ(f.log, (std::vector<std::string>{"roll:over " + container, "roll:out " + container}));
    EXPECT_EQ(errorOf([&] { f.manager.setButtonEffect("one", "*none", nullptr, nullptr); }),
              "itemroll *none wasn't found");
}

class Watcher final : public Sprite, public IStateActivation {
public:
    // Must be set before the sprite is added to a state, because that already calls
    // state_deactivate(), which uses this pointer unchecked.
    std::vector<std::string>* calls = nullptr;
    void state_activate() override { calls->push_back(name() + "+"); }
    void state_deactivate() override { calls->push_back(name() + "-"); }
};

// Only "screen" is a component, yet the call reaches "inner" as well, parent first. Adding the
// component deactivates both, "on" activates them, and "off" deactivates them.
TEST(StateManager, ActivatesAndDeactivatesTheSubtree) {
    support::TestRuntime runtime;
    std::vector<std::string> calls;
    std::vector<std::string> log;
    auto base = std::make_shared<Sprite>();
    auto screen = std::make_shared<Watcher>();
    screen->setName("screen");
    screen->calls = &calls;
    auto inner = std::make_shared<Watcher>();
    inner->setName("inner");
    inner->calls = &calls;
    screen->addChild(inner);
    base->addChild(screen);
    int events = 0;
    // Besides the method call, the nested sprite also receives an event, counted here once for the
    // deactivation caused by addStateComponent.
    inner->addEventListener("stateActivationDeactivate", platform::Handler([&] { ++events; }));
    StateManager manager("m", base, false);
    manager.setEffect("", "", std::make_shared<RecordingEffect>(log), nullptr, "", platform::UNSET, platform::UNSET,
                      nullptr, nullptr);
    manager.addState("on");
    manager.addState("off");
    manager.addStateComponent("on", "*screen");
    EXPECT_EQ(calls, (std::vector<std::string>{"screen-", "inner-"}));
    EXPECT_EQ(events, 1);
    manager.registerPropertySet();
    manager.gotoState("on");
    manager.gotoState("off");
    // Going to "off" again repeats the deactivation, which accounts for the last two entries of
    // the expected list.
    manager.gotoState("off");
    EXPECT_EQ(calls, (std::vector<std::string>{"screen-", "inner-", "screen+", "inner+", "screen-", "inner-", "screen-",
                                               "inner-"}));
}

// Collects refusals that need no change of state. "s" is left empty because the ids and arguments
// alone decide.
TEST(StateManager, RefusesBadIndexesAndMissingRolloverEffects) {
    Fixture f({"A"});
    f.state("s", {});
    EXPECT_EQ(errorOf([&] { f.manager.applyButtonEffect("s"); }),
              "statemanager \"m\" : state \"s\" has no buttoneffect");
    EXPECT_EQ(errorOf([&] { f.manager.applyButtonEffect("x"); }), "statemanager \"m\" : state \"x\"doesn't exist");
    EXPECT_EQ(errorOf([&] { f.manager.addState("show"); }), "id \"show\" is a reserved keyword for states");
    EXPECT_EQ(errorOf([&] { f.manager.addState("s"); }), "statemanager m : state id s allready exists");
    EXPECT_EQ(errorOf([&] { f.manager.gotoState("x"); }), "statemanager m : state id x doesn't exist");
    // A state and an object definition cannot be combined in one entry, even when everything else
    // is left unset.
    EXPECT_EQ(errorOf([&] {
                  f.manager.setEffect("s", "*A", nullptr, nullptr, "", platform::UNSET, platform::UNSET, nullptr,
                                      nullptr);
              }),
              "todo : define objdef + state");
    // An entry for a single object may carry effects but no mode or tempo, since those describe
    // the order of the whole change.
    EXPECT_EQ(errorOf([&] {
                  f.manager.setEffect("", "*A", nullptr, nullptr, "lifo", platform::UNSET, platform::UNSET, nullptr,
                                      nullptr);
              }),
              "setting transitionmode or tempo is illegal when specifying a dobjdef (*A)");
}

// Stands in for a behaviour that shows list entries; -1 means that nothing has been shown, which
// keeps it apart from index 0.
class DynamicShow final : public Behaviour, public IDynamicStateContainer {
public:
    int shown = -1;
    void gotoState(const DynamicStateDef& definition) override { shown = definition.index; }
};

// The number after the underscore selects the definition, so "list_2" hands over index 2. A name
// without a number, "plain", falls back to index 0. None of these names was added with addState().
TEST(StateManager, HandsDynamicStatesToTheBehaviour) {
    support::TestRuntime runtime;
    auto element = std::make_shared<InterfaceSprite>();
    auto behaviour = std::make_shared<DynamicShow>();
    element->addBehaviour(behaviour);
    for (int i = 0; i < 3; ++i) {
        auto definition = std::make_shared<DynamicStateDef>();
        definition->index = i;
        element->addDynamicStateDef(definition);
    }
    // The manager is built after the behaviour and the three definitions are in place on the
    // element.
    StateManager manager("list", element, false);
    ASSERT_TRUE(manager.dynamiclist());
    manager.gotoDyn("list_2");
    EXPECT_EQ(behaviour->shown, 2);
    manager.gotoDyn("plain");
    EXPECT_EQ(behaviour->shown, 0);
    EXPECT_EQ(errorOf([&] { manager.gotoDyn("list_3"); }), "index 3 is out of bounds (3 items only)");
    // The refused "list_3" must not become the current id, so the last accepted one is still
    // reported.
    EXPECT_EQ(manager.idstate(), "plain");
}

} // namespace
} // namespace tamblor::framework
