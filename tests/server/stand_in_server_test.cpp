/*
 * Tests the server through real HTTP requests: its paths, its record of requests and the faults it
 * can stage. A test arms a fault, posts a form and then looks at the stored account as well as the
 * reply, since a lost reply does not tell whether the request was handled. The fixture gives each
 * test a server of its own.
 */
#include "support/server/stand_in_server.hpp"

#include "platform/error.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <future>

namespace tamblor::support {
namespace {

using namespace std::chrono_literals;

// Not an HTTP status: post reports it when the exchange failed.
constexpr int NO_REPLY = 0;

class ServerOverHttp : public testing::Test {
protected:
    [[nodiscard]] int port() const { return std::stoi(server.address().substr(server.address().rfind(':') + 1)); }

    ServerReply post(const std::string& path, const httplib::Params& fields) {
        const httplib::Result result = httplib::Client("127.0.0.1", port()).Post(path, fields);
        return result ? ServerReply{result->status, result->body} : ServerReply{NO_REPLY, ""};
    }

    ServerReply rename(const std::string& id, const std::string& nickname) {
        return post("/master/update_nickname.php", {{"id_user", id}, {"nickname", nickname}});
    }

    StandInServer server{{.accounts = {{.id = "ann"}, {.id = "bob"}}}};
};

TEST_F(ServerOverHttp, RegistrationHasAFolderOfItsOwnAndItsPasswordIsNotRecorded) {
    const httplib::Params fields = {
        {"id_user", "dan"}, {"password", "secret"}, {"nickname", "a b&é+"}, {"nb_pts", "1"}, {"connect_fb", "0"}};
    // register_master is not found in the single folder, nor sync_init in the doubled one.
    EXPECT_EQ(post("/master/register_master.php", fields).status, 404);
    EXPECT_EQ(post("/master/master/sync_init.php", fields).status, 404);
    EXPECT_EQ(post("/master/master/register_master.php", fields).status, 200);

    // The nickname holds characters that form encoding has to escape, and must arrive whole.
    EXPECT_EQ(server.account("dan")->nickname, "a b&é+");
    EXPECT_EQ(server.requests("register_master").at(0).fields.at("password"), "");
}

TEST_F(ServerOverHttp, StagesFaults) {
    struct Case {
        Fault::Effect effect;
        int status;
        bool handled;
    };
    // Both drops look alike to the client. The account tells them apart: after DropAfter the new
    // nickname is stored.
    const Case cases[] = {{Fault::DropBefore, NO_REPLY, false},
                          {Fault::DropAfter, NO_REPLY, true},
                          {Fault::Http500, 500, false},
                          {Fault::Garbage, 200, false},
                          {Fault::Delay, 200, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        server.arm({.effect = c.effect, .delay = 1ms});
        EXPECT_EQ(rename("ann", "During").status, c.status);
        EXPECT_EQ(server.account("ann")->nickname == "During", c.handled);
        // By default a fault is used up by one request. This rename also removes "During", so the
        // next case cannot find an old one.
        EXPECT_EQ(rename("ann", "After").body, R"({"er":"0","ni":"After"})");
    }
}

TEST_F(ServerOverHttp, AFaultPicksItsRequests) {
    server.arm({.script = "check_id_exist"});
    // Only bob's renames count here: the first is skipped, the next two fail with the default
    // effect, a 500, and the fourth passes.
    server.arm({.script = "update_nickname", .idUser = "bob", .skip = 1, .count = 2});
    std::vector<int> statuses;
    for (const char* id : {"ann", "bob", "bob", "ann", "bob", "bob"}) {
        statuses.push_back(rename(id, "Name").status);
    }
    EXPECT_EQ(statuses, (std::vector{200, 200, 500, 200, 500, 200}));
}

TEST_F(ServerOverHttp, AHeldReplyHoldsUpNobodyElse) {
    // With no delay given, the reply is held until release is called.
    server.arm({.effect = Fault::Delay, .idUser = "ann"});
    auto held = std::async(std::launch::async, [this] { return rename("ann", "Slow"); });
    // Bob may post only once ann's request has arrived, or his quick reply would prove nothing.
    while (server.requests().empty()) {
        std::this_thread::yield();
    }
    EXPECT_EQ(rename("bob", "Quick").status, 200);
    // An ASSERT that failed here would skip release, and the future from std::async waits for its
    // task when destroyed.
    EXPECT_EQ(held.wait_for(0s), std::future_status::timeout);
    server.release();
    EXPECT_EQ(held.get().status, 200);
}

TEST_F(ServerOverHttp, RefusesAPortInUse) {
    EXPECT_THROW(StandInServer({}, port()), platform::Error);
}

} // namespace
} // namespace tamblor::support
