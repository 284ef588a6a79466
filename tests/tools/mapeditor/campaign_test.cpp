#include "tools/mapeditor/campaign.hpp"

#include "game/generation/map_generator.hpp"
#include "net/online_const.hpp"
#include "platform/bitmap.hpp"
#include "platform/files.hpp"
#include "records/const.hpp"
#include "records/level_file.hpp"
#include "support/test_runtime.hpp"
#include "tools/mapeditor/level_check.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace tamblor::mapeditor {
namespace {

struct Levels {
    support::TestRuntime runtime;
    std::vector<records::LevelText> texts;

    Levels() {
        net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
        texts = records::readLevelFile(platform::Files::read("xml/maps.xml"));
        play::MapGenerator::init(texts);
    }
};

/// How far a banana flies against that wind, from the authoring notes: 1160 px in calm, 810 against half a wind,
/// 590 against a full one, and in between on a straight line.
double reachUpwind(double wind) {
    const double w = std::abs(wind);
    return w <= 0.5 ? 1160 - (1160 - 810) * w / 0.5 : 810 - (810 - 590) * (w - 0.5) / 0.5;
}

double distance(platform::Point a, platform::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

TEST(Campaign, EveryLevelIsFairWithTheRealEngine) {
    Levels levels;
    ASSERT_EQ(levels.texts.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const records::MapRecord record = records::readLevel(levels.texts[static_cast<std::size_t>(i)], i);
        EXPECT_NEAR(record.wind * 10, std::round(record.wind * 10), 1e-9) << "a whole number of tenths";

        const LevelCheck check = checkLevel(record);
        EXPECT_LE(distance(check.restA, record.content.pos[0]), 1);
        EXPECT_LE(distance(check.restB, record.content.pos[1]), 1);
        EXPECT_TRUE(findsKill(check.fromA)) << "the bot finds no kill from A";
        EXPECT_TRUE(findsKill(check.fromB)) << "the bot finds no kill from B";
        EXPECT_TRUE(check.winForA) << "no throw that a player can make wins for A";
        ASSERT_GE(record.curvePoints.size(), 2u);
        const platform::Point from =
            check.fromA.dataAction.curvePoints.empty() ? platform::Point{} : check.fromA.dataAction.curvePoints.front();
        EXPECT_LE(distance(record.curvePoints.front(), from), 1) << "the curve is a throw of A";
    }
}

TEST(Campaign, FollowsTheRulesOfItsPages) {
    Levels levels;
    std::set<std::string> skylines;
    int firstWindy = -1;
    for (int i = 0; i < static_cast<int>(levels.texts.size()); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const records::LevelText& text = levels.texts[static_cast<std::size_t>(i)];
        const records::MapRecord record = records::readLevel(text, i);
        const records::Skyline& skyline = record.content.dataMap;
        EXPECT_TRUE(skylines.insert(text.content).second) << "two levels alike";
        EXPECT_GE(skyline.mapWidth, 490);
        EXPECT_LE(skyline.mapWidth, 1100);
        if (firstWindy < 0 && record.wind != 0) {
            firstWindy = i;
            EXPECT_FALSE(text.textwind.empty()) << "the first windy level explains the wind";
        }
        EXPECT_LE(std::abs(record.content.pos[1].x - record.content.pos[0].x), 0.85 * reachUpwind(record.wind))
            << "the side that throws upwind can reach";
        for (const records::MapEntry& entry : skyline.mapdesc) {
            EXPECT_GE(entry.width, 45);
            EXPECT_LE(entry.width, 65);
            EXPECT_LE(entry.height, 310);
            for (const records::Girder& girder : entry.girders) {
                const double end = girder.y + entry.width * std::tan(girder.angle);
                EXPECT_GE(std::min(girder.y, end), 0) << "a girder inside its tower";
                EXPECT_LE(std::max(girder.y, end), entry.height) << "a girder inside its tower";
            }
            if (entry.girders.size() == 2) {
                EXPECT_GT(entry.girders[0].y, entry.girders[1].y) << "the lower girder first";
            }
        }
        // Each monkey stands in the middle of a tower without girders, one pixel above its roof.
        for (const platform::Point& point : record.content.pos) {
            const int index = play::MapGenerator::getIndexTowerByPos(point.x, skyline.mapdesc);
            const records::MapEntry& entry = skyline.mapdesc[static_cast<std::size_t>(index)];
            EXPECT_TRUE(entry.isTower());
            EXPECT_TRUE(entry.girders.empty());
            EXPECT_EQ(point, play::MapGenerator::getPositionTowerPlayer(index, skyline.mapdesc));
            EXPECT_GE(entry.height, 140);
            EXPECT_LE(entry.height, 205);
        }
    }
    const records::MapRecord first = records::readLevel(levels.texts.at(0), 0);
    EXPECT_EQ(first.wind, 0);
    EXPECT_LT(first.content.pos[0].x, first.content.pos[1].x) << "A starts on the left";
    EXPECT_LT(first.curvePoints[1].y, first.curvePoints[0].y) << "with a rising curve";
    EXPECT_TRUE(levels.texts.at(0).textwind.empty());
}

TEST(Campaign, TheDesignIsWhatTheFileHolds) {
    Levels levels;
    const std::vector<DesignedLevel> designed = designCampaign();
    ASSERT_EQ(designed.size(), levels.texts.size());
    for (std::size_t i = 0; i < designed.size(); ++i) {
        const records::MapRecord record = records::readLevel(levels.texts[i], static_cast<int>(i));
        EXPECT_EQ(record.content, designed[i].content) << "level " << i;
        EXPECT_DOUBLE_EQ(record.wind, designed[i].wind) << "level " << i;
        EXPECT_EQ(record.bg, designed[i].bg) << "level " << i;
        EXPECT_EQ(levels.texts[i].textwind, designed[i].textwind) << "level " << i;
    }
}

TEST(Campaign, ThumbnailsArePicturesOfTheLevels) {
    Levels levels;
    for (std::size_t i = 0; i < levels.texts.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const records::MapRecord record = records::readLevel(levels.texts[i], static_cast<int>(i));
        const auto shipped = platform::Bitmap::load("images/mapthumb/mapthumb-" + std::to_string(i) + ".png");
        EXPECT_LE(shipped->width(), 90);
        EXPECT_LE(shipped->height(), 20);
        const auto drawn = makeThumbnail(record.content);
        ASSERT_EQ(shipped->width(), drawn->width());
        ASSERT_EQ(shipped->height(), drawn->height());
        int differ = 0;
        for (int y = 0; y < drawn->height(); ++y) {
            for (int x = 0; x < drawn->width(); ++x) {
                differ += shipped->pixel(x, y) != drawn->pixel(x, y);
            }
        }
        EXPECT_EQ(differ, 0) << "scripts/art draws them again from the maps file";
    }
}

TEST(Campaign, AThumbnailShowsTheSkyline) {
    support::TestRuntime runtime;
    play::MapGenerator::init();
    // One tall tower on the right of a wide gap: the left of the picture is sky, the bottom right is tower.
    records::MapContent content;
    content.pos = {platform::Point{30, 319}, platform::Point{370, 219}};
    content.dataMap.mapWidth = 400;
    content.dataMap.mapdesc = {{records::MapEntry::Type::Hole, 340, 0}, {records::MapEntry::Type::Tower, 60, 200}};
    const auto thumbnail = makeThumbnail(content);
    EXPECT_EQ(thumbnail->height(), 20);
    EXPECT_LE(thumbnail->width(), 90);
    const platform::Argb sky = thumbnail->pixel(2, thumbnail->height() - 1);
    const platform::Argb tower = thumbnail->pixel(thumbnail->width() - 3, thumbnail->height() - 1);
    EXPECT_EQ(sky, thumbnail->pixel(2, 0));
    EXPECT_NE(tower, sky);
}

} // namespace
} // namespace tamblor::mapeditor
