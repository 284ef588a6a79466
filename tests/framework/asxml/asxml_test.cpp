/*
 * Builds small pieces of interface markup through `TestScreen` and checks the objects, error
 * texts, traces and controller calls that result. The classes `Recorder`, `Text` and `Keeper` are
 * registered before any build, so markup can name them; attributes reach them through their
 * reflected fields. Controllers append to the shared list `calls`, which has to be emptied before
 * each test for the order of its entries to mean anything. After a build, tests look elements up
 * by id, change session values, click or advance the clock, and then read the same objects again.
 * The condition tests need no screen and use their class directly.
 */
#include "framework/asxml/asxml.hpp"

#include "framework/asxml/as_code.hpp"
#include "framework/asxml/asxml_condition.hpp"
#include "framework/asxml/dynamic_list.hpp"
#include "framework/asxml/dynamic_state_def.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/behaviours/behaviour.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/layoutengine/layout_engine.hpp"
#include "framework/test_screen.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/trace.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// What the controllers of a test saw, in order.
std::vector<std::string> calls;

/// A controller that writes down what it is asked.
class Recorder final : public ASCode {
    TAMBLOR_REFLECTED

public:
    // Writes label, index, the item's `n` and a formatted object, separated by blanks; `-` stands
    // for having no item. The second item of a list gives `exec item 1 y .InterfaceSprite #list `,
    // where the last blank comes from the formatted path.
    void exec() override {
        calls.push_back("exec " + _label + " " + std::to_string(dynamicIndex()) + " " +
                        (xmlnode() ? xmlnode()->text("n") : "-") + " " + (c() ? ObjectSearch::formatObject(*c()) : ""));
    }

    void init() override { calls.push_back("init " + _label); }

    // The parameter types matter: the text arguments of a click instruction are converted to them,
    // so `-1` arrives here as a number.
    void hit(const std::string& word, int number) { calls.push_back("hit " + word + " " + std::to_string(number)); }
    void flag(bool on) { calls.push_back(on ? "flag true" : "flag false"); }
    void word(const std::string& text) { calls.push_back("word " + text); }
    static void ping() { calls.emplace_back("ping"); }

    std::string _label;
};

// The names given here are the ones markup uses: `label` as an attribute, the commands as the
// second word of an `as:` instruction. The static local is built on the first call and shared
// afterwards.
const platform::ClassInfo& Recorder::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<Recorder, ASCode>("tests.Recorder")
                                                .field("label", &Recorder::_label)
                                                .command("hit", &Recorder::hit)
                                                .command("flag", &Recorder::flag)
                                                .command("word", &Recorder::word)
                                                .command("ping", &Recorder::ping);
    return info;
}

/// Stands for the rich text element: its content is its `value`.
class Text final : public LayoutSprite {
    TAMBLOR_REFLECTED

public:
    std::string value;
    // Counts the notices that the content is complete, so a test can tell one build from a
    // repeated one.
    int updates = 0;

    void onChildrenBuilt() override { ++updates; }
};

const platform::ClassInfo& Text::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<Text, LayoutSprite>("tests.Text").field("value", &Text::value);
    return info;
}

/// A behaviour that keeps what markup hands it.
class Keeper final : public Behaviour {
    TAMBLOR_REFLECTED

public:
    std::vector<platform::ObjectPtr> items;
    int inits = 0;

    void addItem(const platform::ObjectPtr& item) override { items.push_back(item); }
    // Runs when the behaviour is initialised and looks whether the element `inner` already has its
    // click instructions. That is how a test sees, after the fact, which of the two was finished
    // first.
    void init() override {
        ++inits;
        if (ObjectSearch::idExists("inner")) {
            innerWasReady = ObjectSearch::getID<InterfaceSprite>("inner")->hasInstructions();
        }
    }

    // Stays false both when `inner` was not ready and when no such id existed during `init`.
    bool innerWasReady = false;
};

const platform::ClassInfo& Keeper::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<Keeper, Behaviour>("tests.Keeper");
    return info;
}

