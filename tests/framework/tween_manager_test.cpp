/*
 * Checks how a manager starts, delays, replaces and ends tweens of a sprite's named properties.
 * Each test builds a TestRuntime first, queues tweens and then moves the clock with `advance`, so
 * the expected values follow from elapsed time alone. Times passed to `tween` are in seconds,
 * those passed to `advance` in milliseconds. Property and object together decide which tweens
 * compete: a new one on the same pair displaces the old, while other properties run on. Completion
 * belongs to the manager as a whole and comes when its last running or waiting tween ends.
 */
#include "framework/tween_manager.hpp"
#include "platform/easing.hpp"
#include "platform/loop.hpp"
#include "platform/numeric.hpp"
#include "platform/sprite.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using support::errorOf;
using support::TestRuntime;

/// Frames come 30 times a second, so a multiple of 100 ms ends on a frame.
TEST(TweenManager, FollowsTheDefaultEaseOut) {
    TestRuntime runtime;
    auto sprite = std::make_shared<platform::Sprite>();
    TweenManager tweens;
    // With no easing given the curve slows towards its end: halfway through, 1 - (1 - 0.5)² = 0.75
    // of the way is done, hence 75 and not 50.
    tweens.tween(*sprite, "x", 0, 100, 1);
    EXPECT_EQ(sprite->x(), 0);
    runtime->advance(500);
    EXPECT_NEAR(sprite->x(), 75, 1e-9);
    // The total of 1100 ms passes the end at 1000 ms, and the value must stop exactly on 100, so
    // no tolerance is allowed here.
    runtime->advance(600);
    EXPECT_EQ(sprite->x(), 100);
}

TEST(TweenManager, AlphaShowsAtTheStartAndHidesOnlyAtZero) {
    TestRuntime runtime;
    auto faded = std::make_shared<platform::Sprite>();
    auto dim = std::make_shared<platform::Sprite>();
    auto shown = std::make_shared<platform::Sprite>();
    // Hidden beforehand, so that only the start of the fade-in can make it visible again; that
    // happens inside `tween`, before any frame.
    shown->setVisible(false);
    TweenManager tweens;
    tweens.tween(*faded, "alpha", 1, 0, 0.5);
    // Ends just above zero: visibility depends on the alpha that is reached, not on the direction
    // of the fade.
    tweens.tween(*dim, "alpha", 1, 0.01, 0.5);
    tweens.tween(*shown, "alpha", 0, 1, 0.5);
    EXPECT_TRUE(shown->visible());
    runtime->advance(600);
    EXPECT_FALSE(faded->visible());
    EXPECT_TRUE(dim->visible());
    EXPECT_TRUE(shown->visible());
}

TEST(TweenManager, AFadeInStopsARunningFadeOut) {
    TestRuntime runtime;
    auto sprite = std::make_shared<platform::Sprite>();
    TweenManager tweens;
    tweens.tween(*sprite, "alpha", 1, 0, 1, 0, platform::easing::linear);
    runtime->advance(500);
    // Takes over halfway through the fade-out. Were the first tween still alive, it would reach
    // alpha 0 at 1000 ms and hide the sprite while the fade-in runs.
    tweens.tween(*sprite, "alpha", 0.2, 1, 1, 0, platform::easing::linear);
    // The start value 0.2 is written at once, with no frame in between, in place of the 0.5 that
    // the fade-out had reached.
    EXPECT_DOUBLE_EQ(sprite->alpha(), 0.2);
    runtime->advance(2000);
    EXPECT_TRUE(sprite->visible());
    EXPECT_EQ(sprite->alpha(), 1);
}

