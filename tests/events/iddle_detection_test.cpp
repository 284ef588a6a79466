/*
 * Drives the idle detection with a simulated clock: 60,000 ms without a click sends one
 * START_IDDLE, and the next click sends STOP_IDDLE.
 */
#include "events/iddle_detection.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::events {
namespace {

TEST(IddleDetection, OnlyClicksCount) {
    support::TestRuntime runtime;
    std::vector<std::string> heard;
    for (std::string_view type : {IddleEvent::START_IDDLE, IddleEvent::STOP_IDDLE}) {
        IddleDetection::addEventListener(type, [&](platform::Event& event) { heard.push_back(event.type()); });
    }
    IddleDetection::init(runtime->stage());
    runtime->advance(59'900);
    runtime.click({10, 10}); // A full wait again.
    runtime->advance(59'900);
    runtime.tap(32); // Keys do not count.
    EXPECT_TRUE(heard.empty());
    // 59,900 + 100 ms since the click; had the key counted, nothing would be heard yet.
    runtime->advance(100);
    EXPECT_EQ(heard, std::vector<std::string>{"startIddle"});
    // Idleness is reported once, not again each minute.
    runtime->advance(200'000);
    EXPECT_EQ(heard.size(), 1U);

    runtime.click({10, 10});
    EXPECT_EQ(heard, (std::vector<std::string>{"startIddle", "stopIddle"}));
    // No second stop while already active, but this click starts the full minute again.
    runtime.click({20, 20});
    runtime->advance(59'999);
    EXPECT_EQ(heard.size(), 2U);
    runtime->advance(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"startIddle", "stopIddle", "startIddle"}));
}

} // namespace
} // namespace tamblor::events
