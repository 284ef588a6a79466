/*
 * Runs the account requests of ServerInterface and NetworkManager against a loopback server and
 * checks what each reply leaves behind. The Account fixture fills the store with a registered
 * player, points the master and slave addresses at that server, and records events and listener
 * calls. A test sets the answer for a path, makes the request and advances the runtime so that the
 * reply is handled. It then reads the store, the events, the listener's calls or the request as
 * the server got it. The listener and the trace sink are set globally, so they are put back before
 * the objects behind them go.
 */
#include "net/server_interface.hpp"

#include "events/broad_caster.hpp"
#include "events/main_event.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/cookie.hpp"
#include "net/account_listener.hpp"
#include "net/network_manager.hpp"
#include "net/online_const.hpp"
#include "platform/object.hpp"
#include "platform/trace.hpp"
#include "records/const.hpp"
#include "support/loopback_server.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace tamblor::net {
namespace {

using framework::Cookie;

// Writes down each refresh that ServerInterface asks for. The list calls shows their order across
// the three methods, while the other lists keep the values that tests compare or count, such as
// one nickname for each refresh of the panels.
class Listener final : public AccountListener {
public:
    void updateInfoUser(const std::string& nickname, const std::string&, const std::string&, const std::string&,
                        int) override {
        nicknames.push_back(nickname);
        calls.push_back("panels " + nickname);
    }
    void setLockWeaponNumbers(int pointsPerLevel) override {
        calls.push_back("locks " + std::to_string(pointsPerLevel));
    }
    void setDisplayPassword(const std::string& label, const std::string& password) override {
        labels.push_back(label);
        passwords.push_back(password);
        calls.emplace_back("password");
    }
    std::vector<std::string> nicknames;
    std::vector<std::string> labels;
    std::vector<std::string> passwords;
    std::vector<std::string> calls; ///< Every refresh, in the order made.
};

/// A store with a registered player, and the player's server on loopback.
class Account : public testing::Test, public platform::Trackable {
protected:
    void SetUp() override {
        // The store has to be open before syncLocal reads it and before the player is put in.
        Cookie::init("tamblor_cookie");
        OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
        Cookie::setValue("id_user", "u1");
        Cookie::setValue("nickname", "Kiki");
        Cookie::setValue("nb_pts", 1500);
        Cookie::setValue("rank", "12");
        Cookie::setValue("url_slave", server.url("/"));
        Cookie::setValue("registered", "1");
        framework::Sessions::set("URL_MASTER", server.url("/"));
        framework::Sessions::set("deviceType", "computer");
        framework::Sessions::set("appVersion", "max");
        ServerInterface::setListener(&listener);
        // raised sees only the types listed here; an empty raised says nothing about other events.
        for (std::string_view type : {events::MainEvent::SYNC_INIT_COMPLETE, events::MainEvent::USER_DOESNT_EXIST,
                                      events::MainEvent::NICKNAME_UPDATED, events::MainEvent::NICKNAME_IOERROR,
                                      events::MainEvent::LOGIN_ACCOUNT_OK, events::MainEvent::LOGIN_ACCOUNT_ERROR,
                                      events::MainEvent::LOGIN_IOERROR, events::MainEvent::ACCOUNT_ALREADY_EXISTS}) {
            events::BroadCaster::addEventListener(type,
                                                  {this, [this](events::MainEvent& e) { raised.push_back(e.type()); }});
        }
    }
    // The listener dies with the fixture, and ServerInterface was given a bare pointer to it, so
    // the pointer is cleared while the object still exists.
    void TearDown() override { ServerInterface::setListener(nullptr); }

