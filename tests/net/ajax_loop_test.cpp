/*
 * Checks a loop that sends the same request again and again, with a "step" field that counts up
 * from 0. Time moves only through `runtime->advance`, in milliseconds, so a test can stop just
 * before a request is due and look again one millisecond later. The loopback server keeps what it
 * received, and the tests read the loop's behaviour from those requests and from the events it
 * raises. `setParams` must come before `start`; after that the loop goes on until it is stopped,
 * fails, reaches its repeat count or is destroyed.
 */
#include "net/ajax_loop.hpp"
#include "support/loopback_server.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::net {
namespace {

using platform::Event;

// The loop is declared last, so it is destroyed first, while the runtime and the server still
// exist. Its own delay is 1000 ms.
class AjaxLoopTest : public testing::Test {
protected:
    AjaxLoopTest() { server.answer("/poll", "answer=0"); }

    /// The "step" of every request that reached the server.
    [[nodiscard]] std::vector<std::string> steps() const {
        std::vector<std::string> sent;
        for (const auto& request : server.requests()) {
            for (const auto& [name, value] : request.fields) {
                if (name == "step") {
                    sent.push_back(value);
                }
            }
        }
        return sent;
    }

    [[nodiscard]] std::size_t sent() const { return server.requests().size(); }

    support::LoopbackServer server;
    support::TestRuntime runtime;
    AjaxLoop loop{1000};
};

// An address set before `setParams` is dropped, not kept for later; afterwards `setURL` replaces
// the one given there.
TEST_F(AjaxLoopTest, NeedsItsParametersFirst) {
    EXPECT_EQ(loop.getURL(), "");
    loop.setURL("http://127.0.0.1/x");
    EXPECT_EQ(loop.getURL(), "");
    EXPECT_EQ(support::errorOf([&] { loop.start(); }), "you must call setParams before calling start");
    loop.setParams(server.url("/poll"));
    loop.setURL(server.url("/other"));
    EXPECT_EQ(loop.getURL(), server.url("/other"));
}

// A count of 9 sends the steps 0 to 8. The step has already moved on when COMPLETE is heard, so
// the listener sees 1 to 9. Reaching the count ends the sending but not the playing state.
TEST_F(AjaxLoopTest, StopsSendingAtItsRepeatCount) {
    loop.setParams(server.url("/poll"));
    loop.setRepeatCount(9);
    std::vector<int> seen;
    loop.addEventListener(Event::COMPLETE, [&] { seen.push_back(loop.step()); });
    loop.start();
    runtime->advance(60'000);
    EXPECT_EQ(steps(), (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_TRUE(loop.isPlaying());

    // A new start counts from 0 again.
    loop.start();
    runtime->advance(1);
    EXPECT_EQ(steps().back(), "0");
}

TEST_F(AjaxLoopTest, WaitsTheFirstDelayThenItsOwn) {
    struct Case {
        double firstDelayMs;
        double firstRequestMs;
    };
    // A first delay of 0 still takes 1 ms, so nothing is sent inside `start`. Both cases use the
    // same loop, hence the counts relative to `before`.
    for (const Case c : {Case{0, 1}, Case{2000, 2000}}) {
        SCOPED_TRACE(c.firstDelayMs);
        const std::size_t before = sent();
        loop.setParams(server.url("/poll"));
        loop.start(c.firstDelayMs);
        runtime->advance(c.firstRequestMs - 1);
        EXPECT_EQ(sent(), before);
        runtime->advance(1);
        EXPECT_EQ(sent(), before + 1);
        runtime->advance(999);
        EXPECT_EQ(sent(), before + 1);
        runtime->advance(1);
        EXPECT_EQ(sent(), before + 2);
        loop.stop();
        runtime->advance(5000);
        EXPECT_EQ(sent(), before + 2);
    }
}

TEST_F(AjaxLoopTest, CallsStraightAwayInsteadOfWaiting) {
    loop.setParams(server.url("/poll"));
    loop.start();
    runtime->advance(500); // The first request at 1 ms; the next is due at 1001.
    loop.nextCallStraight();
    // The straight call goes out at 500 ms without the clock moving, and the next delay counts
    // from there: 1500, not 1001.
    runtime->advance(0);
    EXPECT_EQ(sent(), 2U);
    runtime->advance(999); // 1499: the wait that was cancelled never fires.
    EXPECT_EQ(sent(), 2U);
    runtime->advance(1);
    EXPECT_EQ(sent(), 3U);
}

TEST_F(AjaxLoopTest, CallsStraightAfterTheReplyUnderWay) {
    loop.setParams(server.url("/poll"));
    bool once = false;
    // "progress" comes before the loop hears the reply: the request is still under way.
    loop.addEventListener(framework::Ajax::PROGRESS, [&] {
        // Only the first "progress" asks for a straight call; otherwise every reply would bring
        // the next request at once and the normal delay would never be seen.
        if (!std::exchange(once, true)) {
            loop.nextCallStraight();
        }
    });
    loop.start();
    runtime->advance(1);
    EXPECT_EQ(sent(), 1U);
    // The request asked for during the reply goes out at 2 ms, after that reply is done, and the
    // next one at 1002 ms.
    runtime->advance(1);
    EXPECT_EQ(sent(), 2U);
    runtime->advance(999);
    EXPECT_EQ(sent(), 2U);
    runtime->advance(1);
    EXPECT_EQ(sent(), 3U);
}

// The step is 2 at the second reply, so stopping there leaves two requests however long the clock
// runs.
TEST_F(AjaxLoopTest, AReplyHandlerCanStopIt) {
    loop.setParams(server.url("/poll"));
    loop.addEventListener(Event::COMPLETE, [&] {
        if (loop.step() == 2) {
            loop.stop();
        }
    });
    loop.start();
    runtime->advance(10'000);
    EXPECT_EQ(sent(), 2U);
    EXPECT_FALSE(loop.isPlaying());
}

TEST_F(AjaxLoopTest, FallsSilentAfterAFailure) {
    server.answer("/poll", "", 500);
    loop.setParams(server.url("/poll"));
    int failures = 0;
    int heard = 0;
    loop.setHandlerIOError([&] { ++failures; });
    loop.addEventListener(Event::IO_ERROR, [&] { ++heard; });
    loop.start();
    runtime->advance(5000);
    // After a failure even a straight call sends nothing; only `start` revives the loop.
    loop.nextCallStraight();
    runtime->advance(5000);
    EXPECT_EQ(sent(), 1U);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(heard, 1);

    // Until it is started again.
    server.answer("/poll", "answer=0");
    loop.start();
    runtime->advance(1);
    EXPECT_EQ(sent(), 2U);
}

TEST_F(AjaxLoopTest, FieldsStayAndTheStepIsRewritten) {
    loop.setParams(server.url("/poll"));
    loop.addInput("id_user", "aZ09");
    loop.addEventListener(Event::COMPLETE, [&] { loop.addInput("cancel", "1"); });
    loop.start();
    // The requests go out at 1 and 1001 ms, so exactly two are sent. The field added on the first
    // reply appears only in the second.
    runtime->advance(1001);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].fields, (platform::FormFields{{"id_user", "aZ09"}, {"step", "0"}}));
    EXPECT_EQ(requests[1].fields, (platform::FormFields{{"cancel", "1"}, {"id_user", "aZ09"}, {"step", "1"}}));
}

// With a simulation set, the callback takes the place of each request, at 1, 1001 and 2001 ms
// here. The step and the repeat count work as usual, but nothing reaches the server and COMPLETE
// is not raised.
TEST_F(AjaxLoopTest, SimulatesWithoutSending) {
    loop.setParams(server.url("/poll"));
    loop.setRepeatCount(3);
    std::vector<int> seen;
    int complete = 0;
    loop.addEventListener(Event::COMPLETE, [&] { ++complete; });
    loop.setCallBackSimulation([&] { seen.push_back(loop.step()); });
    loop.start();
    runtime->advance(0);
    EXPECT_TRUE(seen.empty());
    runtime->advance(1);
    EXPECT_EQ(seen, std::vector<int>{1});
    runtime->advance(2000);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    runtime->advance(5000);
    EXPECT_EQ(seen.size(), 3U);
    EXPECT_EQ(sent(), 0U);
    EXPECT_EQ(complete, 0);
}

TEST(AjaxLoop, ARequestUnderWayIsHeardAfterTheLoopIsGone) {
    support::LoopbackServer server;
    server.answer("/poll", "answer=1");
    support::TestRuntime runtime;
    auto loop = std::make_unique<AjaxLoop>(1000);
    loop->setParams(server.url("/poll"));
    std::string answer;
    // Destroys the loop while its reply is being handled. The COMPLETE listener must still get the
    // answer, and no second request may follow.
    loop->addEventListener(framework::Ajax::PROGRESS, [&] { loop.reset(); });
    loop->addEventListener(Event::COMPLETE,
                           [&](Event& event) { answer = framework::Ajax::of(event).varsOut["answer"]; });
    loop->start();
    runtime->advance(5000);
    EXPECT_FALSE(loop);
    EXPECT_EQ(answer, "1");
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST(AjaxLoop, ItsSimulationMayDestroyIt) {
    support::TestRuntime runtime;
    auto loop = std::make_unique<AjaxLoop>(1000);
    loop->setParams("http://127.0.0.1:1/");
    // The callback destroys the loop that is calling it. The clock then runs well past the next
    // delay, so a timer left behind would show.
    loop->setCallBackSimulation([&] { loop.reset(); });
    loop->start();
    runtime->advance(5000);
    EXPECT_FALSE(loop);
}

} // namespace
} // namespace tamblor::net