class AsxmlTest : public testing::Test {
protected:
    // The class registration and both data files must be in place before a test builds anything,
    // as the markup refers to them by name.
    void SetUp() override {
        calls.clear();
        for (const platform::ClassInfo* info : {&Recorder::reflection(), &Text::reflection(), &Keeper::reflection()}) {
            ASXML::registerClass(*info);
        }
        // The sink captures this fixture, so it must be taken out again before `traces` is
        // destroyed.
        previousSink = setTraceSink([this](std::string_view line) { traces.emplace_back(line); });
        // Six items with an empty `n`, plus a `total` that a list over `i` has to skip.
        screen.runtime().writeData("xml/ranking-empty.xml",
                                   "<rank><i><n/></i><i><n/></i><i><n/></i><i><n/></i><i><n/></i><i><n/></i>"
                                   "<total>0</total></rank>");
        screen.runtime().writeData("xml/constantes.xml", "<constantes><texts><HI>Hello</HI><HOST>{hostvars:lang}"
                                                         "</HOST></texts></constantes>");
    }

    // `traces` is destroyed before `screen`, so a line traced while the screen closes must no
    // longer be sent here.
    void TearDown() override { setTraceSink(previousSink); }

    TestScreen screen;
    std::vector<std::string> traces;
    TraceSink previousSink;
};

TEST_F(AsxmlTest, BuildsElementsWithTheirAttributesAndStyles) {
    // The position of the panel comes from an attribute and that of the button from the sheet, so
    // both sources are covered by one build.
    screen.build(R"(<is id="panel" marginLeft="10px" overflowHidden="false">
                      <is id="button" class="hcenter" layoutWidth="100" layoutHeight="20"/>
                    </is>)",
                 ".hcenter{margin-left:50%;margin-right:50%;margin-top:5px;}");
    const auto panel = screen.get("panel");
    const auto button = screen.get("button");
    EXPECT_EQ(button->parent(), panel.get());
    EXPECT_EQ(panel->x(), 10);
    EXPECT_EQ(button->classname(), "hcenter");
    EXPECT_EQ(button->y(), 5);
    EXPECT_EQ(panel->id(), "panel");
    EXPECT_EQ(ObjectSearch::getObjectByClass("hcenter").size(), 1U);
}

