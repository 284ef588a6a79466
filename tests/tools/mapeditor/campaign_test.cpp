/*
 * Checks the shipped campaign and the code that judges, designs and draws its levels. Tests of the
 * real levels build a `Levels`, which starts a runtime and loads the maps file; they read each
 * text into a record and compare it with the simulation, the layout rules, the generated design or
 * the shipped thumbnail. The other tests give small hand-made winds, hints, hardness lists and
 * skylines to the helpers, so a failure there points at a helper rather than at a level.
 */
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

#include <algorithm>
#include <cmath>
#include <set>

namespace tamblor::mapeditor {
namespace {

// `runtime` is a member, so it is up before the constructor's body reads a file, and it stays up
// for the whole test. Its destructor also fails the test on any warning left over.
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
    // The two lines meet at 810 for half a wind. A wind of 0.3 gives 1160 - 350 * 0.6 = 950, and
    // 0.8 gives 810 - 220 * 0.6 = 678. The sign does not matter, as the throw is taken to go
    // against the wind.
    return w <= 0.5 ? 1160 - (1160 - 810) * w / 0.5 : 810 - (810 - 590) * (w - 0.5) / 0.5;
}

double distance(platform::Point a, platform::Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Each level is played through `checkLevel`: both monkeys must come to rest where the file puts
// them, the bot must find a kill from either side, and A must have a winning throw of a kind open
// to a player.
TEST(Campaign, EveryLevelIsFairWithTheRealEngine) {
    Levels levels;
    // An assertion, because the loop indexes 50 texts.
    ASSERT_EQ(levels.texts.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const records::MapRecord record = records::readLevel(levels.texts[static_cast<std::size_t>(i)], i);
        // Compared with a tolerance, since tenths such as 0.3 have no exact double. A wind of 0.25
        // would give 2.5 against 3 and fail.
        EXPECT_NEAR(record.wind * 10, std::round(record.wind * 10), 1e-9) << "a whole number of tenths";

        const LevelCheck check = checkLevel(record);
        // One pixel of settling is allowed; a monkey that falls or is pushed further was placed
        // wrongly in the file.
        EXPECT_LE(distance(check.restA, record.content.pos[0]), 1);
        EXPECT_LE(distance(check.restB, record.content.pos[1]), 1);
        EXPECT_TRUE(findsKill(check.fromA)) << "the bot finds no kill from A";
        EXPECT_TRUE(findsKill(check.fromB)) << "the bot finds no kill from B";
        EXPECT_TRUE(check.winForA) << "no throw that a player can make wins for A";
        // Stops the test here if the curve is too short, as its first point is read below.
        ASSERT_GE(record.curvePoints.size(), 2u);
        // Without a throw there may be no points, and `front()` of an empty vector is undefined,
        // so the origin stands in.
        const platform::Point from =
            check.fromA.dataAction.curvePoints.empty() ? platform::Point{} : check.fromA.dataAction.curvePoints.front();
        EXPECT_LE(distance(record.curvePoints.front(), from), 1) << "the curve is a throw of A";
    }
}

// Checks the layout of the levels as written, without simulating a throw: widths, heights,
// girders, standing places, and how the wind is introduced.
TEST(Campaign, FollowsTheRulesOfItsPages) {
    Levels levels;
    std::set<std::string> skylines;
    int firstWindy = -1;
    for (int i = 0; i < static_cast<int>(levels.texts.size()); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        const records::LevelText& text = levels.texts[static_cast<std::size_t>(i)];
        const records::MapRecord record = records::readLevel(text, i);
        const records::Skyline& skyline = record.content.dataMap;
        // `insert` reports false for a text already in the set, so the later of two equal levels
        // is the one named.
        EXPECT_TRUE(skylines.insert(text.content).second) << "two levels alike";
        EXPECT_GE(skyline.mapWidth, 490);
        EXPECT_LE(skyline.mapWidth, 1100);
        // Stays -1 until a level has wind, so only the first such level must carry a hint.
        if (firstWindy < 0 && record.wind != 0) {
            firstWindy = i;
            EXPECT_FALSE(text.textwind.empty()) << "the first windy level explains the wind";
        }
        // Keeps 15 percent of the reach in reserve. The limit is 986 px in calm, 688.5 against
        // half a wind and 501.5 against a full one. Taking the upwind reach covers both players,
        // whichever way the wind blows.
        EXPECT_LE(std::abs(record.content.pos[1].x - record.content.pos[0].x), 0.85 * reachUpwind(record.wind))
            << "the side that throws upwind can reach";
        for (const records::MapEntry& entry : skyline.mapdesc) {
            EXPECT_GE(entry.width, 45);
            EXPECT_LE(entry.width, 65);
            EXPECT_LE(entry.height, 310);
            for (const records::Girder& girder : entry.girders) {
                // A girder runs across the full width, so its far end may be higher or lower than
                // `y`. With y = 100, a width of 60 and a slope of 0.5 it ends at 130; both ends
                // must lie between 0 and the tower's height.
                const double end = girder.y + entry.width * std::tan(girder.angle);
                EXPECT_GE(std::min(girder.y, end), 0) << "a girder inside its tower";
                EXPECT_LE(std::max(girder.y, end), entry.height) << "a girder inside its tower";
            }
            // Here a larger `y` is further down, so the first girder must have the larger one.
            if (entry.girders.size() == 2) {
                EXPECT_GT(entry.girders[0].y, entry.girders[1].y) << "the lower girder first";
            }
        }
        // Each monkey stands in the middle of a tower without girders, one pixel above its roof.
        for (const platform::Point& point : record.content.pos) {
            // Goes from the stored position to a tower and back: the position computed for that
            // tower has to equal the stored one exactly, which checks x and y together.
            const int index = play::MapGenerator::getIndexTowerByPos(point.x, skyline.mapdesc);
            const records::MapEntry& entry = skyline.mapdesc[static_cast<std::size_t>(index)];
            EXPECT_TRUE(entry.isTower());
            EXPECT_TRUE(entry.girders.empty());
            EXPECT_EQ(point, play::MapGenerator::getPositionTowerPlayer(index, skyline.mapdesc));
            EXPECT_GE(entry.height, 140);
            EXPECT_LE(entry.height, 205);
        }
    }
    // The opening level has extra rules: no wind, no hint about it, and a throw from left to
    // right.
    const records::MapRecord first = records::readLevel(levels.texts.at(0), 0);
    EXPECT_EQ(first.wind, 0);
    EXPECT_LT(first.content.pos[0].x, first.content.pos[1].x) << "A starts on the left";
    // Rows count downwards, so a rising curve has a smaller `y` at its second point.
    EXPECT_LT(first.curvePoints[1].y, first.curvePoints[0].y) << "with a rising curve";
    EXPECT_TRUE(levels.texts.at(0).textwind.empty());
}

// Hints speak from A's point of view, so the stored wind is first turned into the wind along the
// line from A to B and only then compared with the words.
TEST(Campaign, EveryWindHintTellsTheWindThatThePlayerFeels) {
    Levels levels;
    int hints = 0;
    for (int i = 0; i < static_cast<int>(levels.texts.size()); ++i) {
        const records::LevelText& text = levels.texts[static_cast<std::size_t>(i)];
        if (text.textwind.empty()) {
            continue;
        }
        ++hints;
        const records::MapRecord record = records::readLevel(text, i);
        const double felt = windAlongThrow(record.wind, record.content.pos[0], record.content.pos[1]);
        EXPECT_EQ(windTextFault(text.textwind, felt), "") << "level " << i << ": " << text.textwind;
    }
    // Guards the loop: if the hints were lost from the file, each level would be skipped and
    // nothing tested.
    EXPECT_GE(hints, 2);
}

// Positive means the wind blows along the throw, negative against it. The same wind of 0.5 is
// therefore 0.5 for the thrower on the left and -0.5 for the one on the right; an unset wind, NaN,
// counts as calm.
TEST(Campaign, TheWindAlongAThrowIsSeenFromTheThrower) {
    const platform::Point left{100, 250};
    const platform::Point right{600, 250};
    EXPECT_EQ(windAlongThrow(0.5, left, right), 0.5);
    EXPECT_EQ(windAlongThrow(0.5, right, left), -0.5);
    EXPECT_EQ(windAlongThrow(-1, right, left), 1);
    EXPECT_EQ(windAlongThrow(std::nan(""), left, right), 0);
    // Needs `signbit`, since -0.0 equals 0 in a plain comparison. Simply negating a calm wind
    // would give -0.0, which prints with a minus sign.
    EXPECT_FALSE(std::signbit(windAlongThrow(0, right, left))) << "calm reads as calm from either side";
}

// The cases lie on both sides of each limit: a gale passes at 0.8 and not at 0.5, a strong wind at
// 0.6 and not at 0.4, a light one at 0.2 and not at 0.5. Direction is tested apart from strength,
// and a hint that names neither, like the one about the gauge, fits any wind.
TEST(Campaign, AWindHintIsCheckedAgainstTheWindFelt) {
    const std::string gale = "A gale blows against you: throw high, and hard.";
    const std::string gauge = "Mind the wind: the gauge at the top shows where it blows and how hard.";
    const std::string breeze = "A light breeze at your back: throw a little softer.";
    struct Case {
        std::string text;
        double felt;
        std::string fault; ///< A part of the fault, or empty for none.
    } const cases[] = {
        {gale, -1, ""},
        {gale, -0.8, ""},
        {gale, 1, "not against"},
        {gale, -0.5, "no gale"},
        {gale, 0, "not against"},
        {gauge, 0.2, ""},
        {gauge, -1, ""},
        {breeze, 0.2, ""},
        {breeze, 0.5, "not light"},
        {breeze, -0.2, "not at the player's back"},
        {"Calm air: no wind at all.", 0, ""},
        {"Calm air: no wind at all.", 0.1, "not calm"},
        {"A strong wind IN YOUR FACE.", -0.6, ""},
        {"A strong wind IN YOUR FACE.", -0.4, "not strong"},
        {"Watch the flight of the banana.", 0.9, ""}, // "flight" does not say "light".
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " under " + std::to_string(c.felt));
        const std::string fault = windTextFault(c.text, c.felt);
        if (c.fault.empty()) {
            EXPECT_EQ(fault, "");
        } else {
            // Looks for a part of the message only, so the rest of its wording may change.
            EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        }
    }
}

// Only the order of the values counts, not their size, so any steadily rising list gives 1. Around
// the mean rank of 1.5 the tied list has products that sum to 4 and squares that sum to 4 and 5,
// hence about 0.894. Equal values have no spread to divide by, and the answer is then 0.
TEST(Campaign, RankCorrelationRanksTiesByTheirMean) {
    EXPECT_DOUBLE_EQ(riseOfDifficulty({0.1, 0.2, 0.5, 0.9}), 1);
    EXPECT_DOUBLE_EQ(riseOfDifficulty({0.9, 0.5, 0.2, 0.1}), -1);
    // Ranks 0.5, 0.5, 2.5, 2.5 against 0, 1, 2, 3: 4 / sqrt(5 * 4).
    EXPECT_DOUBLE_EQ(riseOfDifficulty({3, 3, 7, 7}), 4 / std::sqrt(20.0));
    EXPECT_DOUBLE_EQ(riseOfDifficulty({1, 1, 1}), 0);
}

/// A campaign whose hardness is the level's number, with some levels changed.
std::vector<double> rising(std::initializer_list<std::pair<int, double>> changes) {
    // Level numbers count from 0 and must be below 50. Without changes every level is harder than
    // the one before.
    std::vector<double> hard;
    for (int i = 0; i < 50; ++i) {
        hard.push_back(i);
    }
    for (const auto& [level, value] : changes) {
        hard[static_cast<std::size_t>(level)] = value;
    }
    return hard;
}

// Each small list breaks one rule and must give exactly one message, so a rule that fires by
// mistake shows up as well.
TEST(Campaign, TheRulesOfARisingCampaign) {
    EXPECT_EQ(difficultyFaults(rising({})), std::vector<std::string>{});
    // A new page may start a little easier than the end of the page before.
    std::vector<double> breathing;
    for (int i = 0; i < 50; ++i) {
        // Levels 10, 20, 30 and 40 are lowered by 3. Level 10 then has 7, less than level 9 with
        // 9, yet more than level 0, where the page before began.
        breathing.push_back(i - (i % 10 == 0 && i > 0 ? 3 : 0));
    }
    EXPECT_EQ(difficultyFaults(breathing), std::vector<std::string>{});

    const std::vector<std::string> easyFirst = {"level 1 is not harder than level 0"};
    EXPECT_EQ(difficultyFaults(rising({{0, 1}, {1, 0}})), easyFirst);
    // The last level must be the hardest of all: 48.5 is still above level 47 but below the 49
    // given to level 48.
    const std::vector<std::string> hardBeforeLast = {"level 48 is not easier than level 49"};
    EXPECT_EQ(difficultyFaults(rising({{48, 49}, {49, 48.5}})), hardBeforeLast);
    // 9.5 lies just under level 10, the start of the page before. The page still averages 23.45
    // against 14.5, so no fault about averages joins this one.
    const std::vector<std::string> easyPageStart = {"level 20 is not harder than level 10"};
    EXPECT_EQ(difficultyFaults(rising({{20, 9.5}})), easyPageStart);

    // The campaign as it was: the share of a player's throws that kill, level by level.
    const double shares[] = {5.194, 4.763, 4.422, 3.392, 3.141, 1.294, 1.971, 1.308, 1.416, 1.353, 4.850, 3.722, 1.979,
                             1.699, 4.446, 3.635, 2.166, 1.308, 5.529, 7.727, 2.808, 1.823, 2.129, 0.668, 1.308, 1.408,
                             1.162, 0.581, 1.038, 1.376, 4.018, 2.499, 4.256, 4.134, 1.984, 2.821, 3.093, 3.123, 1.231,
                             0.769, 4.404, 2.806, 2.026, 0.991, 3.046, 1.300, 1.287, 0.896, 0.761, 0.201};
    std::vector<double> old;
    for (const double share : shares) {
        // Many killing throws mean an easy level, so the share is turned round: 5.194 percent
        // becomes a hardness of 0.94806.
        old.push_back(1 - share / 100);
    }
    const std::vector<std::string> faults = difficultyFaults(old);
    // Matches whole messages, numbers included, but other faults may be in the list too.
    const auto has = [&](const std::string& fault) { return std::ranges::find(faults, fault) != faults.end(); };
    // The pages average 2.83, 3.71, 1.43 and 2.79 percent of killing throws for pages 0 to 3.
    // Pages 1 and 3 are thus easier than the ones before them, while page 2 is harder than page 1
    // and must not be reported.
    EXPECT_TRUE(has("page 1 is not harder on average than page 0"));
    EXPECT_TRUE(has("page 3 is not harder on average than page 2"));
    // Level 30 has 4.018 percent against 2.808 for level 20, and level 19 has 7.727 against 5.194
    // for level 0.
    EXPECT_TRUE(has("level 30 is not harder than level 20"));
    EXPECT_TRUE(has("level 19 is not harder than level 0"));
    EXPECT_TRUE(has("the levels rise with a rank correlation of 0.40, less than 0.85"));
    EXPECT_FALSE(has("page 2 is not harder on average than page 1"));
}

TEST(Campaign, APlayerFindsMoreKillsWithTheWindBehind) {
    support::TestRuntime runtime;
    net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
    play::MapGenerator::init();
    // A stands on the left and throws right, over one tower, to B 240 pixels away.
    records::MapContent content;
    content.dataMap.mapdesc = {{records::MapEntry::Type::Tower, 60, 160}, {records::MapEntry::Type::Hole, 60, 0},
                               {records::MapEntry::Type::Tower, 60, 180}, {records::MapEntry::Type::Hole, 60, 0},
                               {records::MapEntry::Type::Tower, 60, 150}, {records::MapEntry::Type::Tower, 60, 150}};
    content.dataMap.mapWidth = 360;
    // Each stands over the middle of a tower 60 wide: x = 30 in the first, x = 270 in the fifth,
    // which spans 240 to 300. The row and the tower's height add up to 419 for both.
    content.pos = {platform::Point{30, 259}, platform::Point{270, 269}};
    // The three records differ in nothing but the wind, so any difference in the results comes
    // from it.
    const LevelDifficulty calm = measureDifficulty({content, 0, 0, {}});
    const LevelDifficulty behind = measureDifficulty({content, 0.6, 0, {}});
    const LevelDifficulty against = measureDifficulty({content, -0.6, 0, {}});
    // Both ends of the range are tried, hence the extra one: ten steps make eleven angles.
    // Rounding is needed because a quotient of doubles can fall just short, as 0.3 / 0.1 does of
    // 3, and a cast would lose a step.
    const int aims = static_cast<int>(std::lround(DIFFICULTY_TOP_ANGLE / DIFFICULTY_ANGLE_STEP)) + 1;
    EXPECT_EQ(calm.throws, aims * POWER_STEPS);
    EXPECT_EQ(calm.distance, 240);
    EXPECT_EQ(behind.windFelt, 0.6);
    EXPECT_EQ(against.windFelt, -0.6);
    for (const LevelDifficulty* measured : {&calm, &behind, &against}) {
        EXPECT_GT(measured->kills, 0);
        EXPECT_GT(measured->powersWithKill, 0);
        // Some powers must fail from every angle, or counting them could not tell one wind from
        // another.
        EXPECT_LT(measured->powersWithKill, POWER_STEPS);
        // A single killing angle already counts as a window one step wide, and no window can be
        // wider than all the kills laid side by side. The small margin absorbs rounding.
        EXPECT_GE(measured->widestWindow, DIFFICULTY_ANGLE_STEP);
        EXPECT_LE(measured->widestWindow, measured->kills * DIFFICULTY_ANGLE_STEP + 1e-9);
    }
    EXPECT_GT(behind.share(), against.share());
    EXPECT_GT(against.softest, behind.softest) << "a throw into the wind needs more power";
    for (const LevelDifficulty* measured : {&calm, &behind, &against}) {
        EXPECT_LE(measured->softest, measured->hardest);
        EXPECT_LE(measured->lowest, measured->highest);
        EXPECT_LE(measured->highest, DIFFICULTY_TOP_ANGLE + 1e-9);
    }
    // Calm is compared only with the headwind, so the test makes no claim that a tailwind leaves
    // more powers than calm does.
    EXPECT_GT(behind.powersWithKill, against.powersWithKill);
    EXPECT_LT(against.powersWithKill, calm.powersWithKill);
}

// Runs the designer again and compares its result with the file level by level, so changing one
// without the other fails. Skyline and positions must match exactly, along with wind, background
// and hint.
TEST(Campaign, TheDesignIsWhatTheFileHolds) {
    Levels levels;
    const std::vector<DesignedLevel> designed = designCampaign();
    // Both lists are indexed together below, so a difference in length has to stop the test.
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
        // Must hold before the loops, which read the same pixel from both pictures.
        ASSERT_EQ(shipped->width(), drawn->width());
        ASSERT_EQ(shipped->height(), drawn->height());
        int differ = 0;
        for (int y = 0; y < drawn->height(); ++y) {
            for (int x = 0; x < drawn->width(); ++x) {
                // Adds 1 for each pixel that differs. A changed level then gives one failure with
                // a count, instead of up to 1800 for a picture of 90 x 20.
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
    // The gap takes 340 of the 400 pixels, so the tower fills only the last 15 percent of the
    // picture.
    content.dataMap.mapdesc = {{records::MapEntry::Type::Hole, 340, 0}, {records::MapEntry::Type::Tower, 60, 200}};
    const auto thumbnail = makeThumbnail(content);
    EXPECT_EQ(thumbnail->height(), 20);
    EXPECT_LE(thumbnail->width(), 90);
    // Both samples come from the bottom row, a little inside the edges. The left one must equal
    // the pixel at the top of its column, which shows that no ground is drawn in the gap.
    const platform::Argb sky = thumbnail->pixel(2, thumbnail->height() - 1);
    const platform::Argb tower = thumbnail->pixel(thumbnail->width() - 3, thumbnail->height() - 1);
    EXPECT_EQ(sky, thumbnail->pixel(2, 0));
    EXPECT_NE(tower, sky);
}

} // namespace
} // namespace tamblor::mapeditor
