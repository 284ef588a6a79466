/*
 * Clicks and hovers over a real Menu on a test stage and checks which item is selected, what
 * status each item has and which events go out. The fixture draws three items, adds them and a
 * separator to the menu, updates it and only then attaches listeners, so the recorded list begins
 * empty in each test. Pointer helpers aim at an item by its index, and the tests compare the whole
 * list, which also fixes the order of events.
 */
#include "framework/behaviours/menu.hpp"
#include "platform/input.hpp"
#include "platform/shape.hpp"
#include "platform/stage.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using platform::Point;
using support::errorOf;
using support::TestRuntime;

/// Three items 40 x 20, 50 px apart, on the stage, and what the menu sends.
class MenuTest : public ::testing::Test {
protected:
    MenuTest() {
        auto owner = std::make_shared<platform::Sprite>();
        runtime->stage().addChild(owner);
        for (int i = 0; i < 3; ++i) {
            auto item = std::make_shared<platform::Sprite>();
            // The pointer targets the item's content, whose events bubble to the item.
            auto face = item->emplaceChild<platform::Sprite>();
            face->graphics().fillRect({0, 0, 40, 20}, 0x44AA44);
            item->setX(i * 50);
            owner->addChild(item);
            menu->add(item);
            if (i == 0) {
                auto separator = owner->emplaceChild<platform::Sprite>();
                separator->setName(Menu::SEPARATOR_NAME);
                menu->add(separator);
            }
        }
        // The type of the children is checked here and not in add, as the last test shows with a
        // Shape, so update has to follow the last add.
        menu->update();
        for (const auto type : {MenuEvent::CLICK, MenuEvent::ROLLOVER, MenuEvent::ROLLOUT}) {
            menu->addEventListener(type, [this](platform::Event& event) {
                const auto& sent = dynamic_cast<MenuEvent&>(event);
                // Dropping the first ten characters of the event type leaves the short word the
                // tests compare, such as "click"; a type shorter than ten characters would make
                // substr throw.
                events.push_back(sent.type().substr(10) + " " + std::to_string(sent.id));
            });
        }
    }

    // Aims at the middle of the 40 px face: item 1 begins at 50, so the pointer goes to x = 70.
    void click(int item) { runtime.click(Point{item * 50 + 20.0, 10}); }
    void hover(int item) { runtime->input().move(Point{item * 50 + 20.0, 10}); }

    TestRuntime runtime;
    std::shared_ptr<Menu> menu = std::make_shared<Menu>();
    std::vector<std::string> events;
};

TEST_F(MenuTest, SelectsTheClickedItem) {
    ASSERT_EQ(menu->length(), 3) << "the separator is no item";
    click(1);
    EXPECT_EQ(menu->selectedIndex(), 1);
    EXPECT_EQ(menu->statusAt(1), Menu::Status::Click);
    EXPECT_FALSE(menu->getItemAt(1)->buttonMode());
    EXPECT_TRUE(menu->getItemAt(0)->buttonMode());
    // A second click on the selected item still sends a click but no further rollover, as the
    // pointer has not left the item.
    click(1);
    EXPECT_EQ(menu->selectedIndex(), 1);
    click(2);
    EXPECT_EQ(menu->selectedIndex(), 2);
    EXPECT_TRUE(menu->getItemAt(1)->buttonMode());
    EXPECT_EQ(menu->statusAt(1), Menu::Status::None);
    EXPECT_EQ(events, (std::vector<std::string>{"rollover 1", "click 1", "click 1", "rollover 2", "click 2"}))
        << "the selected item reports no roll-out";
}

TEST_F(MenuTest, ObeysItsSettings) {
    click(1);
    events.clear();
    menu->setChangeOnClick(false);
    click(0);
    EXPECT_EQ(menu->selectedIndex(), 1);
    EXPECT_EQ(events.back(), "click 0");

    events.clear();
    menu->setClickable(false);
    menu->setChangeOnRoll(false);
    // The pointer travels from item 0 to item 2 here, so the empty list covers the rolls as well
    // as the click.
    click(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(menu->selectedIndex(), 1);
}

TEST_F(MenuTest, ReportsRollingOverUnselectedItemsOnly) {
    menu->setSelectedIndex(1);
    EXPECT_TRUE(events.empty()) << "setting the index sends nothing";
    hover(1);
    hover(2);
    hover(0);
    EXPECT_EQ(events, (std::vector<std::string>{"rollover 2", "rollout 2", "rollover 0"}));
    EXPECT_EQ(menu->statusAt(0), Menu::Status::Roll);
}

TEST_F(MenuTest, KeepsAnItemUntilASelection) {
    menu->setSelectedIndex(1);
    menu->keepSelected(1);
    menu->unselect();
    EXPECT_EQ(menu->selectedIndex(), -1);
    EXPECT_EQ(menu->statusAt(1), Menu::Status::Click) << "the kept item keeps its status";
    // Item 1 is the kept one, so releasing item 2 must leave its status alone.
    menu->unkeepSelected(2);
    EXPECT_EQ(menu->statusAt(1), Menu::Status::Click);
    click(0);
    menu->setSelectedIndex(2);
    EXPECT_EQ(menu->statusAt(1), Menu::Status::None) << "the selection let the kept item go";
    EXPECT_EQ(menu->statusAt(0), Menu::Status::None);
}

TEST_F(MenuTest, RefusesIndicesOutsideItsItems) {
    EXPECT_EQ(errorOf([&] { menu->setSelectedIndex(3); }), "property selectedIndex must be within -1 and 2");
    EXPECT_EQ(errorOf([&] { menu->setSelectedIndex(-2); }), "property selectedIndex must be within -1 and 2");
    // After the reset the highest index is -1. The indices -1 and 0 get the message about missing
    // elements, while 1 fails the range check, whose text then names -1 twice.
    menu->reset();
    EXPECT_EQ(errorOf([&] { menu->setSelectedIndex(-1); }),
              "you need to add some elements before setting selectedIndex");
    EXPECT_EQ(errorOf([&] { menu->setSelectedIndex(0); }),
              "you need to add some elements before setting selectedIndex");
    EXPECT_EQ(errorOf([&] { menu->setSelectedIndex(1); }), "property selectedIndex must be within -1 and -1");

    Menu odd;
    odd.add(std::make_shared<platform::Shape>());
    EXPECT_EQ(errorOf([&] { odd.update(); }), "child [object Shape] must be a Sprite");
}

} // namespace
} // namespace tamblor::framework
