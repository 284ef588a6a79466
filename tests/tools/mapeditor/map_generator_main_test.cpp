/*
 * Drives the map editor inside the test process with simulated clicks, keys and pasted text, then
 * checks its record, selection, wind and clipboard. The Editor fixture puts an editor on a stage,
 * waits until it is ready and, unless told otherwise, loads the small map. Text enters through the
 * record field followed by SPACE; F1 or F2 computes a throw, and T exports the map with that
 * throw. Exports are read back with the game's own level reader or as JSON. Expected positions
 * follow from the entry widths and heights of the pasted maps, so changing a map means recomputing
 * them.
 */
#include "tools/mapeditor/map_generator_main.hpp"

#include "net/online_const.hpp"
#include "platform/host.hpp"
#include "platform/input.hpp"
#include "platform/input_events.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"
#include "records/const.hpp"
#include "records/level_file.hpp"
#include "records/map_json.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <numbers>

namespace tamblor::mapeditor {
namespace {

namespace key = platform::key;
using platform::Point;

// A: a tower from 0 to 60; a gap to 110; a tower hollowed by two girders to 165; a gap to 225; B's tower to 275.
const std::string SMALL = R"(<map><content><![CDATA[{"pos":[30,259,250,249],"dataMap":{"mapWidth":275,"mapHeight":420,
"mapdesc":[{"ty":"to","w":60,"h":160,"it":0},{"ty":"ho","w":50,"h":0},
{"ty":"to","w":55,"h":150,"it":2,"gi":[{"y":120,"an":0},{"y":40,"an":0}]},{"ty":"ho","w":60,"h":0},
{"ty":"to","w":50,"h":170,"it":1}]}}]]></content><wind>0.9</wind><bg>1</bg></map>)";

// Gives a cross's place as a Point, so it compares directly with the positions held in the record.
Point crossAt(const platform::Node& cross) {
    return {cross.x(), cross.y()};
}

/// The editor on a stage of its own size, started and holding the small map.
struct Editor {
    // Declared before the editor, so it is built first and destroyed last. The settings come from
    // a lambda called on the spot because they must be filled in before the runtime is
    // constructed.
    support::TestRuntime runtime{[] {
        platform::Settings settings;
        settings.width = 1280;
        settings.height = 480;
        return settings;
    }()};
    std::shared_ptr<MapGeneratorMain> editor = std::make_shared<MapGeneratorMain>();

    // An empty string skips the paste and leaves the editor with the map it generated at the
    // start.
    explicit Editor(const std::string& pasted = SMALL) {
        net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
        runtime->stage().addChild(editor);
        editor->start(runtime->stage());
        // Readiness takes some turns of the runtime but no elapsed time. The limit of ten turns
        // makes an editor that never gets ready fail the check below instead of hanging the test.
        for (int i = 0; i < 10 && !editor->ready(); ++i) {
            runtime->advance(0);
        }
        EXPECT_TRUE(editor->ready());
        if (!pasted.empty()) {
            paste(pasted);
            runtime->advance(2000); // The gauge reaches the pasted wind.
        }
    }

    // Sets the field directly instead of typing, then taps SPACE to load it. With an empty text
    // the same key generates a new map.
    void paste(const std::string& text) {
        editor->recordField().setText(text);
        runtime.tap(key::SPACE);
    }

    // SHIFT is released after the tap, so later taps take the small step again.
    void withShift(int keyCode) {
        runtime->input().keyDown(key::SHIFT);
        runtime.tap(keyCode);
        runtime->input().keyUp(key::SHIFT);
    }

    /// A click on the map in the column x, below the fields and the crosses.
    void clickMap(double x) { runtime.click(Point{x, 380}); }

    // An index past the last entry throws from at() and fails the test instead of reading outside
    // the list.
    [[nodiscard]] const records::MapEntry& entry(std::size_t index) const {
        return editor->record()->content.dataMap.mapdesc.at(index);
    }
};

TEST(MapGeneratorMain, StartsWithAGeneratedMapAndItsPoints) {
    Editor e("");
    ASSERT_TRUE(e.editor->record());
    // A copy, because the generated map is compared below with the one that replaces it.
    const records::MapContent content = e.editor->record()->content;
    EXPECT_NO_THROW(records::validateMapContent(content));
    EXPECT_EQ(crossAt(e.editor->cross('A')), content.pos[0]);
    EXPECT_EQ(crossAt(e.editor->cross('B')), content.pos[1]);
    EXPECT_EQ(e.editor->windText(), "0 %");

    e.paste("");
    EXPECT_NE(e.editor->record()->content, content) << "an empty record field makes SPACE generate again";
}