TEST(TweenManager, ADelayedTweenKeepsThePropertyAndReplacesOnlyWhenItStarts) {
    TestRuntime runtime;
    auto sprite = std::make_shared<platform::Sprite>();
    TweenManager tweens;
    // Linear, 300 pixels in 3 seconds, so x in this stage is simply a tenth of the elapsed
    // milliseconds: 30 at 300 ms, 90 at 900 ms.
    tweens.tween(*sprite, "x", 0, 300, 3, 0, platform::easing::linear);
    runtime->advance(300);
    tweens.tween(*sprite, "x", 500, 600, 1, 0.9, platform::easing::linear);
    // The first tween runs on during the delay.
    EXPECT_NEAR(sprite->x(), 30, 1e-9);
    runtime->advance(600);
    EXPECT_NEAR(sprite->x(), 90, 1e-9);
    // The delay of 0.9 s counts from 300 ms, so the second tween starts at 1200 ms and x jumps
    // from the first tween's path to 500. Another 500 ms is half of its one second, which gives
    // 550.
    runtime->advance(300);
    EXPECT_NEAR(sprite->x(), 500, 1e-9);
    runtime->advance(500);
    EXPECT_NEAR(sprite->x(), 550, 1e-9);
    // Runs past 3000 ms, where the first tween would have put x on 300 had it not been stopped
    // when the second one started.
    runtime->advance(3000);
    EXPECT_EQ(sprite->x(), 600);
}

TEST(TweenManager, AnImmediateTweenDropsWaitingOnes) {
    TestRuntime runtime;
    auto sprite = std::make_shared<platform::Sprite>();
    TweenManager tweens;
    tweens.tween(*sprite, "y", 0, 10, 0.1, 0.5);
    tweens.tween(*sprite, "y", 0, 20, 0.1, 0.7);
    // Without a delay it starts now and also cancels what still waits for the same property.
    // Otherwise the tweens due at 500 and 700 ms would pull y down to 10 and then 20, long after
    // this one ended at 100 ms.
    tweens.tween(*sprite, "y", 40, 50, 0.1);
    runtime->advance(2000);
    EXPECT_EQ(sprite->y(), 50);
    EXPECT_FALSE(tweens.isPlaying());
}

TEST(TweenManager, PropertiesOfOneObjectRunSideBySide) {
    TestRuntime runtime;
    auto sprite = std::make_shared<platform::Sprite>();
    TweenManager tweens;
    tweens.tween(*sprite, "x", 0, 10, 0.5);
    tweens.tween(*sprite, "y", 0, 20, 0.5);
    runtime->advance(600);
    EXPECT_EQ(sprite->x(), 10);
    EXPECT_EQ(sprite->y(), 20);
}

TEST(TweenManager, UnsetEndsHoldThePresentValue) {
    TestRuntime runtime;
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->setX(42);
    TweenManager tweens;
    // With neither end given, the tween has no distance to cover, yet it still lasts its full
    // time: after 200 of 500 ms the manager reports that it is playing.
    tweens.tween(*sprite, "x", platform::UNSET, platform::UNSET, 0.5);
    runtime->advance(200);
    EXPECT_EQ(sprite->x(), 42);
    EXPECT_TRUE(tweens.isPlaying());
}

TEST(TweenManager, CompletesOnceWhenNothingPlaysOrWaits) {
    TestRuntime runtime;
    auto sprite = std::make_shared<platform::Sprite>();
    TweenManager tweens;
    std::vector<double> completions;
    tweens.addEventListener(platform::Event::COMPLETE, [&] { completions.push_back(platform::Loop::nowMs()); });
    tweens.tween(*sprite, "x", 0, 1, 0.2);
    tweens.tween(*sprite, "y", 0, 1, 0.4);
    tweens.tween(*sprite, "scaleX", 1, 2, 0.3);
    // The first three end at 200, 400 and 300 ms. This one waits until 500 ms, so between 400 and
    // 500 ms nothing plays, but a waiting tween must hold the completion back until 600 ms.
    tweens.tween(*sprite, "scaleY", 1, 2, 0.1, 0.5);
    runtime->advance(2000);
    ASSERT_EQ(completions.size(), 1U);
    // The tolerance is just over one frame, 1000 / 30 = 33.3 ms, because an end is noticed on a
    // frame.
    EXPECT_NEAR(completions[0], 600, 34);
}

TEST(TweenManager, ResetStopsWhereItIsAndSendsNothing) {
    TestRuntime runtime;
    auto sprite = std::make_shared<platform::Sprite>();
    TweenManager tweens;
    int completions = 0;
    tweens.addEventListener(platform::Event::COMPLETE, [&] { ++completions; });
    tweens.tween(*sprite, "x", 0, 100, 1, 0, platform::easing::linear);
    tweens.tween(*sprite, "y", 0, 100, 1, 0.5);
    runtime->advance(500);
    // Keeps x at the 50 it has reached, without jumping to the end value, and drops the waiting y
    // tween, which was due at this very moment.
    tweens.reset();
    runtime->advance(2000);
    EXPECT_NEAR(sprite->x(), 50, 1e-9);
    EXPECT_EQ(sprite->y(), 0);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(tweens.isPlaying());
}