TEST_F(AsxmlTest, ReportsBadMarkup) {
    struct Case {
        const char* name;
        const char* markup;
        std::string error;
    };
    const Case cases[] = {
        {"an unknown class", "<nope/>",
         "class \"nope\" is not registered (interface-runtime/main.xml:1, element <nope>)"},
        {"a shortcut is exact", "<IS/>", "class \"IS\" is not registered (interface-runtime/main.xml:1, element <IS>)"},
        {"an id taken twice", "<is id=\"a\"/>\n<is id=\"a\"/>",
         "id #a is allready defined for instance [object InterfaceSprite] (interface-runtime/main.xml:2, element "
         "<is>)"},
        {"a class on what is not laid out", R"(<trace class="x" value="1"/>)",
         "property \"class\" is only available for LayoutSprite Object (interface-runtime/main.xml:1, element "
         "<trace>)"},
        {"a $ without search", "<is>\n<$/></is>",
         "you must set \"search\" attribute with elmt <$> (interface-runtime/main.xml:2, element <$>)"},
        {"a behaviour outside an element", "<behaviours><Keeper/></behaviours>",
         "Object .Sprite   must be InterfaceSprite if you set behaviours inside (interface-runtime/main.xml:1, element "
         "<Keeper>)"},
        {"no behaviour in behaviours", "<is><behaviours><is/></behaviours></is>",
         "you must set a Behaviour in <behaviour> node ([object InterfaceSprite]) (interface-runtime/main.xml:1, "
         "element <is>)"},
        {"behaviours after a child", "<is><is/><behaviours><Keeper/></behaviours></is>",
         "you must add childrens after behaviours (interface-runtime/main.xml:1, element <Keeper>)"},
        {"a state definition outside an element", "<DynamicStateDef/>",
         "Object .Sprite   must be InterfaceSprite if you set DynamicStateDef inside (interface-runtime/main.xml:1, "
         "element <DynamicStateDef>)"},
        {"a template that is nowhere", "<is>\n<is template=\"NoSuchSymbol\"/></is>",
         "library/library.xml has no symbol \"NoSuchSymbol\" (interface-runtime/main.xml:2, element <is>)"},
        {"an unknown prefix", R"(<trace value="{nope:x}"/>)",
         "ASXML : prefix nope doesn't exist for dynamic definitions \nhostvars,xmlnode,session,search,file,constante "
         "(interface-runtime/main.xml:1, element <trace>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(screen.errorOf(c.markup), c.error);
    }
}

TEST_F(AsxmlTest, NamesTheFileAndTheElementWhereTheWordingIsOpen) {
    struct Case {
        const char* name;
        const char* markup;
        const char* fault;
    };
    // Just the telling part of each message is fixed here; the place is checked separately for the
    // file and the element.
    const Case cases[] = {
        {"an unknown property", "<is>\n<is colour=\"red\"/></is>", "property \"colour\" doesn't exist"},
        {"a bad dynamic index", R"(<trace value="{dynindex+}"/>)", "wrong dynamic index {dynindex+}"},
        {"an item outside any list", R"(<trace value="{name}"/>)", "there is none around it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = screen.errorOf(c.markup);
        EXPECT_THAT(error, HasSubstr(c.fault));
        EXPECT_THAT(error, HasSubstr("interface-runtime/main.xml:"));
        EXPECT_THAT(error, HasSubstr("element <"));
    }
    EXPECT_THAT(screen.errorOf("<is colour=\"red\"/>"), HasSubstr("element <is>"));
    // Markup that is not well formed has no finished element to blame, so the check asks for the
    // file name alone.
    EXPECT_THAT(screen.errorOf("<is><is></is>"), HasSubstr("interface-runtime/main.xml"));
}

TEST_F(AsxmlTest, SurvivesHostileMarkup) {
    std::string deep;
    // Four hundred nested elements, closed properly below, so depth is the one thing that can be
    // refused.
    for (int i = 0; i < 400; ++i) {
        deep += "<is>";
    }
    for (int i = 0; i < 400; ++i) {
        deep += "</is>";
    }
    // Each replacement puts two tokens where one stood: 1, 2, 4, 8 and so on. Without a limit the
    // text would outgrow memory.
    ObjectSearch::setHostvarsObject({{"twice", "{hostvars:twice}{hostvars:twice}"}});
    struct Case {
        const char* name;
        std::string markup;
        std::string sheet;
        const char* error; ///< nullptr when it builds
    };
    // The cases with nullptr must build: sizes that depend on each other have to settle, and an
    // unclosed comment may just end the sheet.
    const Case cases[] = {
        {"too deep for the reader", deep, "", "interface-runtime/main.xml"},
        {"braces in braces", R"(<trace value="{{{{x}}}}"/>)", "", "reads an item of a dynamiclist"},
        {"a value that doubles at each pass", R"(<trace value="{hostvars:twice}"/>)", "", "still expanding"},
        {"an element that sizes itself", R"(<is id="a" resizeObject="." layoutWidth="5"/>)", "#a{width:30;}", nullptr},
        {"a parent sized by its child", R"(<is widthResizeType="parent2child"><is id="c"
                                           widthResizeType="child2parent" marginLeft="1px"/></is>)",
         "#c{resize-object:..;}", nullptr},
        {"a huge index", R"(<is resizeObject=".InterfaceSprite[99999999999]"/>)", "", "wrong format for search"},
        {"an unclosed comment in the sheet", "<is id=\"a\"/>", "#a{margin-left:1px;}/* never closed", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = screen.errorOf(c.markup, c.sheet);
        if (c.error) {
            EXPECT_THAT(error, HasSubstr(c.error));
        } else {
            EXPECT_EQ(error, "(no error)");
        }
        // Runs after failed builds too, so that layout work postponed to a later frame also has to
        // come to an end.
        screen->advanceFrames(2);
    }
}

TEST_F(AsxmlTest, ExpandsDynamicValues) {
    ObjectSearch::setHostvarsObject({{"lang", "fr"}, {"level", "3"}});
    struct Case {
        const char* name;
        const char* value;
        const char* text;
    };
    // Outside a list the index counts as 0, hence `0 -1`. A missing parameter becomes empty text,
    // and `texts.HOST` shows that a replaced value is expanded again: it yields `{hostvars:lang}`,
    // then `fr`.
    const Case cases[] = {
        {"the index outside any list", "{dynindex} {dynindex-1}", "0 -1"},
        {"a host parameter", "{hostvars:lang}", "fr"},
        {"a missing host parameter", "[{hostvars:none}]", "[]"},
        {"a constant", "{constante:texts.HI}!", "Hello!"},
        {"a constant that holds a token", "{constante:texts.HOST}", "fr"},
        {"braces around a blank are text", "{a b}", "{a b}"},
        {"two tokens in place", "{hostvars:lang}-{hostvars:level}", "fr-3"},
    };
    std::string markup;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // CDATA keeps the braces and any markup characters as plain text; the ids `t0`, `t1` and
        // so on tie each element to its case.
        markup += "<Text id=\"t" + std::to_string(i) + "\"><![CDATA[" + cases[i].value + "]]></Text>";
    }
    // The provider stands first because elements are built in document order and the constants
    // must exist when the texts are expanded.
    screen.build("<ConstantesProvider xmlList=\"{file:xml/constantes.xml}\"/>" + markup);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        const auto text = screen.get<Text>("t" + std::to_string(i));
        EXPECT_EQ(text->value, cases[i].text);
        // Expansion may take several passes, but the element hears of its finished content once.
        EXPECT_EQ(text->updates, 1);
    }
}