TEST(MapGeneratorMain, LoadsAPastedRecordWithItsWind) {
    Editor e;
    // The entry widths add up to it: 60 + 50 + 55 + 60 + 50 = 275.
    EXPECT_EQ(e.editor->record()->content.dataMap.mapWidth, 275);
    // B stands in the middle of the last tower and one unit above its top: x = 225 + 50 / 2 = 250,
    // y = 420 - 170 - 1 = 249.
    EXPECT_EQ(e.editor->positionPlayers()[1], (Point{250, 249}));
    EXPECT_DOUBLE_EQ(e.editor->wind(), 0.9);
    EXPECT_EQ(e.editor->windText(), "90 %");
    EXPECT_EQ(crossAt(e.editor->cross('B')), (Point{250, 249}));
}

TEST(MapGeneratorMain, NudgesHeightsAndGirders) {
    Editor e;
    // Entry 0 covers x from 0 to 60, so a click at 30 selects it.
    e.clickMap(30);
    e.withShift(key::UP);
    EXPECT_EQ(e.entry(0).height, 180) << "SHIFT + UP raises a tower by 20";
    // y grows downwards: the tower gains 20 in height, so the point goes from 259 to 239.
    EXPECT_EQ(e.editor->positionPlayers()[0], (Point{30, 239})) << "and its monkey with it";
    e.runtime.tap(key::DOWN);
    // Without SHIFT the step is 2, so 180 becomes 178.
    EXPECT_EQ(e.entry(0).height, 178);

    // Entry 2 covers 110 to 165. The first click selects the tower itself, the second its girder
    // 0, and from then on the arrow keys act on the girder.
    e.clickMap(130);
    e.clickMap(130);
    ASSERT_EQ(e.editor->indexGirders(), 0);
    e.runtime.tap(key::DOWN);
    // A girder's y is measured downwards, so DOWN adds to it, whereas DOWN on a tower takes from
    // its height.
    EXPECT_EQ(e.entry(2).girders[0].y, 122) << "DOWN lowers a girder by 2";
    e.withShift(key::UP);
    EXPECT_EQ(e.entry(2).girders[0].y, 102);
    e.runtime.tap(key::RIGHT);
    EXPECT_DOUBLE_EQ(e.entry(2).girders[0].angle, std::numbers::pi / 160);
    // The large turn is a quarter of pi, forty times the small one of pi / 160, which leaves the
    // angle at -39 pi / 160.
    e.withShift(key::LEFT);
    EXPECT_DOUBLE_EQ(e.entry(2).girders[0].angle, std::numbers::pi / 160 - std::numbers::pi / 4);
    EXPECT_EQ(e.entry(2).height, 150) << "the tower itself did not move";
}

TEST(MapGeneratorMain, RepeatedClicksRunThroughTheGirders) {
    Editor e;
    // Selects another entry first, so that the next click on entry 2 is a fresh selection and the
    // run starts at -1.
    e.clickMap(30);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        e.clickMap(130);
        EXPECT_EQ(e.editor->indexTowerSelected(), 2);
        seen.push_back(e.editor->indexGirders());
    }
    // -1 means the tower itself; after the last girder the run comes back to it.
    EXPECT_EQ(seen, (std::vector<int>{-1, 0, 1, -1}));

    e.clickMap(30);
    e.clickMap(30);
    EXPECT_EQ(e.editor->indexGirders(), -1) << "an entry without girders stays selected as itself";
}

TEST(MapGeneratorMain, RepeatedClicksReachAThirdGirder) {
    std::string three = SMALL;
    // This must match the girder list in SMALL character for character. If it does not, find()
    // returns npos and replace() throws.
    const std::string two = R"("gi":[{"y":120,"an":0},{"y":40,"an":0}])";
    three.replace(three.find(two), two.size(), R"("gi":[{"y":120,"an":0},{"y":40,"an":0},{"y":80,"an":0.1}])");
    Editor e(three);
    ASSERT_EQ(e.entry(2).girders.size(), 3u);
    e.clickMap(30);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        e.clickMap(130);
        seen.push_back(e.editor->indexGirders());
    }
    EXPECT_EQ(seen, (std::vector<int>{-1, 0, 1, 2, -1}));
    // The loop ended on -1, so three more clicks go through 0 and 1 to girder 2, whose y then goes
    // from 80 to 82.
    e.clickMap(130);
    e.clickMap(130);
    e.clickMap(130);
    e.runtime.tap(key::DOWN);
    EXPECT_EQ(e.entry(2).girders[2].y, 82) << "the third girder is the one that moves";
}

