/*
 * Carves holes into a Map made from synthetic flat ground and reads back what setHole() leaves
 * behind: the cells cleared in the physics grid, the hitOnGirders() flag and the returned debris
 * bitmap. The helpers supply the ground and a square hole shape, and turn one row of the grid into
 * a list of x positions, so that both ends of a hole can be checked exactly. Each map needs init()
 * before a hole is made.
 */
#include "game/map/map.hpp"

#include "platform/library.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::sim {
namespace {

constexpr platform::Argb SOLID = 0xFF336699;

/// 490 x 420, solid everywhere from row 150 down; girders where asked.
RenderedMap terrain(const std::vector<std::pair<int, int>>& girders = {}) {
    RenderedMap rendered;
    rendered.bmpd = std::make_shared<platform::Bitmap>(490, 420);
    // The ground takes rows 150 to 419 (150 + 270 = 420), so the 150 given for each column below
    // must change together with this rectangle.
    rendered.bmpd->fill({0, 150, 490, 270}, SOLID);
    rendered.tabHighestPix.assign(490, 150);
    rendered.matGirders.assign(490, std::vector<bool>(420, false));
    for (const auto& [x, y] : girders) {
        rendered.matGirders[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = true;
    }
    return rendered;
}

/// A full square hole shape.
platform::BitmapPtr square(int side) {
    auto shape = std::make_shared<platform::Bitmap>(side, side);
    shape->fill(shape->rect(), 0xFF000000);
    return shape;
}

std::vector<int> clearedColumns(const PhysicsMap& grid, int row) {
    std::vector<int> columns;
    for (int x = 0; x < grid.width(); ++x) {
        if (!grid.get(x, row)) {
            columns.push_back(x);
        }
    }
    return columns;
}

TEST(Map, CarvesTheGridUnderTheShapeOnly) {
    Map map;
    map.init(terrain());
    const auto debris = map.setHole(100, 200, *square(30), 1);
    const std::vector<int> columns = clearedColumns(map.physicsMap(), 200);
    ASSERT_FALSE(columns.empty());
    // A 30-wide hole centred on 100 starts at 100 - 15 = 85 and ends at 85 + 29 = 114.
    EXPECT_EQ(columns.front(), 85);
    EXPECT_EQ(columns.back(), 114);
    EXPECT_EQ(columns.size(), 30u);
    EXPECT_FALSE(map.hitOnGirders());
    EXPECT_EQ(debris->width(), 33) << "the debris has the rim's size";
    EXPECT_EQ(platform::alphaOf(debris->pixel(0, 0)), 255u);
}

TEST(Map, AGirderAnywhereInEitherBoxStopsTheWholeHole) {
    struct Case {
        const char* name;
        int girderX;
        bool stopped;
    };
    const Case cases[] = {
        {"in the grid's box", 100, true},
        {"under the rim only (mended)", 116, true},
        {"beyond the rim", 117, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Map map;
        map.init(terrain({{c.girderX, 200}}));
        const auto debris = map.setHole(100, 200, *square(30), 1);
        EXPECT_EQ(map.hitOnGirders(), c.stopped);
        EXPECT_EQ(clearedColumns(map.physicsMap(), 200).empty(), c.stopped);
        EXPECT_NE(debris, nullptr) << "the debris comes back either way";
    }
}

TEST(Map, RoundsTheCentreAndScalesTheShape) {
    Map map;
    map.init(terrain());
    // Centred at (11, 201) in a box 20 wide. Its last column samples the shape at round(19 / 2) = 10,
    // beyond the shape, and stays.
    map.setHole(10.5, 200.5, *square(10), 2);
    const std::vector<int> columns = clearedColumns(map.physicsMap(), 201);
    ASSERT_FALSE(columns.empty());
    EXPECT_EQ(columns.front(), 1);
    EXPECT_EQ(columns.back(), 19);

    map.setHole(-0.5, 300, *square(10), 1); // At x = 0, cut by the edge.
    // The centre -0.5 rounds up to 0, giving columns -5 to 4, of which 0 to 4 are on the map.
    // Rounding to -1 would have lost column 4.
    EXPECT_EQ(clearedColumns(map.physicsMap(), 300), std::vector<int>({0, 1, 2, 3, 4}));
}

TEST(Map, TakesTheDebrisFromTheUndamagedTerrain) {
    Map map;
    map.init(terrain());
    map.setHole(200, 160, *square(20), 1);
    const auto debris = map.setHole(200, 160, *square(20), 1);
    // The first hole already removed this ground, so an opaque pixel here cannot come from the
    // damaged picture.
    EXPECT_EQ(platform::alphaOf(debris->pixel(10, 10)), 255u);
}

TEST(Map, ShowsAHundredPixelsLessThanItsPicture) {
    support::TestRuntime runtime;
    Map map;
    map.init(terrain());
    EXPECT_EQ(map.height(), 320);
}

TEST(Map, ClampsTheShapeIndex) {
    support::TestRuntime runtime;
    const auto last = platform::Library::bitmap(Map::HOLES_SHAPES[5]);
    const auto first = platform::Library::bitmap(Map::HOLES_SHAPES[0]);
    Map map;
    map.init(terrain());
    // Index 7 is pulled back to 5 and -2 is raised to 0. Both calls dig at the same spot, which is
    // harmless because only the debris widths are compared.
    EXPECT_EQ(map.setHole(100, 200, 7, 1)->width(), map.setHole(100, 200, *last, 1)->width());
    EXPECT_EQ(map.setHole(300, 200, -2, 1)->width(), map.setHole(300, 200, *first, 1)->width());
}

} // namespace
} // namespace tamblor::sim
