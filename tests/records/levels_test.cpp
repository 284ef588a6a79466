/*
 * Checks how points turn into a level and how each level gets its own tinted pictures. The Levels
 * fixture loads the colours from xml/gamedata.json into LevelColor's static tables, and
 * LevelCalculation takes the points per level from the Cookie store. The recolouring test needs
 * neither, since it passes its bitmap, colour and light directly. The pose test then uses recolour
 * as its reference for the stored frames.
 */
#include "framework/cookie.hpp"
#include "platform/bitmap.hpp"
#include "platform/error.hpp"
#include "platform/files.hpp"
#include "platform/library.hpp"
#include "records/level_calculation.hpp"
#include "records/level_color.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::records {
namespace {

using platform::Argb;

bool samePixels(const platform::Bitmap& a, const platform::Bitmap& b) {
    // Sizes are compared first, so the loops never ask b for a pixel outside it.
    if (a.width() != b.width() || a.height() != b.height()) {
        return false;
    }
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

class Levels : public testing::Test {
protected:
    // Members are built before this body runs, so the runtime already exists when the file is
    // read.
    Levels() { LevelColor::addColors(platform::Files::read("xml/gamedata.json")); }

    support::TestRuntime runtime;
};

TEST_F(Levels, ComeFromThePointsPerLevel) {
    EXPECT_EQ(LevelColor::length(), 8);
    framework::Cookie::setValue("level_slice_pts", 500);
    // The level is points / 500 rounded down, then held between 1 and 7: 999 gives 1, 1000 gives
    // 2, and 9000 would give 18 but stays at 7.
    const std::pair<int, int> cases[] = {{-5, 1}, {0, 1}, {999, 1}, {1000, 2}, {3000, 6}, {3500, 7}, {9000, 7}};
    for (const auto& [points, level] : cases) {
        EXPECT_EQ(LevelCalculation::getLevel(points), level) << points;
    }
    // A slice of zero, null or text cannot divide the points, so the level falls back to 1.
    for (const platform::Value& slice : {platform::Value(0), platform::Value(), platform::Value("none")}) {
        framework::Cookie::setValue("level_slice_pts", slice);
        EXPECT_EQ(LevelCalculation::getLevel(5000), 1);
    }
}

TEST(LevelColor, RecoloursEachShadeKeepingItsAlpha) {
    platform::Bitmap grey(5, 1);
    const Argb shades[] = {0xFF404040, 0x80808080, 0xFF202020, 0, 0x00404040};
    for (int x = 0; x < 5; ++x) {
        grey.setPixel(x, 0, shades[x]);
    }
    struct Case {
        const char* name;
        platform::Rgb color;
        double light;
        Argb pixels[5];
    };
    // The last pixel is transparent yet not 0, so it is recoloured too.
    const Case cases[] = {
        {"computer", 0xb82f32, 1.5, {0xFFBC3033, 0x80FF6066, 0xFF5E1819, 0, 0x00BC3033}},
        {"level 1", 0xFFFFFF, 3.4, {0xFFD9D9D9, 0x80FFFFFF, 0xFF6C6C6C, 0, 0x00D9D9D9}},
        {"level 2", 0xffdf07, 2.2, {0xFFDEC206, 0x80FFFF0C, 0xFF6F6103, 0, 0x00DEC206}},
        {"level 4, green capped", 0x009900, 0.85, {0xFF00A300, 0x8000FF00, 0xFF005100, 0, 0x0000A300}},
        {"black stays black", 0x000000, 2, {0xFF000000, 0x80000000, 0xFF000000, 0, 0x00000000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto coloured = LevelColor::recolour(grey, c.color, c.light);
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(coloured->pixel(x, 0), c.pixels[x]) << x;
        }
    }
    // recolour returns a new bitmap, so one grey source can serve several levels.
    EXPECT_EQ(grey.pixel(0, 0), 0xFF404040U);
}

TEST_F(Levels, HoldTheFourPosesOfEachLevel) {
    const char* poses[] = {"Vedera_bandeau_stand", "Vedera_bandeau_stand2", "Vedera_bandeau_shoot1",
                           "Vedera_bandeau_shoot2"};
    const LevelColor::Frames* frames = LevelColor::getListBmpd(2);
    ASSERT_NE(frames, nullptr);
    ASSERT_EQ(frames->size(), 4U);
    for (int pose = 0; pose < 4; ++pose) {
        SCOPED_TRACE(poses[pose]);
        // The order of poses is the order of the frames. The colour and light are those that the
        // data file must hold for level 2.
        const auto expected = LevelColor::recolour(*platform::Library::bitmap(poses[pose]), 0xffdf07, 2.2);
        EXPECT_TRUE(samePixels(*frames->at(pose), *expected));
    }
    // With 8 entries the last level is 7, so 8 has no pictures.
    EXPECT_EQ(LevelColor::getListBmpd(8), nullptr);

    // A later entry replaces the level's pictures.
    LevelColor::addColor(2, 0x009900, 0.85);
    const auto green = LevelColor::recolour(*platform::Library::bitmap(poses[0]), 0x009900, 0.85);
    // The list is fetched again, because the pointer taken above dates from before the
    // replacement.
    EXPECT_TRUE(samePixels(*LevelColor::getListBmpd(2)->at(0), *green));
    EXPECT_EQ(LevelColor::length(), 8);
}

TEST(LevelColor, RefusesAMalformedFileByName) {
    support::TestRuntime runtime;
    // Nested past what any reader may recurse over.
    const std::string deep = R"({"lvl":[)" + std::string(500000, '[') + std::string(500000, ']') + "]}";
    const std::vector<std::string> texts = {"",
                                            "[]",
                                            R"({"lvl":{}})",
                                            R"({"lvl":[{"n":1,"c":"FFFFF","l":1}]})",
                                            R"({"lvl":[{"n":1,"c":"GGGGGG","l":1}]})",
                                            R"({"lvl":[{"n":"one","c":"FFFFFF","l":1}]})",
                                            R"({"lvl":[{"n":1,"c":"FFFFFF"}]})",
                                            deep};
    for (const std::string& text : texts) {
        // Cut short because the deeply nested text is about a million characters long.
        SCOPED_TRACE(text.substr(0, 40));
        const std::string error = support::errorOf([&] { LevelColor::addColors(text); });
        // The text comes from memory, yet the error must still begin with the file's path.
        EXPECT_TRUE(error.starts_with("xml/gamedata.json: ")) << error;
    }
    // Holds only if no colours loaded by an earlier test remain and none of the refused texts adds
    // an entry.
    EXPECT_EQ(LevelColor::length(), 0);
}

} // namespace
} // namespace tamblor::records