TEST_F(AsxmlTest, GivesEachItemOfAListItsIndex) {
    screen.build(R"(<is id="list"><dynamiclist xmlList="{file:xml/ranking-empty.xml}" xmlitem="i">
                      <Text id="t{dynindex}" class="row"><![CDATA[{dynindex+1} of {dynindex/4},{dynindex*10},{dynindex%2},[{n}]]]></Text>
                    </dynamiclist></is>)");
    EXPECT_EQ(screen.get("list")->numChildren(), 6);
    // For index 2: 2+1 is 3, 2/4 is 0.5 and so not a whole-number division, 2*10 is 20, and 2%2 is
    // 0. The brackets stay empty because `n` is.
    EXPECT_EQ(screen.get<Text>("t2")->value, "3 of 0.5,20,0,[]");
    EXPECT_EQ(screen.get<Text>("t0")->value, "1 of 0,0,0,[]");
    EXPECT_EQ(ObjectSearch::getObjectByClass("row").size(), 6U);
}

TEST_F(AsxmlTest, PutsSeparatorsBetweenItems) {
    struct Case {
        int items;
        std::vector<std::string> classes;
    };
    // Separators stand between items and not after the last: three items give 3+2 children, one
    // gives no separator, and an empty list adds nothing.
    const Case cases[] = {
        {3, {"InterfaceSprite", "Sprite", "InterfaceSprite", "Sprite", "InterfaceSprite"}},
        {1, {"InterfaceSprite"}},
        {0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.items);
        std::string items;
        for (int i = 0; i < c.items; ++i) {
            // Escaped, because the whole list is passed as text inside an attribute.
            items += "&lt;i/&gt;";
        }
        screen.build(R"(<is id="box"><dynamiclist xmlitem="i" classSeparator="Sprite" xmlList="&lt;r&gt;)" + items +
                     R"(&lt;/r&gt;"><is/></dynamiclist></is>)");
        std::vector<std::string> classes;
        for (const platform::NodePtr& child : screen.get("box")->children()) {
            classes.push_back(ObjectSearch::getClassName(*child));
            if (classes.back() == "Sprite") {
                // The separator sits one level down, inside a plain `Sprite`, and is found there
                // by its fixed name.
                EXPECT_EQ(std::dynamic_pointer_cast<platform::Container>(child)->childAt(0)->name(),
                          "separatorInstance");
            }
        }
        EXPECT_EQ(classes, c.classes);
    }
}

