/*
 * Checks a loader that fetches queued files one after another and hands out their contents by key
 * or by position. The queue, the contents and the listeners are reached through static calls, so a
 * test works on shared state and needs its own TestRuntime before the first call. `load` only
 * queues; contents arrive once the loop advances. Some tests read files written into the runtime's
 * data, others ask a loopback server, which also records the requests made.
 */
#include "framework/url_loader_manager.hpp"
#include "platform/loop.hpp"
#include "platform/xml.hpp"
#include "support/loopback_server.hpp"
#include "support/test_runtime.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <pugixml.hpp>

namespace tamblor::framework {
namespace {

using support::errorOf;
using support::TestRuntime;

TEST(URLLoaderManager, LoadsInOrderAndCompletesWhenTheQueueRunsDry) {
    TestRuntime runtime;
    runtime.writeData("a.txt", "alpha");
    runtime.writeData("b.xml", "<one/><two/>");
    runtime.writeData("c.txt", "gamma");
    int completions = 0;
    URLLoaderManager::addEventListener(platform::Event::COMPLETE, [&] {
        ++completions;
        // By the time the completion is sent, the last file in the queue must already be readable.
        EXPECT_EQ(URLLoaderManager::getData("c"), "gamma");
    });
    URLLoaderManager::load("a.txt", "a");
    URLLoaderManager::load("b.xml", "b");
    URLLoaderManager::load("c.txt", "c");
    // A queued key is known but has no contents yet, which gives an empty optional; a key that was
    // never queued raises an error instead.
    EXPECT_EQ(URLLoaderManager::getData("a"), std::nullopt);
    EXPECT_EQ(URLLoaderManager::length(), 3);
    runtime->advance(10);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(URLLoaderManager::getData(0), "alpha");
    EXPECT_EQ(URLLoaderManager::progress(), 1);
    // The file has two elements side by side at the top level, so it is not well-formed XML, and
    // the parser must keep both: `root` gives the first, the second follows as its sibling.
    const auto xml = URLLoaderManager::getXml("b");
    EXPECT_STREQ(xml->root().name(), "one");
    EXPECT_STREQ(xml->root().next_sibling().name(), "two");

    // A file queued after the queue ran dry starts at once and completes again.
    URLLoaderManager::load("a.txt");
    runtime->advance(10);
    EXPECT_EQ(completions, 2);
    // Loading the same file again without a key adds an entry to the count and does not reuse the
    // first one.
    EXPECT_EQ(URLLoaderManager::length(), 4);

    URLLoaderManager::resetEventListeners();
    // Empties the queue and starts positions at 0 again, but contents stored under keys outlive
    // it, so "gamma" can still be read.
    URLLoaderManager::reset();
    EXPECT_EQ(URLLoaderManager::length(), 0);
    EXPECT_EQ(URLLoaderManager::getData("c"), "gamma");
    // Queuing a key again discards its old contents at once, so a reader sees nothing, and not
    // stale text, until the new file is in.
    URLLoaderManager::load("b.xml", "c");
    EXPECT_EQ(URLLoaderManager::getData("c"), std::nullopt);
    runtime->advance(10);
    // Still 2 because the listener was removed above; the queue itself has run dry a third time.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(URLLoaderManager::getData("c"), "<one/><two/>");
    EXPECT_EQ(URLLoaderManager::getData(0), "<one/><two/>");
}

TEST(URLLoaderManager, ReadsAStyleSheetByKey) {
    TestRuntime runtime;
    runtime.writeData("interface-runtime/layout.css", "#box{margin-left:10px;}");
    URLLoaderManager::load("interface-runtime/layout.css", "layout");
    runtime->advance(10);
    const StyleSheet2 sheet = URLLoaderManager::getStylesheet("layout");
    ASSERT_TRUE(sheet.getStyle("#box"));
    // The hyphenated name is looked up in camel case, and the value keeps its unit as text.
    EXPECT_EQ(sheet.getStyle("#box")->at("marginLeft"), "10px");
}

TEST(URLLoaderManager, RefusesUnknownKeysAndPositions) {
    TestRuntime runtime;
    // With nothing queued there is no fraction to give, so the result is NaN; a comparison with 1
    // is then false.
    EXPECT_TRUE(std::isnan(URLLoaderManager::progress()));
    EXPECT_EQ(errorOf([] { (void)URLLoaderManager::getData("layout"); }), "key layout doesn't exist");
    EXPECT_EQ(errorOf([] { (void)URLLoaderManager::getXml("states"); }), "key states doesn't exist");
    EXPECT_NE(errorOf([] { (void)URLLoaderManager::getData(0); }), "(no error)");
}

class ServedLoader : public testing::Test {
protected:
    // Relative file names replace the last segment of this address, so "a.txt" is requested as
    // "/game/a.txt".
    ServedLoader() { runtime->settings().programAddress = server.url("/game/tamblor"); }

