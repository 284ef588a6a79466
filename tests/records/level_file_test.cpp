/*
 * Checks how level XML becomes map records and how a map is written back as XML. Most tests build
 * their text with level(), split it with readLevelFile and turn one LevelText into a MapRecord
 * with readLevel, which is where bad values are refused. Text pasted into the editor goes through
 * readPastedLevel instead, which is more lenient about wind and curve. One test reads the shipped
 * xml/maps.xml, so it depends on that file.
 */
#include "platform/files.hpp"
#include "platform/strings.hpp"
#include "records/level_file.hpp"
#include "records/map_json.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::records {
namespace {

using support::errorOf;

// The widths must add up to mapWidth: 65 + 55 = 120. Both x positions are the middle of their
// entry: 65 / 2 = 32.5 and 65 + 55 / 2 = 92.5.
const char* const CONTENT = R"({"pos":[32.5,259,92.5,269],"dataMap":{"mapWidth":120,"mapHeight":420,"mapdesc":[
{"ty":"to","w":65,"h":160,"it":0},{"ty":"ho","w":55,"h":0}]}})";

// The values go in unescaped, so extra can hold whole elements such as <bg> or <textwind>.
std::string level(std::string_view wind, std::string_view curve, std::string_view extra = "") {
    return "<map><content><![CDATA[" + std::string(CONTENT) + "]]></content><wind>" + std::string(wind) + "</wind>" +
           std::string(extra) + "<curvePoints>" + std::string(curve) + "</curvePoints></map>";
}

TEST(LevelFile, ReadsEachLevel) {
    const std::vector<LevelText> levels = readLevelFile(
        "<maps><!-- first -->" + level("0", "57,242;69,242", "<bg>1</bg><textwind>Mind the wind</textwind>") +
        level("-0.3", "1,2;3,4;5,6") + "</maps>");
    ASSERT_EQ(levels.size(), 2U);
    EXPECT_EQ(levels[0].textwind, "Mind the wind");
    EXPECT_TRUE(levels[0].hasTextwind);
    EXPECT_FALSE(levels[1].hasTextwind);
    EXPECT_TRUE(readLevelFile("<maps>" + level("0", "1,2;3,4", "<textwind/>") + "</maps>").at(0).hasTextwind)
        << "an empty element is there all the same";

    const MapRecord calm = readLevel(levels[0], 0);
    EXPECT_EQ(calm.wind, 0); // The text "0" is a fixed calm.
    EXPECT_EQ(calm.bg, 1);
    EXPECT_EQ(calm.curvePoints, (std::vector<platform::Point>{{57, 242}, {69, 242}}));
    EXPECT_EQ(readLevel(levels[1], 1).bg, 0);
    EXPECT_EQ(readLevel(levels[1], 1).wind, -0.3);

    // Two lookups give two records that do not share anything.
    MapRecord first = readLevel(levels[0], 0);
    // Changes only this copy; the next lookup of the same level must still have no left bush.
    first.content.dataMap.mapdesc[0].bushLeft = Bush{1, 2, 3};
    EXPECT_FALSE(readLevel(levels[0], 0).content.dataMap.mapdesc[0].bushLeft);
}

/// A curve of that many points.
std::string curveOf(int points) {
    // The first point is written without a semicolon and the loop adds points - 1 more: curveOf(3)
    // gives "1,2;1,2;2,2".
    std::string text = "1,2";
    for (int i = 1; i < points; ++i) {
        text += ";" + std::to_string(i) + ",2";
    }
    return text;
}

TEST(LevelFile, TakesACurveAsLongAsTheLongestFlight) {
    // The limit is inclusive: exactly MAX_CURVE_POINTS points pass, and one more is refused in the
    // next test.
    const std::vector<LevelText> levels = readLevelFile("<maps>" + level("0", curveOf(MAX_CURVE_POINTS)) + "</maps>");
    EXPECT_EQ(readLevel(levels.at(0), 0).curvePoints.size(), static_cast<std::size_t>(MAX_CURVE_POINTS));
}

