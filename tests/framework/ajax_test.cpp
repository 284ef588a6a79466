/*
 * Drives `Ajax` against a loopback server for requests and against a recording browser for calls
 * that open a page. A request test registers an answer, lets `Heard` subscribe, starts `call` and
 * then moves the runtime's clock, which is when the events arrive. Listeners must therefore be
 * attached before the clock moves, and a check placed between `call` and `advance` expects
 * silence. The opening tests instead read back the address handed to the browser and, for a form,
 * the local page it names.
 */
#include "framework/ajax.hpp"
#include "platform/files.hpp"
#include "support/loopback_server.hpp"
#include "support/recorders.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace tamblor::framework {
namespace {

using platform::Event;
using platform::Runtime;

/// Writes down the events of one `Ajax`, by type.
struct Heard {
    std::vector<std::string> events;
    // Set by each event heard, so it names the latest sender; tests compare the address and do not
    // follow it.
    const Ajax* sender = nullptr;

    // The listeners capture `this`, so a `Heard` must stay in place for as long as the `Ajax` can
    // still send events. Assigning `heard = {}` empties the record but leaves the address valid.
    void listenTo(Ajax& ajax) {
        for (std::string_view type : {Ajax::PROGRESS, Event::COMPLETE, Event::IO_ERROR}) {
            ajax.addEventListener(type, [this](Event& event) {
                events.push_back(event.type());
                sender = &Ajax::of(event);
            });
        }
    }
};

// Members are destroyed in reverse order: the record first, then the runtime, and the server last,
// so the server is still there while the runtime shuts down.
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
    ajax.varsIn = {{"text", "a&b=c d"}, {"id_user", "aZ09"}};
    ajax.varsIn["text"] = "a&b=c d"; // Set again, it keeps its place.
    ajax.call(server.url("/master/sync.php"));
    // `call` must return before any event is sent, which lets a caller finish its own work first.
    EXPECT_TRUE(heard.events.empty());
    runtime->advance(0);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"progress", "complete"}));
    EXPECT_EQ(heard.sender, &ajax);
    // `%C3%A9` is the two UTF-8 bytes of é, so decoding has to work on bytes and join them into
    // one character.
    EXPECT_EQ(ajax.varsOut, (Ajax::Variables{{"nickname", "Zoé"}, {"rank", "3"}}));
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests()[0].method, "POST");
    // The `&` and `=` inside the value become `%26` and `%3D`; left bare they would split it into
    // further fields. A space is sent as `%20`, not `+`.
    EXPECT_EQ(server.requests()[0].body, "text=a%26b%3Dc%20d&id_user=aZ09");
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
    // Planted so that the emptiness check below means something: in raw mode the variables of an
    // earlier reply must not survive beside the new data.
    ajax.varsOut = {{"stale", "1"}};
    ajax.call(server.url("/a"));
    runtime->advance(0);
    EXPECT_EQ(ajax.outputData(), json);
    EXPECT_TRUE(ajax.varsOut.empty());
    EXPECT_EQ(support::errorOf([&] { ajax.setOutputMode("outputJson"); }), "wrong value for property outputMode");
}

