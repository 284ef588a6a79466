/*
 * Follows a map from its drawing to its picture: getDataMap draws towers and gaps, the records
 * functions write them as JSON and read them back, and getBitmapData renders them into a bitmap,
 * column tops and a girder matrix. After init without an argument getDataMap generates; after init
 * with a list it looks levels up by index. The generator and the random source are static, so a
 * test calls init before it generates or renders, and seeds before a draw it wants to repeat. Rows
 * count down from the top of a map 420 high, so a tower 150 high has its roof at row 270.
 * Rendering can change the content it is given.
 */
#include "game/generation/map_generator.hpp"

#include "game/generation/map_models.hpp"

#include "platform/bitmap.hpp"
#include "platform/random.hpp"
#include "records/level_file.hpp"
#include "records/map_json.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace tamblor::play {
namespace {

using records::MapContent;
using records::MapEntry;
using support::errorOf;

MapContent content(std::string_view json) {
    return records::readMapContent(json);
}

/// The solid pixels, as the terrain counts them.
std::vector<bool> solid(const sim::RenderedMap& rendered) {
    const platform::Bitmap& bitmap = *rendered.bmpd;
    std::vector<bool> cells;
    for (int x = 0; x < bitmap.width(); ++x) {
        for (int y = 0; y < bitmap.height(); ++y) {
            // Two conditions make a cell: the pixel is not above its column's top, and its alpha
            // is not 0, however faint. The cells run column by column, so two results compare
            // sensibly only for maps of the same size.
            cells.push_back(y >= rendered.tabHighestPix[x] && (bitmap.pixel(x, y) >> 24) != 0);
        }
    }
    return cells;
}

TEST(MapGenerator, GeneratesValidMapsOfAnyWidth) {
    support::TestRuntime runtime;
    MapGenerator::init();
    for (const int width : {0, 1, 44, 120, 490, 910, 2000, 3999, 4000}) {
        for (const bool wall : {true, false}) {
            for (std::uint64_t seed = 1; seed <= 15; ++seed) {
                SCOPED_TRACE(std::to_string(width) + (wall ? " with a wall, seed " : ", seed ") + std::to_string(seed));
                // Seeded inside the loop, so a failure can be repeated from the width, wall and
                // seed in its trace alone.
                platform::Random::seed(seed);
                records::MapRecord record = *MapGenerator::getDataMap(4, width, wall);
                EXPECT_EQ(errorOf([&] { records::validateMapContent(record.content); }), "(no error)");
                const int asked = width > 0 ? width : 490;
                EXPECT_GE(record.content.dataMap.mapWidth, asked);
                // The map comes out at the asked width or past it by less than 65, the width of
                // the widest entry drawn: asking for 120 gives 120 to 184. With 0 no width is
                // asked, and the range is 490 to 974.
                EXPECT_LT(record.content.dataMap.mapWidth, (width > 0 ? width : 910) + 65);
                // NaN stands for a wind that was not set; a level read from a file brings its own
                // instead.
                EXPECT_TRUE(std::isnan(record.wind));
                for (const platform::Point& stand : record.content.pos) {
                    const auto& entries = record.content.dataMap.mapdesc;
                    // The entry is found from the monkey's x, so this also fails for a monkey
                    // placed over a gap.
                    const MapEntry& entry = entries[MapGenerator::getIndexTowerByPos(stand.x, entries)];
                    EXPECT_TRUE(entry.isTower());
                    // The row just above the roof: a tower 150 high gives 420 - 150 - 1 = 269.
                    EXPECT_EQ(stand.y, 420 - entry.height - 1);
                }
                const sim::RenderedMap rendered = MapGenerator::getBitmapData(record.content);
                EXPECT_EQ(rendered.bmpd->width(), record.content.dataMap.mapWidth);
            }
        }
    }
}

/// The keys of each entry of a map as it is written.
std::vector<std::vector<std::string>> writtenKeys(const MapContent& map) {
    std::vector<std::vector<std::string>> keys;
    // An ordered_json keeps the keys in the order in which they were written. The plain json type
    // sorts them, and the comparison with the expected lists would then say nothing about the
    // order.
    const nlohmann::ordered_json written = nlohmann::ordered_json::parse(records::writeMapContent(map));
    for (const auto& entry : written["dataMap"]["mapdesc"]) {
        keys.emplace_back();
        for (const auto& item : entry.items()) {
            keys.back().push_back(item.key());
        }
    }
    return keys;
}

/// A generated tower holds an empty girder list and a bush, or an empty object, at each end of its roof; a tower
/// that a monkey's half lacked is made of the end entry, without girders; a gap holds only its type and size.
TEST(MapGenerator, WritesEachEntryWithTheKeysItIsMadeWith) {
    support::TestRuntime runtime;
    MapGenerator::init();
    using Keys = std::vector<std::string>;
    const Keys gap{"ty", "w", "h"};
    const Keys tower{"ty", "w", "h", "it", "bl", "br", "gi"};
    const Keys endTower{"ty", "w", "h", "it", "bl", "br"};
    int endTowers = 0;
    for (const int width : {0, 100}) {
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            SCOPED_TRACE(std::to_string(width) + ", seed " + std::to_string(seed));
            platform::Random::seed(seed);
            const records::MapRecord record = *MapGenerator::getDataMap(4, width, width == 0);
            const std::vector<Keys> keys = writtenKeys(record.content);
            // Here values are looked up by name, so the sorted keys of the plain type do no harm.
            const nlohmann::json written = nlohmann::json::parse(records::writeMapContent(record.content));
            for (std::size_t i = 0; i < keys.size(); ++i) {
                SCOPED_TRACE("entry " + std::to_string(i));
                const nlohmann::json& entry = written["dataMap"]["mapdesc"][i];
                if (!record.content.dataMap.mapdesc[i].isTower()) {
                    EXPECT_EQ(keys[i], gap);
                } else if (keys[i] == endTower) {
                    EXPECT_TRUE(i == 0 || i + 1 == keys.size()) << "only an end entry is made a tower";
                    EXPECT_EQ(entry["bl"], nlohmann::json::object());
                    EXPECT_EQ(entry["br"], nlohmann::json::object());
                    ++endTowers;
                } else {
                    EXPECT_EQ(keys[i], tower);
                    EXPECT_EQ(entry["gi"], nlohmann::json::array());
                }
            }
            // Writing and reading back must lose nothing, including the difference between an
            // empty girder list and none at all.
            EXPECT_EQ(records::readMapContent(records::writeMapContent(record.content)), record.content);
        }
    }
    // The checks on end towers sit in a branch; without this count they could pass by never being
    // reached.
    EXPECT_GT(endTowers, 0) << "some map made a tower of an end entry";
}

