#include "framework/ajax.hpp"
#include "support/loopback_server.hpp"
#include "support/recorders.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using platform::Event;
using platform::Runtime;

/// Writes down the events of one `Ajax`, by type.
struct Heard {
    std::vector<std::string> events;
    const Ajax* sender = nullptr;

    void listenTo(Ajax& ajax) {
        for (std::string_view type : {Ajax::PROGRESS, Event::COMPLETE, Event::IO_ERROR}) {
            ajax.addEventListener(type, [this](Event& event) {
                events.push_back(event.type());
                sender = &Ajax::of(event);
            });
        }
    }
};

class AjaxTest : public testing::Test {
protected:
    support::LoopbackServer server;
    support::TestRuntime runtime;
    Heard heard;
};

TEST_F(AjaxTest, PostsTheFormAndDecodesTheReply) {
    server.answer("/master/sync.php", "nickname=Zo%C3%A9&rank=3");
    Ajax ajax;
    heard.listenTo(ajax);
    ajax.varsIn = {{"id_user", "aZ09"}, {"text", "a&b=c d"}};
    ajax.call(server.url("/master/sync.php"));
    EXPECT_TRUE(heard.events.empty());
    runtime->advance(0);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"progress", "complete"}));
    EXPECT_EQ(heard.sender, &ajax);
    EXPECT_EQ(ajax.varsOut, (Ajax::Variables{{"nickname", "Zoé"}, {"rank", "3"}}));
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests()[0].method, "POST");
    EXPECT_EQ(server.requests()[0].fields, (platform::FormFields{{"id_user", "aZ09"}, {"text", "a&b=c d"}}));
}

TEST_F(AjaxTest, KeepsTheRawReplyOnRequest) {
    const std::string json = R"({"error":"0","nb_pts":"1000"})";
    server.answer("/a", json);
    Ajax ajax;
    heard.listenTo(ajax);
    ajax.call(server.url("/a"));
    runtime->advance(0);
    EXPECT_EQ(heard.events.back(), "complete");
    EXPECT_TRUE(ajax.varsOut.empty()); // No form, yet complete all the same.

    ajax.setOutputMode(Ajax::OUTPUT_DATA);
    ajax.varsOut = {{"stale", "1"}};
    ajax.call(server.url("/a"));
    runtime->advance(0);
    EXPECT_EQ(ajax.outputData(), json);
    EXPECT_TRUE(ajax.varsOut.empty());
    EXPECT_EQ(support::errorOf([&] { ajax.setOutputMode("outputJson"); }), "wrong value for property outputMode");
}

TEST_F(AjaxTest, FailuresAreEventsOnALaterTurn) {
    server.answer("/error", "a=1", 500);
    server.answer("/moved", server.url("/fine"), 302);
    server.answer("/fine", "a=1");
    const std::string cases[] = {
        server.url("/error"),        server.url("/moved"), support::LoopbackServer::refusingUrl(),
        "file:///etc/passwd",        "ftp://127.0.0.1/",   "javascript:alert(1)",
        "127.0.0.1/master/sync.php",
    };
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        Ajax ajax;
        heard = {};
        heard.listenTo(ajax);
        ajax.call(url);
        EXPECT_TRUE(heard.events.empty());
        runtime->advance(0);
        EXPECT_EQ(heard.events, std::vector<std::string>{"ioError"});
        EXPECT_TRUE(ajax.varsOut.empty());
    }
    // Only the two web addresses on the server reached it; the redirect was not followed.
    EXPECT_EQ(server.requests().size(), 2U);
}

TEST_F(AjaxTest, ASilentServerFailsAfterTenSeconds) {
    server.staySilent("/slow");
    Ajax ajax;
    heard.listenTo(ajax);
    ajax.call(server.url("/slow"));
    runtime->advance(9'999, Runtime::Requests::Ignore);
    EXPECT_TRUE(heard.events.empty());
    runtime->advance(1, Runtime::Requests::Ignore);
    EXPECT_EQ(heard.events, std::vector<std::string>{"ioError"});
}

TEST_F(AjaxTest, OneMadeSharedOutlivesItsOwner) {
    server.answer("/a", "ok=1");
    {
        const auto ajax = std::make_shared<Ajax>();
        heard.listenTo(*ajax);
        ajax->call(server.url("/a"));
    }
    runtime->advance(0);
    EXPECT_EQ(heard.events.back(), "complete");

    // Any other falls silent with its owner.
    {
        Ajax ajax;
        heard = {};
        heard.listenTo(ajax);
        ajax.call(server.url("/a"));
    }
    runtime->advance(0);
    EXPECT_TRUE(heard.events.empty());
}

TEST_F(AjaxTest, AListenerMayDestroyIt) {
    server.answer("/a", "ok=1");
    auto ajax = std::make_unique<Ajax>();
    int heardProgress = 0;
    ajax->addEventListener(Ajax::PROGRESS, [&] {
        ++heardProgress;
        ajax.reset();
    });
    ajax->call(server.url("/a"));
    runtime->advance(0);
    EXPECT_EQ(heardProgress, 1);
}

TEST(Ajax, OpeningShowsTheRequestAndHearsNothing) {
    const auto browser = std::make_shared<support::BrowserRecorder>();
    support::TestRuntime runtime({.browser = browser});
    Ajax ajax;
    Heard heard;
    heard.listenTo(ajax);
    ajax.varsIn = {{"id", "7"}, {"q", "a b"}};
    ajax.call("https://store.example/app", true, "_self", Ajax::GET);
    ajax.call("file:///etc/passwd", true);
    runtime->advance(1000);
    EXPECT_EQ(browser->urls, std::vector<std::string>{"https://store.example/app?id=7&q=a%20b"});
    EXPECT_EQ(browser->windows, std::vector<std::string>{"_self"});
    EXPECT_TRUE(heard.events.empty());
}

} // namespace
} // namespace tamblor::framework
