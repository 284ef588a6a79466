/*
 * Checks what a click on an element does, from the instruction text to its effect. The text is
 * split and checked when initOnClick runs, while targets and functions are looked up when the
 * click arrives, so the two kinds of error have tests of their own. Holder stands in for a
 * controller and writes its calls to a shared list, and recorders take the place of sound, page
 * and browser. The last tests cover ClassManager, which finds classes by name and sets properties
 * from text.
 */
#include "framework/asxml/on_click_handler.hpp"

#include "framework/asxml/as_code.hpp"
#include "framework/asxml/class_manager.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/display/interface_sprite.hpp"
#include "platform/class_builder.hpp"
#include "platform/input_events.hpp"
#include "platform/stage.hpp"
#include "support/recorders.hpp"
#include "support/test_runtime.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using support::errorOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Shared by the Holder instances and the static reset, so a test sees the order of calls across
// its targets. SetUp clears it.
std::vector<std::string> calls;

// A controller whose methods differ in their parameter types, so that a recorded call shows how
// the text arguments were converted.
class Holder final : public ASCode {
    TAMBLOR_REFLECTED

public:
    void go(const std::string& screen, int index) { calls.push_back(screen + " " + std::to_string(index)); }
    void show(bool value) { calls.emplace_back(value ? "true" : "false"); }
    void text(const std::string& value) { calls.push_back(value); }
    // Takes eleven texts, as many as the test passes, so the refusal there comes from a limit on
    // arguments and not from a wrong count.
    void many(const std::string& a, const std::string& b, const std::string& c, const std::string& d,
              const std::string& e, const std::string& f, const std::string& g, const std::string& h,
              const std::string& i, const std::string& j, const std::string& k) {
        calls.push_back(a + b + c + d + e + f + g + h + i + j + k);
    }
    // Static, so an instruction can call it on the class itself, without an instance.
    static void reset() { calls.emplace_back("reset"); }
};

const platform::ClassInfo& Holder::reflection() {
    // Instructions find a method by the name given here; one that is not listed can't be called
    // from markup.
    static const platform::ClassInfo info = platform::ClassBuilder<Holder, ASCode>("tests.Holder")
                                                .command("go", &Holder::go)
                                                .command("show", &Holder::show)
                                                .command("text", &Holder::text)
                                                .command("many", &Holder::many)
                                                .command("reset", &Holder::reset);
    return info;
}

class OnClickHandlerTest : public testing::Test {
protected:
    // Calls settings while the fixture is still being built, so it may read just those members
    // that are declared before runtime.
    OnClickHandlerTest() : runtime(settings()) {}

    platform::Settings settings() {
        platform::Settings s;
        s.sound = sound;
        s.page = page;
        s.browser = browser;
        return s;
    }

    void SetUp() override {
        ObjectSearch::reset();
        calls.clear();
        // Lets instructions name the class directly, as in as:Holder.
        ClassManager::registerClass(Holder::reflection());
        runtime->stage().addChild(panel);
        panel->addChild(button);
        button->graphics().fillRect({0, 0, 50, 20}, 0);
        holder = std::make_shared<Holder>();
        // The id leads straight to a controller here, whereas screen below leads to a sprite whose
        // controller takes the call.
        ObjectSearch::registerID(holder, "ascodestate");
        auto container = std::make_shared<InterfaceSprite>();
        container->setAscodeInstance(std::make_shared<Holder>());
        panel->addChild(container);
        ObjectSearch::registerID(container, "screen");
    }

    /// Sets up the instructions and clicks the button.
    void click(std::string_view command) {
        button->setOnclick(std::string(command));
        button->initOnClick();
        button->dispatchEvent(platform::PointerEvent(platform::PointerEvent::CLICK, true));
    }

    // The three recorders must stay above runtime. Members are built in the order of their
    // declaration, and further down these pointers would not exist yet when settings copies them.
    std::shared_ptr<support::SoundRecorder> sound = std::make_shared<support::SoundRecorder>();
    std::shared_ptr<support::PageRecorder> page = std::make_shared<support::PageRecorder>();
    std::shared_ptr<support::BrowserRecorder> browser = std::make_shared<support::BrowserRecorder>();
    support::TestRuntime runtime;
    std::shared_ptr<InterfaceSprite> panel = std::make_shared<InterfaceSprite>();
    std::shared_ptr<InterfaceSprite> button = std::make_shared<InterfaceSprite>();
    std::shared_ptr<Holder> holder;
};

