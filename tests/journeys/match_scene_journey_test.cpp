#include "journey_support.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/cookie.hpp"
#include "framework/display/touch_button.hpp"
#include "game/anim/curve.hpp"
#include "game/anim/help_frame.hpp"
#include "game/assets/scene_bubbles.hpp"
#include "game/display/icon_weapon.hpp"
#include "platform/container.hpp"
#include "platform/files.hpp"
#include "platform/node.hpp"
#include "platform/painter.hpp"
#include "shell/ascode_local_mode.hpp"

#include <gtest/gtest.h>

namespace tamblor::journeys {
namespace {

/// The layer that the camera scrolls: its x is minus the camera's x, in layout pixels.
const platform::Container& worldLayer() {
    const std::shared_ptr<platform::Node> tag = support::AppDriver::element("tankInfoA");
    // The name tag sits in its group, on the monkey's figure, on the world layer.
    const platform::Container* world = tag->parent()->parent()->parent();
    EXPECT_NE(world, nullptr);
    return *world;
}

/// The shipped levels file with these `map` elements as its first levels, so that the practice list keeps all its
/// levels.
std::string firstLevels(const std::string& maps) {
    std::string file = platform::Files::read("xml/maps.xml");
    return file.insert(file.find("<maps>") + 6, maps);
}

/// One level on a map twice as wide as the screen, so that a pan meets no bound.
support::AppDriver::Options wideMap(const std::string& wind = "0") {
    support::AppDriver::Options options;
    options.data["xml/maps.xml"] = firstLevels(
        R"(<map><content><![CDATA[{"pos":[30,259,970,259],"dataMap":{"mapWidth":1000,"mapHeight":420,)"
        R"("mapdesc":[{"ty":"to","w":60,"h":160,"it":0},{"ty":"ho","w":60,"h":0},{"ty":"to","w":200,"h":140,"it":1},)"
        R"({"ty":"ho","w":80,"h":0},{"ty":"to","w":200,"h":150,"it":2},{"ty":"ho","w":80,"h":0},)"
        R"({"ty":"to","w":200,"h":140,"it":1},{"ty":"ho","w":60,"h":0},{"ty":"to","w":60,"h":160,"it":0}]}}]]>)"
        R"(</content><wind>)" +
        wind + R"(</wind><bg>0</bg><curvePoints>54,238;71,235</curvePoints></map>)");
    return options;
}

/// The scene's one dotted curve, on the world layer.
const scene::CurveDrawer& curveDots() {
    for (int i = 0; i < worldLayer().numChildren(); ++i) {
        if (const auto* curve = dynamic_cast<const scene::Curve*>(worldLayer().childAt(i).get())) {
            return curve->drawer();
        }
    }
    throw std::runtime_error("no curve on the world layer");
}

/// Shown with every parent.
bool shown(const platform::Node& node) {
    for (const platform::Node* at = &node; at != nullptr; at = at->parent()) {
        if (!at->visible()) {
            return false;
        }
    }
    return true;
}

platform::Rect onStage(const std::string& id) {
    const std::shared_ptr<platform::Node> node = support::AppDriver::element(id);
    return node->bounds(node->globalTransform());
}

void waitForTheShootButton(InProcess& game) {
    for (int wait = 0; wait < 40 && !game.hasButton("btn_shoot"); ++wait) {
        game.run("wait 250");
    }
    ASSERT_TRUE(game.hasButton("btn_shoot"));
}

/// A drag on the scene moves the view as far as the finger went, in layout pixels, and the view stays there
/// while the monkey stands still.
TEST(MatchSceneJourney, APanMovesTheViewAsFarAsTheFinger) {
    InProcess game(wideMap());
    game.startFirstLevel();
    waitForTheShootButton(game);
    game.run("wait 1000"); // The camera has settled on the player.
    ASSERT_EQ(worldLayer().x(), 0) << "the view starts at the map's left edge";
    const double before = worldLayer().x();
    game.run("press 300 150");
    game.run("move 280 150");
    game.run("move 260 150");
    EXPECT_DOUBLE_EQ(worldLayer().x(), before - 40) << "while the finger is down";
    game.run("release 260 150");
    game.run("wait 1000");
    EXPECT_DOUBLE_EQ(worldLayer().x(), before - 40) << "a finger that stopped before lifting gives no glide";

    game.run("press 260 150");
    game.run("move 290 150");
    EXPECT_DOUBLE_EQ(worldLayer().x(), before - 10) << "and back the other way";
    game.run("release 290 150");
    EXPECT_EQ(game.driver.errors(), 0);
}

/// The backdrop's layer, below the world layer.
const platform::Container& backdropLayer() {
    const platform::Container* stage = worldLayer().parent();
    EXPECT_NE(stage, nullptr);
    const platform::Container* layer = stage->childAt(0)->asContainer();
    EXPECT_NE(layer, nullptr);
    return *layer;
}

/// The backdrop's layer is flattened from the scene's start, and again when a match picks its background: it is
/// drawn as one picture, made once, under the clouds, which still drift with the wind.
TEST(MatchSceneJourney, TheBackdropIsOnePictureUnderItsDriftingClouds) {
    InProcess game(wideMap("0.5"));
    game.run("wait 2500");
    EXPECT_TRUE(backdropLayer().flattened()) << "from the start";
    game.startFirstLevel();
    waitForTheShootButton(game);
    ASSERT_TRUE(backdropLayer().flattened());
    const auto record = [] {
        platform::DrawList list;
        platform::Painter::record(backdropLayer(), platform::Matrix::scaling(2, 2), {0, 0, 960, 640}, list);
        return list;
    };
    const platform::DrawList before = record();
    ASSERT_EQ(before.size(), 3U) << "the backdrop's picture and two clouds";
    game.run("wait 1000");
    const platform::DrawList after = record();
    ASSERT_EQ(after.size(), 3U);
    EXPECT_EQ(after[0], before[0]) << "the same picture, where it was";
    EXPECT_GT(after[1].transform.tx, before[1].transform.tx) << "a cloud drifts with the wind";
    EXPECT_GT(after[2].transform.tx, before[2].transform.tx);
    EXPECT_EQ(game.driver.errors(), 0);
}

/// Each shot's end empties the trail, so that the bot's trail after it starts on no dot of the player's.
TEST(MatchSceneJourney, TheNextTrailStartsWithoutADotOfTheShotBefore) {
    InProcess game;
    game.startFirstLevel();
    for (int shot = 0; shot < 3; ++shot) {
        SCOPED_TRACE("shot " + std::to_string(shot + 1));
        waitForTheShootButton(game);
        // Short of the bot, so that the match goes on; each a little longer, so that trails of both parities come.
        throwOnce(game, FIRST_LEVEL, Throw{200, 130, 600 + 60 * shot});
        // One frame at a time through the flight, until its end drops the trail.
        std::size_t most = 0;
        bool ended = false;
        for (int frame = 0; frame < 300 && !ended; ++frame) {
            game.run("wait 33");
            const std::size_t dots = curveDots().dots().size();
            most = std::max(most, dots);
            ended = most >= 4 && dots < most;
        }
        ASSERT_TRUE(ended) << "the trail grew to " << most << " dots";
        EXPECT_EQ(curveDots().dots().size(), 0U) << "at the shot's end";
        game.run("wait 500");
        EXPECT_EQ(curveDots().dots().size(), 0U) << "while the bot aims";
        if (game.popup() != "popup_none") {
            break;
        }
    }
    EXPECT_EQ(game.driver.errors(), 0);
}

/// The second wind gauge shows while the player aims, where the power bar comes when fire is held, and gives way
/// to it: away from the first gauge, so that hiding it is seen.
TEST(MatchSceneJourney, TheSecondWindGaugeGivesWayToThePowerBar) {
    InProcess game(wideMap("0.5"));
    game.startFirstLevel();
    waitForTheShootButton(game);
    game.run("wait 2000"); // The gauges have reached the wind.
    const auto second = support::AppDriver::element("windbar2");
    const auto power = support::AppDriver::element("shoot_bar");
    ASSERT_TRUE(shown(*second));
    EXPECT_FALSE(shown(*power));
    const platform::Rect gauge = onStage("windbar2");
    EXPECT_TRUE(gauge.intersection(onStage("windbar")).empty()) << "apart from the first gauge";
    EXPECT_EQ(gauge.intersection(onStage("shoot_bar")), gauge) << "within the power bar's place";

    game.run("key Space down");
    game.run("wait 300");
    EXPECT_TRUE(shown(*power));
    EXPECT_FALSE(shown(*second));
    EXPECT_TRUE(shown(*support::AppDriver::element("windbar"))) << "the first gauge stays";
    game.run("key Space up");
    EXPECT_EQ(game.driver.errors(), 0);
}

/// The weapon locator, on the world layer's effects.
const scene::WeaponLocator& weaponLocator() {
    for (int i = 0; i < worldLayer().numChildren(); ++i) {
        if (const auto* layer = dynamic_cast<const platform::Container*>(worldLayer().childAt(i).get())) {
            for (int k = 0; k < layer->numChildren(); ++k) {
                if (const auto* found = dynamic_cast<const scene::WeaponLocator*>(layer->childAt(k).get())) {
                    return *found;
                }
            }
        }
    }
    throw std::runtime_error("no weapon locator on the world layer");
}

/// A throw that climbs above the screen over the right-hand side shows the locator there, clear of the interface.
TEST(MatchSceneJourney, TheWeaponLocatorOfAHighThrowIsNotCovered) {
    // A second level, past the first one's lessons, on a map as wide as the screen: the view stays put.
    const std::string first =
        R"(<map><content><![CDATA[{"pos":[30,259,460,249],"dataMap":{"mapWidth":490,"mapHeight":420,)"
        R"("mapdesc":[{"ty":"to","w":60,"h":160,"it":0},{"ty":"ho","w":370,"h":0},{"ty":"to","w":60,"h":170,"it":1}]}}]]>)"
        R"(</content><wind>0</wind><bg>0</bg><curvePoints>54,238;71,235</curvePoints></map>)";
    const std::string second =
        R"(<map><content><![CDATA[{"pos":[240,259,450,259],"dataMap":{"mapWidth":480,"mapHeight":420,)"
        R"("mapdesc":[{"ty":"to","w":60,"h":100,"it":0},{"ty":"ho","w":150,"h":0},{"ty":"to","w":60,"h":160,"it":0},)"
        R"({"ty":"ho","w":150,"h":0},{"ty":"to","w":60,"h":160,"it":1}]}}]]>)"
        R"(</content><wind>0</wind><bg>0</bg><curvePoints>54,238;71,235</curvePoints></map>)";
    support::AppDriver::Options options;
    options.data["xml/maps.xml"] = firstLevels(first + second);
    InProcess game(options);
    game.enterAsNewPlayer();
    framework::Cookie::setValue("index_map_complete", 1);
    framework::ObjectSearch::getID<shell::ASCodeLocalMode>("ascodelm")->unlockMap(1);
    game.run("click btn_practice");
    game.run("wait 800");
    game.run("click btn_map_1");
    waitForTheShootButton(game);
    game.run("wait 3000");

    // The aim's cross, steeply up to the right, then a full bar.
    game.run("press 311 205");
    game.run("move 320 150");
    game.run("wait 100");
    game.run("move 325 100");
    game.run("wait 100");
    game.run("release 325 100");
    game.run("key Space down");
    game.run("wait 1800");
    game.run("key Space up");

    const double scale = 2; // Stage pixels per layout pixel.
    bool seenOverTheRight = false;
    for (int frame = 0; frame < 120; ++frame) {
        game.run("wait 33");
        const scene::WeaponLocator& locator = weaponLocator();
        if (!shown(locator)) {
            continue;
        }
        const platform::Rect at = locator.bounds(locator.globalTransform());
        SCOPED_TRACE("locator at x " + std::to_string(at.x / scale) + ", y " + std::to_string(at.y / scale));
        const double middle = (at.x + at.width / 2) / scale;
        seenOverTheRight = seenOverTheRight || (middle >= 410 && middle <= 450);
        for (const char* id : {"btn_weapon_container", "btn_weapon_label_container", "btn_pause", "game_header"}) {
            EXPECT_TRUE(onStage(id).intersection(at).empty()) << id << " covers the locator";
        }
    }
    EXPECT_TRUE(seenOverTheRight) << "the throw climbed above the screen over x 410 to 450";
    EXPECT_EQ(game.driver.errors(), 0);
}

/// The coach's frame on the game's overlay.
const scene::HelpFrame& helpFrame() {
    const auto overlay = std::dynamic_pointer_cast<platform::Container>(support::AppDriver::element("gameinfo"));
    for (int i = 0; i < overlay->numChildren(); ++i) {
        if (const auto* frame = dynamic_cast<const scene::HelpFrame*>(overlay->childAt(i).get())) {
            return *frame;
        }
    }
    throw std::runtime_error("no help frame on the game's overlay");
}

struct WindTextCase {
    const char* name;
    const char* element;
    double curveAfterMs;
};

class WindTexts : public testing::TestWithParam<WindTextCase> {};

/// A level's `textwind` element, even an empty one, shows the frame at the first turn and delays the help curve
/// from 500 ms to 1500 ms; without the element the frame waits for the idle hint.
TEST_P(WindTexts, AnElementEvenEmptyShowsTheFrameAndDelaysTheCurve) {
    const WindTextCase& c = GetParam();
    const std::string calm =
        R"(<map><content><![CDATA[{"pos":[30,259,460,249],"dataMap":{"mapWidth":490,"mapHeight":420,)"
        R"("mapdesc":[{"ty":"to","w":60,"h":160,"it":0},{"ty":"ho","w":370,"h":0},)"
        R"({"ty":"to","w":60,"h":170,"it":1}]}}]]></content><wind>0</wind><bg>0</bg>)"
        R"(<curvePoints>54,238;71,235;88,233</curvePoints>)";
    support::AppDriver::Options options;
    options.data["xml/maps.xml"] = firstLevels(calm + "</map>" + calm + c.element + "</map>");
    InProcess game(options);
    game.enterAsNewPlayer();
    framework::Cookie::setValue("index_map_complete", 1);
    framework::ObjectSearch::getID<shell::ASCodeLocalMode>("ascodelm")->unlockMap(1);
    game.run("click btn_practice");
    game.run("wait 800");
    game.run("click btn_map_1");
    constexpr double STEP_MS = 25;
    double turnAt = -1;
    double frameAt = -1;
    double curveAt = -1;
    for (double at = 0; at < 12'000 && curveAt < 0; at += STEP_MS) {
        game.run("wait 25");
        if (turnAt < 0 && game.hasButton("btn_shoot")) {
            turnAt = at;
        }
        if (frameAt < 0 && shown(helpFrame())) {
            frameAt = at;
            EXPECT_EQ(helpFrame().text(), "");
        }
        if (!curveDots().dots().empty() && shown(*curveDots().dots()[0])) {
            curveAt = at;
        }
    }
    ASSERT_GE(turnAt, 0) << "the player's turn came";
    ASSERT_GE(curveAt, 0) << "the help curve showed";
    EXPECT_NEAR(curveAt - turnAt, c.curveAfterMs, 2 * STEP_MS);
    if (c.element[0] == '\0') {
        EXPECT_LT(frameAt, 0) << "no frame before the curve";
    } else {
        EXPECT_NEAR(frameAt, turnAt, 2 * STEP_MS) << "the frame shows as the turn starts";
    }
    EXPECT_EQ(game.driver.errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(MatchSceneJourney, WindTexts,
                         testing::Values(WindTextCase{"NoElement", "", 500},
                                         WindTextCase{"AnEmptyElement", "<textwind></textwind>", 1500},
                                         WindTextCase{"AnEmptyTag", "<textwind/>", 1500}),
                         [](const testing::TestParamInfo<WindTextCase>& param) { return param.param.name; });

/// During a shot the weapon button greys its weapon with pictures of its own size, inside its frame.
TEST(MatchSceneJourney, TheWeaponButtonGreysItsWeaponsWithinItsFrame) {
    InProcess game;
    game.startFirstLevel();
    waitForTheShootButton(game);
    game.run("key Space down");
    game.run("wait 600");
    game.run("key Space up");
    game.run("wait 100");
    const auto button = framework::ObjectSearch::getID<framework::TouchButton>("btn_weapon_container");
    ASSERT_EQ(button->state(), "disabled") << "during the shot";
    const std::shared_ptr<platform::Node> look = button->objtpl()->childByName("disabled");
    ASSERT_TRUE(look && shown(*look));
    const platform::Rect frame = look->bounds(look->globalTransform());
    int icons = 0;
    for (int i = 0; i < button->numChildren(); ++i) {
        const auto* icon = dynamic_cast<const scene::IconWeapon*>(button->childAt(i).get());
        if (icon == nullptr) {
            continue;
        }
        ++icons;
        SCOPED_TRACE("icon " + std::to_string(icons));
        const platform::Node& greyed = *icon->childAt(1);
        EXPECT_TRUE(greyed.visible() && !icon->childAt(0)->visible()) << "the greyed picture in place of the weapon";
        const platform::Rect drawn = greyed.bounds(greyed.globalTransform());
        EXPECT_EQ(drawn.intersection(frame), drawn) << "inside the button's frame";
    }
    EXPECT_EQ(icons, 3) << "one for each weapon, all greyed";
    EXPECT_EQ(game.driver.errors(), 0);
}

} // namespace
} // namespace tamblor::journeys