/// The sizes that the draws give, the middle wall's apart, and bushes only where a model may stand.
TEST(MapGenerator, DrawsSizesAndBushesFromTheirSets) {
    support::TestRuntime runtime;
    MapGenerator::init();
    const auto& bushes = mapModels().bushes;
    std::set<int> towerWidths;
    std::set<int> gapWidths;
    std::set<double> towerHeights;
    std::set<double> wallHeights;
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        platform::Random::seed(seed);
        const bool wall = seed % 2 == 0;
        const records::MapRecord record = *MapGenerator::getDataMap(4, 0, wall);
        for (const MapEntry& entry : record.content.dataMap.mapdesc) {
            // Ordinary towers end at 205 and the wall starts at 210, so the height alone tells
            // them apart. The wall is kept out of the sets below, which would otherwise gain its
            // heights.
            if (entry.height > 205) {
                EXPECT_TRUE(wall) << "only the middle wall is taller than 205";
                EXPECT_TRUE(entry.width == 60 || entry.width == 65) << entry.width;
                wallHeights.insert(entry.height);
            } else {
                (entry.isTower() ? towerWidths : gapWidths).insert(entry.width);
                if (entry.isTower()) {
                    towerHeights.insert(entry.height);
                }
            }
            for (const auto& [bush, left] : {std::pair{entry.bushLeft, true}, std::pair{entry.bushRight, false}}) {
                if (!bush) {
                    continue;
                }
                EXPECT_TRUE(entry.isTower());
                EXPECT_NE(entry.width, 45) << "a tower 45 wide has no bush";
                const MapItem& model = bushes.at(static_cast<std::size_t>(bush->model));
                EXPECT_TRUE(left ? model.leftside : model.rightside) << "model " << bush->model;
                // The distance from the model's anchor to the tower's edge on the bush's own side.
                // On a tower 60 wide, a right bush at x = 30 with an offset of 20 has its anchor
                // at 50 and a margin of 10.
                const int margin = left ? bush->x + static_cast<int>(model.offset.x)
                                        : entry.width - bush->x - static_cast<int>(model.offset.x);
                EXPECT_GE(margin, model.marginsides[0]);
                EXPECT_LE(margin, model.marginsides[1]);
                // A bush's y is relative to the roof line, so y plus the offset comes to 0.
                EXPECT_EQ(bush->y, -static_cast<int>(model.offset.y)) << "the anchor sits on the roof";
            }
        }
    }
    // Equality checks both ways: no other width may turn up, and each of the five must turn up
    // within the 400 seeds.
    EXPECT_EQ(towerWidths, (std::set<int>{45, 50, 55, 60, 65}));
    EXPECT_EQ(gapWidths, (std::set<int>{45, 50, 55, 60, 65}));
    std::set<double> ordinary;
    // The 14 heights 140, 145 and so on to 205. Whole steps of 5 are exact in a double, so the
    // sets can be compared without a tolerance.
    for (double height = 140; height <= 205; height += 5) {
        ordinary.insert(height);
    }
    EXPECT_EQ(towerHeights, ordinary);
    // Must stop the test, as reading the first element of an empty set is undefined.
    ASSERT_FALSE(wallHeights.empty());
    EXPECT_GE(*wallHeights.begin(), 210);
    EXPECT_LE(*wallHeights.rbegin(), 310);
}

