/*
 * Checks the JSON reader, writer and validator for maps. Nearly every case starts from the valid
 * SAMPLE and changes one piece of it with withReplaced, so a failure points to that piece alone.
 * readMapContent handles the map itself, and readMapRecord wraps it with the server's wind and
 * background. Refusals are judged by the path of the field that opens the error text.
 */
#include "records/map_json.hpp"
#include "support/test_runtime.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tamblor::records {
namespace {

using support::errorOf;

// The skyline of the first level: a tower with a bush, a gap, a tower with one girder and a plain tower.
const std::string SAMPLE = R"({"pos":[32.5,259,205,269],"dataMap":{"mapWidth":235,"mapHeight":420,"mapdesc":[
{"ty":"to","w":65,"h":160,"it":0,"bl":{"i":0,"x":-9,"y":-7}},
{"ty":"ho","w":50,"h":0},
{"ty":"to","w":60,"h":170,"it":1,"gi":[{"y":20,"an":0.2}]},
{"ty":"to","w":60,"h":150,"it":2}]}})";

// Changes the first match only, so the search text must be long enough to pick the right entry:
// "w":60 alone would hit the third entry, while "w":60,"h":150 hits the fourth. If nothing
// matches, the check records a failure and replace then throws std::out_of_range.
std::string withReplaced(std::string_view what, std::string_view with) {
    std::string text = SAMPLE;
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return text.replace(at, what.size(), with);
}

TEST(MapJson, ReadsTheSkyline) {
    const MapContent content = readMapContent(SAMPLE);
    EXPECT_EQ(content.pos[0], (platform::Point{32.5, 259}));
    EXPECT_EQ(content.pos[1], (platform::Point{205, 269}));
    ASSERT_EQ(content.dataMap.mapdesc.size(), 4U);
    const MapEntry& first = content.dataMap.mapdesc[0];
    EXPECT_TRUE(first.isTower());
    // A bush is given as model, x, y, and a girder further down as y, angle.
    EXPECT_EQ(first.bushLeft, (Bush{0, -9, -7}));
    EXPECT_FALSE(first.bushRight);
    EXPECT_FALSE(content.dataMap.mapdesc[1].isTower());
    EXPECT_EQ(content.dataMap.mapdesc[2].girders, (std::vector<Girder>{{20, 0.2}}));
    // Writing and reading again must lose nothing, bush and girder included.
    EXPECT_EQ(readMapContent(writeMapContent(content)), content);
}