TEST_F(OnClickHandlerTest, CallsControllersByName) {
    // Two semicolons divide instructions and two spaces divide arguments. The parameter type
    // decides the conversion: -1 becomes an int for go and false a bool for show, while text keeps
    // False as it was written.
    click("as:#ascodestate  go  online_mode  -1;;as:#ascodestate  show  false;;as:#ascodestate  text  False;;"
          "as:#screen  text  inside;;as:Holder  reset");
    EXPECT_THAT(calls, ElementsAre("online_mode -1", "false", "False", "inside", "reset"));
}

TEST_F(OnClickHandlerTest, GivesTheElementItsHitArea) {
    button->setOnclick("state:popup.none;;state:root.home");
    button->initOnClick();
    EXPECT_TRUE(button->childByName("clickable_sprite"));
    // Two instructions share one hit area, so there is a single child and not one for each.
    EXPECT_EQ(button->numChildren(), 1);
}

TEST_F(OnClickHandlerTest, RunsInstructionsOnlyOnce) {
    button->setOnclick("as:#ascodestate  text  a");
    button->initOnClick();
    button->setOnclick("as:#ascodestate  text  b");
    // The element was set up by the first initOnClick, so the new text has no effect and the click
    // still records a.
    button->initOnClick();
    button->dispatchEvent(platform::PointerEvent(platform::PointerEvent::CLICK, true));
    EXPECT_THAT(calls, ElementsAre("a"));
}

TEST_F(OnClickHandlerTest, OpensAddressesCallsThePageAndPlaysSounds) {
    // An address without a window opens in _blank. Arguments for the page stay texts, even 1 and
    // true. The volume is kept between 0 and 1, so 2 becomes 1 and -0.5 becomes 0.
    click("url:https://tamblor.example/page.html;;url:https://tamblor.example/  _self;;js:f  1  true;;"
          "sound:sound/ui/btn_big.mp3  2;;sound:sound/ui/win.mp3  -0.5  true  music");
    EXPECT_THAT(browser->urls, ElementsAre("https://tamblor.example/page.html", "https://tamblor.example/"));
    EXPECT_THAT(browser->windows, ElementsAre("_blank", "_self"));
    ASSERT_EQ(page->calls.size(), 1U);
    EXPECT_EQ(page->calls[0].function, "f");
    EXPECT_EQ(page->calls[0].arguments, (platform::Value::List{"1", "true"}));
    ASSERT_EQ(sound->voices.size(), 2U);
    EXPECT_EQ(sound->voices[0].path, "sound/ui/btn_big.mp3");
    EXPECT_EQ(sound->voices[0].volume, 1);
    EXPECT_EQ(sound->voices[1].volume, 0);
    EXPECT_TRUE(sound->voices[1].loop);
}

