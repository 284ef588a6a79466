/*
 * Drives the state layer through small XML trees and effect sheets and compares what the engine
 * holds, what the elements show and the exact error texts. Screen supplies the runtime, a
 * container and registered elements; its load parses a tree and hands it to StateParser::init,
 * after which a test moves between states by address, by gotoState or by sync. The parser, the
 * engine and ObjectSearch are reached through static calls, so elements have to be in place before
 * a tree that names them is loaded. The remaining tests call the property reader and EffectParser
 * directly, with no tree at all.
 */
#include "framework/asxml/class_manager.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/effects/fade_effect.hpp"
#include "framework/effects/m_effect.hpp"
#include "framework/effects/zoom_effect.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "framework/parser/style_sheet2.hpp"
#include "framework/states/deep_link_bridge.hpp"
#include "framework/states/effect_parser.hpp"
#include "framework/states/navigation.hpp"
#include "framework/states/state_engine.hpp"
#include "framework/states/state_parser.hpp"
#include "platform/stage.hpp"
#include "platform/xml.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace tamblor::framework {
namespace {

using support::errorOf;

// An entry has the form name:Class{settings}; the name before the colon is what a tree writes in
// its <effect>.
constexpr std::string_view SHEET = "fadeEffect:FadeEffect{time:0.2;}popupEffect:ZoomEffect{time:0.2;}";

/// A base container with elements registered under the given ids, and the effect classes known.
struct Screen {
    // Declared before base, so it is constructed first and destroyed last: the elements go while
    // the runtime still exists.
    support::TestRuntime runtime;
    platform::SpritePtr base = std::make_shared<platform::Sprite>();

    // The classes are registered first because a sheet names its effects by class. Each id is
    // given twice, as the element's name and in ObjectSearch. Tests that select by class or by
    // position pass no ids and add their own children to base, whose indices then start at 0.
    explicit Screen(const std::vector<std::string>& ids = {}) {
        ClassManager::registerClasses<FadeEffect, ZoomEffect, MEffect>();
        runtime->stage().addChild(base);
        for (const std::string& id : ids) {
            auto element = std::make_shared<LayoutSprite>();
            element->setName(id);
            base->addChild(element);
            ObjectSearch::registerID(element, id);
        }
    }

    // The document is a local that is gone when load returns, so whatever the states need later
    // has to be taken from it during init.
    void load(std::string_view tree, std::string_view sheet = SHEET) {
        const platform::XmlDocument document(tree, "states.xml");
        StateParser::init(runtime->stage(), *base, document, sheet);
    }

    // Gives the message of the error that load throws, or "(no error)" when it throws nothing.
    [[nodiscard]] std::string errorOfLoad(std::string_view tree) {
        return errorOf([&] { load(tree); });
    }
};

// Two independent state parents: root, whose state names serve as addresses, and popup, whose
// states do not. One <dobj> may list several objects, separated by a single space, as popup_rate
// does.
constexpr std::string_view GAME_TREE = R"(<states>
<root default="none"><effect_def><effect>fadeEffect</effect><tempo>0.0</tempo></effect_def>
<none/><home><dobj>#home</dobj></home><ranking><dobj>#ranking</dobj></ranking>
</root>
<popup default="popup_rate"><effect_def><effect>popupEffect</effect><tempo>0.0</tempo></effect_def>
<popup_none/><popup_rate><dobj>#cache_popup #popup_rate</dobj></popup_rate>
</popup>
</states>)";