/// The odds that the generator is tuned to: 1 / (round(1 / p, 0.1) + 0.1), not p.
TEST(MapGenerator, DrawsAProbabilityWithItsOwnOdds) {
    support::TestRuntime runtime;
    platform::Random::seed(7);
    struct Case {
        double p;
        double chance;
    };
    // For 0.9, 1 / p is 1.11, rounded to 1.1; adding 0.1 gives 1.2 and odds of 10 / 12. For 0.3 it
    // is 3.3 + 0.1 = 3.4. A p of 0 or less has no odds at all.
    for (const Case c : {Case{0.5, 10.0 / 21}, Case{0.9, 10.0 / 12}, Case{0.05, 1 / 20.1}, Case{0.3, 1 / 3.4},
                         Case{0, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.p);
        const int draws = 40'000;
        int hits = 0;
        for (int i = 0; i < draws; ++i) {
            hits += MapGenerator::getRandProbability(c.p) ? 1 : 0;
        }
        // Over 40,000 draws the standard deviation is at most 0.0025, so 0.008 leaves room for
        // chance and still tells 10 / 21 = 0.476 from a plain 0.5.
        EXPECT_NEAR(static_cast<double>(hits) / draws, c.chance, 0.008);
    }
}

TEST(MapGenerator, FindsTheEntryUnderAPoint) {
    support::TestRuntime runtime;
    const std::vector<MapEntry> entries = content(R"({"pos":[30,200,80,200],"dataMap":{"mapWidth":110,
        "mapHeight":420,"mapdesc":[{"ty":"to","w":60,"h":150},{"ty":"ho","w":50,"h":0}]}})")
                                              .dataMap.mapdesc;
    EXPECT_EQ(MapGenerator::getIndexTowerByPos(60, entries), 0); // A border belongs to the left.
    EXPECT_EQ(MapGenerator::getIndexTowerByPos(60.5, entries), 1);
    // The entries end at 60 + 50 = 110, so 111 lies under none of them and raises an error.
    EXPECT_EQ(errorOf([&] { static_cast<void>(MapGenerator::getIndexTowerByPos(111, entries)); }),
              "indextower not found for pos 111");
    // The middle of the tower, 60 / 2 = 30, and the row above its roof, 269.
    EXPECT_EQ(MapGenerator::getPositionTowerPlayer(0, entries), (platform::Point{30, 269}));
    // An index past the last entry gives the origin and no error, unlike a position past the map
    // above.
    EXPECT_EQ(MapGenerator::getPositionTowerPlayer(2, entries), (platform::Point{0, 0}));
}