    // Declared before the runtime, so it is built first and destroyed last: the server is still
    // there while the runtime is torn down.
    support::LoopbackServer server;
    TestRuntime runtime;
};

TEST_F(ServedLoader, AFailedFileStopsTheQueue) {
    // Must come before the failure: once start-up is over, a failed load becomes a warning and a
    // counted error, and no longer leaves `advance` as an exception.
    platform::Loop::startupComplete();
    server.answer("/game/a.txt", "alpha");
    server.answer("/game/c.txt", "gamma");
    int completions = 0;
    URLLoaderManager::addEventListener(platform::Event::COMPLETE, [&] { ++completions; });
    URLLoaderManager::load("a.txt", "a");
    URLLoaderManager::load("b.txt", "b");
    URLLoaderManager::load("c.txt", "c");
    runtime->advance(100);
    EXPECT_THAT(runtime.takeWarnings(),
                testing::ElementsAre(
                    testing::AllOf(testing::HasSubstr("ChargeurXMLManager.onIOError"), testing::HasSubstr("b.txt"))));
    EXPECT_EQ(platform::Loop::errorCount(), 1);
    EXPECT_EQ(completions, 0);
    // The server has no answer for b.txt, and c.txt is never requested although it could be
    // served.
    ASSERT_EQ(server.requests().size(), 2U);
    EXPECT_EQ(server.requests()[1].path, "/game/b.txt");
}

/// Before start-up is over nobody would hear the queue complete: the failure leaves the loop, to end the program.
TEST(URLLoaderManager, AFileMissingAtStartUpLeavesTheLoopNamingIt) {
    TestRuntime runtime;
    runtime.writeData("a.txt", "alpha");
    URLLoaderManager::load("a.txt", "a");
    URLLoaderManager::load("gone.txt", "gone");
    EXPECT_EQ(errorOf([&] { runtime->advance(10); }), "ChargeurXMLManager.onIOError gone.txt: no such file");
    // What was loaded before the failure stays readable, and the failed key stays known, with no
    // contents.
    EXPECT_EQ(URLLoaderManager::getData("a"), "alpha");
    EXPECT_EQ(URLLoaderManager::getData("gone"), std::nullopt);
}

TEST_F(ServedLoader, BreaksCachesWithTheTimeWhenAsked) {
    server.answer("/game/xml/maps.xml", "<maps/>");
    URLLoaderManager::load("xml/maps.xml", "maps", true);
    // Taken before the loop advances, so it equals the time that the request carries.
    const std::string now = std::to_string(platform::Loop::unixTimeMs());
    runtime->advance(10);
    URLLoaderManager::load("xml/maps.xml", "maps");
    runtime->advance(10);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2U);
    // Only the load that asked for it carries the field; the second load of the same key goes out
    // without fields.
    EXPECT_EQ(requests[0].fields, (platform::FormFields{{"nocache", now}}));
    EXPECT_TRUE(requests[1].fields.empty());
    EXPECT_EQ(URLLoaderManager::getData("maps"), "<maps/>");
}

} // namespace
} // namespace tamblor::framework