// The steps build on each other: the tree is loaded, the default state arrives with time,
// addresses move root, and direct calls then move both parents. A step put in another place would
// start from a different state.
TEST(StateParser, LoadsTheGameTreeAndFollowsAddresses) {
    Screen screen({"home", "ranking", "cache_popup", "popup_rate"});
    screen.load(GAME_TREE);
    EXPECT_TRUE(DeepLinkBridge::pageConnection()) << "a root without deeplink leaves the page connected";
    StateEngine::registerPropertySet();
    // Elements that belong to a state are already hidden while root has no current state.
    EXPECT_FALSE(ObjectSearch::getID<platform::Node>("home")->visible());
    EXPECT_EQ(StateEngine::getState("root"), std::nullopt);
    // The default of root takes effect once time runs. The default written on popup does not put
    // it in a state; it stays empty until gotoState below.
    screen.runtime->advance(20);
    EXPECT_EQ(StateEngine::getState("root"), "none");
    EXPECT_EQ(StateEngine::getState("popup"), std::nullopt);

    struct Case {
        const char* address;
        std::vector<std::string> path;
    };
    // Slashes at the ends make no difference, and a segment past the last matching state is
    // dropped, so "/ranking/extra/" stops at ranking. "/" gives the default of root. "popup_rate"
    // exists, but under popup, so as an address it falls back to none as well.
    const Case cases[] = {
        {"/ranking/", {"ranking"}}, {"ranking", {"ranking"}}, {"/ranking/extra/", {"ranking"}}, {"/", {"none"}},
        {"/popup_rate/", {"none"}},
    };
    // All the addresses go to the same screen, so each one starts from the state the one before it
    // left.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        Navigation::update(c.address);
        EXPECT_EQ(Navigation::tabArianne(), c.path);
        // Read with no time advanced: the state changes within the update call, while the fade
        // still has to run.
        EXPECT_EQ(StateEngine::getState("root"), c.path.front());
    }

    // Moving popup leaves root alone, and the new state can be read at once.
    StateParser::gotoState("popup", "popup_rate");
    EXPECT_EQ(StateEngine::getState("popup"), "popup_rate");
    StateParser::gotoState("root", "home");
    EXPECT_EQ(StateEngine::getState("root"), "home");
    // Visibility follows the effects, so it is checked after a span well beyond the 0.2 given to
    // them in the sheet.
    screen.runtime->advance(1000);
    EXPECT_TRUE(ObjectSearch::getID<platform::Node>("home")->visible());
    EXPECT_FALSE(ObjectSearch::getID<platform::Node>("ranking")->visible());
    EXPECT_EQ(errorOf([] { StateParser::gotoState("root", "nowhere"); }), "state root.nowhere doesn't exist");
}