TEST_F(AjaxTest, FailuresAreEventsOnALaterTurn) {
    server.answer("/error", "a=1", 500);
    // The body doubles as the redirect's target. Following it would bring a good reply from
    // `/fine` and a third request.
    server.answer("/moved", server.url("/fine"), 302);
    server.answer("/fine", "a=1");
    // An error status, a redirect, a refused connection, three schemes that are not web addresses,
    // and an address with no scheme at all. They must all end alike, although the last four never
    // leave the program.
    const std::string cases[] = {
        server.url("/error"),        server.url("/moved"), support::LoopbackServer::refusingUrl(),
        "file:///etc/passwd",        "ftp://127.0.0.1/",   "javascript:alert(1)",
        "127.0.0.1/master/sync.php",
    };
    for (const std::string& url : cases) {
        SCOPED_TRACE(url);
        Ajax ajax;
        // Clears what the previous address left; that round's `Ajax` is already destroyed, so its
        // listeners cannot write here.
        heard = {};
        heard.listenTo(ajax);
        ajax.call(url);
        EXPECT_TRUE(heard.events.empty());
        runtime->advance(0);
        // The list is compared whole: a failure sends neither `progress` nor `complete`, even for
        // the 500 reply that carried a readable form.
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
    // Stops one millisecond short: 9,999 ms must be silent and the next 1 ms, making 10,000, must
    // bring the failure. Together the two steps pin the limit from both sides.
    runtime->advance(9'999, Runtime::Requests::Ignore);
    EXPECT_TRUE(heard.events.empty());
    runtime->advance(1, Runtime::Requests::Ignore);
    EXPECT_EQ(heard.events, std::vector<std::string>{"ioError"});
}

TEST_F(AjaxTest, OneMadeSharedOutlivesItsOwner) {
    server.answer("/a", "ok=1");
    {
        // This handle is gone before the clock moves, so hearing `complete` shows that a shared
        // object stays alive until its request has ended.
        const auto ajax = std::make_shared<Ajax>();
        heard.listenTo(*ajax);
        ajax->call(server.url("/a"));
    }
    runtime->advance(0);
    EXPECT_EQ(heard.events.back(), "complete");

    // Any other falls silent with its owner.
    {
        // Destroyed at the end of the block with its request still pending; the reply must then
        // find no listener to call.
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
    // `complete` normally follows `progress`, but here the object is gone in between. The dispatch
    // must not touch it once the listener returns, and the counter lives outside it so that it can
    // still be read.
    ajax->addEventListener(Ajax::PROGRESS, [&] {
        ++heardProgress;
        ajax.reset();
    });
    ajax->call(server.url("/a"));
    runtime->advance(0);
    EXPECT_EQ(heardProgress, 1);
}

TEST(Ajax, OpeningHasTheBrowserSendTheFormWithItsMethod) {
    struct Case {
        const char* name;
        std::string_view method;
        const char* formMethod;
        const char* action;
        const char* firstFields; ///< A browser sends a get form in place of its address's query.
    };
    // The post keeps `?x=1&y=2` in its action, with `&` escaped for the attribute. The get moves
    // `x` and `y` into hidden fields ahead of the caller's own, since the browser would otherwise
    // drop them; both keep `#top`.
    const Case cases[] = {{"a post", Ajax::POST, "method=\"post\"",
                           "action=\"https://store.example/app?x=1&amp;y=2#top\"", R"(name="nickname")"},
                          {"a get", Ajax::GET, "method=\"get\"", "action=\"https://store.example/app#top\"",
                           "name=\"x\" value=\"1\">\n<input type=\"hidden\" name=\"y\" value=\"2\">\n<input "
                           "type=\"hidden\" name=\"nickname\""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto browser = std::make_shared<support::BrowserRecorder>();
        support::TestRuntime runtime({.browser = browser});
        Ajax ajax;
        Heard heard;
        heard.listenTo(ajax);
        // The quote would end the attribute and `<` could open a tag, so the page must carry
        // `&quot;` and `&lt;`, while é passes through unchanged.
        ajax.varsIn["nickname"] = "Zo\"é<";
        ajax.varsIn["password"] = "s3cret";
        ajax.call("https://store.example/app?x=1&y=2#top", true, "_self", c.method);
        runtime->advance(1000);
        ASSERT_EQ(browser->urls.size(), 1U);
        EXPECT_EQ(browser->windows, std::vector<std::string>{"_self"});
        const std::string& opened = browser->urls[0];
        ASSERT_TRUE(opened.starts_with("file:///")) << opened;
        // The browser gets just the page's address; field names and values must not show up in it.
        EXPECT_EQ(opened.find("s3cret"), std::string::npos);
        EXPECT_EQ(opened.find("nickname"), std::string::npos);
        const std::string file = platform::percentDecode(opened.substr(std::string_view("file://").size()));
        // The page holds the password as plain text, so its owner alone may read or write it.
        EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        const std::optional<std::string> page = platform::Files::readAnywhere(file);
        ASSERT_TRUE(page);
        EXPECT_NE(page->find(c.formMethod), std::string::npos) << *page;
        EXPECT_NE(page->find(c.action), std::string::npos) << *page;
        // Comparing the two positions proves that the expected field is the very first input on
        // the page, not merely present.
        EXPECT_EQ(page->find("<input"), page->find(std::string("<input type=\"hidden\" ") + c.firstFields)) << *page;
        const std::size_t nickname = page->find(R"(name="nickname" value="Zo&quot;é&lt;")");
        const std::size_t password = page->find(R"(name="password" value="s3cret")");
        ASSERT_NE(nickname, std::string::npos) << *page;
        EXPECT_LT(nickname, password) << "the fields keep their order";
        EXPECT_NE(page->find("document.forms[0].submit()"), std::string::npos);
        EXPECT_TRUE(heard.events.empty());

        // The next page replaces this one, and any that an earlier run left, but no page or folder of the player's.
        const std::filesystem::path folder = std::filesystem::path(file).parent_path();
        const std::filesystem::path left = folder / "form-a1b2c3.html";
        std::filesystem::copy_file(file, left);
        // Each of these fails one test of ownership: the first has a fitting name but foreign
        // content, the second has the content of a real page but capitals in its name. Both must
        // survive the cleanup.
        const std::map<std::string, std::string> players = {{"form-backup.html", "<p>mine</p>"},
                                                            {"form-Ab12Cd.html", *page}};
        for (const auto& [name, content] : players) {
            std::ofstream(folder / name) << content;
        }
        // The name fits the pattern of a page, yet it is a folder and must be left alone.
        std::filesystem::create_directory(folder / "form-album1.html");
        ajax.call("https://store.example/app", true, "_self", c.method);
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_FALSE(std::filesystem::exists(left));
        for (const auto& [name, content] : players) {
            EXPECT_EQ(platform::Files::readAnywhere(folder / name), content) << name;
        }
        EXPECT_TRUE(std::filesystem::is_directory(folder / "form-album1.html"));
        EXPECT_EQ(browser->urls.size(), 2U);
    }
}

TEST(Ajax, OpeningReachesOnlyWebAddresses) {
    const auto browser = std::make_shared<support::BrowserRecorder>();
    support::TestRuntime runtime({.browser = browser});
    Ajax ajax;
    ajax.varsIn["id"] = "7";
    // Neither method may pass such an address on: the post must not write a form for it, and the
    // get must not open it directly.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "market://details?id=1"}) {
        ajax.call(address, true, "_blank", Ajax::POST);
        ajax.call(address, true, "_blank", Ajax::GET);
    }
    // A get without fields is the address itself.
    ajax.reset();
    // The empty window name comes out as `_blank`. The whole-list checks below also show that the
    // six refused calls opened nothing.
    ajax.call("https://store.example/app", true, "", Ajax::GET);
    runtime->advance(1000);
    EXPECT_EQ(browser->urls, std::vector<std::string>{"https://store.example/app"});
    EXPECT_EQ(browser->windows, std::vector<std::string>{"_blank"});
}

} // namespace
} // namespace tamblor::framework
