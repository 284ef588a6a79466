/*
 * Drives the right-click menu with simulated input on a stage that has two sprites: one at the
 * origin that holds a menu of three entries, and one at (300, 300) that holds none. Listeners set
 * up by the fixture note each chosen caption and each press of the second sprite, and the tests
 * read those notes after a gesture. A shown list is one more child at the end of the stage, so a
 * count of 2 means that it is gone.
 */
#include "platform/context_menu.hpp"
#include "platform/input.hpp"
#include "platform/input_events.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::platform {
namespace {

class ContextMenuTest : public testing::Test {
protected:
    ContextMenuTest() {
        base->graphics().fillRect({0, 0, 200, 200}, BLACK, 0);
        button->graphics().fillRect({0, 0, 50, 50}, BLACK, 0);
        button->setPosition(300, 300);
        button->addEventListener(PointerEvent::MOUSE_DOWN, [this] { ++buttonPresses; });
        runtime->stage().addChild(base);
        runtime->stage().addChild(button);
        for (const char* caption : {"\u00a0\u00a0\u00a0\u00a0+ none", "> home", "> game"}) {
            // The second argument is true for the first caption only, because the list is still
            // empty when it is worked out.
            auto item = std::make_shared<ContextMenuItem>(caption, menu->customItems.empty());
            item->addEventListener(ContextMenuItem::MENU_ITEM_SELECT,
                                   [this, caption] { chosen.emplace_back(caption); });
            menu->customItems.push_back(item);
        }
        base->setContextMenu(menu);
    }

    // This body runs before the members are destroyed, so a list that a test left open is closed
    // while the runtime and its stage still exist.
    ~ContextMenuTest() override { ContextMenu::close(); }

    /// The entry of the shown list at that index.
    [[nodiscard]] const Node& entry(int index) {
        // Valid only while a list is shown: the stage's last child is taken for the overlay, and
        // with no list that would be `button`.
        const auto& overlay = runtime->stage().childAt(runtime->stage().numChildren() - 1);
        return *overlay->asContainer()->childAt(0)->asContainer()->childAt(index);
    }

    support::TestRuntime runtime;
    std::shared_ptr<Sprite> base = std::make_shared<Sprite>();
    std::shared_ptr<Sprite> button = std::make_shared<Sprite>();
    std::shared_ptr<ContextMenu> menu = std::make_shared<ContextMenu>();
    std::vector<std::string> chosen;
    int buttonPresses = 0;
};

TEST_F(ContextMenuTest, ARightClickBelowTheHolderShowsItsMenu) {
    const auto child = base->emplaceChild<Sprite>();
    child->graphics().fillRect({10, 10, 20, 20}, BLACK, 0);
    runtime->input().rightClick({15, 15});
    EXPECT_EQ(ContextMenu::shown(), menu.get());

    // The list keeps inside the stage, and a right click elsewhere takes it away.
    runtime->input().rightClick({310, 310});
    EXPECT_EQ(ContextMenu::shown(), nullptr);
    EXPECT_EQ(runtime->stage().numChildren(), 2);
}

TEST_F(ContextMenuTest, ChoosingAnEntryClosesTheListAndTellsThatEntry) {
    runtime->input().rightClick({20, 20});
    runtime.click(entry(1));
    EXPECT_EQ(chosen, std::vector<std::string>{"> home"});
    EXPECT_EQ(ContextMenu::shown(), nullptr);
    EXPECT_EQ(runtime->stage().numChildren(), 2);
}

TEST_F(ContextMenuTest, EscapeOrAPressBesideTheListOnlyCloses) {
    runtime->input().rightClick({20, 20});
    runtime.tap(key::ESCAPE);
    EXPECT_EQ(ContextMenu::shown(), nullptr);

    runtime->input().rightClick({20, 20});
    // The point lies on `button`, so a press that went through the open list would be counted in
    // `buttonPresses`.
    runtime.click({310, 310});
    EXPECT_EQ(ContextMenu::shown(), nullptr);
    EXPECT_EQ(buttonPresses, 0);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(ContextMenuTest, NoMenuOrAnEmptyOneShowsNothing) {
    runtime->input().rightClick({310, 310});
    EXPECT_EQ(ContextMenu::shown(), nullptr);
    base->setContextMenu(std::make_shared<ContextMenu>());
    runtime->input().rightClick({20, 20});
    EXPECT_EQ(ContextMenu::shown(), nullptr);
    EXPECT_EQ(runtime->stage().numChildren(), 2);
}

TEST_F(ContextMenuTest, AnEntryMayReplaceTheMenu) {
    auto next = std::make_shared<ContextMenu>();
    next->customItems.push_back(std::make_shared<ContextMenuItem>("> popup"));
    menu->customItems[2]->addEventListener(ContextMenuItem::MENU_ITEM_SELECT, [this, next] {
        base->setContextMenu(next);
        // From here neither the holder nor the fixture keeps the old menu, while one of its items
        // is still telling its listeners about the choice.
        menu.reset();
    });
    runtime->input().rightClick({20, 20});
    runtime.click(entry(2));
    EXPECT_EQ(chosen, std::vector<std::string>{"> game"});
    runtime->input().rightClick({20, 20});
    EXPECT_EQ(ContextMenu::shown(), next.get());
}

} // namespace
} // namespace tamblor::platform