// Every tree is loaded on the same screen, and each must stop with its own message. The name popup
// returns in case after case without the message about unique ids, which appears for a repeat
// inside one tree.
TEST(StateParser, StopsAtABadTree) {
    Screen screen({"x", "y"});
    // The value of t is its own placeholder, so replacing it yields the same text again and the
    // replacement cannot finish by itself. The <loop> tree below uses it.
    ObjectSearch::setHostvarsObject({{"t", "{hostvars:t}"}});
    struct Case {
        const char* tree;
        std::string error;
    };
    // A few cases turn on one character. In "x = 1" the spaces break the form, where "x=5" is
    // readable. The two spaces in "#x  #y" leave an empty entry between them, which is the "" in
    // the message. "{nokey}" has no prefix before a colon, so the message lists the known ones.
    // The two zz states have different parents and still clash, as ids are unique over the whole
    // tree.
    const Case cases[] = {
        {R"(<states><popup deeplink="false"/></states>)", "attribute \"deeplink\" is only allowed for <root> node"},
        {R"(<states><popup><a1><b1/></a1></popup></states>)",
         "property \"container\" of state parent \"a1\" is not defined for state \"b1\""},
        {R"(<states><popup><popup/></popup></states>)", "_id popup allready exists (must be unique)"},
        {R"(<states><top><zz/></top><zz/></states>)", "_id zz allready exists (must be unique)"},
        {R"(<states><popup><a2 foo="1"/></popup></states>)", "attribute \"foo\" doesn't exist"},
        {R"(<states><popup><a3><properties><prop>x = 1</prop></properties></a3></popup></states>)",
         "wrong format for <prop> x = 1 in state a3"},
        {R"(<states><popup><effect>f</effect></popup></states>)", "balise <effect> must be in <effect_def>"},
        {R"(<states><popup><a4><dobj>#x  #y</dobj></a4></popup></states>)", "wrong prefix for DisplayOBjectDef \"\""},
        {R"(<states><popup><a5 htmltitle="{nokey}"/></popup></states>)",
         "StateParser : prefix xmlnode doesn't exist for dynamic definitions \nhostvars,constante"},
        {R"(<states><popup/></states>)", "you must set a <effect_def> for root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        EXPECT_EQ(screen.errorOfLoad(c.tree), c.error);
    }
    // A value that brings back its own form ends with an error that names the element.
    EXPECT_NE(screen.errorOfLoad(R"(<states><loop htmltitle="{hostvars:t}"/></states>)").find("<loop>"),
              std::string::npos);
    // Last, since it gets as far as registering the root.
    EXPECT_EQ(screen.errorOfLoad(R"(<states><root default="n"><effect_def><effect>fadeEffect</effect>
<custom_transition>Nope</custom_transition></effect_def><n/></root></states>)"),
              "CustomTransition class \"Nope\" is not registered");
}

// Loads a root that carries deeplink="false" and checks that the page connection is dropped.
TEST(StateParser, CutsThePageOffForDeeplinkFalse) {
    // One tree per test: the root registers once in the life of the engine.
    Screen screen;
    // Checked before the load, so that the false afterwards can be put down to the attribute. An
    // assertion, because without this starting point the rest would prove nothing.
    ASSERT_TRUE(DeepLinkBridge::pageConnection());
    screen.load(R"(<states><root default="n" deeplink="false"><effect_def><effect>fadeEffect</effect></effect_def>
<n/></root></states>)");
    EXPECT_FALSE(DeepLinkBridge::pageConnection());
}

// A property without an index means index 0, and index -1 means every object found. With three
// items, ".item.x=5" moves the first and ".item[-1].scale=2" reaches all three, setting both
// scaleX and scaleY.
TEST(StateParser, StoresPropertiesByIndex) {
    Screen screen;
    for (int i = 0; i < 3; ++i) {
        auto element = std::make_shared<LayoutSprite>();
        element->setClassname("item");
        screen.base->addChild(element);
    }
    screen.load(R"(<states><root default="s"><effect_def><effect>fadeEffect</effect></effect_def>
<s><dobj>.item</dobj><properties><prop>.item.x=5</prop><prop>.item[-1].scale=2</prop></properties></s>
</root></states>)");
    // The stored values are on the elements when sync returns; no time has to pass.
    StateEngine::sync("root", "s");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const platform::Node& item = *screen.base->childAt(i);
        EXPECT_EQ(item.x(), i == 0 ? 5 : 0);
        EXPECT_EQ(item.scaleX(), 2);
        EXPECT_EQ(item.scaleY(), 2);
    }
}

// The elements have names and no registered ids, so the tree selects them with "*".
TEST(StateParser, TakesAPropertyWithoutAnObjectAsASelectionProperty) {
    // A bare "." or an index alone before the name names no object: the value goes to each child of the
    // manager's container, in the state of the child's position.
    Screen screen;
    for (int i = 0; i < 3; ++i) {
        auto element = std::make_shared<LayoutSprite>();
        element->setName("n" + std::to_string(i));
        screen.base->addChild(element);
    }
    // One state declares both properties, and the second carries index 1. All three children still
    // end with x 5 and y 7, so without an object the index does not pick a child.
    screen.load(R"(<states><root default="selected_0"><effect_def><effect>fadeEffect</effect></effect_def>
<selected_1><dobj>*n1</dobj></selected_1><selected_2><dobj>*n2</dobj></selected_2>
<selected_0><dobj>*n0</dobj><properties><prop>.x=5</prop><prop>[1].y=7</prop></properties></selected_0>
</root></states>)");
    StateEngine::sync("root", "selected_0");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const platform::Node& item = *screen.base->childAt(i);
        EXPECT_EQ(item.x(), 5);
        EXPECT_EQ(item.y(), 7);
    }
}

// Three items have the indices 0 to 2, so 3 is the first one refused. The error comes from the
// load itself, before any state is entered, which is why the items must be on the container
// beforehand.
TEST(StateParser, RefusesAnIndexPastTheObjectsFound) {
    Screen screen;
    for (int i = 0; i < 3; ++i) {
        auto element = std::make_shared<LayoutSprite>();
        element->setClassname("item");
        screen.base->addChild(element);
    }
    EXPECT_EQ(screen.errorOfLoad(R"(<states><root default="s"><effect_def><effect>fadeEffect</effect></effect_def>
<s><properties><prop>.item[3].x=5</prop></properties></s></root></states>)"),
              "index 3 is out of bounds (3 items only)");
}