TEST(TweenManager, RefusesNegativeTimesAndWritesNothing) {
    TestRuntime runtime;
    auto sprite = std::make_shared<platform::Sprite>();
    sprite->setX(7);
    TweenManager tweens;
    const std::string message = "TweenManager.tween() arg _duration/_delay must be > 0";
    EXPECT_EQ(errorOf([&] { tweens.tween(*sprite, "x", 0, 1, 1, -1); }), message);
    EXPECT_EQ(errorOf([&] { tweens.tween(*sprite, "x", 0, 1, -1); }), message);
    // The arguments are checked before the start value is written; otherwise x would already be 0.
    EXPECT_EQ(sprite->x(), 7);
    EXPECT_FALSE(tweens.isPlaying());
}

TEST(TweenManager, PausesAndResumesTheNewest) {
    TestRuntime runtime;
    auto sprite = std::make_shared<platform::Sprite>();
    TweenManager tweens;
    tweens.tween(*sprite, "x", 0, 100, 1, 0, platform::easing::linear);
    runtime->advance(300);
    tweens.pause(true);
    // The paused second does not count as tween time: 300 ms before it and 400 ms after it make
    // 700 of 1000 ms, hence 70.
    runtime->advance(1000);
    EXPECT_NEAR(sprite->x(), 30, 1e-9);
    tweens.pause(false);
    runtime->advance(400);
    EXPECT_NEAR(sprite->x(), 70, 1e-9);
}

TEST(TweenManager, DestroyLetsRunningTweensEndInSilence) {
    TestRuntime runtime;
    auto sprite = std::make_shared<platform::Sprite>();
    TweenManager tweens;
    int completions = 0;
    tweens.addEventListener(platform::Event::COMPLETE, [&] { ++completions; });
    tweens.tween(*sprite, "alpha", 1, 0, 0.5);
    tweens.tween(*sprite, "x", 0, 10, 0.5, 0.2);
    // The running fade carries on to its end and hides the sprite, but the delayed x tween is
    // dropped before it starts, and no completion is sent.
    tweens.destroy();
    runtime->advance(1000);
    EXPECT_FALSE(sprite->visible());
    EXPECT_EQ(sprite->x(), 0);
    EXPECT_EQ(completions, 0);
}

TEST(TweenManager, AnOwnerMayResetAndTweenAgainOnComplete) {
    TestRuntime runtime;
    auto sprite = std::make_shared<platform::Sprite>();
    TweenManager tweens;
    int rounds = 0;
    // The listener calls back into the manager while the completion is being sent, so `reset` and
    // `tween` must work from inside it. The ends are 10, then 10 * (1 + 1) = 20, then 30; the
    // third round starts nothing, which ends the chain.
    tweens.addEventListener(platform::Event::COMPLETE, [&] {
        if (++rounds < 3) {
            tweens.reset();
            tweens.tween(*sprite, "x", 0, 10.0 * (rounds + 1), 0.2);
        }
    });
    tweens.tween(*sprite, "x", 0, 10, 0.2);
    runtime->advance(2000);
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(sprite->x(), 30);
}

TEST(TweenManager, ListensToTheNewestTween) {
    TestRuntime runtime;
    auto sprite = std::make_shared<platform::Sprite>();
    TweenManager tweens;
    int finishes = 0;
    tweens.tween(*sprite, "x", 0, 10, 0.2);
    // Attaches to the x tween, the newest at this moment. The y tween started afterwards must not
    // take the listener over: at 300 ms only x has finished, so a listener moved to y would have
    // counted nothing.
    tweens.addTweenListener([&] { ++finishes; });
    tweens.tween(*sprite, "y", 0, 10, 0.4);
    runtime->advance(300);
    EXPECT_EQ(finishes, 1);
}

} // namespace
} // namespace tamblor::framework