TEST(MapGenerator, LooksUpTheLevels) {
    support::TestRuntime runtime;
    const std::string good = R"(<map><content><![CDATA[{"pos":[30,269,80,269],"dataMap":{"mapWidth":110,
        "mapHeight":420,"mapdesc":[{"ty":"to","w":60,"h":150},{"ty":"to","w":50,"h":150}]}}]]></content>
        <wind>0</wind><curvePoints>1,2;3,4</curvePoints></map>)";
    // The second level has empty content on purpose. Both readLevelFile and init take it, since
    // content is not parsed until the level is asked for.
    MapGenerator::init(records::readLevelFile("<maps>" + good + "<map><content>{}</content></map></maps>"));
    // Tells whether the list has that index, not whether the level can be read: level 1 counts
    // here and still fails below.
    EXPECT_TRUE(MapGenerator::isPredefined(1));
    EXPECT_FALSE(MapGenerator::isPredefined(2));
    EXPECT_EQ(MapGenerator::getDataMap(0, 0, true)->wind, 0);
    // With a list in place, an index past its end gives no map instead of a generated one.
    EXPECT_FALSE(MapGenerator::getDataMap(2, 0, true));
    EXPECT_NE(errorOf([] { static_cast<void>(MapGenerator::getDataMap(1, 0, true)); }).find("level 1: content"),
              std::string::npos);

    // An empty list is not the same as calling init without an argument.
    MapGenerator::init(std::vector<records::LevelText>{});
    EXPECT_FALSE(MapGenerator::getDataMap(0, 0, true)); // An empty list never generates.
}

TEST(MapRenderer, CutsAboveAGirderAndRaisesTheBandOverAMonkey) {
    support::TestRuntime runtime;
    MapGenerator::init();
    MapContent map = content(R"({"pos":[30,269,85,269],"dataMap":{"mapWidth":110,"mapHeight":420,"mapdesc":[
        {"ty":"to","w":60,"h":150,"it":1,"bl":{"i":3,"x":5,"y":-20},"gi":[{"y":20,"an":0}]},
        {"ty":"ho","w":50,"h":0,"it":2,"bl":{"i":4,"x":0,"y":-5}}]}})");
    const sim::RenderedMap rendered = MapGenerator::getBitmapData(map);
    // The roof is at row 270 and the girder 20 below it, so rows 270 to 290 are cleared and the
    // girder's surface is row 291.
    for (int y = 270; y <= 290; ++y) {
        EXPECT_EQ(rendered.bmpd->pixel(20, y) >> 24, 0U) << y;
    }
    EXPECT_NE(rendered.bmpd->pixel(20, 291) >> 24, 0U);
    EXPECT_TRUE(rendered.matGirders[20][291]);
    EXPECT_FALSE(rendered.matGirders[20][290]);
    EXPECT_FALSE(map.dataMap.mapdesc[0].bushLeft); // A tower cut by one girder keeps no bush.
    const nlohmann::json content = nlohmann::json::parse(records::writeMapContent(map));
    const nlohmann::json& written = content["dataMap"]["mapdesc"];
    EXPECT_EQ(written[0]["bl"], nullptr) << "the record itself holds null for both ends";
    EXPECT_EQ(written[0]["br"], nullptr);
    EXPECT_FALSE(written[1].contains("br")) << "the gap keeps what it held, and only that";
    EXPECT_EQ(written[1]["it"], 2);
    // The band is 40 columns wide around the monkey, from 30 - 20 to 30 + 19, and its top is 28
    // rows above the monkey's row: 269 - 28 = 241.
    for (int x = 10; x <= 49; ++x) {
        EXPECT_EQ(rendered.tabHighestPix[x], 241) << x;
    }
    // Just beside the band the top stays at the roof line, although the rows below it were cut
    // away.
    EXPECT_EQ(rendered.tabHighestPix[9], 270);
    // The other monkey's band covers columns 65 to 104, so column 105 is the first to show the
    // gap's own top, the height of the map.
    EXPECT_EQ(rendered.tabHighestPix[105], 420); // The gap's old bush is not drawn.
    EXPECT_EQ(rendered.bmpd->pixel(100, 419) >> 24, 0U);
}