TEST(StateParser, TakesAValueOfSeveralLinesWhole) {
    // The value is the rest of the text, line breaks and all.
    Screen screen;
    auto element = std::make_shared<LayoutSprite>();
    element->setClassname("item");
    screen.base->addChild(element);
    // The XML parser turns the character reference &#10; into a line break, so the value that
    // reaches the property reader is "5", a line break and "px".
    const std::string_view tree = R"(<states><root default="s"><effect_def><effect>fadeEffect</effect></effect_def>
<s><dobj>.item</dobj><properties><prop>.item.marginLeft=5&#10;px</prop></properties></s></root></states>)";
    EXPECT_EQ(screen.errorOfLoad(tree), "(no error)");
}

// Calls the reader alone, without a screen, since it works on the text and nothing else.
TEST(StateParser, ReadsAStoredPropertyByItsForm) {
    struct Case {
        const char* text;
        std::optional<StateParser::StoredProperty> read;
    };
    using P = StateParser::StoredProperty;
    // The form is an optional object, an optional index in brackets, the property name, "=" and
    // the value. The object keeps its prefix ".", "#" or "*", and a missing index reads as 0. The
    // first "=" ends the name, so ".item.text=a=b" gives the value "a=b". Refused are an empty
    // name or value, an object without a prefix, a hyphen in a name, and an index that is empty,
    // not a number or not closed.
    const Case cases[] = {
        {".item.x=5", P{".item", 0, "x", "5"}},
        {"#item[2].x=5", P{"#item", 2, "x", "5"}},
        {"*item[-1].alpha=0.5", P{"*item", -1, "alpha", "0.5"}},
        {".x=5", P{"", 0, "x", "5"}},
        {"[3].y=7", P{"", 0, "y", "7"}},
        {"x=5", P{"", 0, "x", "5"}},
        {".item.text=a=b", P{".item", 0, "text", "a=b"}},
        {".item.text=two\nlines", P{".item", 0, "text", "two\nlines"}},
        {".item.x=", std::nullopt},
        {".item.=5", std::nullopt},
        {".item.x", std::nullopt},
        {"#item=5", std::nullopt},
        {"item.x=5", std::nullopt},
        {"..x=5", std::nullopt},
        {".item[a].x=5", std::nullopt},
        {".item[].x=5", std::nullopt},
        {".item[0.x=5", std::nullopt},
        {".it-em.x=5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::optional<StateParser::StoredProperty> read = StateParser::readProperty(c.text);
        // An assertion rather than an expectation: the code below reads both optionals, and a
        // mismatch would make it read an empty one.
        ASSERT_EQ(read.has_value(), c.read.has_value());
        if (read) {
            EXPECT_EQ(read->definition, c.read->definition);
            EXPECT_EQ(read->index, c.read->index);
            EXPECT_EQ(read->name, c.read->name);
            EXPECT_EQ(read->value, c.read->value);
        }
    }
}

TEST(StateParser, LoadsAStoredValueOfAnyLength) {
    // A reader that recursed once a character of the value would overflow the stack here.
    Screen screen;
    auto element = std::make_shared<LayoutSprite>();
    element->setClassname("item");
    screen.base->addChild(element);
    // The value is a million digits long. The test asks for the load to end without an error; it
    // does not enter the state, so the number itself is never applied.
    const std::string tree = R"(<states><root default="s"><effect_def><effect>fadeEffect</effect></effect_def>)"
                             R"(<s><dobj>.item</dobj><properties><prop>.item.marginLeft=)" +
                             std::string(1'000'000, '5') + "</prop></properties></s></root></states>";
    EXPECT_EQ(screen.errorOfLoad(tree), "(no error)");
}

// Feeds sheets straight to EffectParser; the screen is there for its runtime and its registered
// classes.
TEST(EffectParser, BuildsNamedEffectsAndComposites) {
    Screen screen;
    struct Case {
        const char* sheet;
        std::string error;
    };
    // A composite may stand before the plain effects it names, as m does in the first case, but
    // not before another composite it names, as with c in the last. Names are split at the comma
    // without trimming, hence " b". Class names are case-sensitive. The sheet with a alone fails
    // although earlier sheets defined an a, so each call of initEffects starts with no effects.
    const Case cases[] = {
        {"m:MEffect{effects:a,b}a:FadeEffect{}b:ZoomEffect{}", "(no error)"},
        {"m:MEffect{effects:a, b}a:FadeEffect{}b:ZoomEffect{}", "Effect \" b\" doesn't exist"},
        {"a:MEffect{effects:a}", "Effect \"a\" doesn't exist"},
        {"m:MEffect{}", "EffectParser : you must set attributes \"effects\" for MEffect \"m\""},
        {"a:fadeEffect{}", "Effect class \"fadeEffect\" is not registered"},
        {"a:b:FadeEffect{}", "Effect selector format must be \"occurence:Classname\" (a:b:FadeEffect)"},
        {"m:MEffect{effects:c}n:MEffect{effects:a}c:MEffect{effects:a}a:FadeEffect{}", "Effect \"c\" doesn't exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        StyleSheet2 sheet;
        sheet.parseCSS(c.sheet);
        EXPECT_EQ(errorOf([&] { EffectParser::initEffects(sheet); }), c.error);
    }

    // The composite's own name means the effect built before it under that name.
    StyleSheet2 sheet;
    // Both rules use the name a. The plain effect is built first, the composite takes it as its
    // member and then replaces it under that name.
    sheet.parseCSS("a:FadeEffect{}a:MEffect{effects:a}");
    EffectParser::initEffects(sheet);
    const auto composite = std::dynamic_pointer_cast<MEffect>(EffectParser::getEffect("a"));
    ASSERT_TRUE(composite);
    // The size is asserted because front() on an empty list is undefined.
    ASSERT_EQ(composite->members().size(), 1U);
    EXPECT_TRUE(std::dynamic_pointer_cast<FadeEffect>(composite->members().front()));

    EXPECT_EQ(EffectParser::getEffectByString("back.out"), platform::easing::backOut);
    // The first 42 characters cover the sentence, the line break and the first letter after it, so
    // the remainder of the message may change without breaking the test.
    EXPECT_EQ(errorOf([] { (void)EffectParser::getEffectByString("Back.out"); }).substr(0, 42),
              "Effect function \"Back.out\" doesn't exist\ne");
}

// Checks the rules that tie effects to elements, such as which effect plays when the pointer is
// over a button.
TEST(EffectParser, ChecksAssociations) {
    Screen screen({"btn"});
    // No tree is loaded here, so the engine is given its container directly.
    StateEngine::init(*screen.base);
    struct Case {
        const char* sheet;
        std::string error;
    };
    // Values are compared exactly, so "TRUE" is refused where "true" is accepted. A selector that
    // matches no element, as ".nothing" does, is no error.
    const Case cases[] = {
        {"f:FadeEffect{}#btn{effectover:f;rolleffectover:f;}",
         "EffectParser : prop \"rolleffectover\" doesn't exist for effect association\n"
         "effectover,effectout,rolleffect,rolleffectout,auto,itemroll,type"},
        {"f:FadeEffect{}#btn{effectover:f;auto:TRUE;}",
         "StateParser : wrong value for param \"auto\" (TRUE) possible values are \"true\" or \"false\""},
        {"f:FadeEffect{}#btn{effectover:f;type:link;}",
         "StateParser : wrong value for type (link), possible values are \"button\", \"menu\", \"custom\""},
        {"f:FadeEffect{}#btn{effectover:f;rolleffect:g;type:menu;}", "Effect \"g\" doesn't exist"},
        {"f:FadeEffect{}.nothing{effectover:f;type:custom;}", "(no error)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        StyleSheet2 sheet;
        sheet.parseCSS(c.sheet);
        // Runs first because associations refer to effects by name. It stands outside errorOf, so
        // an error here fails the test instead of passing for the expected one.
        EffectParser::initEffects(sheet);
        EXPECT_EQ(errorOf([&] { EffectParser::initAssociations(sheet); }), c.error);
    }
}

} // namespace
} // namespace tamblor::framework