TEST(MapGeneratorMain, DeleteTurnsTowersIntoGapsAndBack) {
    Editor e;
    // One click, so the tower and not one of its girders is selected when DELETE is tapped.
    e.clickMap(130);
    e.runtime.tap(key::DELETE);
    EXPECT_FALSE(e.entry(2).isTower());
    EXPECT_EQ(e.entry(2).height, 0);
    EXPECT_EQ(e.entry(2).girders.size(), 2u) << "a gap keeps the rest of what it was";
    e.runtime.tap(key::DELETE);
    EXPECT_TRUE(e.entry(2).isTower());
    EXPECT_EQ(e.entry(2).height, 150);
    // The pasted map gave this entry model 2, so the 0 shows that the old model is not brought
    // back.
    EXPECT_EQ(e.entry(2).model, 0) << "the first gap turned into a tower takes model 0, whatever it had";

    // Entry 1 is the gap from 60 to 110. It had no model of its own, and the count goes on from
    // the tower made above.
    e.clickMap(80);
    e.runtime.tap(key::DELETE);
    EXPECT_EQ(e.entry(1).model, 1) << "the next one takes the next model";
    EXPECT_EQ(e.editor->positionPlayers()[0], (Point{30, 259})) << "the points do not move";
}

TEST(MapGeneratorMain, GAddsUpToTwoGirders) {
    Editor e;
    e.clickMap(30);
    e.runtime.tap('G');
    ASSERT_EQ(e.entry(0).girders.size(), 1u);
    EXPECT_EQ(e.entry(0).girders[0], (records::Girder{100, 0}));
    // The new girder is selected at once, so the arrow keys would move it next.
    EXPECT_EQ(e.editor->indexGirders(), 0);

    e.clickMap(130);
    const std::vector<records::Girder> before = e.entry(2).girders;
    e.runtime.tap('G');
    // The limit belongs to the G key and not to loading: a pasted record may hold a third girder.
    EXPECT_EQ(e.entry(2).girders, before) << "two girders is the most";
}

TEST(MapGeneratorMain, MovesAPointFromEntryToEntry) {
    Editor e;
    // Clicking a cross selects that player's point, and LEFT and RIGHT then move it by whole
    // entries.
    e.runtime.click(e.editor->cross('B'));
    ASSERT_TRUE(e.editor->selectPlayerB());
    e.runtime.tap(key::RIGHT);
    EXPECT_EQ(e.editor->positionPlayers()[1], (Point{250, 249})) << "B stays on the last entry";
    e.runtime.tap(key::LEFT);
    // Entry 3 is the gap from 165 to 225, so its middle is 165 + 60 / 2 = 195.
    EXPECT_EQ(e.editor->positionPlayers()[1], (Point{195, 310})) << "over a gap a point stands at 310";
    EXPECT_EQ(crossAt(e.editor->cross('B')), (Point{195, 310}));

    e.runtime.click(e.editor->cross('A'));
    EXPECT_TRUE(e.editor->selectPlayerA());
    // Selecting one point releases the other, so the arrow keys move a single point.
    EXPECT_FALSE(e.editor->selectPlayerB());
    e.runtime.tap(key::LEFT);
    EXPECT_EQ(e.editor->positionPlayers()[0], (Point{30, 259})) << "A stays on the first entry";
}

TEST(MapGeneratorMain, TheGaugeStepsTheWindWithinItsBounds) {
    Editor e;
    // The wind label must be selected first; otherwise LEFT and RIGHT do not act on the wind.
    e.runtime.click(e.editor->windLabel());
    ASSERT_TRUE(e.editor->windbarSelected());
    // The pasted wind is 0.9, so even a step of 0.1 reaches the upper bound of 1, and a larger one
    // is cut off there.
    e.withShift(key::RIGHT);
    EXPECT_DOUBLE_EQ(e.editor->wind(), 1);
    EXPECT_EQ(e.editor->windText(), "100 %");
    // Gives the gauge time to arrive before the next step, as the fixture does after a paste.
    e.runtime->advance(2000);
    e.runtime.tap(key::LEFT);
    EXPECT_DOUBLE_EQ(e.editor->wind(), 0.9);
    EXPECT_EQ(e.editor->windText(), "90 %");
}

