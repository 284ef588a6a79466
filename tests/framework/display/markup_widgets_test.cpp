/*
 * Builds complete screens from markup and checks that the widget classes work together once
 * created by tag name. Each test sets the library, registers the classes and then builds, since
 * the markup refers to both symbols and classes. The first test follows buttons through vertical
 * layout, text binding, hovering and a menu click at two UI scales. The second covers a bound text
 * and a skin stretched to its container.
 */
#include "framework/asxml/asxml.hpp"
#include "framework/behaviours/menu.hpp"
#include "framework/behaviours/spacer.hpp"
#include "framework/behaviours/v_layout.hpp"
#include "framework/display/display_text.hpp"
#include "framework/display/skin.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/test_screen.hpp"
#include "platform/clip.hpp"
#include "platform/text/text_field.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

constexpr std::string_view LIBRARY = R"(
    <symbol name="TestButton">
        <sprite name="out"><rect width="60" height="20"/><text name="tf" width="60" height="20"/></sprite>
        <sprite name="over"><rect width="60" height="20"/><text name="tf" width="60" height="20"/></sprite>
        <clip name="mc"><frame label="none"/><frame label="locked"/></clip>
    </symbol>
    <symbol name="OneText"><text name="_tf" width="60" height="20"/></symbol>
    <symbol name="Panel"><rect width="10" height="10"/></symbol>)";

// The capitalised tags in the markup stand for these classes, so this has to run before build is
// called.
void registerWidgets() {
    ASXML::registerClass(TouchButton::reflection());
    ASXML::registerClass(VLayout::reflection());
    ASXML::registerClass(Spacer::reflection());
    ASXML::registerClass(Menu::reflection());
    ASXML::registerClass(DisplayText::reflection());
    ASXML::registerClass(Skin::reflection());
}

TEST(MarkupWidgets, BuildsButtonsThatTakeThePointerAtEachScale) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        TestScreen screen(scale);
        screen.setLibrary(LIBRARY);
        registerWidgets();
        screen.build(R"(<is id="column">
                <behaviours><VLayout interline="2"/><Menu id="menu"/></behaviours>
                <TouchButton id="first" template="TestButton" text_tf="Play" mclabel="locked"/>
                <Spacer value="5"/>
                <TouchButton id="second" template="TestButton" text_tf="Quit"/>
            </is>)",
                     "#column{margin-left:100px;margin-top:50px;}");
        const auto first = screen.get<TouchButton>("first");
        const auto second = screen.get<TouchButton>("second");
        EXPECT_EQ(first->y(), 0);
        EXPECT_EQ(second->y(), 27) << "20 high, 2 of interline and the spacer's 5";
        // Reads the text inside the over look, although the button is showing out, to prove that
        // the binding reaches a look that is hidden.
        const auto label = [](const TouchButton& button) {
            return button.objtpl()
                ->requireChild<platform::Sprite>("over")
                ->requireChild<platform::TextField>("tf")
                ->text();
        };
        EXPECT_EQ(label(*first), "Play");
        EXPECT_EQ(label(*second), "Quit");
        EXPECT_EQ(first->objtpl()->requireChild<platform::Clip>("mc")->currentLabel(), "locked");
        EXPECT_EQ(first->state(), "out");

        // Positions are in layout pixels, so the same numbers serve both scales. The column starts
        // at (100, 50), which puts this point at (30, 37) inside it. That is within the second
        // button, which spans 27 to 47, and beyond the first one's 20 px height and 7 px margin.
        screen.move({130, 87});
        EXPECT_EQ(second->state(), "over");
        EXPECT_EQ(first->state(), "out");
        // Inside the column this is (30, 10), on the first button. Moving straight from one to the
        // other must also reset the one left behind.
        screen.move({130, 60});
        EXPECT_EQ(first->state(), "over");
        EXPECT_EQ(second->state(), "out");

        // Behaviours keep their markup order, so VLayout is at index 0 and the menu at 1.
        const auto menu = std::dynamic_pointer_cast<Menu>(screen.get("column")->getBehaviour(1));
        ASSERT_NE(menu, nullptr);
        int clicked = -1;
        menu->addEventListener(MenuEvent::CLICK,
                               [&](platform::Event& event) { clicked = dynamic_cast<MenuEvent&>(event).id; });
        // Items are numbered from 0 in child order: first is 0, the spacer 1 and second 2. Code
        // that reads a menu id has to allow for such gaps.
        screen.click("second");
        EXPECT_EQ(clicked, 2) << "the spacer counts as an item of the menu";
    }
}

TEST(MarkupWidgets, BuildsTextsAndSkins) {
    TestScreen screen;
    screen.setLibrary(LIBRARY);
    registerWidgets();
    screen.build(
        R"(<DisplayText id="bonus" template="OneText" text="+120"/>
        <is id="frame"><Skin id="skin" template="Panel"/></is>)",
        "#frame{layout-width:200;layout-height:80;margin-left:0px;margin-top:0px;}"
        "#skin{width-resize-type:child2parent;height-resize-type:child2parent;margin-left:0px;margin-top:0px;}");
    const auto bonus = screen.get<DisplayText>("bonus");
    // The first child is the template's instance, and the text field lies inside it, not directly
    // in the widget.
    const auto holder = std::dynamic_pointer_cast<platform::Container>(bonus->childAt(0));
    EXPECT_EQ(holder->requireChild<platform::TextField>("_tf")->text(), "+120");
    const auto skin = screen.get<Skin>("skin");
    // The symbol is drawn 10 wide, while the frame's layout width is 200. With child2parent
    // resizing the drawing itself is stretched to the frame's width.
    EXPECT_EQ(skin->childAt(0)->width(), 200) << "a stretched display object follows its container";
}

} // namespace
} // namespace tamblor::framework
