/*
 * Builds a small state tree with elements on the stage and checks the debug context menu made from
 * it: its lines, the jump to a chosen state and its absence without the debug flag. MenuScreen
 * sets everything up, captions reads the menu as text and choose picks a line as a user would. The
 * menu is built anew after a state change, so captions must be read again after a jump.
 */
#include "framework/states/context_menu_handler.hpp"

#include "framework/asxml/class_manager.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/effects/fade_effect.hpp"
#include "framework/effects/zoom_effect.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "framework/states/state_engine.hpp"
#include "framework/states/state_parser.hpp"
#include "platform/context_menu.hpp"
#include "platform/input.hpp"
#include "platform/input_events.hpp"
#include "platform/stage.hpp"
#include "platform/xml.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

// Two managers, root and popup, each with its own default and effect. The ids after # must match
// those that MenuScreen registers, and the effect names those in its style text.
constexpr std::string_view TREE = R"(<states>
<root default="none"><effect_def><effect>fadeEffect</effect><tempo>0.0</tempo></effect_def>
<none/><home><dobj>#home</dobj></home><ranking><dobj>#ranking</dobj></ranking>
</root>
<popup default="popup_rate"><effect_def><effect>popupEffect</effect><tempo>0.0</tempo></effect_def>
<popup_none/><popup_rate><dobj>#popup_rate</dobj></popup_rate>
</popup>
</states>)";

struct MenuScreen {
    support::TestRuntime runtime;
    platform::SpritePtr base = std::make_shared<platform::Sprite>();

    // Effect classes and elements are registered before StateParser::init, because the tree refers
    // to the elements by id and the style text to the effects by class name. The debug flag is set
    // before it too.
    explicit MenuScreen(bool debug) {
        ClassManager::registerClasses<FadeEffect, ZoomEffect>();
        base->graphics().fillRect({0, 0, 960, 640}, 0x224466);
        runtime->stage().addChild(base);
        for (const char* id : {"home", "ranking", "popup_rate"}) {
            auto element = std::make_shared<LayoutSprite>();
            base->addChild(element);
            ObjectSearch::registerID(element, id);
        }
        StateParser::setDebug(debug);
        const platform::XmlDocument document(TREE, "states.xml");
        StateParser::init(runtime->stage(), *base, document,
                          "fadeEffect:FadeEffect{time:0.2;}popupEffect:ZoomEffect{time:0.2;}");
        StateEngine::registerPropertySet();
        runtime->advance(20);
    }

    // Needs a menu, so it cannot be called on a screen built without debug. A leading "-- " stands
    // for a separator above the line.
    [[nodiscard]] std::vector<std::string> captions() const {
        std::vector<std::string> lines;
        for (const auto& item : base->contextMenu()->customItems) {
            lines.push_back((item->separatorBefore ? "-- " : "") + item->caption);
        }
        return lines;
    }

    /// Opens the menu with a right click and chooses the line of that caption.
    void choose(const std::string& caption) {
        runtime->input().rightClick({500, 400});
        const auto list = platform::ContextMenu::openList();
        // A failed ASSERT in a helper returns from choose only; the test that called it goes on.
        ASSERT_TRUE(list);
        runtime.click(*list->childByName(caption));
    }
};

TEST(ContextMenuHandler, ListsTheStateTreeWithTheCurrentPathMarked) {
    MenuScreen screen(true);
    // A plus marks the current state and > the others, with a separator before the first state of
    // each manager. At the start no popup line has the plus.
    const std::vector<std::string> expected{"-- + none", "> home", "> ranking", "-- > popup_none", "> popup_rate"};
    EXPECT_EQ(screen.captions(), expected);
    EXPECT_TRUE(screen.base->contextMenu()->builtInItemsHidden());
}

TEST(ContextMenuHandler, JumpsToTheChosenState) {
    MenuScreen screen(true);
    screen.choose("> popup_rate");
    EXPECT_FALSE(platform::ContextMenu::openList()) << "choosing closes the list";
    EXPECT_EQ(StateEngine::getState("popup"), "popup_rate") << "a state of another manager changes at once";
    EXPECT_EQ(screen.captions().back(), "+ popup_rate") << "the menu is built again after the change";
    screen.choose("> home");
    // The address change is taken up only as time advances, unlike the popup change above, which
    // is checked without any wait.
    screen.runtime->advance(20);
    EXPECT_EQ(StateEngine::getState("root"), "home") << "a state of the root goes through its address";
    EXPECT_EQ(screen.captions()[1], "+ home");
    screen.runtime->input().rightClick({500, 400});
    screen.runtime->input().keyDown(platform::key::ESCAPE);
    EXPECT_FALSE(platform::ContextMenu::openList()) << "Escape closes the list";
}

TEST(ContextMenuHandler, BuildsNoMenuWithoutTheDebugFlag) {
    MenuScreen screen(false);
    EXPECT_FALSE(screen.base->contextMenu());
    screen.runtime->input().rightClick({500, 400});
    EXPECT_FALSE(platform::ContextMenu::openList());
}

} // namespace
} // namespace tamblor::framework
