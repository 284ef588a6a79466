/*
 * Checks the match's gauges, timer, weapon icon, aim cross and nickname tag by what they show. A
 * test writes a value through the public methods and reads back the number, the text, the
 * visibility or the place, often from children deep in the artwork, so the order and names of
 * those children matter here. Each test makes its SceneRuntime before any display object, and the
 * tests of movement and counting use it to move the clock on.
 */
#include "framework/asxml/object_search.hpp"
#include "game/display/display_info_group.hpp"
#include "game/display/game_timer.hpp"
#include "game/display/icon_weapon.hpp"
#include "game/display/info_top_key_value.hpp"
#include "game/display/shoot_bar.hpp"
#include "game/display/wind_bar.hpp"

#include "../scene_fixture.hpp"
#include "platform/bitmap_text.hpp"
#include "platform/clip.hpp"
#include "platform/text/text_field.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tamblor::scene {
namespace {

/// The segments of a wind gauge that show.
/// The artwork is the bar's first child, and the segments follow it.
int litSegments(const WindBar& bar) {
    const auto& progress = bar.children().back()->asContainer()->children();
    // The count starts at the second child to leave out the artwork, so the container must hold at
    // least that one.
    return static_cast<int>(std::count_if(progress.begin() + 1, progress.end(),
                                          [](const platform::NodePtr& segment) { return segment->visible(); }));
}

std::string labelValue(const InfoTopKeyValue& label) {
    const auto& artwork = label.children().front()->asContainer();
    return artwork->requireChild<platform::TextField>("_tfvalue")->text();
}

TEST(WindBar, ShowsTheWindAndItsPercentage) {
    struct Case {
        double wind;
        bool shown;
        std::string label;
        int segments;
    };
    // The sign is dropped for both label and segments. Ten segments stand for full wind and the
    // count is rounded: 0.25 gives 2.5 and lights 3, while 0.04 gives 0.4 and lights none, though
    // the bar still shows. Only a wind of exactly 0 hides it in these cases.
    const Case cases[] = {
        {0, false, "0%", 0},     {-0.25, true, "25%", 3}, {0.25, true, "25%", 3},
        {1.4, true, "100%", 10}, {-0.04, true, "4%", 0},
    };
    SceneRuntime scene;
    // A gauge finds its label once and keeps it.
    auto label = std::make_shared<InfoTopKeyValue>();
    // Registered before the first gauge looks for it. The gauges of all cases share this one
    // label, so each case reads it right after its own write.
    framework::ObjectSearch::registerID(label, "windbar_text");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wind);
        WindBar bar;
        bar.init("_bg");
        bar.setProgress(c.wind);
        EXPECT_EQ(bar.progress(), std::clamp(c.wind, -1.0, 1.0));
        EXPECT_EQ(bar.children().back()->visible(), c.shown);
        EXPECT_EQ(labelValue(*label), c.label);
        EXPECT_EQ(litSegments(bar), c.segments);
    }
}

TEST(WindBar, MovesAtASteadyRate) {
    SceneRuntime scene;
    WindBar bar;
    bar.init("_bg2");
    bar.setProgress(0.5);
    bar.animTo(-1);
    // Half of the 1.2 s is gone, so the wind has moved 0.75 from 0.5 to -0.25. At 1.25 units a
    // second the tolerance of 0.05 allows for 40 ms of frame timing.
    scene.waitMs(600);
    EXPECT_NEAR(bar.progress(), -0.25, 0.05) << "1.5 units of wind take 1.2 s";
    scene.waitMs(700);
    EXPECT_EQ(bar.progress(), -1);
    // With no way left to go, the value must stay put rather than come out of a movement that
    // takes no time.
    bar.animTo(-1);
    EXPECT_EQ(bar.progress(), -1);
}

TEST(ShootBar, ReadsBackExactlyWhatWasWritten) {
    SceneRuntime scene;
    ShootBar bar;
    // Unlike the wind, the power is not clamped, and it is not rounded to what the bar can draw
    // either. The value read back is the one a shot would use, so the comparison is exact.
    bar.setProgress(1.02);
    EXPECT_EQ(bar.progress(), 1.02);
    bar.setProgress(1.0 / 54 * 3);
    EXPECT_EQ(bar.progress(), 1.0 / 54 * 3);
    bar.empty();
    EXPECT_EQ(bar.progress(), 0);
}