    // Declared first, so that it exists before the server and the listener and is destroyed after
    // them.
    support::TestRuntime runtime;
    support::LoopbackServer server;
    Listener listener;
    std::vector<std::string> raised;
};

TEST_F(Account, TheConnectionSwitchSpoilsEveryAddress) {
    EXPECT_EQ(ServerInterface::getURL(ServerInterface::MASTER, "sync.php"), server.url("/") + "master/sync.php");
    ServerInterface::setConnexionActiveSimulation(false);
    EXPECT_EQ(ServerInterface::getURL(ServerInterface::MASTER, "sync.php"), server.url("/") + "master/sync.php_");
    EXPECT_EQ(ServerInterface::getURL(ServerInterface::SLAVE, "gameover.php"),
              server.url("/") + "master/gameover.php_");
    // Shows that the change can be undone, and leaves the static switch on for the tests that
    // follow, which need real addresses.
    ServerInterface::setConnexionActiveSimulation(true);
    EXPECT_EQ(ServerInterface::getURL(ServerInterface::SLAVE, "gameover.php"), server.url("/") + "master/gameover.php");
}

TEST_F(Account, ASyncWithoutItsCoreStoresNothingAndRaisesNothing) {
    struct Case {
        const char* name;
        const char* body;
        int status;
    };
    // The first body is valid and would set 99 points, but status 500 rules it out. In the last
    // one nb_pts is no number, and then nothing of the reply is used, not even its nickname.
    const Case cases[] = {
        {"server error", R"({"nb_pts":99})", 500},
        {"not JSON", "<html>", 200},
        {"empty object", "{}", 200},
        {"points not a number", R"({"nb_pts":"lots","nickname":"Other"})", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raised.clear();
        server.answer("/master/sync_init.php", c.body, c.status);
        ServerInterface::syncInit("u1", 1500, "computer", "max");
        runtime->advance(100);
        EXPECT_TRUE(raised.empty());
        EXPECT_EQ(Cookie::getValue("nb_pts").toInt(), 1500);
        EXPECT_EQ(Cookie::getValue("nickname").toText(), "Kiki");
    }
}

TEST_F(Account, ASyncStoresWhatCameAndKeepsWhatDidNot) {
    server.answer("/master/sync_init.php",
                  R"({"nb_pts":"2100","total_user":40,"rank":null,"nickname":"<b>Kiki</b>","password":"abc"})");
    ServerInterface::syncInit("u1", 1500, "computer", "max");
    runtime->advance(100);
    EXPECT_EQ(raised, std::vector<std::string>{"syncInitComplete"});
    EXPECT_EQ(Cookie::getValue("nb_pts").toInt(), 2100);
    EXPECT_EQ(Cookie::getValue("total_player").toInt(), 40);
    EXPECT_EQ(Cookie::getValue("rank").toText(), "12") << "a null field keeps its value";
    ASSERT_EQ(listener.labels.size(), 1U);
    // The nickname goes into HTML, so its angle brackets are escaped in the label.
    EXPECT_EQ(listener.labels[0], "<span class='center'>Password of &lt;b&gt;Kiki&lt;/b&gt; :</span>");
    EXPECT_EQ(listener.passwords[0], "abc");
    const std::vector<support::LoopbackServer::Request> requests = server.requests();
    ASSERT_EQ(requests.size(), 1U);
    // The 1500 points passed to syncInit are not among the fields. The order here is not the order
    // sent, which the next test reads from the raw body.
    EXPECT_EQ(requests[0].fields,
              (platform::FormFields{{"app_version", "max"}, {"device_type", "computer"}, {"id_user", "u1"}}));
}

TEST_F(Account, EveryAccountRequestSendsItsFieldsInTheOrderTheyAreSet) {
    struct Case {
        const char* path;
        std::function<void()> send;
        const char* body;
    };
    // Bodies are compared as raw text, so field order and encoding both count: the comma in f1,f2
    // travels as %2C, and the flag true as connect_fb=1.
    const Case cases[] = {
        {"/master/master/register_master.php", [] { ServerInterface::registerUser("u1", "Kiki", 1000, true, "pw"); },
         "id_user=u1&password=pw&nickname=Kiki&nb_pts=1000&connect_fb=1"},
        {"/master/sync_init.php", [] { ServerInterface::syncInit("u1", 1500, "android", "1.0.0"); },
         "id_user=u1&device_type=android&app_version=1.0.0"},
        {"/master/update_nickname.php", [] { ServerInterface::updateNickname("u1", "Zo"); }, "id_user=u1&nickname=Zo"},
        {"/master/login_account.php", [] { ServerInterface::loginAccount("pw"); }, "password=pw"},
        {"/master/share_friends.php", [] { ServerInterface::shareToFriends("u1", 2, "f1,f2"); },
         "id_user=u1&nb_share=2&listidshare=f1%2Cf2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        server.answer(c.path, "{}");
        c.send();
        runtime->advance(100);
        std::vector<std::string> bodies;
        // The server's list can also hold what earlier cases sent, so just the requests for this
        // path are taken. One body must remain, which also rules out a repeated request.
        for (const support::LoopbackServer::Request& request : server.requests()) {
            if (request.path == c.path) {
                bodies.push_back(request.body);
            }
        }
        EXPECT_EQ(bodies, std::vector<std::string>{c.body});
    }
}

TEST_F(Account, ASyncStoresTheRankAsAWholeNumber) {
    for (const char* rank : {R"("7")", "7"}) {
        SCOPED_TRACE(rank);
        // Back to the text "12", so that the second pass cannot succeed on the 7 left by the
        // first.
        Cookie::setValue("rank", "12");
        // rank is pasted in as raw JSON: with its quotes the reply holds a text, without them a
        // number. Both must end as the number 7.
        server.answer("/master/sync_init.php", std::string(R"({"nb_pts":1500,"rank":)") + rank + "}");
        ServerInterface::syncInit("u1", 1500, "computer", "max");
        runtime->advance(100);
        EXPECT_TRUE(Cookie::getValue("rank").isNumber());
        EXPECT_EQ(Cookie::getValue("rank").toInt(), 7);
    }
    server.answer("/master/sync_init.php", R"({"nb_pts":1500,"rank":"first"})");
    ServerInterface::syncInit("u1", 1500, "computer", "max");
    runtime->advance(100);
    EXPECT_EQ(Cookie::getValue("rank").toInt(), 7) << "a rank that is no number is not stored";
}

TEST_F(Account, AnUnknownUserIsReportedAndChangesNothing) {
    // The reply is well-formed, but its error field makes it a report of an unknown user, with its
    // own event instead of syncInitComplete.
    server.answer("/master/sync_init.php", R"({"error":"1"})");
    ServerInterface::syncInit("u1", 1500, "computer", "max");
    runtime->advance(100);
    EXPECT_EQ(raised, std::vector<std::string>{"userDoesntExist"});
    EXPECT_EQ(Cookie::getValue("nb_pts").toInt(), 1500);
}

TEST_F(Account, ARegistrationWithoutAServerAddressIsLost) {
    Cookie::setValue("registered", "0");
    // An ftp address is not taken as a server address, and without one the registration does not
    // count: registered stays "0", and the sync that follows a successful registration is not
    // sent.
    server.answer("/master/master/register_master.php", R"({"nb_pts":1000,"url_slave":"ftp://x/"})");
    ServerInterface::registerUser("u1", "Kiki", 1000, true, "pw");
    runtime->advance(100);
    EXPECT_EQ(Cookie::getValue("registered").toText(), "0");
    ASSERT_EQ(server.requests().size(), 1U) << "no sync follows";
    EXPECT_EQ(server.requests()[0].path, "/master/master/register_master.php");
}

/// A stored value as its kind and its text.
std::string stored(std::string_view key) {
    const platform::Value value = Cookie::getValue(key);
    // The parentheses matter: + binds tighter than the conditional operator, so without them the
    // value's text would be added to "other " alone.
    return (value.isText() ? "text " : value.isNumber() ? "number " : "other ") + value.toText();
}

TEST_F(Account, ARegistrationStoresTheRepliesOwnCounts) {
    // A number 0 counts as unset in the store, the text "0" does not: each is kept as the server gave it.
    struct Case {
        const char* counts;
        const char* points;
        const char* total;
        const char* rank;
        bool totalDefined;
    };
    // Counts once as text and once as numbers. Unlike a sync, which turns a rank of "7" into a
    // number, a registration keeps the kind it was sent. totalDefined differs because isDefined is
    // true for the text "0" and false for the number 0.
    const Case cases[] = {
        {R"("nb_pts":"1500","total_user":"0","rank":"0")", "text 1500", "text 0", "text 0", true},
        {R"("nb_pts":1500,"total_user":0,"rank":7)", "number 1500", "number 0", "number 7", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counts);
        Cookie::setValue("registered", "0");
        server.answer("/master/master/register_master.php",
                      std::string("{") + c.counts + R"(,"url_slave":")" + server.url("/") + R"("})");
        server.answer("/master/sync_init.php", "{}", 500); // The sync that follows changes nothing.
        ServerInterface::registerUser("u1", "Kiki", 1000, true, "pw");
        runtime->advance(100);
        ASSERT_EQ(Cookie::getValue("registered").toText(), "1");
        for (const char* where : {"in memory", "on disk"}) {
            SCOPED_TRACE(where);
            EXPECT_EQ(stored("nb_pts"), c.points);
            EXPECT_EQ(stored("total_player"), c.total);
            EXPECT_EQ(stored("rank"), c.rank);
            EXPECT_EQ(Cookie::isDefined("total_player"), c.totalDefined);
            // Opens the store again after the first pass, so the second one checks what was
            // written to disk. The test itself makes no call to save, so the counts must have been
            // written by then.
            Cookie::init("tamblor_cookie");
        }
    }
}

TEST_F(Account, TheLockLabelsAreSetBeforeThePanelsUnlessTheRequestFailed) {
    server.answer("/master/master/register_master.php",
                  R"({"nb_pts":"1500","nickname":"Kiko","level_slice_pts":"300","url_slave":")" + server.url("/") +
                      R"("})");
    server.answer("/master/sync_init.php", "{}", 500);
    ServerInterface::registerUser("u1", "Kiko", 1000, true, "pw");
    runtime->advance(100);
    // The registration's refresh, then the failed sync's, which shows what is stored.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"locks 300", "panels Kiko", "panels Kiko", "locks 300"}));

    listener.calls.clear();
    server.answer("/master/sync_init.php", R"({"nb_pts":1500,"level_slice_pts":250,"nickname":"Kika"})");
    ServerInterface::syncInit("u1", 1500, "computer", "max");
    runtime->advance(100);
    // A sync that succeeds shows the password last, and does so although this reply has none; the
    // failed one above did not.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"locks 250", "panels Kika", "password"}));
}

TEST_F(Account, ALoginStoresTheAccountAndItsPassword) {
    // The id and the points are nested in info_user. The reply holds no password: the one stored
    // is the one given to loginAccount.
    server.answer("/master/login_account.php", R"({"er":"0","info_user":{"id":"u9","nb_pts":"3100"}})");
    ServerInterface::loginAccount("secret");
    runtime->advance(100);
    EXPECT_EQ(raised, std::vector<std::string>{"loginAccountOk"});
    EXPECT_EQ(Cookie::getValue("id_user").toText(), "u9");
    EXPECT_EQ(Cookie::getValue("nb_pts").toInt(), 3100);
    EXPECT_EQ(Cookie::getValue("password").toText(), "secret");
}

TEST_F(Account, ALoginEndsInItsEvent) {
    struct Case {
        const char* body;
        int status;
        const char* event;
    };
    // An er of "1" is a refusal and has an event of its own. An er of "0" without a usable id, be
    // it missing, empty or null, ends in the same event as a failed transfer, and the stored id
    // stays u1.
    const Case cases[] = {
        {R"({"er":"1"})", 200, "loginAccountError"},
        {R"({"er":"0","info_user":{"nb_pts":5}})", 200, "loginIoerror"},
        {R"({"er":"0","info_user":{"id":"","nb_pts":5}})", 200, "loginIoerror"},
        {R"({"er":"0","info_user":{"id":null,"nb_pts":5}})", 200, "loginIoerror"},
        {"", 500, "loginIoerror"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        raised.clear();
        server.answer("/master/login_account.php", c.body, c.status);
        ServerInterface::loginAccount("secret");
        runtime->advance(100);
        EXPECT_EQ(raised, std::vector<std::string>{c.event});
        EXPECT_EQ(Cookie::getValue("id_user").toText(), "u1");
    }
}

TEST_F(Account, AnIdCheckReportsAnExistingAccountOnly) {
    struct Case {
        const char* body;
        std::size_t raised;
    };
    // Only an answer of "1" counts; the last reply has the same value under other names and raises
    // nothing.
    const Case cases[] = {
        {R"({"answer":"1"})", 1},
        {R"({"answer":"0"})", 0},
        {R"({"result":"1","exists":"1"})", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        raised.clear();
        server.answer("/master/check_id_exist.php", c.body);
        NetworkManager::check_id_exist("fb42");
        runtime->advance(100);
        EXPECT_EQ(raised, std::vector<std::string>(c.raised, "accountAlreadyExists"));
    }
    const std::vector<support::LoopbackServer::Request> requests = server.requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().fields, (platform::FormFields{{"id_user", "fb42"}}));
}

TEST_F(Account, ARefusedNicknameRaisesItsError) {
    server.answer("/master/update_nickname.php", R"({"er":"1"})");
    ServerInterface::updateNickname("u1", "Zed");
    runtime->advance(100);
    EXPECT_EQ(raised, std::vector<std::string>{"nicknameIoerror"});
    server.answer("/master/update_nickname.php", R"({"er":"0","ni":"Zed"})");
    ServerInterface::updateNickname("u1", "Zed");
    runtime->advance(100);
    // raised was not cleared between the two tries, so the error of the first is still at its
    // front.
    EXPECT_EQ(raised.back(), "nicknameUpdated");
    EXPECT_EQ(Cookie::getValue("nickname").toText(), "Zed");
}

TEST_F(Account, EachFailedRequestReachesTheSharedHandlerUnderItsTag) {
    struct Case {
        const char* path;
        std::function<void()> send;
        const char* tag;
        std::vector<std::string> events;
        std::size_t refreshes; ///< Of the panels, from what is stored.
    };
    // The tag is not always the script's name without its ending: the last two keep .php. Only a
    // registration and a sync fall back on showing the stored player; a failed nickname change or
    // login raises its event instead, and the last two do neither.
    const Case cases[] = {
        {"/master/master/register_master.php",
         [] { ServerInterface::registerUser("u1", "Kiki", 1000, true, "pw"); },
         "register_user",
         {},
         1},
        {"/master/sync_init.php", [] { ServerInterface::syncInit("u1", 1500, "computer", "max"); }, "sync_init", {}, 1},
        {"/master/update_nickname.php",
         [] { ServerInterface::updateNickname("u1", "Zo"); },
         "update_nickname",
         {"nicknameIoerror"},
         0},
        {"/master/login_account.php",
         [] { ServerInterface::loginAccount("pw"); },
         "login_account",
         {"loginIoerror"},
         0},
        {"/master/share_friends.php",
         [] { ServerInterface::shareToFriends("u1", 2, "f1"); },
         "share_friends.php",
         {},
         0},
        {"/master/check_id_exist.php", [] { NetworkManager::check_id_exist("u1"); }, "check_id_exist.php", {}, 0},
    };
    std::vector<std::string> lines;
    const TraceSink previous = setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    for (const Case& c : cases) {
        // A failed transfer, and a reply that is no JSON object.
        for (const auto& [body, status] : {std::pair{"{}", 500}, std::pair{"<html>", 200}}) {
            SCOPED_TRACE(std::string(c.tag) + " " + body);
            raised.clear();
            lines.clear();
            listener.nicknames.clear();
            server.answer(c.path, body, status);
            c.send();
            runtime->advance(100);
            // Counts one exact line, so other trace lines do no harm, but a second report of the
            // same failure would show.
            EXPECT_EQ(
                std::count(lines.begin(), lines.end(), "ServerInterface: request " + std::string(c.tag) + " failed"),
                1);
            EXPECT_EQ(raised, c.events);
            EXPECT_EQ(listener.nicknames.size(), c.refreshes);
        }
    }
    // The sink holds a reference to lines, so the former one returns before lines goes out of
    // scope.
    setTraceSink(previous);
}

TEST_F(Account, ASyncSetsTheServersConstantsAsAnObject) {
    // A reply without them sets nothing, here or later.
    for (const char* body : {R"({"nb_pts":1500})", R"({"nb_pts":1500,"online_const":"none"})"}) {
        SCOPED_TRACE(body);
        server.answer("/master/sync_init.php", body);
        ServerInterface::syncInit("u1", 1500, "computer", "max");
        runtime->advance(100);
        EXPECT_FALSE(framework::Sessions::isset("online_const"));
    }
    // The two syncs above each raise syncInitComplete, and the check below expects just one.
    raised.clear();

    // Builds a0 to a1499, far more keys than may be kept. They sort before wi_id and x, so by the
    // time x is reached no room is left for a key without a default.
    std::string others;
    for (int i = 0; i < 1500; ++i) {
        others += "\"a" + std::to_string(i) + "\":\"x\",";
    }
    server.answer("/master/sync_init.php", R"({"nb_pts":1500,"online_const":{)" + others +
                                               R"("wi_id":7,"wi_desc":"<b>hi</b>","frad_on_w":"0.5","x":[1,{}]}})");
    ServerInterface::syncInit("u1", 1500, "computer", "max");
    runtime->advance(100);
    ASSERT_EQ(raised, std::vector<std::string>{"syncInitComplete"});
    const auto constants = framework::Sessions::get("online_const").object<platform::Record>();
    ASSERT_NE(constants, nullptr);
    EXPECT_EQ(constants->getProperty("wi_id"), platform::Value(7));
    EXPECT_EQ(constants->getProperty("wi_desc"), platform::Value("<b>hi</b>"));
    EXPECT_EQ(constants->getProperty("frad_on_w"), platform::Value("0.5"));
    EXPECT_EQ(constants->getProperty("a0"), platform::Value("x"));
    EXPECT_EQ(constants->getProperty("x"), platform::Value()) << "past the keys that the game takes";
    // The three are wi_id, wi_desc and frad_on_w, which are taken however many other keys came
    // before them.
    EXPECT_EQ(constants->extraFields().size(), OnlineConst::MAX_OTHER_KEYS + 3);

    // An equal value is still set again.
    server.answer("/master/sync_init.php", R"({"nb_pts":1500,"online_const":{"wi_id":7}})");
    ServerInterface::syncInit("u1", 1500, "computer", "max");
    runtime->advance(100);
    const auto again = framework::Sessions::get("online_const").object<platform::Record>();
    ASSERT_NE(again, nullptr);
    // Compares the objects themselves, not their content: a new one is set even though wi_id is 7
    // in both.
    EXPECT_NE(again, constants);
    EXPECT_EQ(again->getProperty("wi_id"), platform::Value(7));

    // A reply without constants leaves the last ones.
    server.answer("/master/sync_init.php", R"({"nb_pts":1500})");
    ServerInterface::syncInit("u1", 1500, "computer", "max");
    runtime->advance(100);
    EXPECT_EQ(framework::Sessions::get("online_const").object<platform::Record>(), again);
}

} // namespace
} // namespace tamblor::net
