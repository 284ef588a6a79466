/*
 * Runs the help coach through whole turns on a staged scene and checks which text, hand and dotted
 * curve show at given moments. Coach builds the scene and hands it to HelpManager with init and
 * then initGame. The tests call startTurn, move the clock on with until, and read the result back
 * from the children of the viewport and the world. HelpManager, AnimManager, Constantes and Cookie
 * are reached through static calls, so a test sets the cookie it depends on before it starts a
 * turn.
 */
#include "game/anim/help_manager.hpp"

#include "../scene_fixture.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/cookie.hpp"
#include "framework/display/touch_button.hpp"
#include "game/anim/anim_manager.hpp"
#include "game/anim/help_frame.hpp"
#include "game/camera/cameraman.hpp"
#include "game/controller/controller_event.hpp"
#include "game/display/display_info_group.hpp"
#include "game/display/shoot_bar.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tamblor::scene {
namespace {

using platform::Point;

// The samples compare the frame's text with these strings, so a change of wording here has to be
// made in the expected values too.
constexpr std::string_view TEXTS = R"(<constantes><texts><help>
    <help_goal>Goal</help_goal><help_rotate>Turn</help_rotate><help_shoot>Shoot</help_shoot>
    <help_shoot_insist1>Hold</help_shoot_insist1><help_shoot_insist2>Longer</help_shoot_insist2>
</help></texts></constantes>)";

// Four points give two dots, since a curve puts a dot on every second point: here on the first and
// the third.
const std::vector<Point> CURVE = {{100, 200}, {120, 190}, {140, 185}, {160, 183}};

/// The coach over a scene of 480 x 320 on a map 2000 wide, the hero left of its opponent.
struct Coach : SceneRuntime {
    // The camera built further down takes the world and the background in its initialiser, so both
    // have to be declared before it: members are initialised in the order of their declaration.
    platform::SpritePtr world = std::make_shared<platform::Sprite>();
    platform::SpritePtr effects = std::make_shared<platform::Sprite>();
    platform::SpritePtr background = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Sprite> viewport = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::EventDispatcher> controller = std::make_shared<platform::EventDispatcher>();
    std::shared_ptr<framework::TouchButton> button = std::make_shared<framework::TouchButton>();
    std::shared_ptr<ShootBar> bar = std::make_shared<ShootBar>();
    platform::SpritePtr windbar = std::make_shared<platform::Sprite>();
    std::shared_ptr<Cameraman> cameraman =
        std::make_shared<Cameraman>(Camera({{world, 1}, {background, 0.3}}), Point{480, 320});
    std::shared_ptr<PosedActor> hero = std::make_shared<PosedActor>("A");
    std::shared_ptr<PosedActor> target = std::make_shared<PosedActor>("B");
    std::shared_ptr<DisplayInfoGroup> group = std::make_shared<DisplayInfoGroup>();
    // Time already spent by until, which turns an absolute moment into a wait. startTurn does not
    // set it back, so in a test with two turns the moments still count from the first one.
    double elapsedMs = 0;

    explicit Coach(std::vector<std::optional<std::string>> windTexts = {}) {
        framework::ObjectSearch::reset();
        framework::Constantes::addXML(TEXTS);
        world->addChild(effects);
        runtime->stage().addChild(world);
        runtime->stage().addChild(viewport);
        // One sprite serves as locators, effects and fixed layer, which is enough here because no
        // test looks at these layers.
        AnimManager::init({.locators = effects, .effects = effects, .world = world, .fixed = effects}, {hero, target});
        cameraman->update({2000, 320});
        hero->setPosition({200, 250});
        target->setPosition({900, 250});
        // The viewport is empty until this call. The accessors below count on finding the text
        // frame as its first child and the hand as its second.
        HelpManager::init({.viewport = viewport,
                           .controller = controller,
                           .btnshoot = button,
                           .shootbar = bar,
                           .cameraman = cameraman,
                           .windbar = windbar,
                           .windTexts = std::move(windTexts)});
        HelpManager::initGame(hero, target, group);
    }

    // The cast to a reference throws std::bad_cast if the first child is of another type, so a
    // changed child order fails loudly instead of reading the wrong node.
    [[nodiscard]] HelpFrame& frame() const { return dynamic_cast<HelpFrame&>(*viewport->childAt(0)); }
    [[nodiscard]] platform::Node& hand() const { return *viewport->childAt(1); }
    [[nodiscard]] bool curveShown() const {
        // Takes the curve to be the last child of the world, so a test must not add anything to
        // the world after the coach is set up. Child 0 of the curve is the drawer that holds the
        // dots. A visible curve without dots counts as not shown.
        const auto& curve = world->children().back();
        return curve->visible() && curve->asContainer()->childAt(0)->asContainer()->numChildren() > 0;
    }