TEST(MapGeneratorMain, ExportsTheBotCurveAndReloadsTheExport) {
    Editor e;
    // The map is loaded but no throw has been computed, and T needs one.
    e.runtime.tap('T');
    EXPECT_EQ(platform::Host::clipboard().text(), "") << "no curve yet: T does nothing";

    e.paste(R"(<map><content><![CDATA[{"pos":[30,259,250,249],"dataMap":{"mapWidth":275,"mapHeight":420,
"mapdesc":[{"ty":"to","w":60,"h":160,"it":0},{"ty":"ho","w":50,"h":0},{"ty":"to","w":55,"h":150,"it":2},
{"ty":"ho","w":60,"h":0},{"ty":"to","w":50,"h":170,"it":1}]}}]]></content><wind>0.2</wind></map>)");
    e.runtime->advance(2000);
    e.runtime.tap(key::F1);
    ASSERT_TRUE(e.editor->aiOutput());
    // This count is 0 on maps where no throw kills, so at least 1 means that the bot found a kill
    // here.
    ASSERT_GE(e.editor->aiOutput()->nbselection3, 1);
    // Copied, because loading a map below drops the result that holds these points.
    const std::vector<Point> flown = e.editor->aiOutput()->dataAction.curvePoints;
    ASSERT_GE(flown.size(), 2u);
    EXPECT_LT(flown.front().x, flown.back().x) << "F1 throws from A, on the left, to B";

    e.runtime.tap('T');
    const std::string exported = platform::Host::clipboard().text();
    // T writes the export into the record field as well as to the clipboard, which is why SPACE
    // can reload it further down.
    EXPECT_EQ(e.editor->recordField().text(), exported);
    const records::MapRecord level =
        records::readLevel(records::readLevelFile("<maps>" + exported + "</maps>").at(0), 0);
    EXPECT_EQ(level.content, e.editor->record()->content);
    EXPECT_DOUBLE_EQ(level.wind, 0.2);
    EXPECT_EQ(level.curvePoints.size(), flown.size());
    // The export rounds curve points to whole numbers, so the flown point is rounded before
    // comparing.
    EXPECT_EQ(level.curvePoints.front(), (Point{std::round(flown.front().x), std::round(flown.front().y)}));

    // Edited and not exported again: SPACE brings back what was exported.
    e.clickMap(30);
    // Raises entry 0 from 160 to 162. SPACE must undo this, since the record field still holds the
    // export with 160.
    e.runtime.tap(key::UP);
    e.runtime.tap(key::SPACE);
    EXPECT_EQ(e.editor->record()->content, level.content);
    EXPECT_FALSE(e.editor->aiOutput()) << "a new map drops the bot's result";

    // The key code after F1 is F2.
    e.runtime.tap(key::F1 + 1);
    ASSERT_TRUE(e.editor->aiOutput());
    // Refers into the editor's own result, so no step before the last check may load a map or
    // compute another throw.
    const std::vector<Point>& back = e.editor->aiOutput()->dataAction.curvePoints;
    ASSERT_GE(back.size(), 2u);
    EXPECT_GT(back.front().x, back.back().x) << "F2 throws from B to A";

    // T exports the kept throw as it is, even from B and after an edit.
    e.clickMap(30);
    e.runtime.tap(key::UP);
    e.runtime.tap('T');
    const records::MapRecord stale =
        records::readLevel(records::readLevelFile("<maps>" + platform::Host::clipboard().text() + "</maps>").at(0), 0);
    // 160 + 2: the edit reaches the export although the curve was computed before it.
    EXPECT_EQ(stale.content.dataMap.mapdesc[0].height, 162);
    EXPECT_EQ(stale.curvePoints.front(), (Point{std::round(back.front().x), std::round(back.front().y)}));
}

/// The content of an exported level, its keys in the order written.
nlohmann::ordered_json exportedContent(const std::string& exported) {
    // The 9 is the length of the CDATA opening mark, so start is at the first character of the
    // JSON.
    const std::size_t start = exported.find("<![CDATA[") + 9;
    return nlohmann::ordered_json::parse(exported.substr(start, exported.find("]]>") - start));
}