TEST_F(OnClickHandlerTest, RefusesMalformedInstructionsWhenTheyStart) {
    struct Case {
        const char* command;
        const char* error;
    };
    // The separator at the end of the second case leaves an empty instruction behind it, which is
    // refused like an empty text. In the third, the space after the separator belongs to the key,
    // so " as" is unknown.
    const Case cases[] = {
        {"", "InterfaceSprite.onclick param must be specified in format \"key:value\""},
        {"as:#a  f;;", "InterfaceSprite.onclick param must be specified in format \"key:value\""},
        {"as:#a  f;; as:#b  g", "wrong key \" as\" for onclick, possible keys are url, js, as, state, sound"},
        {"state:home", "wrong format for onclick type \"state\" (stateparent.state) : \"home\""},
        {"sound:a.mp3  loud", "wrong value for arg \"volume\", value must be a Number"},
        {"sound:a.mp3  0.7  yes", "wrong value for arg \"loop\", value must be true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // Takes a new element for each case, since an element is set up once.
        auto element = std::make_shared<InterfaceSprite>();
        element->setOnclick(std::string(c.command));
        EXPECT_EQ(errorOf([&] { element->initOnClick(); }), c.error);
    }
}

TEST_F(OnClickHandlerTest, RefusesBadCallsWhenTheyRun) {
    struct Case {
        const char* instruction;
        const char* error;
    };
    // Targets are looked up first, then the function, then the arguments. Holder go fails because
    // go needs an instance, and on the class just static functions such as reset can be found.
    const Case cases[] = {
        {"#ascodestate", "you must at least specify asholder and clickHandler for onclick in mode \"as\""},
        {"Nobody  f", "class Nobody is not registered"},
        {"#ascodestate  fly", "function \"fly\" is not defined for [object Holder]"},
        {"Holder  go  a  1", "function \"go\" is not defined for [class Holder]"},
        {"*nothing  go", "ObjectSearch : object *nothing was not found"},
        {"#ascodestate  many  1  2  3  4  5  6  7  8  9  10  11", "too many args for function many"},
        {"#ascodestate  go  a", "takes 2 arguments, not 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.instruction);
        EXPECT_THAT(errorOf([&] { OnClickHandler::execAS(c.instruction, *button); }), HasSubstr(c.error));
    }
    // The element holds no controller of its own: the target is null.
    EXPECT_EQ(errorOf([&] { OnClickHandler::execAS("#screen/..  go  a  1", *button); }),
              "function \"go\" is not defined for null");
}

TEST_F(OnClickHandlerTest, APageCallTakesNineArguments) {
    click("js:f  1  2  3  4  5  6  7  8  9");
    EXPECT_EQ(page->calls.size(), 1U);
    // The button is already set up with nine arguments, so ten need an element of their own. Its
    // initOnClick accepts them, and the error comes with the click.
    auto element = std::make_shared<InterfaceSprite>();
    panel->addChild(element);
    element->setOnclick("js:f  1  2  3  4  5  6  7  8  9  10");
    element->initOnClick();
    EXPECT_EQ(errorOf([&] { element->dispatchEvent(platform::PointerEvent(platform::PointerEvent::CLICK)); }),
              "too many args for function call");
}

TEST_F(OnClickHandlerTest, AnElementWithoutParentDoesNothing) {
    auto loose = std::make_shared<InterfaceSprite>();
    loose->setOnclick("as:#ascodestate  text  x");
    // The instruction is valid and its target exists, so an empty list is due to the missing
    // parent alone.
    loose->initOnClick();
    loose->dispatchEvent(platform::PointerEvent(platform::PointerEvent::CLICK));
    EXPECT_TRUE(calls.empty());
}

TEST(ClassManager, FindsClassesByShortcutPackageAndCase) {
    ClassManager::registerClass(InterfaceSprite::reflection());
    // The catalogue makes a class known by its full path, while the short name needs
    // registerClass. So LayoutSprite is found by its path and not yet by its short name, and
    // Holder not at all. The last case shows that a search without regard to case doesn't find a
    // full path.
    platform::ClassCatalog::add(LayoutSprite::reflection());
    platform::ClassCatalog::add(Holder::reflection());
    struct Case {
        const char* name;
        bool caseSensitive;
        const platform::ClassInfo* found;
    };
    const Case cases[] = {
        {"is", true, &InterfaceSprite::reflection()},
        {"IS", true, nullptr},
        {"InterfaceSprite", true, &InterfaceSprite::reflection()},
        {"interfacesprite", false, &InterfaceSprite::reflection()},
        {"framework.layoutengine.LayoutSprite", true, &LayoutSprite::reflection()},
        {"LayoutSprite", true, nullptr},
        {"Holder", true, nullptr},
        {"tests.Holder", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ClassManager::getClassByName(c.name, c.caseSensitive), c.found);
    }
    ClassManager::registerClass(LayoutSprite::reflection());
    // Registering a class a second time is accepted and leaves the lookup as it was.
    ClassManager::registerClass(LayoutSprite::reflection());
    EXPECT_EQ(ClassManager::getClassByName("LayoutSprite"), &LayoutSprite::reflection());
    EXPECT_EQ(ClassManager::getClassByClassPath("tests.Holder"), &Holder::reflection());
    EXPECT_EQ(ClassManager::getChildAsProp("Text"), "value");
    EXPECT_EQ(ClassManager::getChildAsProp("Image"), "");
}

TEST(ClassManager, SetsPropertiesWithTheirConversions) {
    support::TestRuntime runtime;
    LayoutSprite element;
    struct Case {
        const char* text;
        double value;
    };
    // The empty text comes last, when the property holds 16, so the 0 must have been written and
    // is not a value left from the start.
    for (const Case& c : {Case{"50", 50}, Case{"0x10", 16}, Case{"", 0}}) {
        SCOPED_TRACE(c.text);
        ClassManager::setProperty(element, "maxWidth", c.text);
        EXPECT_EQ(element.maxWidth(), c.value);
    }
    // A text that is no number as a whole gives NaN without an error. NaN is not equal to itself,
    // so the check needs isnan.
    ClassManager::setProperty(element, "maxWidth", "12px");
    EXPECT_TRUE(std::isnan(element.maxWidth()));
    EXPECT_THAT(errorOf([&] { ClassManager::setProperty(element, "nothing", "1"); }), HasSubstr("nothing"));
}

} // namespace
} // namespace tamblor::framework