TEST(GameTimer, CountsDownFromTwentyAndEndsAfterTwentyOneSeconds) {
    SceneRuntime scene;
    GameTimer timer;
    int completes = 0;
    timer.addEventListener(platform::Event::COMPLETE, [&] { ++completes; });
    // The order is fixed: the time is set, `reset` puts it on show, and `start` sets it running.
    timer.setTime(20);
    timer.reset();
    timer.start();
    const auto number = [&] {
        const auto& artwork = timer.children().front()->asContainer();
        return artwork->requireChild<platform::Sprite>("mc_time")->requireChild<platform::TextField>("_tf");
    };
    EXPECT_EQ(number()->text(), "20");
    // The first number stays for two seconds, so after n whole seconds, from the first on, the
    // text is 21 - n: 19 after 2 s, 8 after 13 s and 0 after 21 s.
    scene.waitMs(1000);
    EXPECT_EQ(number()->text(), "20");
    scene.waitMs(1000);
    EXPECT_EQ(number()->text(), "19");
    scene.waitMs(11000);
    EXPECT_EQ(number()->text(), "8");
    EXPECT_EQ(number()->textColor(), 0xFF2020u);
    scene.waitMs(7999);
    EXPECT_EQ(completes, 0);
    scene.waitMs(1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(number()->text(), "0");
    // The number blinks near the end, so the finish must leave it shown and not in a hidden half.
    EXPECT_TRUE(number()->parent()->visible());
    scene.waitMs(3000);
    EXPECT_EQ(completes, 1);
}

TEST(GameTimer, AResetInTheLastSecondsStopsTheBlink) {
    SceneRuntime scene;
    GameTimer timer;
    const auto holder = timer.children().front()->asContainer()->requireChild<platform::Sprite>("mc_time");
    timer.setTime(10);
    timer.reset();
    timer.start();
    // From 10, the count reaches 8 after 3 s, and half a second later the blink is in its hidden
    // half.
    scene.waitMs(3500);
    EXPECT_FALSE(holder->visible()) << "the count of 8 blinks";
    timer.reset();
    EXPECT_TRUE(holder->visible());
    // Checks 500 ms apart fall on both halves of the old blink, so a tick left running would be
    // caught hiding or scaling the number.
    for (int half = 0; half < 4; ++half) {
        scene.waitMs(500);
        EXPECT_TRUE(holder->visible()) << "a fresh count does not blink";
        EXPECT_EQ(holder->scaleX(), 1);
    }
}

TEST(GameTimer, CannotStartWithoutATime) {
    SceneRuntime scene;
    GameTimer timer;
    EXPECT_EQ(support::errorOf([&] { timer.start(); }), "time is not defined");
    EXPECT_EQ(timer.width(), GameTimer::WIDTH);
}

TEST(IconWeapon, StepsItsFuseRoundFromOneToFive) {
    SceneRuntime scene;
    IconWeapon icon("MenuIconGrenade", "MenuIconGrenadeDisabled", true, false);
    EXPECT_EQ(icon.nbsec(), 3);
    icon.changeSeconds();
    EXPECT_EQ(icon.nbsec(), 4);
    icon.setNbsec(5);
    icon.changeSeconds();
    EXPECT_EQ(icon.nbsec(), 1);
    // Nothing is checked after this: the clock runs on while the icon still lives, and the test
    // passes if nothing throws.
    scene.waitMs(400);
}

TEST(DisplayInfoGroup, TurnsTheCrossAboutTheAimOrigin) {
    SceneRuntime scene;
    DisplayInfoGroup group;
    const ShootTarget& marker = *group.shootTarget();
    EXPECT_EQ(marker.y(), -17);
    struct Case {
        double angle;
        platform::Point cross;
    };
    // The cross lies 80 pixels from the origin at (80 cos, 80 sin). As y grows downwards, -pi / 2
    // puts it straight above.
    for (const Case& c : {Case{0, {80, 0}}, Case{-std::numbers::pi / 2, {0, -80}}, Case{std::numbers::pi, {-80, 0}}}) {
        group.shootTarget()->setRotation(c.angle);
        EXPECT_NEAR(marker.positionCross().x, c.cross.x, 1e-9);
        EXPECT_NEAR(marker.positionCross().y, c.cross.y, 1e-9);
        EXPECT_EQ(marker.rotation(), c.angle);
        // The marker has a `rotation` of its own that gives the aim, so the cast is needed to
        // reach the rotation of the node.
        EXPECT_EQ(static_cast<const platform::Node&>(marker).rotation(), 0) << "only the line turns";
    }
}

TEST(TankInfo, CutsALongNickname) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // Fifteen characters are kept as they are. A sixteenth is cut and dots are added, so the shown
    // text may be 18 long.
    const Case cases[] = {
        {"abcdefghijklmno", "abcdefghijklmno"},
        {"abcdefghijklmnop", "abcdefghijklmno..."},
        {"", ""},
    };
    SceneRuntime scene;
    TankInfo tag;
    const auto text = std::dynamic_pointer_cast<platform::BitmapText>(tag.childAt(0));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "Nickname");
    // A room this wide never pushes the text aside, which leaves centring as the only rule at work
    // below.
    tag.setRoom(-1000, 1000);
    EXPECT_EQ(text->x(), 0) << "the placeholder starts at the tag's origin until a name is given";
    for (const Case& c : cases) {
        tag.setName(c.name);
        EXPECT_EQ(text->text(), c.shown);
        EXPECT_DOUBLE_EQ(text->x(), -text->width() / 2) << "centred on the monkey";
    }
    EXPECT_FALSE(tag.touchable());
}

