/*
 * Drives the static calls of StateEngine, Navigation and DeepLinkBridge on a small stage and
 * compares events, titles, error texts and recorded effect calls with exact values. An Engine
 * comes first wherever states are used, because it sets up the runtime, puts a base sprite on the
 * stage and initialises StateEngine with it. State changes and rollovers then reach a shared
 * RecordingEffect, which appends a line to the log for each play and rewind. Tests empty that log
 * between steps so that a comparison covers one step alone. Address reports need the runtime's
 * clock, so those tests call advance() before they look.
 */
#include "framework/asxml/object_search.hpp"
#include "framework/display/clickable_sprite.hpp"
#include "framework/states/deep_link_bridge.hpp"
#include "framework/states/display_object_info.hpp"
#include "framework/states/navigation.hpp"
#include "framework/states/recording_effect.hpp"
#include "framework/states/state_engine.hpp"
#include "framework/states/state_event.hpp"
#include "framework/states/state_manager.hpp"
#include "platform/host.hpp"
#include "platform/input_events.hpp"
#include "platform/shape.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using platform::Sprite;
using platform::SpritePtr;
using support::errorOf;

// The name is set before the sprite is attached, and definitions such as "*a" find it by that
// name.
SpritePtr child(platform::Container& parent, const std::string& name) {
    auto sprite = std::make_shared<Sprite>();
    sprite->setName(name);
    parent.addChild(sprite);
    return sprite;
}

// The member order matters: log must exist before over, which keeps its address, and the runtime
// must be alive before the sprite and the constructor body use it. Do not copy an Engine, as the
// copied effect pointer would go on writing to the first one's log.
struct Engine {
    support::TestRuntime runtime;
    SpritePtr base = std::make_shared<Sprite>();
    std::vector<std::string> log;
    std::shared_ptr<RecordingEffect> over = std::make_shared<RecordingEffect>(log);

    Engine() {
        runtime->stage().addChild(base);
        StateEngine::init(*base, true);
    }
};

// Three calls give two events: entering "one" from no state, then "one" to "two". The repeated
// call for "one" sends nothing. The text "none" comes from value_or for an empty prevstate and is
// not a state id.
TEST(StateEngine, SendsAnEventForEachRealChange) {
    Engine engine;
    child(*engine.base, "a");
    StateEngine::addStateManager("m", std::string(StateEngine::VALUE_BASE_CONTAINER));
    StateEngine::addState("m", "one");
    StateEngine::addState("m", "two");
    StateEngine::addStateComponent("m", "one", "*a");
    // No manager, state or object is named here, so the effect serves as the general one that "m"
    // falls back on.
    StateEngine::setEffect("", "", "", engine.over, nullptr);
    StateEngine::registerPropertySet();
    std::vector<std::string> events;
    StateEngine::addEventListener(StateEvent::GOTO, platform::Handler([&](StateEvent& event) {
                                      events.push_back(event.idstatemanager + " " + event.prevstate.value_or("none") +
                                                       ">" + event.idstate);
                                  }));
    StateEngine::gotoState("m", "one");
    StateEngine::gotoState("m", "one");
    // The extra false does not silence the event, as "m one>two" is still expected.
    StateEngine::gotoState("m", "two", false);
    EXPECT_EQ(events, (std::vector<std::string>{"m none>one", "m one>two"}));

    // Messages are compared letter for letter, spelling included, so rewording one in the engine
    // fails here.
    EXPECT_EQ(errorOf([] { StateEngine::gotoState("x", "one"); }), "statemanager id \"x\" doesn't exist");
    EXPECT_EQ(errorOf([] { StateEngine::gotoState("m", "three"); }),
              "state \"three\" wasn't found in statemanager \"m\"");
    EXPECT_EQ(errorOf([] { StateEngine::addStateManager("m", std::string("BASE_CONTAINER")); }),
              "state id m allready exist");
    EXPECT_EQ(errorOf([] { (void)StateEngine::stateExists("x", "one"); }), "StateManager x doesn't exist");
}