TEST_F(AsxmlTest, AFixedIndexReadsOneItem) {
    screen.build(
        R"(<is id="box"><dynamiclist xmlList="&lt;r&gt;&lt;i&gt;&lt;n&gt;a&lt;/n&gt;&lt;/i&gt;&lt;i&gt;&lt;n&gt;b&lt;/n&gt;&lt;/i&gt;&lt;i&gt;&lt;n&gt;c&lt;/n&gt;&lt;/i&gt;&lt;/r&gt;" xmlitem="i" index="2">
                      <Text id="t"><![CDATA[{n} {dynindex}]]></Text></dynamiclist></is>)");
    EXPECT_EQ(screen.get("box")->numChildren(), 1);
    // Index 2 counts from zero and so picks the third item, `c`. `{dynindex}` is still 0, as it
    // numbers what the list builds and not the place in the source.
    EXPECT_EQ(screen.get<Text>("t")->value, "c 0");
    EXPECT_EQ(screen.errorOf(R"(<dynamiclist xmlitem="i" index="-1"/>)"),
              "DynamicList : index must be positive (-1) (interface-runtime/main.xml:1, element <dynamiclist>)");
}

TEST_F(AsxmlTest, ControllersKnowWhereTheyStandAndRunInDocumentOrder) {
    screen.build(R"(<is id="panel"><Recorder id="first" label="a"/><Recorder label="b"/></is>
                    <is id="list"><dynamiclist xmlList="&lt;r&gt;&lt;i&gt;&lt;n&gt;x&lt;/n&gt;&lt;/i&gt;&lt;i&gt;&lt;n&gt;y&lt;/n&gt;&lt;/i&gt;&lt;/r&gt;" xmlitem="i">
                      <Recorder label="item"/></dynamiclist></is>)");
    // Document order holds across containers, and the path at the end is that of the element
    // around the controller. The list itself adds no level: its controllers report `#list`.
    EXPECT_THAT(calls, ElementsAre("exec a 0 - .InterfaceSprite #panel ", "exec b 0 - .InterfaceSprite #panel ",
                                   "exec item 0 x .InterfaceSprite #list ", "exec item 1 y .InterfaceSprite #list "));
    // With two controllers in one element, the later one is the one returned.
    EXPECT_EQ(screen.get("panel")->ascodeInstance()->getProperty("label").toText(), "b");
    // Emptied so that the check below sees the `init` calls alone; these start with `ascodeInit`
    // and follow the same order as `exec`.
    calls.clear();
    ASXML::ascodeInit();
    EXPECT_THAT(calls, ElementsAre("init a", "init b", "init item", "init item"));
}

TEST_F(AsxmlTest, AConditionBuildsItsChildrenOrNone) {
    ObjectSearch::setHostvarsObject({{"online", "1"}});
    screen.build(R"(<is id="box"><if cond="{hostvars:online} == 1"><is id="yes"/></if>
                    <if cond="{hostvars:online} == 0"><is id="no"/></if></is>)");
    EXPECT_EQ(screen.get("yes")->parent(), screen.get("box").get());
    // A false condition must not merely hide its children: the id is never taken.
    EXPECT_FALSE(ObjectSearch::idExists("no"));
    EXPECT_EQ(screen.errorOf(R"(<if><is/></if>)"), "if : param cond must be set");
}