// Lists the keys in their written order. That works because ordered_json keeps insertion order,
// where the plain json type would sort them.
std::vector<std::string> keysOf(const nlohmann::ordered_json& entry) {
    std::vector<std::string> keys;
    for (const auto& item : entry.items()) {
        keys.push_back(item.key());
    }
    return keys;
}

/// A generated map is exported as it was made: each tower with its empty girder list, each gap with its type and
/// size alone. A gap made of a tower keeps the tower's keys; a tower made of a generated gap gains only "it".
TEST(MapGeneratorMain, ExportsAGeneratedMapWithTheKeysOfEachEntry) {
    Editor e("");
    e.runtime.tap(key::F1);
    ASSERT_TRUE(e.editor->aiOutput());
    // T exports nothing without a curve of at least two points, so the key checks below depend on
    // this one.
    ASSERT_GE(e.editor->aiOutput()->dataAction.curvePoints.size(), 2u) << "the bot found a throw to export";
    e.runtime.tap('T');
    const nlohmann::ordered_json generated = exportedContent(platform::Host::clipboard().text());
    const auto& entries = e.editor->record()->content.dataMap.mapdesc;
    // The entry count stands for "not found"; the loop lowers both values to the first gap and the
    // first tower with a girder list.
    std::size_t gap = entries.size();
    std::size_t tower = entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE("entry " + std::to_string(i));
        const nlohmann::ordered_json& entry = generated["dataMap"]["mapdesc"][i];
        if (!entries[i].isTower()) {
            gap = std::min(gap, i);
            EXPECT_EQ(keysOf(entry), (std::vector<std::string>{"ty", "w", "h"}));
        } else if (entry.contains("gi")) {
            tower = std::min(tower, i);
            EXPECT_EQ(keysOf(entry), (std::vector<std::string>{"ty", "w", "h", "it", "bl", "br", "gi"}));
            EXPECT_EQ(entry["gi"], nlohmann::ordered_json::array());
        } else {
            // A generated map can also hold towers without the "gi" key, but only as its first or
            // last entry; they are not used for the edit below.
            EXPECT_TRUE(i == 0 || i + 1 == entries.size()) << "only an end entry is made a tower without girders";
        }
    }
    ASSERT_LT(gap, entries.size());
    ASSERT_LT(tower, entries.size());

    // Adds the widths before the entry and one more unit, so the click lands just inside it. With
    // widths 60 and 50 before it, entry 2 gives 111.
    const auto startOf = [&](std::size_t index) {
        double x = 0;
        for (std::size_t i = 0; i < index; ++i) {
            x += entries[i].width;
        }
        return x + 1;
    };
    const double towerAt = startOf(tower);
    const double gapAt = startOf(gap);
    e.clickMap(towerAt);
    e.runtime.tap(key::DELETE);
    e.clickMap(gapAt);
    e.runtime.tap(key::DELETE);
    e.runtime.tap('T');
    const nlohmann::ordered_json edited = exportedContent(platform::Host::clipboard().text());
    // The expected entry is the first export with just its type and height changed, so a lost or
    // altered key shows up as a difference.
    nlohmann::ordered_json wasTower = generated["dataMap"]["mapdesc"][tower];
    wasTower["ty"] = "ho";
    wasTower["h"] = 0;
    EXPECT_EQ(edited["dataMap"]["mapdesc"][tower], wasTower) << "a gap keeps the rest of the tower";
    // The new tower gains the model key at the end but none of "bl", "br" and "gi" that a
    // generated tower has.
    EXPECT_EQ(keysOf(edited["dataMap"]["mapdesc"][gap]), (std::vector<std::string>{"ty", "w", "h", "it"}));
}