TEST(MapRenderer, HollowsBetweenTwoGirders) {
    support::TestRuntime runtime;
    MapGenerator::init();
    // The lower girder is listed first, so the result must not depend on the order of the list.
    // Both monkeys stand at x = 100, which keeps their bands away from the tower's columns 0 to
    // 59.
    MapContent map = content(R"({"pos":[100,269,100,269],"dataMap":{"mapWidth":200,"mapHeight":420,"mapdesc":[
        {"ty":"to","w":60,"h":150,"gi":[{"y":60,"an":0},{"y":30,"an":0}]},{"ty":"ho","w":140,"h":0}]}})");
    const sim::RenderedMap rendered = MapGenerator::getBitmapData(map);
    // The upper girder is marked one row above its line, at 270 + 30 - 1, and the lower one a row
    // below, at 270 + 60 + 1. The rows between the two marks, and the upper mark's own row, are
    // cleared.
    EXPECT_TRUE(rendered.matGirders[30][299]);
    EXPECT_TRUE(rendered.matGirders[30][331]);
    EXPECT_NE(rendered.bmpd->pixel(30, 298) >> 24, 0U);
    for (int y = 299; y <= 330; ++y) {
        EXPECT_EQ(rendered.bmpd->pixel(30, y) >> 24, 0U) << y;
    }
    EXPECT_NE(rendered.bmpd->pixel(30, 331) >> 24, 0U);
}

TEST(MapRenderer, NeitherCutsNorMarksATowerWithThreeGirders) {
    support::TestRuntime runtime;
    MapGenerator::init();
    MapContent map = content(R"({"pos":[100,269,100,269],"dataMap":{"mapWidth":200,"mapHeight":420,"mapdesc":[
        {"ty":"to","w":60,"h":150,"bl":{"i":0,"x":2,"y":-7},"gi":[{"y":60,"an":0},{"y":30,"an":0},{"y":10,"an":0}]},
        {"ty":"ho","w":140,"h":0}]}})");
    const sim::RenderedMap rendered = MapGenerator::getBitmapData(map);
    // The whole body is scanned, from the roof at 270 to the bottom, so a cut or mark from any of
    // the three girders would show.
    for (int y = 270; y < 420; ++y) {
        EXPECT_NE(rendered.bmpd->pixel(30, y) >> 24, 0U) << y;
        EXPECT_FALSE(rendered.matGirders[30][y]) << y;
    }
    EXPECT_TRUE(map.dataMap.mapdesc[0].bushLeft);
    EXPECT_EQ(rendered.tabHighestPix[5], 263); // The bush raises the top of its columns.
}

/// A height with a fraction puts the roof line between two rows. Whatever is placed on it lands where the bitmap's
/// drawing rule puts it, on the row whose top edge is nearest (the upper one for a half), while the column tops drop
/// the fraction and the cut above a girder walks whole steps down from the roof line itself.
TEST(MapRenderer, PlacesATowerOnARoofLineBetweenRows) {
    support::TestRuntime runtime;
    MapGenerator::init();
    struct Case {
        const char* height;
        int roofRow;     ///< The first row of the body and of the bush's anchor line.
        int columnTop;   ///< The roof line with its fraction dropped.
        int lastCleared; ///< The cut above a girder 20 rows down clears the rows from `columnTop` to here.
        int marked;      ///< The girder surface: the roof line plus 21, rounded.
    };
    // For 150.3 the roof line is 269.7: the body starts on row 270, the column top is 269, the cut
    // runs to 289 and the girder is marked at 290.7, rounded to 291. For 150.5 the line is 269.5
    // and the body takes the upper row 269, yet the mark at 290.5 goes to 291.
    const Case cases[] = {
        {"150", 270, 270, 290, 291},   {"150.3", 270, 269, 289, 291},  {"150.5", 269, 269, 289, 291},
        {"150.7", 269, 269, 289, 290}, {"230.25", 190, 189, 209, 211},
    };
    const platform::Bitmap& bush = *mapModels().bushes[0].bmpd;
    int bushFirstRow = 0; // In the bush picture's column 6, which lands on the map's column 128.
    // Ends only at a visible pixel, so column 6 of the model must hold one.
    while ((bush.pixel(6, bushFirstRow) >> 24) == 0) {
        ++bushFirstRow;
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // Three towers of 60 columns, one per question: the plain roof is read at column 30, the
        // girder at 90 and the bush at 128, which is 120 + 2 + 6. The @ signs are replaced by the
        // height under test.
        std::string json = R"({"pos":[30,100,150,100],"dataMap":{"mapWidth":180,"mapHeight":420,"mapdesc":[
            {"ty":"to","w":60,"h":@,"it":0},{"ty":"to","w":60,"h":@,"it":0,"gi":[{"y":20,"an":0}]},
            {"ty":"to","w":60,"h":@,"it":0,"bl":{"i":0,"x":2,"y":-7}}]}})";
        for (std::size_t at = json.find('@'); at != std::string::npos; at = json.find('@')) {
            json.replace(at, 1, c.height);
        }
        MapContent map = content(json);
        const sim::RenderedMap rendered = MapGenerator::getBitmapData(map);
        const auto alpha = [&](int x, int y) { return rendered.bmpd->pixel(x, y) >> 24; };

        for (int y = 0; y < c.roofRow; ++y) {
            EXPECT_EQ(alpha(30, y), 0U) << "above the roof at " << y;
        }
        EXPECT_EQ(alpha(30, c.roofRow), 255U) << "the roof";
        EXPECT_EQ(alpha(30, 419), 255U) << "the body reaches the bottom of the map";
        // Column 55 is outside the first monkey's band of 10 to 49, which is raised to row 72 and
        // would hide the roof's top.
        EXPECT_EQ(rendered.tabHighestPix[55], c.columnTop);

        for (int y = c.columnTop; y <= c.lastCleared; ++y) {
            EXPECT_EQ(alpha(90, y), 0U) << "cut at " << y;
        }
        EXPECT_EQ(alpha(90, c.lastCleared + 1), 255U) << "below the cut";
        // The whole column is scanned, so exactly one row may be marked.
        for (int y = 0; y < 420; ++y) {
            EXPECT_EQ(rendered.matGirders[90][y], y == c.marked) << y;
        }

        EXPECT_EQ(alpha(128, c.roofRow - 7 + bushFirstRow - 1), 0U) << "above the bush";
        EXPECT_NE(alpha(128, c.roofRow - 7 + bushFirstRow), 0U) << "the bush's first row";
        // Column 125 lies under the bush, which starts at 122, but short of the second monkey's
        // band at 130.
        EXPECT_EQ(rendered.tabHighestPix[125], c.columnTop - 7);
    }
}

