/*
 * Checks how layout behaviours place their children in rows, columns and grids. Children are
 * described by size or as spacers, turned into nodes and added to a layout; nothing is expected to
 * be placed until update is called, after which the positions are compared. Most tests use a
 * layout without an owner and feed its child list directly. The last ones cover that list itself
 * and how it follows the children of an owning element.
 */
#include "framework/behaviours/grid_layout.hpp"
#include "framework/behaviours/h_layout.hpp"
#include "framework/behaviours/spacer.hpp"
#include "framework/behaviours/v_layout.hpp"
#include "framework/display/clickable_sprite.hpp"
#include "framework/display/interface_sprite.hpp"
#include "platform/shape.hpp"
#include "platform/sprite.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using platform::NodePtr;
using support::errorOf;
using support::TestRuntime;

/// A child of a layout: a box of that size, or a `Spacer` when `spacer` is set.
struct Child {
    // The order of the fields matters, as the cases write a child as width, or width and height.
    double width = 0;
    double height = 10;
    // The unset value is a NaN, so 0 remains usable as a real spacer.
    double spacer = platform::UNSET;
};

Child spacer(double value) {
    return {0, 0, value};
}

NodePtr make(const Child& child) {
    // A NaN is unequal even to itself, so it has to be tested with isnan and not by comparison.
    if (!std::isnan(child.spacer)) {
        return std::make_shared<Spacer>(child.spacer);
    }
    auto box = std::make_shared<platform::Sprite>();
    // The box gets its size only from what is drawn, which is what the layouts have to measure.
    box->graphics().fillRect({0, 0, child.width, child.height}, 0x336699);
    return box;
}

/// The nodes in order, and the items among them (the children that are no `Spacer`).
struct Children {
    std::vector<NodePtr> all;
    std::vector<NodePtr> items;
};

Children fill(Behaviour& behaviour, const std::vector<Child>& children) {
    Children made;
    for (const Child& child : children) {
        NodePtr node = make(child);
        // Spacers are added like other children and take a place in the behaviour's list, so an
        // index into all can differ from one into items.
        behaviour.add(node);
        made.all.push_back(node);
        if (std::isnan(child.spacer)) {
            made.items.push_back(node);
        }
    }
    return made;
}

TEST(HLayout, PlacesItemsInRows) {
    struct Case {
        const char* name;
        std::string align;
        double width;
        double space;
        double interline;
        double itemwidth;
        std::vector<Child> children;
        std::vector<platform::Point> places;
    };
    const double unset = platform::UNSET;
    // Some places worked out. Truncated: 20.6 counts as 20, plus a space of 1 gives 21. Right: 100
    // - 20 = 80, then 80 - 30 = 50. Center: the row is 20 + 10 + 20 = 50 wide, so it starts at 25
    // and goes on at 55. Wrapping: 30 + 10 + 30 exceeds 50, and the tallest item of 16 plus 4
    // gives 20. The wide first item wraps out of an empty row, 0 + 3. Justify: the 40 left over
    // makes two gaps of 20.
    const Case cases[] = {
        {"left, widths truncated", "left", unset, 1, 0, unset, {{20.6}, {30}}, {{0, 0}, {21, 0}}},
        {"the second of two spacers replaces the first",
         "left",
         unset,
         0,
         0,
         unset,
         {{20}, spacer(5), spacer(8), {30}},
         {{0, 0}, {28, 0}}},
        {"a fixed item width ignores spacers", "left", unset, 0, 0, 50, {{20}, spacer(5), {30}}, {{0, 0}, {50, 0}}},
        {"right runs leftwards from the edge", "right", 100, 0, 0, unset, {{20}, {30}}, {{80, 0}, {50, 0}}},
        {"center", "center", 100, 10, 0, unset, {{20}, {20}}, {{25, 0}, {55, 0}}},
        {"wraps below the tallest item",
         "left",
         50,
         0,
         4,
         unset,
         {{30, 10}, {10, 16}, {30, 10}},
         {{0, 0}, {30, 0}, {0, 20}}},
        {"a first item wider than the row lands at the interline", "left", 10, 0, 3, unset, {{20}}, {{0, 3}}},
        {"center centres each row", "center", 50, 0, 0, unset, {{30}, {30}}, {{10, 0}, {10, 10}}},
        {"center leaves the spacer's addition out of the row",
         "center",
         100,
         0,
         0,
         unset,
         {{20}, spacer(10), {20}},
         {{30, 0}, {60, 0}}},
        {"justify spreads the gaps", "justify", 100, 0, 0, unset, {{20}, {20}, {20}}, {{0, 0}, {40, 0}, {80, 0}}},
        {"justify with one item", "justify", 100, 0, 0, unset, {{20}}, {{0, 0}}},
    };
    // In the spacer case for center the row counts as 40 wide and starts at 30; the spacer then
    // moves the second item to 30 + 20 + 10 = 60.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestRuntime runtime;
        HLayout layout;
        layout.setProperty("align", c.align);
        layout.setWidth(c.width);
        layout.setSpace(c.space);
        layout.setInterline(c.interline);
        layout.setItemwidth(c.itemwidth);
        const Children children = fill(layout, c.children);
        layout.update();
        // Stops before the loop if a case lists a different number of places than items.
        ASSERT_EQ(children.items.size(), c.places.size());
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ(children.items[i]->x(), c.places[i].x) << "item " << i;
            EXPECT_EQ(children.items[i]->y(), c.places[i].y) << "item " << i;
        }
    }
}