TEST(MapJson, RefusesABadRecordNamingTheField) {
    struct Case {
        const char* name;
        std::string text;
        const char* field;
    };
    // SAMPLE's widths add up to 65 + 50 + 60 + 60 = 235, so a mapWidth of 236 breaks the sum, and
    // an x of 236 lies past the right edge. Positions are a flat list of x, y, x, y, which is why
    // the second x is reported as content.pos[2].
    const Case cases[] = {
        {"height not 420", withReplaced("\"mapHeight\":420", "\"mapHeight\":421"), "content.dataMap.mapHeight"},
        {"width not the sum", withReplaced("\"mapWidth\":235", "\"mapWidth\":236"), "content.dataMap.mapWidth"},
        {"width too large", withReplaced("\"mapWidth\":235", "\"mapWidth\":5000"), "content.dataMap.mapWidth"},
        {"fractional width", withReplaced("\"w\":50,", "\"w\":50.5,"), "content.dataMap.mapdesc[1].w"},
        {"zero width", withReplaced("\"w\":50,", "\"w\":0,"), "content.dataMap.mapdesc[1].w"},
        {"text width", withReplaced("\"w\":50,", "\"w\":\"50\","), "content.dataMap.mapdesc[1].w"},
        {"three positions", withReplaced("[32.5,259,205,269]", "[32.5,259,205]"), "content.pos"},
        {"x past the width", withReplaced("[32.5,259,205,269]", "[32.5,259,236,269]"), "content.pos[2]"},
        {"negative x", withReplaced("[32.5,259,205,269]", "[-1,259,205,269]"), "content.pos[0]"},
        {"tower without height", withReplaced("\"w\":60,\"h\":150,", "\"w\":60,"), "content.dataMap.mapdesc[3].h"},
        {"tower model 3", withReplaced("\"it\":2", "\"it\":3"), "content.dataMap.mapdesc[3].it"},
        {"bush model 10", withReplaced("\"i\":0", "\"i\":10"), "content.dataMap.mapdesc[0].bl.i"},
        {"bush without x", withReplaced("\"x\":-9,", ""), "content.dataMap.mapdesc[0].bl.x"},
        {"girder without angle", withReplaced(",\"an\":0.2", ""), "content.dataMap.mapdesc[2].gi[0].an"},
        {"huge number", withReplaced("\"y\":20", "\"y\":1e9"), "content.dataMap.mapdesc[2].gi[0].y"},
        {"not JSON", "{\"pos\":", "content"},
        {"deeply nested", std::string(100000, '['), "content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string error = errorOf([&] { static_cast<void>(readMapContent(c.text)); });
        // The error must begin with the path, and the colon ends it: without the colon, an error
        // in content.pos would also satisfy the cases that expect plain "content".
        EXPECT_EQ(error.rfind(std::string(c.field) + ":", 0), 0U) << error;
    }
}

TEST(MapJson, AcceptsWhatMeansNothing) {
    struct Case {
        const char* name;
        std::string text;
        bool leftBush;
        std::size_t girders = 1; ///< Of the third entry.
    };
    // An absent bush may come as null, {} or empty text. The gap carries a model, bush and girder
    // that a tower would be refused for, but on a gap they are ignored.
    const Case cases[] = {
        {"bush as null", withReplaced("{\"i\":0,\"x\":-9,\"y\":-7}", "null"), false},
        {"bush as {}", withReplaced("{\"i\":0,\"x\":-9,\"y\":-7}", "{}"), false},
        {"bush as empty text", withReplaced("{\"i\":0,\"x\":-9,\"y\":-7}", "\"\""), false},
        {"gap with a bad old tower",
         withReplaced("{\"ty\":\"ho\",\"w\":50,\"h\":0}", R"({"ty":"ho","w":50,"h":0,"it":9,"bl":{"i":12},"gi":[{}]})"),
         true},
        {"tower without model", withReplaced(",\"it\":2", ""), true},
        {"girders as {}", withReplaced("[{\"y\":20,\"an\":0.2}]", "{}"), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MapContent content = readMapContent(c.text);
        EXPECT_EQ(content.dataMap.mapdesc[0].bushLeft.has_value(), c.leftBush);
        EXPECT_FALSE(content.dataMap.mapdesc[1].isTower());
        // Only the name "tower without model" begins with 't'. Its fourth entry has no "it" and
        // gets model 0; in the other cases that entry keeps its 2.
        EXPECT_EQ(content.dataMap.mapdesc[3].model, c.name[0] == 't' ? 0 : 2);
        EXPECT_EQ(content.dataMap.mapdesc[2].girders.size(), c.girders);
    }
}

TEST(MapJson, ReadsTheSettingsOfAServerRecord) {
    struct Case {
        const char* name;
        const char* wind;
        const char* bg;
        double expectedWind;
        int expectedBg;
    };
    // The type of a zero matters: the number 0 leaves the wind unset, while the text "0" fixes it
    // at calm. For bg, number and text mean the same, and null gives 0.
    const Case cases[] = {
        {"number 0 is no fixed wind", "0", "1", platform::UNSET, 1},
        {"text 0 is a fixed calm", "\"0\"", "\"1\"", 0, 1},
        {"empty text is no fixed wind", "\"\"", "0", platform::UNSET, 0},
        {"a number", "-0.4", "\"0\"", -0.4, 0},
        {"a text", "\"0.5\"", "null", 0.5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const nlohmann::json json = nlohmann::json::parse(std::string("{\"content\":") + SAMPLE +
                                                          ",\"wind\":" + c.wind + ",\"bg\":" + c.bg + "}");
        const MapRecord record = readMapRecord(json);
        // UNSET is NaN, which equals nothing, itself included, so it needs a check of its own.
        if (std::isnan(c.expectedWind)) {
            EXPECT_TRUE(std::isnan(record.wind));
        } else {
            EXPECT_EQ(record.wind, c.expectedWind);
        }
        EXPECT_EQ(record.bg, c.expectedBg);
    }
    const nlohmann::json noSettings = nlohmann::json::parse(std::string("{\"content\":") + SAMPLE + "}");
    EXPECT_EQ(readMapRecord(noSettings).bg, 0);
    // Wrapping the dump in a json value makes one JSON string that holds the whole record; the
    // reader must accept that form as well as an object.
    EXPECT_EQ(readMapRecord(nlohmann::json(noSettings.dump())).content, readMapContent(SAMPLE));

    for (const char* bad : {R"("wind":1.5)", R"("wind":"abc")", R"("bg":2)", R"("bg":"x")"}) {
        SCOPED_TRACE(bad);
        const nlohmann::json json = nlohmann::json::parse(std::string("{\"content\":") + SAMPLE + "," + bad + "}");
        // Takes four characters after the opening quote: "wind" for a wind case, but bg": for a bg
        // case, so whatever is not "wind" is looked up as "bg".
        const std::string field = std::string(bad).substr(1, 4);
        EXPECT_NE(errorOf([&] { static_cast<void>(readMapRecord(json)); }).find(field == "wind" ? "wind" : "bg"),
                  std::string::npos);
    }
}

TEST(MapJson, ValidatesAMapMadeInMemory) {
    MapContent content = readMapContent(SAMPLE);
    EXPECT_EQ(errorOf([&] { validateMapContent(content); }), "(no error)");
    // The widths now add up to 240 while mapWidth still says 235, so a map edited in memory needs
    // both changed together.
    content.dataMap.mapdesc[0].width += 5;
    EXPECT_NE(errorOf([&] { validateMapContent(content); }).find("mapWidth"), std::string::npos);
}

} // namespace
} // namespace tamblor::records
