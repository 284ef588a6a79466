/*
 * Drives the computer's and the player's controllers with small fakes and checks the inputs they
 * give: the aimed angle and whether fire is held. The computer's tests hand over a marker and a
 * bar, start an action, then move the clock on and read the inputs between steps. The player's
 * tests go through a fixture that dispatches touches on a root sprite, while the marker, the
 * camera and the listeners count what comes back. Order matters in both: targets are set before an
 * action starts, and locks are changed in the middle of a touch on purpose.
 */
#include "framework/display/touch_button.hpp"
#include "game/controller/aim_marker.hpp"
#include "game/controller/camera_operator.hpp"
#include "game/controller/computer_controller.hpp"
#include "game/controller/controller_event.hpp"
#include "game/controller/human_controller.hpp"
#include "game/controller/power_gauge.hpp"
#include "game/engine/physics/character_body.hpp"
#include "platform/input_events.hpp"
#include "platform/loop.hpp"
#include "platform/shape.hpp"
#include "platform/stage.hpp"
#include "records/data_global.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace tamblor::play {
namespace {

constexpr double PI = std::numbers::pi;

class Marker final : public AimMarker {
public:
    double aim = 0;
    double rotation() const override { return aim; }
    // The cross stays at {80, 0} whatever `aim` says, so a test can grab it there with any
    // starting angle and know the offset between finger and aim.
    platform::Point positionCross() const override { return {80, 0}; }
    const platform::Node& aimFrame() const override { return _frame; }
    void setMouseOver() override { ++overs; }
    void setMouseOut() override { ++outs; }
    int overs = 0;
    int outs = 0;

private:
    platform::Sprite _frame;
};

class Bar final : public PowerGauge {
public:
    double value = 0;
    double progress() const override { return value; }
    void setProgress(double progress) override { value = progress; }
};

/// The bar as the engine fills it while the computer plays: three steps of 1/54 each frame, summed.
constexpr double COMPUTER_STEP = 3.0 / 54;

// Fire is let go at the first step where the bar is less than about 0.03 short of the power. For
// 0.14 step 2 is enough (0.111), but for 0.53 step 9 (0.5) is not, so fire is held until step 10.
// A power of 0.05 counts as 0.1 and also goes at step 2.
TEST(ComputerController, LetsGoOfFireAtTheStepOfThePower) {
    struct Case {
        double power;
        int step; ///< Of the engine's bar at which fire is let go; 18 fills the bar first.
    };
    const Case cases[] = {{0.05, 2},  {0.10, 2},  {0.14, 2},  {0.15, 3},  {0.52, 9}, {0.53, 10},
                          {0.86, 15}, {0.87, 16}, {0.97, 17}, {0.98, 18}, {1.0, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.power);
        support::TestRuntime runtime;
        Marker marker;
        Bar bar;
        ComputerController computer;
        computer.setShootTarget(marker);
        computer.setShootBar(bar);
        computer.simulateAction(0, c.power);
        // The marker already stands at the wanted angle, so the press comes after 100 ms and 200
        // ms is well past it. The bar is still 0 then, as only the loop below fills it.
        runtime->advance(200);
        ASSERT_TRUE(computer.getInputs().fire());
        int step = 0;
        while (computer.getInputs().fire() && step < 18) {
            // The bar rises before the frame runs, so the controller judges the new value in that
            // same frame and `step` names the value it acted on.
            bar.value += COMPUTER_STEP;
            ++step;
            runtime->advanceFrames(1);
        }
        EXPECT_EQ(step, c.step);
        if (c.step < 18) {
            EXPECT_EQ(bar.value, std::max(c.power, 0.1)); // The shot leaves with exactly the power.
        }
    }
}

TEST(ComputerController, TurnsTheAimNeverThroughStraightDown) {
    struct Case {
        double from;
        double to;
        double seconds;
        double end;
    };
    // Angles grow clockwise on the screen, so pi / 2 points straight down. From -2.67 to 2.9 the
    // turn goes down to 2.9 - 2 pi = -3.38, a way of 0.71 rad, and the result is left outside
    // (-pi, pi]. The time goes by bands, not in proportion: 0.01 rad takes 0.1 s, 0.1 to 1 rad
    // takes 0.25 s and 2.5 rad takes 1.25 s.
    const Case cases[] = {
        {-1.0, -1.01, 0.1, -1.01}, {-0.5, -1.5, 0.25, -1.5},
        {0, -2.5, 1.25, -2.5},     {-2.67, 2.9, 0.25, 2.9 - 2 * PI}, // Round by the top rather than through the ground.
        {3.0, 2.9, 0.25, 2.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        support::TestRuntime runtime;
        Marker marker;
        marker.aim = c.from;
        ComputerController computer;
        computer.setShootTarget(marker);
        EXPECT_EQ(computer.setAngleShootTarget(c.to), c.seconds);
        runtime->advance(c.seconds * 1000 + 100);
        EXPECT_DOUBLE_EQ(computer.getInputs().angleShoot(), c.end);
    }
}

TEST(ComputerController, PressesFireOnceTheAimHasTurned) {
    struct Case {
        double from;
        double pressMs;
    };
    // Turns of 0.5 and 2 rad take 0.25 and 1.25 s, and the press follows 100 ms later, at 350 and
    // 1350 ms. The checks stand 1 ms before and 1 ms after that moment.
    for (const Case& c : {Case{0.005, 100}, Case{-0.5, 350}, Case{-2.0, 1350}}) {
        SCOPED_TRACE(c.pressMs);
        support::TestRuntime runtime;
        Marker marker;
        marker.aim = c.from;
        Bar bar;
        ComputerController computer;
        computer.setShootTarget(marker);
        computer.setShootBar(bar);
        computer.simulateAction(0, 0.5);
        runtime->advance(c.pressMs - 1);
        EXPECT_FALSE(computer.getInputs().fire());
        runtime->advance(2);
        EXPECT_TRUE(computer.getInputs().fire());
        // Quitting the match drops the release and the press.
        computer.cancelAction();
        EXPECT_FALSE(computer.isShooting());
        EXPECT_FALSE(computer.getInputs().fire());
    }
}

class FakeCamera final : public CameraOperator {
public:
    platform::Point cameraPosition() const override { return {}; }
    void startPanning(double, double) override { ++pans; }
    void panning(double, double) override { ++moves; }
    void stopPanning(double, double) override { ++stops; }
    void lockPanning() override {}
    int pans = 0;
    int moves = 0;
    int stops = 0;
};

class Player {
public:
    Player() {
        records::DataGlobal::setGpuRoot(root);
        _runtime->stage().scene().addChild(root);
        root->addChild(fireZone);
        human = std::make_shared<HumanController>(_runtime->stage(), *button, *fireZone, camera, *root);
        human->setShootTarget(marker);
        human->setChar(body);
        human->addEventListener(ControllerEvent::DROP_SHOOT_TARGET,
                                [this](ControllerEvent& event) { drops.push_back(event.angle); });
    }

    // Every touch is dispatched on the root, as if it had bubbled there, and `target` says what
    // the finger hit. Without a target it counts as a touch on the root itself.
    void touch(int id, platform::TouchEvent::Step phase, platform::Point at, platform::Node* target = nullptr) {
        platform::TouchEvent event(platform::TouchEvent::TOUCH);
        event.touch = {id, phase, target != nullptr ? target : root.get(), at};
        root->dispatchEvent(event);
    }

    support::TestRuntime _runtime;
    std::shared_ptr<platform::Sprite> root = std::make_shared<platform::Sprite>();
    std::shared_ptr<platform::Shape> fireZone = std::make_shared<platform::Shape>(100, 47, platform::Rgb{0xFF0000});
    std::shared_ptr<framework::TouchButton> button = std::make_shared<framework::TouchButton>();
    // The camera, the marker and the body are passed to the controller by reference, so they are
    // declared before `human` and destroyed after it.
    FakeCamera camera;
    Marker marker;
    sim::CharacterBody body{"A"};
    std::shared_ptr<HumanController> human;
    std::vector<double> drops;
};

TEST(HumanController, DragsTheAimFromWhereItWas) {
    using Step = platform::TouchEvent::Step;
    Player player;
    player.human->setLock(false);
    player.marker.aim = 3.0;
    player.touch(1, Step::Began, {80, 0}); // On the cross: a drag, with an offset of 3 rad to the finger.
    EXPECT_EQ(player.marker.overs, 1);
    player.touch(1, Step::Moved, {80 * std::cos(0.1), 80 * std::sin(0.1)});
    EXPECT_DOUBLE_EQ(player.human->getInputs().angleShoot(), 3.1);
    // Past a half turn, the aim is written in (-pi, pi], not as 3.5.
    player.touch(1, Step::Moved, {80 * std::cos(0.5), 80 * std::sin(0.5)});
    EXPECT_DOUBLE_EQ(player.human->getInputs().angleShoot(), 3.5 - 2 * PI);
    // Locking in the middle of a drag freezes the aim but does not end the drag: the finger's way
    // back to {80, 0} is ignored, and lifting it still reports the last angle.
    player.human->setLock(true);
    player.touch(1, Step::Moved, {80, 0});
    EXPECT_DOUBLE_EQ(player.human->getInputs().angleShoot(), 3.5 - 2 * PI);
    player.touch(1, Step::Ended, {80, 0});
    ASSERT_EQ(player.drops.size(), 1U);
    EXPECT_DOUBLE_EQ(player.drops[0], 3.5 - 2 * PI);
    // Not a number stands for no aim at all, so readers must test for it before they use the
    // angle.
    EXPECT_TRUE(std::isnan(player.human->getInputs().angleShoot()));
}

TEST(HumanController, FiresOnlyWhileUnlocked) {
    using Step = platform::TouchEvent::Step;
    Player player;
    // Locked, the fire zone takes no touch: a touch far from the cross pans, and never fires.
    player.touch(1, Step::Began, {500, 300});
    player.human->setLock(false);
    player.touch(1, Step::Ended, {500, 300});
    EXPECT_FALSE(player.human->getInputs().fire());
    EXPECT_TRUE(player.fireZone->touchable());

    int starts = 0;
    player.human->addEventListener(ControllerEvent::START_SHOOT, [&starts] { ++starts; });
    player.touch(2, Step::Began, {500, 300}, player.fireZone.get());
    player.touch(3, Step::Began, {510, 300}, player.fireZone.get());
    EXPECT_TRUE(player.human->getInputs().fire());
    // The lift is sent with the root as its target, not the fire zone, so letting go must not
    // depend on where the finger ends. Finger 2 is still down here.
    player.touch(3, Step::Ended, {510, 300});
    EXPECT_FALSE(player.human->getInputs().fire()); // Lifting either finger lets go.
    EXPECT_EQ(starts, 2);

    // A touch exactly 65 pixels from the cross pans.
    player.human->lockPan(false);
    // The limit itself belongs to the pan; only a touch nearer than that grabs the cross.
    player.touch(4, Step::Began, {80 + HumanController::GRAB_DISTANCE, 0});
    EXPECT_EQ(player.camera.pans, 1);
}

TEST(HumanController, PansOnlyWithAFingerThatBeganUnlocked) {
    using Step = platform::TouchEvent::Step;
    Player player;
    int panEvents = 0;
    player.human->addEventListener(ControllerEvent::PANNING, [&panEvents] { ++panEvents; });
    player.touch(1, Step::Began, {500, 300}); // The pan is locked at first.
    player.human->lockPan(false);
    player.touch(1, Step::Moved, {450, 300});
    player.touch(1, Step::Ended, {450, 300});
    EXPECT_EQ(player.camera.pans + player.camera.moves + player.camera.stops, 0);
    // The event is sent for a move even when the camera may not follow: one here, and two more
    // from the second finger, whose last move comes after its pan has ended.
    EXPECT_EQ(panEvents, 1);

    player.touch(2, Step::Began, {500, 300});
    player.touch(2, Step::Moved, {450, 300});
    player.human->lockPan(false); // Unlocking again ends this pan: no more moves, and no glide.
    player.touch(2, Step::Moved, {400, 300});
    player.touch(2, Step::Ended, {400, 300});
    EXPECT_EQ(player.camera.pans, 1);
    EXPECT_EQ(player.camera.moves, 1);
    EXPECT_EQ(player.camera.stops, 0);
    EXPECT_EQ(panEvents, 3);
}

} // namespace
} // namespace tamblor::play