TEST(HLayout, MeasuresItemsThatAreNoContainers) {
    const TestRuntime runtime;
    HLayout layout;
    // A shape cannot hold children, so its width of 40 must come from the shape itself.
    auto shape = std::make_shared<platform::Shape>(40, 10, 0xFF0000);
    layout.add(shape);
    const NodePtr next = make({20});
    layout.add(next);
    layout.update();
    EXPECT_EQ(next->x(), 40);
}

TEST(HLayout, RefusesWhatItCannotPlace) {
    struct Case {
        const char* name;
        std::string align;
        std::vector<Child> children;
        std::string error;
    };
    const Case cases[] = {
        {"a spacer first", "left", {spacer(4), {20}}, "you can't set a Spacer a the first index of HLayout"},
        {"justify without width", "justify", {{20}}, "you need to set width if using justify align"},
        {"right without width", "right", {{20}}, "you need to set width if using right align"},
        {"center without width", "center", {{20}}, "you need to set width if using center align"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestRuntime runtime;
        HLayout layout;
        layout.setProperty("align", c.align);
        const Children children = fill(layout, c.children);
        // A position that no layout would choose, so that any move before the error becomes
        // visible.
        children.items.front()->setX(7);
        EXPECT_EQ(errorOf([&] { layout.update(); }), c.error);
        if (c.align == "right") {
            EXPECT_EQ(children.items.front()->x(), 7) << "nothing moves before the error";
        }
    }
    HLayout layout;
    layout.setProperty("align", "right");
    // A refused value must leave the former one in place.
    EXPECT_EQ(errorOf([&] { layout.setProperty("align", "middle"); }), "Wrong value for property align");
    EXPECT_EQ(layout.getProperty("align").toText(), "right");
}

TEST(HLayout, ReportsTheWidthOfFixedItems) {
    struct Case {
        double itemwidth;
        double space;
        double width;
    };
    // Three items have two spaces between them: 3 * 30 + 2 * 5 = 100 and 3 * 10 + 2 * 2.5 = 35.
    const Case cases[] = {{30, 5, 100}, {10, 2.5, 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.space);
        const TestRuntime runtime;
        HLayout layout;
        layout.setItemwidth(c.itemwidth);
        layout.setSpace(c.space);
        fill(layout, {{10}, {10}, {10}});
        layout.update();
        EXPECT_EQ(layout.width(), c.width);
        // A width that was set takes precedence over the computed one.
        layout.setWidth(64);
        EXPECT_EQ(layout.width(), 64);
    }
    const TestRuntime runtime;
    HLayout emptied;
    emptied.setItemwidth(30);
    emptied.setSpace(5);
    // The list returned by fill lives until the end of this statement, so the reference to its
    // first node stays valid during the removal.
    emptied.remove(*fill(emptied, {{10}}).all[0]);
    emptied.update();
    // With no items, counting one space fewer than items would give -5.
    EXPECT_EQ(emptied.width(), 0) << "no items, not minus one space";
}

TEST(HLayout, WrapsBelowTheDrawnHeightOfTheItemsBefore) {
    struct Case {
        const char* name;
        bool hitArea;
        double layoutHeight;
        double secondY;
    };
    // Two items of 30 do not fit into 50, so the second one wraps. Its y is the drawn height plus
    // the interline of 2: 24 + 2 = 26 with the hit area, 10 + 2 = 12 without.
    const Case cases[] = {
        // A hit area 7 px beyond the box on every side: the item is drawn 24 high, from y = -7.
        {"a clickable item, its hit area included", true, platform::UNSET, 26},
        // The layout height makes the row no taller: the next row starts below what is drawn.
        {"a layout element taller than it is drawn", false, 40, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestRuntime runtime;
        HLayout layout;
        layout.setWidth(50);
        layout.setInterline(2);
        std::vector<std::shared_ptr<InterfaceSprite>> items;
        for (int i = 0; i < 2; ++i) {
            auto item = std::make_shared<InterfaceSprite>();
            item->graphics().fillRect({0, 0, 30, 10}, 0x336699);
            item->setLayoutWidth(30);
            item->setLayoutHeight(c.layoutHeight);
            layout.add(item);
            items.push_back(item);
        }
        // The hit area is added after the item has joined the layout, so the height has to be
        // measured during update and not when the item is added.
        if (c.hitArea) {
            auto hitArea = std::make_shared<platform::Sprite>();
            hitArea->setName(ClickableSprite::CLICKABLE_SPRITE_NAME);
            hitArea->graphics().fillRect({-7, -7, 44, 24}, 0, 0);
            items[0]->addChild(hitArea);
        }
        layout.update();
        EXPECT_EQ(items[1]->x(), 0) << "the second item wraps";
        EXPECT_EQ(items[1]->y(), c.secondY);
    }
}

TEST(VLayout, StacksItemsWithSpacerGaps) {
    const TestRuntime runtime;
    VLayout layout;
    layout.setInterline(2);
    // The first item stands at 5 + 2 = 7, as the interline applies even before it, and the second
    // at 7 + 10 + 2 = 19.
    const Children children = fill(layout, {spacer(5), {10, 10}, {10, 20}, spacer(3.9), {10, 5}});
    for (const NodePtr& item : children.items) {
        item->setX(9);
    }
    layout.update();
    EXPECT_EQ(children.items[0]->y(), 7);
    EXPECT_EQ(children.items[1]->y(), 19);
    EXPECT_EQ(children.items[2]->y(), 44) << "19 + 20 + 2 + the gap truncated to 3";
    EXPECT_EQ(children.items[2]->x(), 9) << "x is left alone";

    // The gap outlasts its spacer.
    layout.remove(*children.all[0]);
    layout.update();
    EXPECT_EQ(children.items[0]->y(), 7);
}

TEST(GridLayout, FillsRowsOfCells) {
    const TestRuntime runtime;
    GridLayout grid;
    // The spacer sits at index 3 and fills a cell like any other child, so the checks index all
    // and not items.
    const Children children = fill(grid, {{1}, {1}, {1}, spacer(0), {1}, {1}, {1}});
    grid.update();
    // With the initial three columns and cells of 100 by 100, index 6 is row 2, column 0, and
    // index 4 is row 1, column 1.
    EXPECT_EQ(children.all[6]->x(), 0);
    EXPECT_EQ(children.all[6]->y(), 200);
    EXPECT_EQ(children.all[4]->x(), 100);
    EXPECT_EQ(children.all[4]->y(), 100);

    grid.setProperty("column", 2);
    grid.setProperty("x", 10);
    grid.setProperty("y", 5);
    grid.setSpace(30);
    grid.setInterline(40);
    grid.update();
    // With two columns index 3 is row 1, column 1: 10 + 30 = 40 across and 5 + 40 = 45 down. Space
    // and interline are the cell steps here, not gaps between items.
    EXPECT_EQ(children.all[3]->x(), 40);
    EXPECT_EQ(children.all[3]->y(), 45);
}

TEST(GridLayout, RefusesFewerThanOneColumn) {
    GridLayout grid;
    EXPECT_EQ(errorOf([&] { grid.setProperty("column", 0); }),
              "wrong value for property column (0), it must be at least 1");
    // Text that is no number becomes NaN, which a plain test for less than 1 would let through.
    EXPECT_EQ(errorOf([&] { grid.setProperty("column", "wide"); }),
              "wrong value for property column (NaN), it must be at least 1");
    // Both refusals leave the initial three columns unchanged.
    EXPECT_EQ(grid.column(), 3);
}

TEST(Behaviour, KeepsItsOwnListOfChildren) {
    const TestRuntime runtime;
    VLayout layout;
    const NodePtr a = make({10});
    const NodePtr b = make({10});
    EXPECT_FALSE(layout.contains(*a));
    EXPECT_FALSE(layout.hasChildList());
    layout.update(); // No list: nothing to do, and no error.

    // The list is still empty, so even index 0 lies outside it. The call creates the list all the
    // same.
    layout.addAt(a, 0);
    EXPECT_TRUE(layout.hasChildList());
    EXPECT_TRUE(layout.childrens().empty()) << "an index outside the list inserts nothing";
    // The list grows from a to b, a and then to b, a, a.
    layout.add(a);
    layout.addAt(b, 0);
    layout.add(a);
    ASSERT_EQ(layout.childrens().size(), 3U);
    EXPECT_EQ(layout.childrens()[0], b);
    EXPECT_EQ(layout.childrens()[2], a) << "a child added twice stands twice";
    layout.remove(*a);
    layout.remove(*a);
    // One removal more than there are entries; it finds nothing and must not fail.
    layout.remove(*a);
    EXPECT_EQ(layout.childrens(), std::vector<NodePtr>{b});
}

TEST(Behaviour, FollowsTheChildrenOfItsOwner) {
    const TestRuntime runtime;
    auto owner = std::make_shared<InterfaceSprite>();
    auto row = std::make_shared<HLayout>();
    row->setSpace(1);
    // The behaviour is attached before the children, so they have to reach its list as they are
    // added.
    owner->addBehaviour(row);
    const NodePtr rank = make({20});
    const NodePtr points = make({30});
    owner->addChild(rank);
    owner->addChild(points);
    owner->updateBehaviours();
    // The width of rank plus the space: 20 + 1 = 21.
    EXPECT_EQ(points->x(), 21);

    // As the user panel hides its rank.
    row->remove(*rank);
    owner->updateBehaviours();
    EXPECT_EQ(points->x(), 0);
    // Removing a child from the owner must take it out of the behaviour's list too.
    owner->removeChild(*points);
    EXPECT_TRUE(row->childrens().empty());
    // An update with an emptied list must pass without an error.
    owner->updateBehaviours();
}

} // namespace
} // namespace tamblor::framework