// Going to the state that is already current plays no effect but puts its objects right: a returns
// from 50 to the stored 7 and the hidden b becomes visible again.
TEST(StateEngine, ReenteringTheCurrentStateSettlesEveryObject) {
    Engine engine;
    auto a = child(*engine.base, "a");
    auto b = child(*engine.base, "b");
    StateEngine::addStateManager("m", std::string(StateEngine::VALUE_BASE_CONTAINER));
    StateEngine::addState("m", "one");
    StateEngine::addStateComponent("m", "one", "*a");
    StateEngine::addStateComponent("m", "one", "*b");
    StateEngine::setStateComponentProperty("m", "one", "*a", 0, "x", "7");
    StateEngine::setEffect("", "", "", engine.over, nullptr);
    StateEngine::registerPropertySet();
    StateEngine::gotoState("m", "one");
    a->setX(50);
    b->setVisible(false);
    // The first entry has already written its show lines, which would hide whether the second one
    // plays anything.
    engine.log.clear();
    StateEngine::gotoState("m", "one");
    EXPECT_EQ(a->x(), 7);
    EXPECT_TRUE(b->visible());
    EXPECT_TRUE(engine.log.empty());
    // stopEffect() raises a counter without writing a line, so an empty log and a positive count
    // fit together.
    EXPECT_GT(engine.over->stops, 0);
}

// A repeated over is dropped while the button is already over, but a repeated out is played again.
// So the four calls after the clear leave three lines.
TEST(StateEngine, RollsButtonsOverOnceAndOutAlways) {
    Engine engine;
    auto button = child(*engine.base, "b");
    ObjectSearch::registerID(button, "b");
    StateEngine::addButton("#b", engine.over, nullptr, true);
    // Registering the button runs one straight over and one straight out, which leaves it in its
    // out look before any pointer arrives.
    EXPECT_EQ(engine.log, (std::vector<std::string>{"over b straight", "out b straight"}));
    engine.log.clear();
    button->dispatchEvent(platform::PointerEvent(platform::PointerEvent::MOUSE_OVER));
    // The dispatched event has already rolled the button over, so this direct call adds no line.
    StateEngine::buttonOver(*button);
    StateEngine::buttonOut(*button);
    StateEngine::buttonOut(*button);
    EXPECT_EQ(engine.log, (std::vector<std::string>{"over b", "out b", "out b"}));
    EXPECT_EQ(errorOf([&] { StateEngine::addButton("#b", engine.over, nullptr, true); }),
              "button with def \"#b\" allready exists");
    // The button's manager is registered under the definition with "_0" appended.
    EXPECT_TRUE(StateEngine::stateManagerExists("#b_0"));
}

// With a roll item, the pointer is watched on that child while the effect still targets the whole
// button, which is why the log names b and not roll.
TEST(StateEngine, TakesPointerEventsFromTheRollItem) {
    Engine engine;
    auto button = child(*engine.base, "b");
    auto roll = child(*button, "roll");
    ObjectSearch::registerID(button, "b");
    StateEngine::addButton("#b", engine.over, nullptr, true, "*roll");
    EXPECT_EQ(engine.log, (std::vector<std::string>{"over b straight", "out b straight"}));
    engine.log.clear();
    roll->dispatchEvent(platform::PointerEvent(platform::PointerEvent::MOUSE_OVER));
    roll->dispatchEvent(platform::PointerEvent(platform::PointerEvent::MOUSE_OUT));
    EXPECT_EQ(engine.log, (std::vector<std::string>{"over b", "out b"}));
    // The hit area moves with the listeners: the roll item becomes clickable and the button itself
    // does not.
    EXPECT_TRUE(ClickableSprite::isClickable(*roll));
    EXPECT_FALSE(ClickableSprite::isClickable(*button));

    // A roll item that is not inside the button leaves it without pointer listeners and without a first pass;
    // the button is still registered and takes its own hit area.
    auto other = child(*engine.base, "c");
    ObjectSearch::registerID(other, "c");
    engine.log.clear();
    // errorOf gives "(no error)" when nothing is thrown, so this line states that a roll item that
    // cannot be found is accepted.
    EXPECT_EQ(errorOf([&] { StateEngine::addButton("#c", engine.over, nullptr, true, "*nope"); }), "(no error)");
    EXPECT_TRUE(StateEngine::stateManagerExists("#c_0"));
    EXPECT_TRUE(ClickableSprite::isClickable(*other));
    other->dispatchEvent(platform::PointerEvent(platform::PointerEvent::MOUSE_OVER));
    // The log was emptied before addButton, so this covers both the skipped straight pass and the
    // ignored pointer event.
    EXPECT_EQ(engine.log, std::vector<std::string>{});
    StateEngine::buttonOver(*other);
    EXPECT_EQ(engine.log, (std::vector<std::string>{"over c"})) << "other code can still roll it";
}