TEST(LevelFile, RefusesABadLevelNamingItAndTheField) {
    struct Case {
        const char* name;
        std::string xml;
        const char* message;
    };
    const Case cases[] = {
        {"no wind", level("", "1,2;3,4"), "level 4: wind"},
        {"wind out of range", level("2", "1,2;3,4"), "level 4: wind"},
        {"one curve point", level("0", "1,2"), "level 4: curvePoints"},
        {"more points than the longest flight", level("0", curveOf(MAX_CURVE_POINTS + 1)),
         "level 4: curvePoints: more than 1800 points"},
        {"a broken curve", level("0", "1,2;3"), "level 4: curvePoints"},
        {"background 2", level("0", "1,2;3,4", "<bg>2</bg>"), "level 4: bg"},
        {"bad content", platform::replaceFirst(level("0", "1,2;3,4"), "\"mapWidth\":120", "\"mapWidth\":121"),
         "level 4: content.dataMap.mapWidth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Splitting the file must succeed even for a bad level, as it runs outside errorOf; the
        // refusal has to come from readLevel. The level sits at index 0 but is read as number 4,
        // which shows that the number in the message is the one passed in.
        const std::vector<LevelText> levels = readLevelFile("<maps>" + c.xml + "</maps>");
        const std::string error = errorOf([&] { static_cast<void>(readLevel(levels.at(0), 4)); });
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(LevelFile, ExportsWhatReadsBack) {
    const MapContent content = readMapContent(CONTENT);
    // The wind is rounded to tenths, and 3 * 0.1 in binary floating point prints as
    // 0.30000000000000004. Curve points are rounded to whole numbers with halves going up: 57.5
    // gives 58 and -3.5 gives -3, where std::round would give -4.
    const std::string text = exportLevel(content, 0.31, {{57.5, 242.4}, {69.49, -3.5}});
    EXPECT_NE(
        text.find(
            "\n\t<wind>0.30000000000000004</wind>\n\t<bg>0</bg>\n\t<curvePoints>58,242;69,-3</curvePoints>\n</map>"),
        std::string::npos)
        << text;
    EXPECT_EQ(text.rfind("<map>\n\t<content><![CDATA[", 0), 0U);

    const MapRecord pasted = readPastedLevel(text);
    EXPECT_EQ(pasted.content, content);
    // Compared with a tolerance because the exported 0.30000000000000004 is not the same double as
    // 0.3.
    EXPECT_NEAR(pasted.wind, 0.3, 1e-15);
}

/// Each shipped level is written back as it stands, with the keys that its gaps and towers hold.
TEST(LevelFile, WritesTheShippedLevelsBackAsTheyStand) {
    const std::vector<LevelText> levels = readLevelFile(platform::Files::read("xml/maps.xml"));
    ASSERT_FALSE(levels.empty());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i));
        // Compares text, not records, so key order, number format and line breaks have to survive
        // as well.
        EXPECT_EQ(writeMapContent(readMapContent(levels[i].content)), levels[i].content);
    }
}

TEST(LevelFile, ReadsThePastedWindAsAnyNumber) {
    // The editor clamps the wind as it sets it, so a pasted level out of range still loads its map.
    struct Case {
        const char* name;
        std::string wind;
        double expected;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"blank", "  ", 0},
        {"inside", " -0.4 ", -0.4},
        {"beyond the gauge", "5", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The curve is empty here, which a pasted level may have.
        EXPECT_EQ(readPastedLevel(level(c.wind, "")).wind, c.expected);
    }
    const std::string noWind = "<map><content><![CDATA[" + std::string(CONTENT) + "]]></content></map>";
    EXPECT_EQ(readPastedLevel(noWind).wind, 0);
    EXPECT_NE(errorOf([] { static_cast<void>(readPastedLevel(level("calm", ""))); }).find("wind"), std::string::npos);
    // Common number parsers accept "nan", so it needs a refusal of its own.
    EXPECT_NE(errorOf([] { static_cast<void>(readPastedLevel(level("nan", ""))); }).find("wind"), std::string::npos);
}

} // namespace
} // namespace tamblor::records