TEST(ASXMLCondition, ComparesTextsOrNumbers) {
    struct Case {
        const char* cond;
        bool result;
    };
    // Equality compares texts, so `3 == 03` is false, while ordering compares numbers: 3 is not
    // above 12, although it would be as text, and `0x10` is read as 16, above 15. An empty left
    // side gives false and no error.
    const Case cases[] = {
        {"3 > 12", false}, {"3 == 03", false}, {" >= 2", false},    {"a==b", false},      {"a == a", true},
        {"a != b", true},  {"2 <= 2", true},   {"0x10 > 15", true}, {"x y == x y", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cond);
        ASXMLCondition condition;
        condition.setCond(c.cond);
        EXPECT_EQ(condition.getResult(), c.result);
    }
}

TEST(ASXMLCondition, RefusesWhatItCannotCompare) {
    struct Case {
        const char* cond;
        const char* error;
    };
    const Case cases[] = {
        {"a = b", "ASXMLCondition : comparator \"=\" doesn't exist, existing comparators are ==,!=,>,<,>=,<="},
        {"1 <> 2", "ASXMLCondition : comparator \"<>\" doesn't exist, existing comparators are ==,!=,>,<,>=,<="},
        {"x", "ASXMLCondition : wrong format (x)"},
        {"a > 1", "ASXMLCondition : value 1 \"a\" must be a Number if used with comparator \">\""},
        {"1 < b", "ASXMLCondition : value 2 \"b\" must be a Number if used with comparator \"<\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cond);
        ASXMLCondition condition;
        // Stays outside `errorOf`: setting a faulty condition must not throw, the error comes when
        // the result is asked for.
        condition.setCond(c.cond);
        EXPECT_EQ(support::errorOf([&] { (void)condition.getResult(); }), c.error);
    }
}

TEST_F(AsxmlTest, BindsAttributesToSessions) {
    Sessions::set("score", "12");
    screen.build(R"(<Text id="t"><![CDATA[{session:score} pts]]></Text>)");
    EXPECT_EQ(screen.get<Text>("t")->value, "12 pts");
    Sessions::set("score", "30");
    // No rebuild happens in between: setting the session value expands the whole text again, so `
    // pts` is kept around the new number.
    EXPECT_EQ(screen.get<Text>("t")->value, "30 pts");
    EXPECT_THAT(traces, testing::Contains("sessionKey : score, delete attribute value"));
}

TEST_F(AsxmlTest, StopsAValueThatNeverEnds) {
    // Mended: each pass would bring the same token back for ever.
    ObjectSearch::setHostvarsObject({{"loop", "{hostvars:loop}"}});
    EXPECT_THAT(screen.errorOf(R"(<trace value="{hostvars:loop}"/>)"),
                HasSubstr("attribute value is still expanding after 1000 dynamic values"));
    // A token without a key, with text on both sides, must also run into the limit and not hang
    // the build.
    EXPECT_THAT(screen.errorOf(R"(<trace value="a{session:}b"/>)"), HasSubstr("attribute value is still expanding"));
}

TEST_F(AsxmlTest, ASearchGivesTheObjectItself) {
    screen.build(R"(<is id="a"/><Recorder id="r" label="{search:#a}"/>)");
    // The object became the value, and a text property reads its text form.
    EXPECT_EQ(ObjectSearch::getID("r")->getProperty("label").toText(), "[object InterfaceSprite]");
}

TEST_F(AsxmlTest, BehavioursReceiveWhatIsDeclaredInsideThem) {
    screen.build(R"(<is id="box"><behaviours><Keeper><is id="inner"><is id="deeper"/></is></Keeper></behaviours>
                    <is id="child"/></is>)");
    const auto box = screen.get("box");
    ASSERT_EQ(box->getBehaviours().size(), 1U);
    const auto keeper = std::dynamic_pointer_cast<Keeper>(box->getBehaviour(0));
    ASSERT_TRUE(keeper);
    // Both `inner` and the `deeper` nested in it are handed over, so nesting inside a behaviour
    // does not hide an element from `addItem`.
    EXPECT_EQ(keeper->items.size(), 2U);
    // What a behaviour receives is not placed on the display: it has an id but no parent, unlike
    // `child`, which follows the behaviours.
    EXPECT_FALSE(screen.get("inner")->parent());
    EXPECT_EQ(keeper->inits, 1);
    EXPECT_EQ(screen.get("child")->parent(), box.get());
}

TEST_F(AsxmlTest, ALayoutBehaviourArrangesTheChildrenThatFollowIt) {
    screen.build(R"(<is id="row"><behaviours><HLayout align="center" width="100" space="10"/></behaviours>
                      <is id="a" layoutWidth="20" layoutHeight="10"/><is id="b" layoutWidth="20" layoutHeight="10"/></is>)");
    // The row takes 20+10+20 = 50 of the 100 available, so centring starts it at 25; the second
    // child follows at 25+20+10 = 55.
    EXPECT_EQ(screen.get("a")->x(), 25);
    EXPECT_EQ(screen.get("b")->x(), 55);
}

TEST_F(AsxmlTest, FinishesChildrenBeforeTheirParents) {
    screen.build(R"(<is id="outer"><behaviours><Keeper/></behaviours>
                      <is id="inner" onclick="as:#outer  exec"/></is>)");
    const auto keeper = std::dynamic_pointer_cast<Keeper>(screen.get("outer")->getBehaviour(0));
    // `Keeper` is declared before `inner`, yet its `init` has to wait until that child is
    // complete. A behaviour may therefore rely on the children of its element.
    EXPECT_TRUE(keeper->innerWasReady);
}

TEST_F(AsxmlTest, FilesStateDefinitionsInTheirContainer) {
    screen.build(R"(<is id="outer"><DynamicStateDef htmltitle="One" extra="x"/><is id="inner"/></is>)");
    const auto definitions = screen.get("outer")->getDynamicStateDefs();
    ASSERT_EQ(definitions.size(), 1U);
    // The definition is filed with the element around it; `extra` is read back by name, as a
    // property.
    EXPECT_EQ(definitions[0]->htmltitle, "One");
    EXPECT_EQ(definitions[0]->getProperty("extra").toText(), "x");
}

TEST_F(AsxmlTest, RebuildsOneContainer) {
    screen.build(R"(<is id="box"><is id="a" marginTop="5px"/></is>)", "#a{margin-left:8px;}");
    const auto box = screen.get("box");
    // Holding on to the old element keeps its address from being reused, so the comparison below
    // cannot pass or fail by accident.
    const auto first = screen.get("a");
    // Rebuilds from the markup recorded for the box, which is also what gets traced. The new child
    // is looked up only after the clock has moved on.
    ASXML::resetObject(*box);
    EXPECT_THAT(traces, testing::Contains(R"(xml : <is id="box"><is id="a" marginTop="5px"/></is>)"));
    screen->advance(100);
    const auto second = screen.get("a");
    EXPECT_NE(first, second) << "the id now names the new element";
    EXPECT_EQ(second->parent(), box.get());
    EXPECT_EQ(box->numChildren(), 1);
    // 8 comes from the sheet and 5 from the attribute, so a rebuild must apply both again.
    EXPECT_EQ(second->x(), 8) << "the sheet styles what was rebuilt";
    EXPECT_EQ(second->y(), 5);
    // The base was not built from markup, so there is no record to rebuild it from.
    EXPECT_EQ(support::errorOf([&] { ASXML::resetObject(screen.base()); }), "Object .Sprite   wasn't found");
}

TEST_F(AsxmlTest, ASecondBuildKeepsOneDocumentAndRebuildsFromIt) {
    screen.build(R"(<is id="box"><is id="a"/></is>)");
    EXPECT_EQ(ASXML::documentsHeld(), 1U);
    screen.build(R"(<is id="box"><is id="b" marginTop="3px"/></is>)");
    EXPECT_EQ(ASXML::documentsHeld(), 1U) << "the first build's document is freed";
    // The records of the second build still point into a live document.
    ASXML::resetObject(*screen.get("box"));
    screen->advance(100);
    EXPECT_EQ(screen.get("b")->y(), 3);
}

TEST_F(AsxmlTest, ADollarElementSetsWhatItFinds) {
    // `$` cannot start a name in XML, so these tags need special handling by the reader. The CDATA
    // text holds the same characters and must come through untouched.
    screen.build(R"(<is id="box"><is id="inner" name="inner"/>
                      <$ search="*inner" marginLeft="7px"><is id="added"/></$></is>
                    <Text id="t"><![CDATA[<$ stays>]]></Text>)");
    // The tag creates no element of its own: its attributes are set on what the search finds, and
    // its children are added there.
    EXPECT_EQ(screen.get("inner")->x(), 7);
    EXPECT_EQ(screen.get("added")->parent(), screen.get("inner").get());
    EXPECT_EQ(screen.get<Text>("t")->value, "<$ stays>");
    EXPECT_THAT(screen.errorOf(R"(<is><$ search="*nothing"/></is>)"), HasSubstr("ObjectSearch : object *nothing"));
}

TEST_F(AsxmlTest, SplitsDynamicValues) {
    const auto parts = ASXML::getDynamicValueComponent("{constante:texts.HI}", "xmlnode");
    EXPECT_EQ(parts.datakey, "constante:texts.HI");
    EXPECT_EQ(parts.prefix, "constante");
    EXPECT_EQ(parts.subdatakey, "texts.HI");
    // Without a colon the second argument supplies the prefix and the whole key is kept, dot
    // included.
    const auto bare = ASXML::getDynamicValueComponent("{name.first}", "xmlnode");
    EXPECT_EQ(bare.prefix, "xmlnode");
    EXPECT_EQ(bare.subdatakey, "name.first");
}

TEST_F(AsxmlTest, ClickInstructionsCallControllers) {
    // Instructions are separated by `;;` and their words by two blanks. The target can be a
    // controller's id, an element that contains one, or a class name, which suits the static
    // `ping`.
    screen.build(R"(<Recorder id="ctl"/>
                    <is id="go" backgroundColor="red" layoutWidth="60" layoutHeight="20" marginLeft="10px" marginTop="10px"
                        onclick="as:#ctl  hit  online_mode  -1;;as:#ctl  flag  false;;as:#holder  word  False;;as:Recorder  ping"/>
                    <is id="holder"><Recorder/></is>)");
    screen.click("go");
    // The two `exec` entries come from the build, since `calls` is not emptied before the click.
    // `false` becomes a truth value for `flag`, while `False` stays text for `word`: the
    // parameter's type decides.
    EXPECT_THAT(calls, ElementsAre("exec  0 - .Sprite  ", "exec  0 - .InterfaceSprite #holder ", "hit online_mode -1",
                                   "flag false", "word False", "ping"));
}

} // namespace
} // namespace tamblor::framework

namespace tamblor::framework {
namespace {

TEST(AsxmlAtScale, AClickReachesItsControllerAtEitherScale) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        // This test has no fixture, so it empties the shared list and registers the class itself,
        // on each round, because every scale gets a new screen.
        calls.clear();
        TestScreen screen(scale);
        ASXML::registerClass(Recorder::reflection());
        screen.build(R"(<Recorder id="ctl"/>
                        <is id="left" backgroundColor="red" layoutWidth="40" layoutHeight="20" marginLeft="20px"
                            marginTop="100px" onclick="as:#ctl  word  left"/>
                        <is id="right" backgroundColor="red" layoutWidth="40" layoutHeight="20" marginRight="20px"
                            marginTop="100px" onclick="as:#ctl  word  right"/>)");
        // The same points are used at both scales, so presses must be mapped to the layout's
        // units. The left box covers 20 to 60 across and 100 to 120 down, which contains (30,
        // 110).
        screen.press({440, 110});
        screen.release({440, 110});
        screen.press({30, 110});
        screen.release({30, 110});
        // The right box is pressed first, so the order of the words also shows that each press
        // reached its own box.
        EXPECT_THAT(calls, ElementsAre("exec  0 - .Sprite  ", "word right", "word left"));
    }
}

} // namespace
} // namespace tamblor::framework
