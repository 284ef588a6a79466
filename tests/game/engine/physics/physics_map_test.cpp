/*
 * Pins the behaviour of a grid of solid pixels in which a column stores cells from its own top row
 * down. Grids are filled in two ways: construct copies a terrain picture below the given tops,
 * while a window takes its pixels through set and can be rebuilt with initVector and addcolumn.
 * The queries are then put to points at the edges, above the tops and off the grid, where the
 * answer has to be false rather than a read of some other cell.
 */
#include "game/engine/physics/physics_map.hpp"

#include "platform/bitmap.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::sim {
namespace {

constexpr platform::Argb SOLID = 0xFF000000;

/// 10 x 8, solid from row 5 down, with a faint pixel high up in column 2; tops 4, except 8 in column 9.
PhysicsMap smallGrid() {
    platform::Bitmap terrain(10, 8);
    terrain.fill({0, 5, 10, 3}, SOLID);
    terrain.setPixel(2, 1, 0x01000000);
    // With 8 rows, a top of 4 leaves a column rows 4 to 7, and a top of 8 leaves it none.
    std::vector<int> tops(10, 4);
    tops[9] = 8;
    PhysicsMap grid;
    grid.construct(terrain, tops, {});
    return grid;
}

TEST(PhysicsMap, AnswersEmptyOffTheGridAndAboveTheTops) {
    PhysicsMap grid = smallGrid();
    struct Case {
        const char* name;
        int x;
        int y;
        bool solid;
    };
    const Case cases[] = {
        {"ground", 3, 5, true},
        {"last row", 0, 7, true},
        {"sky under the top", 3, 4, false},
        {"left of the map", -1, 6, false},
        {"right of the map", 10, 6, false},
        {"below the map", 3, 8, false},
        {"a picture pixel above its top is dropped", 2, 1, false},
        {"a column whose top is the height holds nothing", 9, 6, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid.get(c.x, c.y), c.solid);
    }
    // Row 2 has no cell in column 3, whose top is 4, so the write must be dropped and not land in
    // another cell.
    grid.set(3, 2, true);
    EXPECT_FALSE(grid.get(3, 2)) << "above the top nothing can be set";
    grid.set(10, 6, true);
    grid.set(-1, 6, true);
    EXPECT_FALSE(grid.get(10, 6));
    grid.set(3, 5, false);
    EXPECT_FALSE(grid.get(3, 5));
}

TEST(PhysicsMap, RefusesATopBelowTheMap) {
    platform::Bitmap terrain(3, 4);
    PhysicsMap grid;
    // A top of 5 lies past the 4 rows. A top equal to the height is still accepted, as column 9 of
    // smallGrid shows.
    EXPECT_NE(support::errorOf([&] { grid.construct(terrain, {0, 5, 0}, {}); }), "(no error)");
}

TEST(PhysicsMap, TakesAMoveAsFreeFromItsEndsAlone) {
    // Tops at 4, but a thin peak in column 5 reaching row 1.
    platform::Bitmap terrain(10, 8);
    terrain.fill({0, 5, 10, 3}, SOLID);
    terrain.fill({5, 1, 1, 7}, SOLID);
    std::vector<int> tops(10, 4);
    tops[5] = 1;
    PhysicsMap grid;
    grid.construct(terrain, tops, {});
    struct Case {
        const char* name;
        Pixel a;
        Pixel b;
        bool free;
    };
    // An end is free when its row is less than its column's top: 3 against 4 passes, 4 against 4
    // does not. A point B above the map settles the answer before A counts, so A may be in the
    // ground or left of the map.
    const Case cases[] = {
        {"above both ends' tops, over the peak", {2, 3}, {8, 3}, true},
        {"an end at a top", {2, 3}, {8, 4}, false},
        {"B above the map, A in the ground", {3, 6}, {3, -1}, true},
        {"B below the map", {3, 3}, {3, 8}, true},
        {"B left of the map, A above it", {-1, -1}, {-1, 3}, false},
        {"A left of the map, B above it", {-1, 3}, {2, -1}, true},
        {"A right of the map", {10, 3}, {8, 3}, false},
        {"an end in the peak's column", {5, 0}, {6, 0}, true},
        {"an end in the peak's column under its top", {5, 2}, {6, 2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(grid.isSegmentFree(c.a, c.b), c.free);
    }
}

TEST(PhysicsMap, FindsGirdersOnTheMapOnly) {
    platform::Bitmap terrain(4, 3);
    // Indexed by column, then row. The terrain stays blank, so the girders are found through this
    // matrix and not through solid pixels.
    GirderMatrix girders(4, std::vector<bool>(3, true));
    PhysicsMap grid;
    grid.construct(terrain, {0, 0, 0, 0}, girders);
    EXPECT_TRUE(grid.isPixelGirder(3, 2));
    EXPECT_FALSE(grid.isPixelGirder(4, 0));
    EXPECT_FALSE(grid.isPixelGirder(0, 3));
    EXPECT_FALSE(grid.isPixelGirder(-1, 0));
}

TEST(PhysicsMap, AWindowHoldsEveryRow) {
    PhysicsMap window(20, 20);
    window.set(0, 0, true);
    window.set(19, 19, true);
    EXPECT_TRUE(window.get(0, 0));
    EXPECT_TRUE(window.get(19, 19));
    EXPECT_FALSE(window.get(20, 19));
    EXPECT_FALSE(window.get(19, 20));
}

TEST(PhysicsMap, AWindowIsBuiltColumnByColumn) {
    PhysicsMap window = smallGrid();
    window.setWidth(4);
    window.setHeight(3);
    EXPECT_EQ(window.width(), 4);
    EXPECT_EQ(window.height(), 3);
    // Drops the cells of all columns, so it has to come before addcolumn; the second call at the
    // end of the test shows the loss.
    window.initVector();
    window.set(0, 0, true);
    EXPECT_FALSE(window.get(0, 0)) << "a column without cells takes nothing";
    window.addcolumn(0, 3);
    // Two cells cover rows 0 and 1, so the write to row 2 below is lost here but kept in column 0.
    window.addcolumn(1, 2);
    window.addcolumn(4, 3); // off the grid
    for (int y = 0; y < 3; ++y) {
        window.set(0, y, true);
        window.set(1, y, true);
        window.set(2, y, true);
    }
    struct Case {
        const char* name;
        int x;
        int y;
        bool solid;
    };
    const Case cases[] = {
        {"the first row of a full column", 0, 0, true},
        {"the last row of a full column", 0, 2, true},
        {"the last cell of a short column", 1, 1, true},
        {"below a short column's cells", 1, 2, false},
        {"a column never given cells", 2, 0, false},
        {"no top: the window holds row 0 of the old grid's column 9", 3, 0, false},
        {"beside the window", 4, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(window.get(c.x, c.y), c.solid);
    }
    window.initVector();
    EXPECT_FALSE(window.get(0, 0)) << "a new vector of columns holds no cell";
}

TEST(PhysicsMap, AColumnGivenAgainStartsEmpty) {
    PhysicsMap grid = smallGrid();
    // Without this, the next check could pass on a cell that was never solid.
    ASSERT_TRUE(grid.get(3, 5));
    grid.addcolumn(3, 4);
    EXPECT_FALSE(grid.get(3, 5));
    EXPECT_TRUE(grid.get(4, 5)) << "the other columns keep their cells";
    grid.set(3, 7, true);
    EXPECT_TRUE(grid.get(3, 7)) << "four cells from the top at row 4 reach the last row";
}

} // namespace
} // namespace tamblor::sim