TEST(MapGeneratorMain, WithoutAKillShowsANearThrowOrNothing) {
    // B deep inside the rock of its tower: throws come near but none kills. B beyond any banana's reach: nothing.
    struct Case {
        const char* name;
        std::string content;
        bool curve;
    };
    // In the first case B's tower is 300 high with its top at 420 - 300 = 120, and B at y 400 lies
    // 280 below that. In the second, B is 3990 - 30 = 3960 away from A.
    const Case cases[] = {
        {"buried",
         R"({"pos":[30,259,300,400],"dataMap":{"mapWidth":330,"mapHeight":420,"mapdesc":[)"
         R"({"ty":"to","w":60,"h":160,"it":0},{"ty":"ho","w":210,"h":0},)"
         R"({"ty":"to","w":60,"h":300,"it":2}]}})",
         true},
        {"too far",
         R"({"pos":[30,259,3990,259],"dataMap":{"mapWidth":4020,"mapHeight":420,"mapdesc":[)"
         R"({"ty":"to","w":60,"h":160,"it":0},{"ty":"ho","w":3900,"h":0},)"
         R"({"ty":"to","w":60,"h":160,"it":2}]}})",
         false},
    };
    for (const Case& c : cases) {
        Editor e("<map><content><![CDATA[" + c.content + "]]></content><wind>0</wind></map>");
        // Shows that the map was accepted; a refused one would leave the generated map in place
        // and the case would test that instead.
        ASSERT_EQ(e.editor->record()->content, records::readMapContent(c.content)) << c.name;
        // A marker that no export equals, so an untouched clipboard can be told from a written
        // one.
        platform::Host::clipboard().setText("(none)");
        e.runtime.tap(key::F1);
        ASSERT_TRUE(e.editor->aiOutput()) << c.name;
        EXPECT_EQ(e.editor->aiOutput()->nbselection3, 0) << c.name;
        EXPECT_EQ(e.editor->aiOutput()->dataAction.curvePoints.size() >= 2, c.curve) << c.name;
        e.runtime.tap('T');
        const std::string exported = platform::Host::clipboard().text();
        if (c.curve) {
            const records::MapRecord level =
                records::readLevel(records::readLevelFile("<maps>" + exported + "</maps>").at(0), 0);
            EXPECT_EQ(level.content, e.editor->record()->content) << "the near throw is exported";
        } else {
            EXPECT_EQ(exported, "(none)") << "nothing to export";
        }
    }
}

TEST(MapGeneratorMain, TextThatIsNoMapChangesNothing) {
    const std::string head = R"(<map><content><![CDATA[)";
    const std::string good = R"({"pos":[30,259,140,259],"dataMap":{"mapWidth":170,"mapHeight":420,"mapdesc":[
{"ty":"to","w":60,"h":160,"it":0},{"ty":"ho","w":50,"h":0},{"ty":"to","w":60,"h":160,"it":1}]}})";
    // Closes the content but not the map, so a case can add a wind or more before the closing tag.
    const std::string tail = "]]></content>";
    struct Case {
        const char* name;
        std::string text;
    };
    // The refused map claims a width of 999 with a single entry of 60. The binary text passes its
    // length of 4 explicitly: without it the leading zero byte would end the string, and an empty
    // field makes SPACE generate a new map.
    const Case cases[] = {
        {"not XML", "{\"pos\":[1,2,3,4]}"},
        {"unclosed", "<map><content>"},
        {"content that is not JSON", head + "pos: 1" + tail + "</map>"},
        {"no content", "<map><wind>0.5</wind></map>"},
        {"a map the validator refuses", head +
                                            R"({"pos":[30,259,140,259],"dataMap":{"mapWidth":999,)"
                                            R"("mapHeight":420,"mapdesc":[{"ty":"to","w":60,"h":160}]}})" +
                                            tail + "</map>"},
        {"a wind that is not a number", head + good + tail + "<wind>calm</wind></map>"},
        {"binary", std::string("\0\xff\xfe<", 4)},
    };
    // A new editor for each text, so one case cannot hide what another changed.
    for (const Case& c : cases) {
        Editor e;
        const records::MapRecord before = *e.editor->record();
        e.paste(c.text);
        EXPECT_EQ(e.editor->record()->content, before.content) << c.name;
        EXPECT_DOUBLE_EQ(e.editor->wind(), 0.9) << c.name;
        EXPECT_EQ(crossAt(e.editor->cross('B')), before.content.pos[1]) << c.name;
        (void)e.runtime.takeWarnings();
    }

    Editor e;
    // The same good content that was refused with the wind "calm" loads here, so it was the wind
    // that spoiled it.
    e.paste(head + good + tail + "<wind>5</wind></map>");
    EXPECT_EQ(e.editor->record()->content.dataMap.mapWidth, 170);
    EXPECT_DOUBLE_EQ(e.editor->wind(), 1) << "a wind out of bounds is clamped";
    e.paste(head + good + tail + "<wind> </wind><bg>7</bg></map>");
    EXPECT_DOUBLE_EQ(e.editor->wind(), 0) << "an empty wind is a calm, and bg is ignored";
}