/// The body, the roof grass, the vines and the bushes placed on a roof line between rows land as they do on the
/// nearest row (the upper one for a half): above the wear, every pixel is that of the tower whose height is whole.
/// Towers this low have no room for windows, so both renderings draw the same decorations from the same seed.
TEST(MapRenderer, DrawsOnARoofLineBetweenRowsAsOnTheNearestRow) {
    support::TestRuntime runtime;
    MapGenerator::init();
    struct Case {
        const char* height;
        const char* sameRows; ///< The whole height whose roof line is the row that `height`'s lands on.
    };
    // The roof line for 40.3 is 379.7, nearest to row 380, as for 40. For 40.5 it is 379.5, and
    // the half goes up to 379, as for 41.
    const Case cases[] = {{"40.3", "40"}, {"40.5", "41"}, {"40.7", "41"}, {"20.25", "20"}, {"39.9", "40"}};
    const auto render = [](const char* height, std::uint64_t seed) {
        std::string json = R"({"pos":[30,100,90,100],"dataMap":{"mapWidth":120,"mapHeight":420,"mapdesc":[
            {"ty":"to","w":40,"h":@,"it":0,"bl":{"i":3,"x":-8,"y":-20}},{"ty":"to","w":40,"h":@,"it":1},
            {"ty":"to","w":40,"h":@,"it":2,"br":{"i":1,"x":30,"y":-10}}]}})";
        for (std::size_t at = json.find('@'); at != std::string::npos; at = json.find('@')) {
            json.replace(at, 1, height);
        }
        // Each rendering starts from the same seed, or the decorations would differ and hide what
        // the height does.
        platform::Random::seed(seed);
        MapContent map = content(json);
        return MapGenerator::getBitmapData(map).bmpd->clone();
    };
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 4; ++seed) {
            SCOPED_TRACE(std::string(c.height) + ", seed " + std::to_string(seed));
            const platform::BitmapPtr between = render(c.height, seed);
            const platform::BitmapPtr whole = render(c.sameRows, seed);
            // Above the wear, which starts 16 rows below the roof line on the second tower.
            const int rows = 420 - std::stoi(c.sameRows) + 16;
            int differing = 0;
            for (int y = 0; y < rows; ++y) {
                for (int x = 0; x < 120; ++x) {
                    differing += between->pixel(x, y) != whole->pixel(x, y) ? 1 : 0;
                }
            }
            EXPECT_EQ(differing, 0);
        }
    }
}

