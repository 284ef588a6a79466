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

} // namespace
} // namespace tamblor::sim
