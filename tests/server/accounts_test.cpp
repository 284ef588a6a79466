/*
 * Runs the account scripts directly against the rules, without HTTP, and compares JSON replies. A
 * test starts from the fixture's three players of 1000 points. Calls within a test share one
 * service, so later replies depend on earlier calls. A refusal shows either as a code inside the
 * reply or as a bare status.
 */
#include "server/service_fixture.hpp"

namespace tamblor::support {
namespace {

using ServerAccounts = ServiceFixture;

TEST_F(ServerAccounts, RegisteringAKnownIdChangesNothing) {
    const Form first = {
        {"id_user", "dan"}, {"password", "pw"}, {"nickname", "Dan"}, {"nb_pts", "1200"}, {"connect_fb", "0"}};
    const Json account = call("register_master", first);
    // Dan is the fourth account, and 1200 points put him above the three at 1000. The clock stands
    // one day after the epoch, hence the date.
    EXPECT_EQ(account, Json::parse(R"({"nickname":"Dan","nb_pts":"1200","total_user":"4","rank":"1",
        "url_slave":"http://127.0.0.1:1/","level_slice_pts":"1000","max_pts_local":"2000",
        "date_creation":"1970-01-02"})"));

    // Fields given here win over those in first, so this is the same id with another password,
    // nickname and score. The old password must still log in.
    EXPECT_EQ(call("register_master", {{"password", "other"}, {"nickname", "x"}, {"nb_pts", "0"}}, first), account);
    EXPECT_EQ(call("login_account", {{"password", "pw"}})["info_user"]["id"], "dan");
}

TEST_F(ServerAccounts, RefusesWhatItCannotDo) {
    // The empty password tried below must not match this account.
    service->addAccount({.id = "no-password"});
    struct Case {
        const char* script;
        Form form;
        const char* reply;
    };
    // A missing or non-numeric field gives status 400 and an unknown script 404, while a complete
    // request that is refused gets a code of its own.
    const Case cases[] = {
        {"sync_init", {{"id_user", "eve"}, {"device_type", "ios"}, {"app_version", "1"}}, R"({"error":"1"})"},
        {"login_account", {{"password", "wrong"}}, R"({"er":"1"})"},
        {"login_account", {{"password", ""}}, R"({"er":"1"})"},
        {"check_id_exist", {{"id_user", "eve"}}, R"({"answer":"0"})"},
        {"update_nickname", {{"id_user", "ann"}, {"nickname", ""}}, R"({"er":"1"})"},
        {"update_nickname", {{"id_user", "eve"}, {"nickname", "Eve"}}, R"({"er":"1"})"},
        {"update_nickname", {{"id_user", "ann"}}, R"({"status":400})"},
        {"share_friends", {{"id_user", "ann"}, {"nb_share", "many"}, {"listidshare", ""}}, R"({"status":400})"},
        {"delete_everything", {}, R"({"status":404})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(call(c.script, c.form), Json::parse(c.reply)) << c.script;
    }
}

TEST_F(ServerAccounts, RewardsTwentySharesAtMost) {
    const Form usual = {{"id_user", "bob"}, {"listidshare", ""}};
    EXPECT_EQ(call("share_friends", {{"nb_share", "3"}}, usual),
              Json::parse(R"({"nb_pts":"1150","rank":"1","total_player":"3","nb_pts_won":"150","max":"0"})"));
    // The limit spans calls: 3 shares already earned 3 x 50, so only 17 of these 30 count, and 17
    // x 50 = 850.
    EXPECT_EQ(call("share_friends", {{"nb_share", "30"}}, usual),
              Json::parse(R"({"nb_pts":"2000","rank":"1","total_player":"3","nb_pts_won":"850","max":"1"})"));
}

TEST_F(ServerAccounts, RankingListsBlocksFriendsAndSearches) {
    // "p1" to "p400" rank in that order, above the three usual players.
    for (int i = 400; i >= 1; --i) {
        service->addAccount({.id = "p" + text(i), .nickname = "Player" + text(i), .points = 5000 - i});
    }
    const Form usual = {
        {"indexload", "-1"}, {"nickname_search", ""}, {"nbentryload", "180"}, {"nbentrypage", "6"}, {"uprank", "0"}};
    struct Case {
        const char* name;
        Form form;
        std::size_t rows;
        const char* firstId;
        const char* rest;
    };
    // Blocks hold 180 rows and pages 6, both counted from 0. Rank 360 lies in block 359 / 180 = 1,
    // which starts at p181, and on page 359 / 6 = 59 of the whole ranking. Block 2 holds the 43
    // rows left after 360. YER39 matches Player39 and Player390 to Player399 whatever the case,
    // and a wider search stops at 180 rows.
    const Case cases[] = {
        {"the hero's block",
         {{"mode", "all"}, {"id_hero", "p360"}},
         180,
         "p181",
         R"({"indexload":"1","indexpagenickname":"59","rank":"360","total_user":"403"})"},
        {"the last block",
         {{"mode", "all"}, {"id_hero", ""}, {"indexload", "2"}},
         43,
         "p361",
         R"({"indexload":"2","indexpagenickname":"0","total_user":"403"})"},
        {"friends, and a tie that goes to the older account",
         {{"mode", "friends"}, {"id_hero", "cat"}, {"friends", "bob,stranger"}, {"pw", "p7,bob"}},
         2,
         "p7",
         R"({"indexload":"0","indexpagenickname":"0","rank":"403","total_user":"403"})"},
        {"a search", {{"nickname_hero", ""}, {"nickname_search", "YER39"}}, 11, "p39", R"({"total_user":"403"})"},
        {"a wide search", {{"nickname_hero", ""}, {"nickname_search", "play"}}, 180, "p1", R"({"total_user":"403"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json reply = call("ranking", c.form, usual);
        EXPECT_EQ(reply["data"].size(), c.rows);
        EXPECT_EQ(reply["data"][0]["id"], c.firstId);
        // With the rows gone, the comparison also catches a field too many, such as a rank in a
        // search.
        reply.erase("data");
        EXPECT_EQ(reply, Json::parse(c.rest));
    }
}

} // namespace
} // namespace tamblor::support