    /// Runs the clock on to that time since the turn began.
    void until(double ms) {
        // After until(20), until(1450) waits 1430 ms. Moments must therefore be given in rising
        // order.
        waitMs(ms - elapsedMs);
        elapsedMs = ms;
    }

    // The tests check the frame and the hand right after this call without moving the clock, so
    // the coach has to react while the event is being dispatched.
    void send(std::string_view type) { controller->dispatchEvent(play::ControllerEvent(type)); }
};

/// What the coach shows at one moment of a turn; an empty text is a hidden frame.
struct Sample {
    double atMs;
    std::string frame;
    bool curve;
};

// Most samples stand 50 ms to either side of a change, so a hint may shift a little without
// failing. In the early level the curve is absent at 20, shown at 550 and 3450 and gone at 3550,
// which fits a show of about three seconds. With a wind text the same three seconds run from about
// 1500 to 4500.
TEST(HelpManager, TimesTheHintsOfATurn) {
    struct Case {
        const char* name;
        // Counts from 0, so 0 is the first level and 7 the eighth. It is also the index into the
        // wind texts and has to stay below their ten entries.
        int level;
        std::optional<std::string> windText;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        {"a wind text moves the curve later",
         3,
         "Mind the wind",
         {{20, "Mind the wind", false},
          {1450, "Mind the wind", false},
          {1550, "Mind the wind", true},
          {2750, "", true},
          {4450, "", true},
          {4550, "", false},
          {7050, "Turn", false}}},
        {"the curve of an early level",
         3,
         std::nullopt,
         {{20, "", false}, {550, "", true}, {3450, "", true}, {3550, "", false}, {7050, "Turn", false}}},
        {"no curve after the seventh level",
         7,
         std::nullopt,
         {{550, "", false}, {1550, "", false}, {7050, "Turn", false}}},
        {"the tutorial of the first level",
         0,
         std::nullopt,
         {{550, "Goal", false},
          {2050, "", false},
          {2550, "Turn", false},
          {6050, "Shoot", false},
          {8550, "", true},
          {11450, "", true},
          {11550, "", false},
          {15450, "", false},
          {15550, "Turn", false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Ten empty entries, of which one at most is filled: a level without a text goes straight
        // to its curve or its idle hint.
        std::vector<std::optional<std::string>> windTexts(10);
        windTexts[static_cast<std::size_t>(c.level)] = c.windText;
        // A new coach for each case starts the elapsed time at 0 and sets HelpManager up again, so
        // no hint of the case before is carried over.
        Coach coach(windTexts);
        HelpManager::startTurn(c.level, 0, "modeLocal", CURVE);
        for (const Sample& sample : c.samples) {
            SCOPED_TRACE(sample.atMs);
            coach.until(sample.atMs);
            // A hidden frame is compared as an empty text whatever string it still holds, so
            // visibility and wording are checked in one step.
            EXPECT_EQ(coach.frame().visible() ? coach.frame().text() : "", sample.frame);
            EXPECT_EQ(coach.curveShown(), sample.curve);
        }
    }
}

TEST(HelpManager, TheHelpCurveShowsItsFirstDotWhenItShows) {
    Coach coach;
    HelpManager::startTurn(3, 0, "modeLocal", CURVE);
    // The dots are already in the drawer when the turn starts, half a second before the curve
    // shows, so the drawer can be fetched here and watched from then on.
    const auto drawer = coach.world->children().back()->asContainer()->childAt(0)->asContainer();
    ASSERT_EQ(drawer->numChildren(), 2);
    coach.until(500);
    ASSERT_TRUE(coach.curveShown());
    EXPECT_TRUE(drawer->childAt(0)->visible()) << "with the call that shows the curve";
    EXPECT_FALSE(drawer->childAt(1)->visible());
    coach.until(534);
    EXPECT_FALSE(drawer->childAt(1)->visible());
    coach.until(535);
    EXPECT_TRUE(drawer->childAt(1)->visible()) << "35 ms later";
}

TEST(HelpManager, PlaysTheTutorialOnlineOnlyOnce) {
    Coach coach;
    // The cookie decides whether an online turn plays the tutorial. False asks for it, and the
    // check below shows that it has been set to true by the time the first hint is up.
    framework::Cookie::setValue("bAnimHelpInit", false);
    HelpManager::startTurn(-1, 0, "modeOnline");
    coach.until(550);
    EXPECT_EQ(coach.frame().text(), "Goal");
    EXPECT_EQ(framework::Cookie::getValue("bAnimHelpInit").toBool(), true);

    HelpManager::stopTurn(false);
    HelpManager::startTurn(-1, 2, "modeOnline");
    // The second turn began at 550 on this clock, so 7500 is 6950 ms into it and 7600 is 7050 ms,
    // one on each side of the idle delay of 7 s.
    coach.until(7500);
    EXPECT_FALSE(coach.frame().visible());
    coach.until(7600);
    EXPECT_EQ(coach.frame().text(), "Turn") << "the idle hint alone, 7 s after the turn began";
}

TEST(HelpManager, ADragEndsTheTutorialAndTheShootHintFollows) {
    Coach coach;
    HelpManager::startTurn(0, 0, "modeLocal", CURVE);
    // At 3000 the tutorial is on its rotate hint, which comes with the hand, so there is something
    // on the screen for the drag to take away.
    coach.until(3000);
    ASSERT_TRUE(coach.hand().visible());
    coach.send(play::ControllerEvent::UPDATE_SHOOT_TARGET);
    EXPECT_FALSE(coach.frame().visible());
    EXPECT_FALSE(coach.hand().visible());
    coach.until(3500);
    // The drop starts two waits: the shoot hint comes about 1 s later, between 4450 and 4550, and
    // the idle hint 7 s later, at about 10500.
    coach.send(play::ControllerEvent::DROP_SHOOT_TARGET);
    coach.until(4450);
    EXPECT_FALSE(coach.frame().visible());
    coach.until(4550);
    EXPECT_EQ(coach.frame().text(), "Shoot");
    // An undisturbed tutorial would have its curve up by 8550.
    coach.until(8600);
    EXPECT_FALSE(coach.curveShown()) << "the rest of the tutorial was dropped";
    coach.until(10450);
    EXPECT_FALSE(coach.frame().visible());
    coach.until(10550);
    EXPECT_EQ(coach.frame().text(), "Shoot") << "the idle hint, 7 s after the drop";
}

TEST(HelpManager, TheRotateHintTurnsRoundWhereTheMonkeyStoodWhenItBegan) {
    Coach coach;
    framework::Cookie::setValue("bAnimHelpInit", true);
    HelpManager::startTurn(-1, 1, "modeOnline");
    coach.until(7010);
    ASSERT_EQ(coach.frame().text(), "Turn");
    // Subtracting the camera position turns the hero's place in the world into a place on the
    // screen, where the hand is drawn.
    const Point pivot = Point{200, 250} - coach.cameraman->cameraPosition();
    const Point hand{coach.hand().x(), coach.hand().y()};
    const double radius = std::hypot(hand.x - pivot.x, hand.y - pivot.y);

    // The camera jumps away before the hand starts to turn.
    auto elsewhere = std::make_shared<PosedActor>("B");
    elsewhere->setPosition({1000, 250});
    coach.cameraman->track(elsewhere, nullptr, true);
    ASSERT_NE(coach.cameraman->cameraPosition().x, 0);

    // If the pivot were worked out again from the moved camera, the hand would be displaced by the
    // jump and its distance from the old pivot would change.
    coach.until(7800);
    const Point turned{coach.hand().x(), coach.hand().y()};
    EXPECT_NE(turned.x, hand.x) << "the hand has turned";
    EXPECT_NEAR(std::hypot(turned.x - pivot.x, turned.y - pivot.y), radius, 1e-9);
    // Screen y grows downwards, so a smaller y is higher up.
    EXPECT_LT(turned.y, hand.y) << "an aim to the right first turns up";
}

TEST(HelpManager, APauseEmptiesThePowerBarAndFiringLeavesIt) {
    struct Case {
        const char* name;
        bool paused;
        bool barShown;
        double progress;
    };
    const Case cases[] = {
        {"a pause", true, false, 0},
        {"fire pressed", false, true, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Coach coach;
        framework::Cookie::setValue("bAnimHelpInit", true);
        HelpManager::startTurn(-1, 1, "modeOnline");
        coach.until(7050);
        ASSERT_TRUE(coach.frame().visible());
        // The bar is set half full by hand, so both endings start from the same state: a pause has
        // to hide and empty it, while firing has to leave it as it is for the shot.
        coach.bar->setVisible(true);
        coach.bar->setProgress(0.5);
        if (c.paused) {
            HelpManager::stopTurn(false);
        } else {
            coach.send(play::ControllerEvent::START_SHOOT);
        }
        EXPECT_FALSE(coach.frame().visible());
        EXPECT_FALSE(coach.hand().visible());
        EXPECT_EQ(coach.bar->visible(), c.barShown);
        EXPECT_EQ(coach.bar->progress(), c.progress);
        // An idle wait started again at 7050 would be over at 14050, so a hint that came back
        // would be visible by now.
        coach.until(14100);
        EXPECT_FALSE(coach.frame().visible()) << "silent until the next turn";
    }
}

} // namespace
} // namespace tamblor::scene