TEST(MapRenderer, GivesTheSameSolidPixelsWithEverySeed) {
    support::TestRuntime runtime;
    MapGenerator::init();
    // The second map's roof lines lie between rows.
    const char* const maps[] = {
        R"({"pos":[32.5,259,205,269],"dataMap":{"mapWidth":295,"mapHeight":420,"mapdesc":[
        {"ty":"to","w":65,"h":160,"it":0,"bl":{"i":0,"x":-9,"y":-7}},{"ty":"ho","w":50,"h":0},
        {"ty":"to","w":60,"h":170,"it":1,"gi":[{"y":20,"an":0.2}]},{"ty":"to","w":60,"h":150,"it":2},
        {"ty":"to","w":45,"h":310,"it":1,"gi":[{"y":120,"an":-0.1},{"y":60,"an":0.1}]},
        {"ty":"to","w":15,"h":0,"it":0}]}})",
        R"({"pos":[32.5,258.7,205,268.5],"dataMap":{"mapWidth":295,"mapHeight":420,"mapdesc":[
        {"ty":"to","w":65,"h":160.3,"it":1,"bl":{"i":0,"x":-9,"y":-7}},{"ty":"ho","w":50,"h":0},
        {"ty":"to","w":60,"h":170.6,"it":1,"gi":[{"y":20.4,"an":0.2}]},{"ty":"to","w":60,"h":150.5,"it":1},
        {"ty":"to","w":45,"h":310.75,"it":2,"gi":[{"y":120,"an":-0.1},{"y":60.5,"an":0.1}]},
        {"ty":"to","w":15,"h":0.4,"it":1}]}})",
    };
    // Both maps mix the looks 0, 1 and 2 or part of them with a bush, a gap and towers with one
    // and two slanted girders, so that random decoration has many places where it might change the
    // ground.
    for (const char* json : maps) {
        std::vector<bool> first;
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(seed);
            platform::Random::seed(seed);
            MapContent map = content(json);
            // Compares solidity and not colour: the seed may change how a map looks, but not where
            // a shot or a monkey meets the ground. The content is parsed again for each seed,
            // since rendering may alter it.
            const std::vector<bool> cells = solid(MapGenerator::getBitmapData(map));
            // The first seed's cells become the reference; they are never empty, as the map has
            // 295 columns.
            if (first.empty()) {
                first = cells;
            }
            EXPECT_TRUE(cells == first);
        }
    }
}

TEST(MapRenderer, WritesNothingOutsideWhateverTheNumbers) {
    support::TestRuntime runtime;
    MapGenerator::init();
    // Heights far above and below the map, girders and bushes thousands of pixels off, and steep
    // or huge angles, on a map 4096 wide and on one of 3 columns.
    const char* const cases[] = {
        R"({"pos":[0,-4096,4096,4096],"dataMap":{"mapWidth":4096,"mapHeight":420,"mapdesc":[
            {"ty":"to","w":4000,"h":4096,"gi":[{"y":-4096,"an":1.5707963}]},
            {"ty":"to","w":96,"h":-4096,"bl":{"i":9,"x":-4096,"y":4096},"br":{"i":3,"x":4096,"y":-4096}}]}})",
        R"({"pos":[1,0,2,0],"dataMap":{"mapWidth":3,"mapHeight":420,"mapdesc":[
            {"ty":"to","w":1,"h":400,"bl":{"i":8,"x":-30,"y":-4000},"gi":[{"y":4096,"an":-4096},{"y":-4096,"an":4096}]},
            {"ty":"to","w":2,"h":1,"gi":[{"y":3000,"an":-1.5},{"y":-20,"an":1.5}]}]}})",
    };
    for (const char* json : cases) {
        MapContent map = content(json);
        const sim::RenderedMap rendered = MapGenerator::getBitmapData(map);
        for (const int top : rendered.tabHighestPix) {
            EXPECT_GE(top, 0);
            // 420 itself is allowed and means an empty column. PhysicsMap refuses a top greater
            // than the height, so one value past it would make the map unusable for a game.
            EXPECT_LE(top, 420);
        }
        // One list per map column, even where the girders lie wholly outside the map.
        EXPECT_EQ(rendered.matGirders.size(), static_cast<std::size_t>(map.dataMap.mapWidth));
    }
}

} // namespace
} // namespace tamblor::play