// A request made before the first address report is kept and carried out when the report comes.
// The window title is then built from the titles along the path.
TEST(Navigation, HoldsAnAddressUntilTheFirstReportAndTitlesThePath) {
    Engine engine;
    StateEngine::addStateManager("root", std::string(StateEngine::VALUE_BASE_CONTAINER));
    StateEngine::addState("root", "none");
    StateEngine::addState("root", "online");
    StateEngine::setEffect("", "", "", engine.over, nullptr);
    Navigation::setRoot("root", "Site", *engine.base);
    Navigation::addRub("none", 0, "root", "", true);
    Navigation::addRub("online", 0, "root", "Online");
    std::vector<std::string> afterChanges;
    Navigation::addEventListener(NavigationEvent::AFTER_ADDRESS_CHANGE, platform::Handler([&](NavigationEvent& event) {
                                     afterChanges.push_back(event.toString());
                                 }));
    Navigation::init();
    Navigation::goto2("root", "online");
    // No state has been entered yet, not even "none", since the clock has not moved since init().
    EXPECT_EQ(StateEngine::getState("root"), std::nullopt);
    engine.runtime->advance(20);
    EXPECT_EQ(StateEngine::getState("root"), "online");
    EXPECT_EQ(afterChanges, std::vector<std::string>{"[NavigationEvent type=\"afterAddressChange\" idlink=-1]"});
    EXPECT_EQ(DeepLinkBridge::value(), "/online/");
    // By default the deepest title stands first; ORDER_FORWARD turns "Online - Site" into "Site -
    // Online" once update() has run.
    EXPECT_EQ(platform::Host::windowTitle(), "Online - Site");
    Navigation::setTitleOrder(Navigation::ORDER_FORWARD);
    Navigation::update("online");
    EXPECT_EQ(platform::Host::windowTitle(), "Site - Online");
    Navigation::goto2("root", "none");
    EXPECT_EQ(StateEngine::getState("root"), "none");

    // The manager "popup" is not added in this test, yet each row expects an id error, so the id
    // is judged before anything about its manager.
    struct Case {
        const char* id;
        std::string error;
    };
    const Case cases[] = {
        {"/x", "id rubric can't start with char '/'"},
        {"a/b", "id rubric cannot contain char '/' (separator char)"},
        {"", "arg id must have a value"},
        {"online", "_id online allready exists (must be unique)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(errorOf([&] { Navigation::addRub(c.id, 0, "popup", ""); }), c.error);
    }
    EXPECT_EQ(errorOf([&] { Navigation::setRoot("again", "", *engine.base); }), "you have to call setRoot only once");
    EXPECT_EQ(errorOf([] { Navigation::setTitleOrder("up"); }),
              "wrong value for arg _order, possible values are orderBackward, orderForward");
}

// The address names a rubric that does not exist when the first report comes, so "none" is entered
// meanwhile. Adding "game" then carries the address out inside addRub, with no further advance().
TEST(Navigation, CarriesOutAnEarlyAddressOnceItsStateIsRegistered) {
    Engine engine;
    StateEngine::addStateManager("root", std::string(StateEngine::VALUE_BASE_CONTAINER));
    StateEngine::addState("root", "none");
    StateEngine::addState("root", "game");
    StateEngine::setEffect("", "", "", engine.over, nullptr);
    Navigation::setRoot("root", "", *engine.base);
    Navigation::addRub("none", 0, "root", "", true);
    DeepLinkBridge::setValue("/game/");
    Navigation::init();
    engine.runtime->advance(20);
    EXPECT_EQ(StateEngine::getState("root"), "none");
    Navigation::addRub("game", 0, "root", "");
    EXPECT_EQ(StateEngine::getState("root"), "game");
    // The path lists the rubric alone, without the root manager.
    EXPECT_EQ(Navigation::tabArianne(), std::vector<std::string>{"game"});
}

// The bridge works alone here, so no Engine is needed. Listeners get the decoded address, while
// value() keeps the encoded one: "/a b/" against "/a%20b/".
TEST(DeepLinkBridge, KeepsAndReportsAddressesWithThePageCutOff) {
    support::TestRuntime runtime;
    DeepLinkBridge::setPageConnection(false);
    std::vector<std::string> seen;
    DeepLinkBridge::addChangeListener(
        platform::Handler([&](DeepLinkBridge::ChangeEvent& event) { seen.push_back(event.value); }));
    runtime->advance(20);
    // This call and the next together lead to a single "/game" report; the leading "/" in the list
    // is the initial report from advance().
    DeepLinkBridge::setValue("game");
    DeepLinkBridge::setValue("/game");
    DeepLinkBridge::setValue("/a%20b/");
    EXPECT_EQ(seen, (std::vector<std::string>{"/", "/game", "/a b/"}));
    EXPECT_EQ(DeepLinkBridge::value(), "/a%20b/");
}

// One addAnimSM call gives each matching container a manager of its own, reachable through the
// container and not through getStateManager. Both carry the definition "*box" as their id.
TEST(StateEngine, KeepsAnimationManagersOutsideTheRegistry) {
    Engine engine;
    const SpritePtr first = child(*engine.base, "box");
    const SpritePtr second = child(*engine.base, "box");
    child(*first, "x");
    child(*first, "y");
    StateEngine::addAnimSM("*box", 0.25);

    StateManager* animation = StateEngine::getAnimSM(*first);
    ASSERT_NE(animation, nullptr);
    ASSERT_NE(StateEngine::getAnimSM(*second), nullptr);
    EXPECT_NE(StateEngine::getAnimSM(*second), animation);
    EXPECT_EQ(StateEngine::getAnimSM(*engine.base), nullptr);
    EXPECT_EQ(StateEngine::getStateManager("*box"), nullptr);
    EXPECT_EQ(animation->id(), "*box");
    EXPECT_FALSE(animation->buttonmode());
    EXPECT_EQ(animation->transitionDef().tempo, 0.25);

    animation->addState("shown");
    animation->addStateComponent("shown", "*x");
    animation->addStateComponent("shown", "*y");
    // This definition fits no animation manager made here and must leave the records untouched;
    // the next call sets the effect on x and leaves y without it.
    StateEngine::setAnimEffect("*other", "*x", engine.over, nullptr);
    StateEngine::setAnimEffect("*box", "*x", engine.over, nullptr);
    std::vector<std::string> withEffect;
    for (const auto& record : animation->records()) {
        if (record->effect == engine.over) {
            withEffect.push_back(record->name());
        }
    }
    EXPECT_EQ(withEffect, std::vector<std::string>{"x"});
}

// A definition without a match and a match that cannot hold children are both refused, each with
// its own message.
TEST(StateEngine, RefusesAnAnimationManagerWithoutAContainer) {
    Engine engine;
    auto flat = std::make_shared<platform::Shape>();
    flat->setName("flat");
    engine.base->addChild(flat);
    const std::string noMatch = "statemanager animSM : container of def *none have not been found in container ";
    // The message goes on with a description of the container, so only its fixed beginning is
    // compared.
    EXPECT_EQ(errorOf([] { StateEngine::addAnimSM("*none", 1); }).substr(0, noMatch.size()), noMatch);
    EXPECT_EQ(errorOf([] { StateEngine::addAnimSM("*flat", 1); }),
              "animSM with container *flat must be a DisplayObjectContainer");
    EXPECT_EQ(StateEngine::getAnimSM(*flat), nullptr);
}

// A manager with a state "one" exists, so the refusal can only come from the unknown id "nope".
TEST(StateEngine, RefusesARolloverForAnUnknownManager) {
    Engine engine;
    StateEngine::addStateManager("m", std::string(StateEngine::VALUE_BASE_CONTAINER));
    StateEngine::addState("m", "one");
    EXPECT_EQ(errorOf([&] { StateEngine::addButtonState("nope", "one", "", engine.over, nullptr, true); }),
              "statemanager \"nope\" doesn't exist");
}

} // namespace
} // namespace tamblor::framework
