/*
 * Sends HTTP requests to a loopback server and advances the test runtime's clock to let replies
 * and timeouts arrive. The fixture keeps the latest reply; a test sends, advances the clock and
 * then looks at what came, if anything.
 */
#include "platform/files.hpp"
#include "platform/http.hpp"
#include "support/loopback_server.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::platform {
namespace {

class HttpTest : public testing::Test {
protected:
    Pending send(const HttpRequest& request) {
        // Clears the previous round's reply, so a test that sends in a loop can't pass on an old
        // one.
        reply.reset();
        return Http::send(request, [this](const HttpReply& received) { reply = received; });
    }

    // Declared before the runtime and therefore destroyed after it.
    support::LoopbackServer server;
    support::TestRuntime runtime;
    std::optional<HttpReply> reply;
};

TEST_F(HttpTest, CarriesFormsQueriesAndUploads) {
    server.answer("/a", "fine");
    const FormFields fields{{"name", "a&b é"}, {"z", ""}};
    // The upload carries the first field's value as the content of f.txt, so the server is
    // expected to list the same two fields for all three requests.
    for (const HttpRequest& request : std::initializer_list<HttpRequest>{
             {server.url("/a"), HttpRequest::Method::Get, fields},
             {server.url("/a"), HttpRequest::Method::Post, fields},
             {server.url("/a"), HttpRequest::Method::Post, {fields[1]}, {{"name", "f.txt", fields[0].second}}}}) {
        const Pending pending = send(request);
        runtime->advance(0);
        ASSERT_TRUE(reply && reply->ok());
        EXPECT_EQ(reply->body, "fine");
        EXPECT_EQ(server.requests().back().fields, fields);
        EXPECT_EQ(server.requests().back().fileName, request.upload ? "f.txt" : "");
    }
}

TEST_F(HttpTest, FailuresArriveLater) {
    server.answer("/error", "{}", 500);
    server.answer("/moved", server.url("/fine"), 302);
    server.answer("/fine", "{}");
    for (const std::string& url : {server.url("/error"), server.url("/moved"), server.refusingUrl(),
                                   std::string("file:///etc/passwd"), std::string("http://")}) {
        SCOPED_TRACE(url);
        const Pending pending = send({url});
        EXPECT_FALSE(reply);
        runtime->advance(0);
        ASSERT_TRUE(reply);
        EXPECT_FALSE(reply->ok());
    }
    // Only /error and /moved reach the server: the redirect counts as a failure and /fine is not
    // fetched.
    EXPECT_EQ(server.requests().size(), 2U);
}

TEST_F(HttpTest, ASilentServerFailsAfterTenSeconds) {
    server.staySilent("/a");
    const Pending pending = send({server.url("/a")});
    runtime->advance(9'999, Runtime::Requests::Ignore);
    EXPECT_FALSE(reply);
    runtime->advance(1, Runtime::Requests::Ignore);
    ASSERT_TRUE(reply);
    EXPECT_FALSE(reply->ok());
}

TEST_F(HttpTest, ADroppedRequestNeverReports) {
    send({server.url("/a")}).cancel();
    // Runs past the ten-second limit, so a late timeout report would show up too.
    runtime->advance(20'000);
    EXPECT_FALSE(reply);
}

TEST_F(HttpTest, AProgramServedOverHttpFetchesItsData) {
    // The data path replaces the last part of this address: /game/tamblor and xml/a.xml give
    // /game/xml/a.xml.
    runtime->settings().programAddress = server.url("/game/tamblor");
    server.answer("/game/xml/a.xml", "remote");
    std::optional<std::string> content;
    const Pending pending = Files::load("xml/a.xml", [&](const Files::Result& file) { content = file.content; });
    runtime->advance(0);
    EXPECT_EQ(content, "remote");
}

} // namespace
} // namespace tamblor::platform
