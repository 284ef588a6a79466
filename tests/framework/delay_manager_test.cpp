/*
 * Pins down two timers run by the platform loop: DelayManager, which registers calls under a group
 * name and cancels them by group or by id, and Delay, an object that owns one call and can restart
 * it. Time passes only when a test advances its runtime, so results are exact to the millisecond.
 * Calls are made from the loop and never from inside the code that registers them, even with a
 * delay of zero.
 */
#include "framework/delay.hpp"
#include "framework/delay_manager.hpp"
#include "platform/loop.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tamblor::framework {
namespace {

using platform::Value;
using support::errorOf;
using support::TestRuntime;

TEST(DelayManager, CallsComeFromTheLoopNeverFromAdd) {
    TestRuntime runtime;
    std::string log;
    platform::Loop::addFrameListener([&] {
        // The empty log limits the registration to the first frame, so later frames do not add the
        // call again.
        if (log.empty()) {
            // With a zero delay the call still waits: "frame " is appended after add() returns and
            // yet comes first in the log.
            DelayManager::add("game", 0, [&] { log += "call "; });
            log += "frame ";
        }
    });
    runtime->advanceFrames(1);
    runtime->advance(1);
    EXPECT_EQ(log, "frame call ");
}

TEST(DelayManager, PassesEveryArgumentInOrder) {
    TestRuntime runtime;
    std::string got;
    DelayManager::add(
        "", 5,
        [&](int a, int b, int c, int d, int e, int f, int g, int h, int i, int j, int k, const std::string& l,
            double m) {
            for (int value : {a, b, c, d, e, f, g, h, i, j, k}) {
                got += std::to_string(value) + ",";
            }
            got += l + "," + std::to_string(static_cast<int>(m));
        },
        1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, std::string("twelve"), 13.0);
    // The arguments were temporaries of the add() statement, so the manager must hold its own
    // copies until the call is made 5 ms later.
    runtime->advance(5);
    EXPECT_EQ(got, "1,2,3,4,5,6,7,8,9,10,11,twelve,13");
}

TEST(DelayManager, CancelsByExactGroup) {
    TestRuntime runtime;
    std::string log;
    DelayManager::add("game", 100, [&] { log += "game100 "; });
    DelayManager::add("game", 300, [&] { log += "game300 "; });
    DelayManager::add("help", 100, [&] { log += "help "; });
    DelayManager::add("", 200, [&] { log += "empty "; });

    DelayManager::resetGroup("help");
    // Group names are compared with their case: "Game" leaves both "game" calls waiting, and an
    // unknown name is simply ignored.
    DelayManager::resetGroup("Game");
    DelayManager::resetGroup("nobody");
    runtime->advance(150);
    EXPECT_EQ(log, "game100 ");

    // At 150 ms this cancels the call due at 300. The one in the empty group, due at 200, belongs
    // to a different group and is still made.
    DelayManager::resetGroup("game");
    runtime->advance(500);
    EXPECT_EQ(log, "game100 empty ");
}

TEST(DelayManager, ResetCancelsEveryWaitingCall) {
    TestRuntime runtime;
    int calls = 0;
    DelayManager::add("a", 10, [&] { ++calls; });
    DelayManager::add("b", 50, [&] { ++calls; });
    DelayManager::add("", 60, [&] { ++calls; });
    // At 20 ms the call due at 10 has been made, so the reset has two left to cancel and the count
    // stays at 1.
    runtime->advance(20);
    DelayManager::reset();
    runtime->advance(100);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(DelayManager::waitingCount(), 0);
}

TEST(DelayManager, ACallMayScheduleAndCancel) {
    TestRuntime runtime;
    std::string log;
    DelayManager::add("game", 10, [&] {
        log += "first ";
        // Cancelling the group from inside one of its own calls must be possible. It comes before
        // the new add(), which would otherwise be cancelled along with the call due at 20.
        DelayManager::resetGroup("game");
        DelayManager::add("game", 0, [&] { log += "again "; });
    });
    DelayManager::add("game", 20, [&] { log += "cancelled "; });
    runtime->advance(100);
    EXPECT_EQ(log, "first again ");
}

TEST(DelayManager, RefusesANegativeTimeAndRegistersNothing) {
    TestRuntime runtime;
    EXPECT_EQ(errorOf([] { DelayManager::add("game", -1, [] {}); }), "arg t must be > than 0");
    EXPECT_EQ(DelayManager::waitingCount(), 0);
}

TEST(DelayManager, DropsCallsOnceMade) {
    TestRuntime runtime;
    for (int dot = 0; dot < 50; ++dot) {
        DelayManager::add("curvedraw", 1, [] {});
        runtime->advance(2);
    }
    DelayManager::add("curvedraw", 1, [] {});
    // The fifty calls already made no longer count, so a long series of short delays does not pile
    // up.
    EXPECT_EQ(DelayManager::waitingCount(), 1);
}

TEST(DelayManager, CancelsOneCallAmongManyMadeAndWaiting) {
    TestRuntime runtime;
    // Enough calls for the registry to drop made ones in between, some made before the cancels.
    std::vector<int> made;
    std::vector<DelayManager::CallId> ids;
    for (int call = 0; call < 300; ++call) {
        // Even calls are due at 5 ms and odd ones at 50, so the advance to 10 makes all the even
        // calls and leaves the odd ones waiting.
        ids.push_back(DelayManager::add("game", call % 2 == 0 ? 5 : 50, [&made, call] { made.push_back(call); }));
    }
    runtime->advance(10);
    // Call 0 has already been made, so cancelling it changes nothing; 1, 151 and 299 are still
    // waiting and drop out. That leaves 150 even calls followed by 147 odd ones.
    for (int call : {0, 1, 151, 299}) {
        DelayManager::cancel(ids[static_cast<std::size_t>(call)]);
    }
    // An id that stands for no call is accepted and cancels nothing.
    DelayManager::cancel(DelayManager::CallId{});
    runtime->advance(100);
    std::vector<int> expected;
    for (int call = 0; call < 300; call += 2) {
        expected.push_back(call);
    }
    for (int call = 1; call < 300; call += 2) {
        if (call != 1 && call != 151 && call != 299) {
            expected.push_back(call);
        }
    }
    EXPECT_EQ(made, expected) << "the cancelled calls never come, the others in the order of their time, then add";
    EXPECT_EQ(DelayManager::waitingCount(), 0);
}

TEST(Delay, CallsOnceAndRestartsForAFullDelay) {
    TestRuntime runtime;
    int calls = 0;
    Delay delay(100, [&] { ++calls; });
    EXPECT_TRUE(delay.waiting());
    runtime->advance(60);
    delay.stop();
    EXPECT_FALSE(delay.waiting());
    // The 60 ms that passed before the stop are forgotten: nothing comes after another 99 ms, and
    // the call is made at 100.
    delay.start();
    runtime->advance(99);
    EXPECT_EQ(calls, 0);
    runtime->advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(delay.waiting());

    // A made call comes once more after a restart.
    delay.resume();
    runtime->advance(100);
    EXPECT_EQ(calls, 2);
}

TEST(Delay, TakesZeroAndArgumentsButNoNegativeTime) {
    TestRuntime runtime;
    std::string got;
    const auto join = [&](const Value::List& params) {
        got.clear();
        for (const Value& param : params) {
            got += param.toText();
        }
    };
    // The delay starts on construction, but even at zero the callback waits for the loop, so the
    // text is still empty on the next line.
    Delay now(0, join, {"x", 7});
    EXPECT_EQ(got, "");
    runtime->advance(0);
    EXPECT_EQ(got, "x7");
    EXPECT_EQ(errorOf([] { Delay late(-1, [] {}); }), "arg t must be > than 0");
    // One more than the limit of ten, which the constructor checks before the delay can start.
    const Value::List eleven(11, Value(1));
    EXPECT_EQ(errorOf([&] { Delay crowded(0, join, eleven); }),
              "Class Delay doesn't accept more than 10 parameters, you need to edit the class");
}

TEST(Delay, CallsWithTheListHeldWhenItFires) {
    TestRuntime runtime;
    std::string got;
    Delay delay(10, [&](const Value::List& params) { got = params.empty() ? "none" : params[0].toText(); }, {"first"});
    EXPECT_EQ(delay.params().at(0).toText(), "first");
    delay.setParams({"second"});
    runtime->advance(10);
    EXPECT_EQ(got, "second");
    delay.setParams({});
    // Starting again after the call was made uses the list held now, not the one from the first
    // run.
    delay.start();
    runtime->advance(10);
    EXPECT_EQ(got, "none");
    EXPECT_EQ(errorOf([&] { delay.setParams(Value::List(11, Value(1))); }),
              "Class Delay doesn't accept more than 10 parameters, you need to edit the class");
    EXPECT_TRUE(delay.params().empty()) << "a refused list changes nothing";
}

TEST(Delay, DestroyedOrPausedMakesNoCall) {
    TestRuntime runtime;
    int calls = 0;
    {
        // The object goes out of scope while its call is waiting, and its destruction must take
        // the call with it.
        Delay gone(10, [&] { ++calls; });
    }
    Delay paused(10, [&] { ++calls; });
    paused.pause();
    runtime->advance(50);
    EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace tamblor::framework
