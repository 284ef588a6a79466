/*
 * Checks event listeners, timers, frame listeners, tweens and sounds. Where time matters, a test
 * builds a TestRuntime and advances it by milliseconds or whole frames, so that exact values can
 * be expected. Handlers write to logs and counters that show which of them ran and in what order.
 */
#include "platform/error.hpp"
#include "platform/loop.hpp"
#include "platform/sound.hpp"
#include "platform/sprite.hpp"
#include "platform/tween.hpp"
#include "support/recorders.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::platform {
namespace {

using support::TestRuntime;

// Deriving from Trackable lets a listener end with its object. The total lives outside, so it can
// still be read once the Counter is gone.
struct Counter : Trackable {
    explicit Counter(int& total) : calls(total) {}
    void count() { ++calls; }
    int& calls;
};

TEST(Listeners, CountOnceAndNeverOutliveTheirOwner) {
    EventDispatcher bell;
    int calls = 0;
    {
        Counter counter(calls);
        bell.addEventListener("ring", {&counter, &Counter::count});
        // The same object and method count as a duplicate, so one ring makes one call.
        bell.addEventListener("ring", {&counter, &Counter::count});
        bell.dispatchEvent("ring");
    }
    bell.dispatchEvent("ring");
    EXPECT_EQ(calls, 1);
}

TEST(Listeners, MayChangeTheListAndDestroyTheDispatcher) {
    auto bell = std::make_unique<EventDispatcher>();
    std::string log;
    const Handler removed = [&] { log += "removed "; };
    bell->addEventListener("ring", [&] {
        log += "first ";
        bell->removeEventListener("ring", removed);
        bell->addEventListener("ring", [&] { log += "added "; });
    });
    bell->addEventListener("ring", removed);
    bell->addEventListener("ring", [&] {
        bell.reset();
        // Runs after the dispatcher is destroyed, so the dispatch has to keep this handler and its
        // captures alive until it returns.
        log += "last";
    });
    bell->dispatchEvent("ring");
    EXPECT_EQ(log, "first last");
}

TEST(Timer, FiresLaterInOrderAndKeepsItsRate) {
    TestRuntime runtime;
    std::string log;
    Timer now;
    Timer restarted;
    Timer quick;
    int ticks = 0;
    int frames = 0;
    restarted.startOnce(50, [&] { log += "early "; });
    now.startOnce(0, [&] { log += "now "; });
    quick.startRepeating(22, [&] { ++ticks; });
    Loop::addFrameListener([&] { ++frames; });
    EXPECT_EQ(log, "");

    runtime->advance(40);
    // Restarting replaces the old due time: 40 + 50 = 90, so at 89 ms it has not fired, and the
    // early text never appears.
    restarted.startOnce(50, [&] { log += "restarted"; });
    runtime->advance(49);
    EXPECT_EQ(log, "now ");
    // Brings the clock to 1000 ms: 1000 / 22 gives 45 whole ticks, and 30 frames have passed.
    runtime->advance(911);
    EXPECT_EQ(log, "now restarted");
    EXPECT_EQ(ticks, 45);
    EXPECT_EQ(frames, 30);
}

TEST(Timer, ThatRestartsItselfAtOnceLetsTimePass) {
    TestRuntime runtime;
    Timer timer;
    // If a zero delay fired again within the same instant, advance would never return.
    const std::function<void()> again = [&] { timer.startOnce(0, [&] { again(); }); };
    again();
    runtime->advance(100);
    EXPECT_TRUE(timer.running());
}

std::string frameLog;
void secondListener() {
    frameLog += "b ";
}
void thirdListener() {
    frameLog += "c ";
}
void firstListener() {
    frameLog += "a ";
    Loop::removeFrameListener(&secondListener);
    // From the second frame on, thirdListener is already listed; adding it again doesn't make it
    // run twice.
    Loop::addFrameListener(&thirdListener);
}

TEST(Loop, RunsTheFrameListenersOfTheFrameStartInOrder) {
    TestRuntime runtime;
    Loop::addFrameListener(&firstListener);
    Loop::addFrameListener(&secondListener);
    runtime->advanceFrames();
    frameLog += "| ";
    Loop::addFrameListener(&secondListener);
    runtime->advanceFrames(2);
    // Removed during the frame, a listener is not called in it; added, it waits for the next frame.
    EXPECT_EQ(frameLog, "a | a c a c ");
}

TEST(Loop, ErrorsEndStartupButLaterOnlyTheirHandler) {
    TestRuntime runtime;
    int frames = 0;
    Loop::addFrameListener([] { throw Error("broken"); });
    Loop::addFrameListener([&] { ++frames; });
    EXPECT_THROW(runtime->advanceFrames(), Error);

    Loop::startupComplete();
    runtime->advanceFrames();
    // The startup error left advanceFrames before the second listener was reached. After startup
    // the throw is logged and counted, and that listener still runs.
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(Loop::errorCount(), 1);
    EXPECT_EQ(runtime.takeWarnings(), std::vector<std::string>{"error: broken"});
}

TEST(Tween, FollowsTheClockAndPauses) {
    TestRuntime runtime;
    Sprite sprite;
    Tween tween(sprite, "x", easing::regularOut, 20, 120, 1);
    int finishes = 0;
    // Adds 100 if the tween still counts as playing, so a total of 1 proves a single finish,
    // reported after playing ended.
    tween.addEventListener(Tween::FINISH, [&] { finishes += tween.isPlaying() ? 100 : 1; });
    EXPECT_EQ(sprite.x(), 20);

    runtime->advance(500);
    tween.stop();
    runtime->advance(2000);
    // At half time regularOut has covered 1 - 0.5 * 0.5 = 0.75 of the way: 20 + 0.75 * 100 = 95.
    // The two seconds spent stopped don't count.
    EXPECT_DOUBLE_EQ(sprite.x(), 95);
    EXPECT_EQ(finishes, 0);

    tween.resume();
    runtime->advance(500);
    EXPECT_EQ(sprite.x(), 120);
    EXPECT_EQ(finishes, 1);
}

TEST(Tween, LeavesADestroyedTargetAlone) {
    TestRuntime runtime;
    auto sprite = std::make_shared<Sprite>();
    Tween tween(*sprite, "x", easing::linear, 0, 1, 1);
    sprite.reset();
    runtime->advanceFrames();
    EXPECT_FALSE(tween.isPlaying());
}

TEST(Easing, EveryCurveJoinsItsEnds) {
    using namespace easing;
    for (const Easing curve : {linear, regularIn, regularOut, regularInOut, backIn, backOut, backInOut, elasticIn,
                               elasticOut, elasticInOut}) {
        // The arguments are time, start, change and duration, so the end value is 10 + 30 = 40.
        EXPECT_NEAR(curve(0, 10, 30, 2), 10, 1e-9);
        EXPECT_NEAR(curve(2, 10, 30, 2), 40, 1e-9);
    }
    // This curve overshoots: here it is a tenth beyond its end before it comes back.
    EXPECT_NEAR(backOut(0.58, 0, 1, 1), 1.1, 1e-3);
}

TEST(Sound, PlaysFromAPositionAndEndsUnlessItLoops) {
    const auto output = std::make_shared<support::SoundRecorder>();
    TestRuntime runtime({.sound = output});
    const Sound sound("tune.mp3");
    const auto once = sound.play(400, 0.5);
    const auto looped = sound.play(0, 1, true);
    std::string log;
    once->addEventListener(Event::COMPLETE, [&] { log += "once"; });
    looped->addEventListener(Event::COMPLETE, [&] { log += "looped"; });

    // Started at 400, the sound stands at 999 after 599 ms, just short of its end at 1000.
    runtime->advance(599);
    EXPECT_EQ(once->positionMs(), 999);
    EXPECT_EQ(log, "");
    runtime->advance(651);
    EXPECT_EQ(log, "once");
    // 1250 ms of play wrap once around the 1000 ms tune, leaving 250.
    EXPECT_EQ(looped->positionMs(), 250);
    looped->stop();
    EXPECT_TRUE(output->voices.at(1).stopped);
}

} // namespace
} // namespace tamblor::platform