TEST(TankInfo, StaysInsideItsRoomAndCentredWhereItFits) {
    constexpr double MAP = 720;
    constexpr double M = TankInfo::MARGIN_ROOM;
    struct Case {
        const char* what;
        std::string name;
        double monkeyX; ///< In a map from 0 to `MAP`.
        bool roomFirst; ///< The room comes before the name, as at the start of a match.
        bool centred;
    };
    // Both orders of the two calls are covered, since the name sets the width and the room sets
    // the limits, and either may arrive last.
    const Case cases[] = {
        {"short, in the middle", "Kiki", 360, true, true},
        {"long, at the left end", "ABCDEFGHIJKLMNOP", 20, true, false},
        {"long, at the right end", "ABCDEFGHIJKLMNOP", 700, false, false},
        {"short, at the right end", "Computer", 700, true, false},
        {"long, fitting a little way in", "ABCDEFGHIJKLMNOP", 100, false, true},
    };
    SceneRuntime scene;
    for (const Case& c : cases) {
        TankInfo tag;
        const auto text = std::dynamic_pointer_cast<platform::BitmapText>(tag.childAt(0));
        if (c.roomFirst) {
            // The room is given relative to the monkey: at 20 on the map it reaches from -20 to
            // 700.
            tag.setRoom(-c.monkeyX, MAP - c.monkeyX);
            tag.setName(c.name);
        } else {
            tag.setName(c.name);
            tag.setRoom(-c.monkeyX, MAP - c.monkeyX);
        }
        const double width = text->width();
        const double left = c.monkeyX + text->x();
        const double centred = c.monkeyX - width / 2;
        SCOPED_TRACE(c.what);
        EXPECT_GE(left, M);
        EXPECT_LE(left + width, MAP - M);
        if (c.centred) {
            EXPECT_DOUBLE_EQ(text->x(), -width / 2) << "fits, so stays centred";
        } else {
            EXPECT_NE(left, centred);
            // A pushed tag must touch one of the two margins exactly; lying further inside would
            // mean it moved too far.
            EXPECT_TRUE(std::abs(left - M) < 1e-9 || std::abs(left + width - (MAP - M)) < 1e-9)
                << "moved only as far as it must";
        }
    }
}

} // namespace
} // namespace tamblor::scene