TEST(MapGeneratorMain, AnyPastedTextLoadsOrChangesNothing) {
    // Every cut of a good record, and the record with one character changed, each pasted over the same map.
    Editor e;
    const records::MapRecord before = *e.editor->record();
    const std::string other = R"(<map><content><![CDATA[{"pos":[30,259,140,259],"dataMap":{"mapWidth":170,)"
                              R"("mapHeight":420,"mapdesc":[{"ty":"to","w":60,"h":160,"it":0},{"ty":"ho","w":50,)"
                              R"("h":0},{"ty":"to","w":60,"h":160,"it":1}]}}]]></content><wind>-0.4</wind></map>)";
    std::vector<std::string> texts;
    // Cuts start at length 1, because an empty text would generate a map instead of being refused.
    for (std::size_t cut = 1; cut < other.size(); cut += 7) {
        texts.push_back(other.substr(0, cut));
    }
    const char replacements[] = {'9', '-', '"', '<', '{', 'x', ' '};
    for (std::size_t at = 0; at < other.size(); at += 5) {
        std::string changed = other;
        // Steps of 5 taken modulo 7 go through all seven replacements: positions 0, 5, 10 and 15
        // get '9', 'x', '<' and '-'.
        changed[at] = replacements[at % sizeof(replacements)];
        texts.push_back(changed);
    }
    int loaded = 0;
    for (const std::string& text : texts) {
        // Puts the known map back first, so after the next paste unchanged content means that the
        // text was refused.
        e.paste(SMALL);
        e.paste(text);
        const records::MapRecord& now = *e.editor->record();
        if (now.content == before.content) {
            // A refused text must leave the wind alone too, not only the map.
            EXPECT_DOUBLE_EQ(e.editor->wind(), 0.9) << text;
            continue;
        }
        ++loaded;
        EXPECT_NO_THROW(records::validateMapContent(now.content)) << text;
        EXPECT_GE(e.editor->wind(), -1) << text;
        EXPECT_LE(e.editor->wind(), 1) << text;
    }
    // Without this the test would also pass if every text were refused and the checks on loaded
    // maps never ran.
    EXPECT_GT(loaded, 0) << "harmless changes still load";
    (void)e.runtime.takeWarnings();
}

TEST(MapGeneratorMain, BoundsTheWidthAndKeepsOnlyASelectionThatExists) {
    Editor e;
    e.clickMap(250);
    // Entry 4 covers 225 to 275. The map pasted next has entries 0 to 2 only, so the selection
    // cannot carry over.
    ASSERT_EQ(e.editor->indexTowerSelected(), 4);
    e.paste(R"(<map><content><![CDATA[{"pos":[30,259,140,259],"dataMap":{"mapWidth":170,"mapHeight":420,
"mapdesc":[{"ty":"to","w":60,"h":160,"it":0},{"ty":"ho","w":50,"h":0},{"ty":"to","w":60,"h":160,"it":1}]}})"
            "]]></content></map>");
    EXPECT_EQ(e.editor->indexTowerSelected(), -1) << "the new map has no entry 4";
    e.runtime.tap(key::UP); // Nothing selected: nothing to raise, and no fault.

    e.paste(SMALL);
    e.clickMap(130);
    e.clickMap(130);
    e.clickMap(130);
    // Three clicks: the tower, girder 0, girder 1.
    ASSERT_EQ(e.editor->indexGirders(), 1);
    e.paste(R"(<map><content><![CDATA[{"pos":[30,259,140,259],"dataMap":{"mapWidth":170,"mapHeight":420,
"mapdesc":[{"ty":"to","w":60,"h":160,"it":0},{"ty":"ho","w":50,"h":0},{"ty":"to","w":60,"h":160,"it":1,
"gi":[{"y":50,"an":0}]}]}})"
            "]]></content></map>");
    // The tower selection survives because the new map has an entry 2 as well; only the girder
    // part falls back to -1.
    EXPECT_EQ(e.editor->indexTowerSelected(), 2);
    EXPECT_EQ(e.editor->indexGirders(), -1) << "the new entry 2 has no girder 1";

    e.editor->widthField().setText("99999");
    e.paste("");
    const int width = e.editor->record()->content.dataMap.mapWidth;
    // The width asked for is far above the bound. The generated entries add up to at least 4000
    // and may run over it by no more than 64.
    EXPECT_GE(width, 4000);
    EXPECT_LE(width, 4064);
}

} // namespace
} // namespace tamblor::mapeditor
