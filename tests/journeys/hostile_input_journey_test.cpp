/*
 * Runs the game on server replies and saved stores that are nested, long or large beyond reason,
 * and checks that it plays on with small, sane values. A test first arms a StandInServer or writes
 * a store, because the game reads both soon after it starts, and only then creates the game and
 * drives it with text lines. Results come from three places: the game's own answers about screen,
 * popup and error count, the Cookie and OnlineConst values shared with an in-process game, and the
 * store file on disk. The test with several launches runs a DriverProcess instead, so that only
 * the data folder passes from one launch to the next.
 */
#include "framework/asxml/object_search.hpp"
#include "framework/cookie.hpp"
#include "framework/text/text.hpp"
#include "journey_support.hpp"
#include "net/online_const.hpp"
#include "platform/bitmap.hpp"
#include "platform/files.hpp"
#include "platform/numeric.hpp"
#include "platform/picture_loader.hpp"
#include "platform/text/text_field.hpp"
#include "support/loopback_server.hpp"
#include "support/server/stand_in_server.hpp"
#include "support/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace tamblor::journeys {
namespace {

using framework::Cookie;
using support::Fault;

/// Arrays nested far past what any reader may recurse over.
std::string deepArray(int depth) {
    // A depth of 3 gives [[[]]], so the text is valid JSON and nothing but its depth can make a
    // reader refuse it. The depth must not be negative: the cast would turn it into an enormous
    // length.
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

/// A sync reply that is well formed and whose fields the test chooses; `extra` goes in as it is.
std::string syncReply(const std::string& extra) {
    // The fixed part ends with a comma, so `extra` must hold at least one member and must not end
    // with a comma itself. It is not escaped. A key already listed here, such as date_creation,
    // would appear twice if `extra` gave it again.
    return R"({"error":"0","total_user":"2","rank":"1","nb_pts":"1000","level_slice_pts":"1000",)"
           R"("max_pts_local":"2000","nb_game_won":"0","nb_game_lost":"0","nb_shoot":"0",)"
           R"("date_creation":"2000-01-01",)" +
           extra + "}";
}

// Takes a new player from the nickname prompt to the home screen. Any fault must be armed before
// this call, since the registration and the first sync happen during it or soon after.
void registerPlayer(InProcess& game, const std::string& nickname = "Kiki") {
    game.run("wait 2000");
    game.run("click text_edit_nickname_init");
    game.run("type " + nickname);
    game.run("click btn_init_ok");
    game.run("wait 500");
    // An armed reply may have put another popup, such as popup_warning, in the promotion's place.
    // InProcess::enterAsNewPlayer clicks the close button without asking, which suits only a game
    // with an ordinary start.
    if (game.popup() == "popup_promotion") {
        game.run("click btn_promotion_close");
    }
    game.run("wait 500");
}

int caughtErrors(InProcess& game) {
    return game.run("state")["errors"].get<int>();
}

/// What the store may grow to, whatever a server sends: a few hundred kilobytes.
constexpr std::uintmax_t STORE_BOUND = 512 * 1024;

// The store must have been written by now: file_size throws when the file does not exist, and that
// fails the test.
std::uintmax_t storeBytes(const support::TemporaryFolder& home) {
    return std::filesystem::file_size(home.path() + "/tamblor/tamblor_cookie.json");
}

std::string storeContent(const support::TemporaryFolder& home) {
    return *platform::Files::readAnywhere(home.path() + "/tamblor/tamblor_cookie.json");
}

/// Members of a JSON object: `count` keys that begin with `prefix`, which sort before every key with a default,
/// each with a value of 10,000 characters, as long as a constant may be.
std::string manyKeys(const std::string& prefix, int count) {
    // A count of 2 with the prefix a gives "a0":"vv…","a1":"vv…", with a comma after the last
    // member too, so the caller must add one more member before closing the object. 1,500 keys
    // come to about 15 MB.
    const std::string value(10000, 'v');
    std::string members;
    for (int i = 0; i < count; ++i) {
        members += "\"" + prefix + std::to_string(i) + "\":\"" + value + "\",";
    }
    return members;
}

// One reply and the request it answers. `name` becomes part of the test's name, so it may hold
// only letters, digits and underscores, and must differ from case to case.
struct DeepCase {
    const char* name;
    const char* script;
    std::string body;
    const char* acceptedShows; ///< The popup that the reply would open if it were taken.
};

std::vector<DeepCase> deepCases() {
    // About 1 MB: far past any stack, though the reply is small enough to arrive whole.
    const std::string deep = deepArray(500000);
    // The deep array sits in an extra member x beside fields that are complete and usable. A
    // reader that gave up on x but kept the rest would therefore open the popup named last, and
    // the test would see it. The first body closes only online_const, because syncReply adds the
    // outer brace; the second closes both of its objects itself.
    return {
        {"SyncConstants", "sync_init",
         syncReply(R"("nickname":"Kiki","online_const":{"wi_id":"7","wi_desc":"hello","x":)" + deep + "}"),
         "popup_warning"},
        {"Invitation", "check_invite_global",
         R"({"answer":"1","info_user":{"id":"zaza","nickname":"Zaza","x":)" + deep + "}}", "popup_incoming_invite"},
    };
}

/// One game a process: each case is a test of its own.
class DeepReply : public testing::TestWithParam<DeepCase> {};

TEST_P(DeepReply, FailsItsRequestAndTheGameGoesOn) {
    const DeepCase& c = GetParam();
    support::StandInServer server;
    server.arm({.effect = Fault::Garbage, .script = c.script, .count = 10, .body = c.body});
    support::AppDriver::Options options;
    options.server = server.address();
    InProcess game(options);
    registerPlayer(game);
    game.run("wait 6000");
    // Refusing the reply has to count as a failed request, not as an error that escaped into the
    // game's loop and was caught there.
    EXPECT_EQ(caughtErrors(game), 0);
    EXPECT_NE(game.popup(), c.acceptedShows);
    EXPECT_EQ(Cookie::getValue("nickname").toText(), "Kiki");
    // Without this check the test would also pass if the game had never asked for the script,
    // since all the other expectations hold for an undisturbed game.
    EXPECT_FALSE(server.requests(c.script).empty()) << "the hostile reply was sent";
}

// The last argument builds the end of each test's name, as in
// HostileInput/DeepReply.FailsItsRequestAndTheGameGoesOn/Invitation, so a failure names its case
// instead of an index.
INSTANTIATE_TEST_SUITE_P(HostileInput, DeepReply, testing::ValuesIn(deepCases()),
                         [](const testing::TestParamInfo<DeepCase>& param) { return std::string(param.param.name); });

TEST(HostileInput, LongTextsOfTheServerAreCutToWhatTheirFieldsHold) {
    const std::string huge(200000, 'W');
    support::StandInServer server;
    // One sync carries the same 200,000 letters in three places with different limits: the
    // nickname, the password and a constant.
    server.arm({.effect = Fault::Garbage,
                .script = "sync_init",
                .body = syncReply(R"("nickname":")" + huge + R"(","password":")" + huge +
                                  R"(","online_const":{"wi_id":"9","wi_desc":")" + huge + R"("})")});
    support::AppDriver::Options options;
    options.server = server.address();
    InProcess game(options);
    registerPlayer(game);
    // The player typed Kiki, so sixteen W's prove two things at once: the reply was taken, and it
    // was cut from 200,000 characters to 16.
    EXPECT_EQ(Cookie::getValue("nickname").toText(), std::string(16, 'W')) << "as the nickname field allows";
    EXPECT_EQ(Cookie::getValue("password").toText(), std::string(10, 'W')) << "as the password field allows";
    EXPECT_EQ(net::OnlineConst::get("wi_desc").size(), 10000U);
    EXPECT_EQ(caughtErrors(game), 0);
}

TEST(HostileInput, ANicknameOfTheRankingIsCutToWhatTheFieldHolds) {
    support::StandInServer server;
    // The long nickname belongs to another account, so it reaches the game through the ranking
    // list and not through the player's own sync.
    server.addAccount({.id = "p", .password = "pw", .nickname = std::string(200000, 'W'), .points = 3000});
    support::AppDriver::Options options;
    options.server = server.address();
    InProcess game(options);
    registerPlayer(game);
    game.run("click btn_ranking");
    game.run("wait 1500");
    ASSERT_EQ(game.screen(), "ranking");
    const std::string shown = game.text("rank_scroll_id");
    // The two searches work as a pair. Sixteen W's in a row would also be found in an uncut name,
    // and the absence of seventeen would also hold for an empty list; together they fix the length
    // at exactly 16.
    EXPECT_NE(shown.find(std::string(16, 'W')), std::string::npos) << shown.substr(0, 200);
    EXPECT_EQ(shown.find(std::string(17, 'W')), std::string::npos);
    EXPECT_EQ(caughtErrors(game), 0);
}

TEST(HostileInput, TheServersConstantsNeverRewriteTheAccountOrTheProgress) {
    support::ServerSettings settings;
    // Three sorts of key are mixed here: id_user, index_map_complete and nb_pts, which belong to
    // the account or the progress and must be ignored; shuriken_ws, which the game reads as a
    // constant; and new_tunable, which is merely unknown. The empty wi_desc leaves the message
    // without any text.
    settings.onlineConstants = {
        {"wi_id", ""},        {"wi_desc", ""},        {"id_user", "someone-else"}, {"index_map_complete", "5"},
        {"nb_pts", "999999"}, {"shuriken_ws", "0.5"}, {"new_tunable", "x"}};
    support::StandInServer server(settings);
    support::AppDriver::Options options;
    options.server = server.address();
    InProcess game(options);
    registerPlayer(game);
    const std::string id = Cookie::getValue("id_user").toText();
    EXPECT_NE(id, "someone-else");
    // Looking the id up on the server is stricter than the comparison above: an id that was
    // emptied or altered would also differ from someone-else, but would find no account.
    EXPECT_TRUE(server.account(id).has_value()) << "the account is still the registered one";
    EXPECT_EQ(Cookie::getValue("index_map_complete").toInt(), 0);
    EXPECT_EQ(Cookie::getValue("nb_pts").toInt(), 1000);
    EXPECT_EQ(net::OnlineConst::get("shuriken_ws"), "0.5") << "a tunable is still taken";
    EXPECT_EQ(Cookie::getValue("new_tunable").toText(), "x") << "so is a key that the store uses for nothing else";
}

TEST(HostileInput, TheServersConstantsNeverGrowTheStorePastAFewHundredKilobytes) {
    // Each of two syncs brings 1,500 keys of its own, 15 MB, within what a reply may hold; the third brings one key
    // of 8 MB. Every sync also changes a constant that the game reads.
    support::StandInServer server;
    // The prefixes a and b differ so that the second sync's keys would add to the first's instead
    // of replacing them, which is how a store grows from launch to launch. The constant
    // shuriken_ws changes each time, so a value left from the launch before cannot pass for a
    // reply that was taken. It also follows the trailing comma of manyKeys.
    const std::string bodies[] = {
        syncReply(R"("nickname":"Kiki","online_const":{)" + manyKeys("a", 1500) + R"("shuriken_ws":"0.5"})"),
        syncReply(R"("nickname":"Kiki","online_const":{)" + manyKeys("b", 1500) + R"("shuriken_ws":"0.4"})"),
        syncReply(R"("nickname":"Kiki","online_const":{")" + std::string(8 << 20, 'k') +
                  R"(":"x","shuriken_ws":"0.3"})"),
    };
    // The replies are armed in the order of the launches: the first sync gets the first body, and
    // so on.
    for (const std::string& body : bodies) {
        server.arm({.effect = Fault::Garbage, .script = "sync_init", .body = body});
    }
    const support::TemporaryFolder home;
    // The store file is written with a space after each colon, unlike the replies above, so the
    // searched texts need that space to match.
    const char* const tunables[] = {R"("shuriken_ws": "0.5")", R"("shuriken_ws": "0.4")", R"("shuriken_ws": "0.3")"};
    for (int launch = 0; launch < 3; ++launch) {
        SCOPED_TRACE(launch);
        {
            // The game lives in a block of its own and is closed inside it. Closing is what makes
            // it save and exit, so the file read after the block is the finished store of this
            // launch.
            DriverProcess game(home.path(), 1, server.address());
            game.run("wait 2000");
            // Only the first launch meets the nickname prompt. Later ones find the registered
            // player in the store, and a click on the prompt's field would fail.
            if (launch == 0) {
                game.run("click text_edit_nickname_init");
                game.run("type Kiki");
                game.run("click btn_init_ok");
                game.run("wait 1000");
            }
            EXPECT_EQ(game.screen(), "home");
            EXPECT_EQ(game.run("state")["errors"], 0);
            EXPECT_EQ(game.close(), 0);
        }
        // The server's list of requests grows over the whole test, so launch 0 expects 1, launch 1
        // expects 2 and launch 2 expects 3. This also shows that each launch used up exactly one
        // armed reply.
        EXPECT_EQ(server.requests("sync_init").size(), std::size_t(launch) + 1);
        EXPECT_LE(storeBytes(home), STORE_BOUND);
        const std::string stored = storeContent(home);
        EXPECT_NE(stored.find(tunables[launch]), std::string::npos) << "a constant that the game reads is taken";
        EXPECT_NE(stored.find(R"("nickname": "Kiki")"), std::string::npos);
    }
    // Eight letters are enough to find even a shortened piece of the 8 MB key, and no other text
    // in this test has such a run.
    EXPECT_EQ(storeContent(home).find("kkkkkkkk"), std::string::npos);
}

TEST(HostileInput, AStoreThatAServerOnceGrewShrinksAtTheNextLaunch) {
    // As an earlier version left it: 1,500 keys of a server's, one of them 8 MB long, beside the player's own.
    const support::TemporaryFolder home;
    // The store must be in place before the game is created. It marks the player as registered, so
    // this test goes straight to the home screen without registerPlayer. The long key comes last
    // because manyKeys ends with a comma.
    home.write("tamblor/tamblor_cookie.json",
               R"({"id_user":"kikiKIKI01","registered":"1","nickname":"Kiki","nb_pts":1700,"level":1,)"
               R"("max_level":1,"level_slice_pts":1000,"max_pts_local":2000,"index_map_complete":3,)"
               R"("url_slave":"http://127.0.0.1:1/","shuriken_ws":"0.5",)" +
                   manyKeys("a", 1500) + "\"" + std::string(8 << 20, 'k') + R"(":"x"})");
    support::AppDriver::Options options;
    options.dataHome = home.path();
    InProcess game(options);
    game.run("wait 2000");
    EXPECT_EQ(game.screen(), "home");
    EXPECT_LE(storeBytes(home), STORE_BOUND);
    const std::string stored = storeContent(home);
    EXPECT_EQ(stored.find("kkkkkkkk"), std::string::npos);
    // Shrinking must not be done by starting afresh: the name, the points, the progress and a
    // constant that the game reads all have to survive with their values.
    for (const char* kept :
         {R"("nickname": "Kiki")", R"("nb_pts": 1700)", R"("index_map_complete": 3)", R"("shuriken_ws": "0.5")"}) {
        EXPECT_NE(stored.find(kept), std::string::npos) << kept;
    }
    EXPECT_EQ(net::OnlineConst::get("shuriken_ws"), "0.5");
    EXPECT_EQ(caughtErrors(game), 0);
}

struct AccountTextCase {
    const char* name;
    const char* script;
    // A function and not a ready text, because the address is known only once the test's server
    // runs, and because the 15 MB are then built only for the case being run.
    std::function<std::string(const std::string& address, const std::string& huge)> body;
};

/// Replies whose texts of the account are far longer than any, 15 MB.
const AccountTextCase ACCOUNT_TEXT_CASES[] = {
    {"RegistrationRank", "register_master",
     [](const std::string& address, const std::string& huge) {
         return R"({"nickname":"Kiki","nb_pts":"1000","total_user":"2","rank":")" + huge + R"(","url_slave":")" +
                address + R"(","level_slice_pts":"1000","max_pts_local":"2000","date_creation":"2000-01-01"})";
     }},
    {"RegistrationAddress", "register_master",
     [](const std::string& address, const std::string& huge) {
         // The address begins correctly and then runs on for 15 MB, so a check of its beginning
         // alone would accept it.
         return R"({"nickname":"Kiki","nb_pts":"1000","total_user":"2","rank":"1","url_slave":")" + address + huge +
                R"(","level_slice_pts":"1000","max_pts_local":"2000","date_creation":"2000-01-01"})";
     }},
    {"RegistrationDate", "register_master",
     [](const std::string& address, const std::string& huge) {
         return R"({"nickname":"Kiki","nb_pts":"1000","total_user":"2","rank":"1","url_slave":")" + address +
                R"(","level_slice_pts":"1000","max_pts_local":"2000","date_creation":")" + huge + R"("})";
     }},
    {"SyncDate", "sync_init",
     [](const std::string&, const std::string& huge) {
         // Written out in full because syncReply already gives a date_creation, and a second one
         // would leave it to the reader which of the two counts. The address goes unused, as this
         // reply has no url_slave.
         return R"({"error":"0","total_user":"2","rank":"1","nb_pts":"1000","level_slice_pts":"1000",)"
                R"("max_pts_local":"2000","nickname":"Kiki","date_creation":")" +
                huge + R"("})";
     }},
};

/// One game a process: each case is a test of its own.
class AccountText : public testing::TestWithParam<AccountTextCase> {};

TEST_P(AccountText, KeepsTheStoreSmall) {
    const AccountTextCase& c = GetParam();
    support::StandInServer server;
    // 15 << 20 is 15,728,640 characters, thirty times the store's bound of 524,288, so keeping
    // even one such text whole breaks the limit. Nines are used because the rank is then still
    // written as a number, though one far beyond what a double holds.
    server.arm(
        {.effect = Fault::Garbage, .script = c.script, .body = c.body(server.address(), std::string(15 << 20, '9'))});
    const support::TemporaryFolder home;
    support::AppDriver::Options options;
    options.server = server.address();
    options.dataHome = home.path();
    InProcess game(options);
    registerPlayer(game);
    EXPECT_FALSE(server.requests(c.script).empty()) << "the reply was sent";
    EXPECT_LE(storeBytes(home), STORE_BOUND);
    EXPECT_EQ(Cookie::getValue("nickname").toText(), "Kiki");
    EXPECT_EQ(caughtErrors(game), 0);
}

INSTANTIATE_TEST_SUITE_P(HostileInput, AccountText, testing::ValuesIn(ACCOUNT_TEXT_CASES),
                         [](const testing::TestParamInfo<AccountTextCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(HostileInput, HugeCountsOfTheServerShowAsSaneNumbers) {
    support::StandInServer server;
    // 1e308 is still a finite double but far beyond an int, and 2147483647 is the largest int
    // itself, so merely adding the games won to the games lost would overflow.
    server.arm({.effect = Fault::Garbage,
                .script = "sync_init",
                .body = R"({"error":"0","total_user":"1e308","rank":"1","nb_pts":"1e308",)"
                        R"("level_slice_pts":"1e308","max_pts_local":"2000","nb_game_won":"2147483647",)"
                        R"("nb_game_lost":"2147483647","nb_shoot":"1","nickname":"Kiki"})"});
    support::AppDriver::Options options;
    options.server = server.address();
    InProcess game(options);
    registerPlayer(game);
    game.run("click zone_user_info_home");
    game.run("wait 800");
    ASSERT_EQ(game.popup(), "popup_detail");
    const std::string shown = game.text("zone_user_info_detail");
    // The space that ends each searched text matters: without it, 100000000 would also be found at
    // the start of a longer number.
    EXPECT_NE(shown.find("Rank 1/100000000 "), std::string::npos) << shown;
    EXPECT_NE(shown.find("Pts 100000000 "), std::string::npos) << shown;
    // Won and lost are each held to 100,000,000 before they are summed, which gives 200,000,000
    // games and 50% for each.
    EXPECT_NE(shown.find("Games 200000000 Won 50% Lost 50%"), std::string::npos) << shown;
    EXPECT_EQ(caughtErrors(game), 0);
}

TEST(HostileInput, AHugeBonusAndAMalusAbove0LeaveThePointsSane) {
    support::ServerSettings settings;
    // The bot has to exist before its nickname is set below, and the settings have to be complete
    // before they go to the server's constructor.
    settings.bot = support::Bot{};
    settings.bonus = 2147483647;
    settings.draw = 2147483647;
    settings.malus = 50; // A stake that pays.
    settings.bot->account.nickname = std::string(200000, 'W');
    support::StandInServer server(settings);
    support::AppDriver::Options options;
    options.server = server.address();
    InProcess game(options);
    registerPlayer(game);
    game.run("click btn_online");
    game.run("wait 800");
    // Read before the match is asked for, because starting one applies the malus. A malus of 50
    // would raise the points here if it were not held to 0.
    const int before = Cookie::getValue("nb_pts").toInt();
    game.run("click btn_random");
    ASSERT_TRUE(waitForScreen(game, "game"));
    EXPECT_EQ(Cookie::getValue("nb_pts").toInt(), before) << "a match never pays for being started";

    std::size_t next = 0;
    ASSERT_TRUE(playUntilGameOver(game, ONLINE_MATCH, next));
    game.run("wait 3000");
    const std::string shown = game.text("popup_game");
    EXPECT_NE(shown.find(std::string(16, 'W')), std::string::npos) << "the opponent's nickname, cut as the field cuts";
    EXPECT_EQ(shown.find(std::string(17, 'W')), std::string::npos);
    // The match may end either way, so the points are checked against a range. From 1,000 points,
    // it runs from 1,000 to 100,001,000: the bonus of 2147483647 may count for no more than
    // 100,000,000.
    const int after = Cookie::getValue("nb_pts").toInt();
    EXPECT_GE(after, before) << "won, the bonus; lost, nothing more than the stake of 0";
    EXPECT_LE(after, before + 100000000);
    EXPECT_EQ(caughtErrors(game), 0);
}

TEST(HostileInput, TheRanksOfAMatchsEndAreHeldAsTheSyncHoldsThem) {
    support::ServerSettings settings;
    settings.bot = support::Bot{};
    support::StandInServer server(settings);
    // The total is one more than the largest int. The opponent's part has a rank but no total, and
    // the popup is expected to show the player's total for both.
    server.arm({.effect = Fault::Garbage,
                .script = "gameover",
                .body = R"({"info_rank":{"rank":"1e308","total":"2147483648"},"info_rank_op":{"rank":"1e308"}})"});
    support::AppDriver::Options options;
    options.server = server.address();
    InProcess game(options);
    registerPlayer(game);
    game.run("click btn_online");
    game.run("wait 800");
    game.run("click btn_random");
    ASSERT_TRUE(waitForScreen(game, "game"));
    std::size_t next = 0;
    ASSERT_TRUE(playUntilGameOver(game, ONLINE_MATCH, next));
    game.run("wait 3000");
    ASSERT_FALSE(server.requests("gameover").empty());
    EXPECT_EQ(Cookie::getValue("rank").toText(), "100000000");
    EXPECT_EQ(Cookie::getValue("total_player").toText(), "100000000");
    const std::string shown = game.text("popup_game");
    EXPECT_NE(shown.find("Kiki Rank 100000000/100000000 "), std::string::npos) << shown;
    EXPECT_NE(shown.find("Coconut Rank 100000000/100000000 "), std::string::npos) << shown;
    EXPECT_EQ(caughtErrors(game), 0);
}

TEST(HostileInput, AStoreOfHugeCountsLeavesAWonPracticeMatchSane) {
    // A registered player whose store a hand filled with the ends of an int: the match's end sums with them.
    const support::TemporaryFolder home;
    // The level is one above the lowest int and index_rate_popup is the highest, so a plain
    // subtraction or one more win could run over the end of the range.
    home.write("tamblor/tamblor_cookie.json",
               R"({"id_user":"kikiKIKI01","registered":"1","nickname":"Kiki","nb_pts":1000,"level":-2147483647,)"
               R"("max_level":1,"level_slice_pts":1000,"max_pts_local":2000,"index_map_complete":0,)"
               R"("index_rate_popup":2147483647,"rate":false,"url_slave":"http://127.0.0.1:1/"})");
    support::AppDriver::Options options;
    options.dataHome = home.path();
    InProcess game(options);
    game.run("wait 2000");
    if (game.popup() == "popup_promotion") {
        game.run("click btn_promotion_close");
    }
    game.run("wait 500");
    game.run("click btn_practice");
    game.run("wait 800");
    game.run("click btn_map_0");
    game.run("wait 1500");
    ASSERT_EQ(game.screen(), "game");
    ASSERT_TRUE(winLevel(game, FIRST_LEVEL));
    // winLevel also returns true for a result popup that merely lacks a replay button, so the
    // progress is checked to be sure of a win.
    EXPECT_EQ(Cookie::getValue("index_map_complete").toInt(), 1) << "the level was won";
    const double rateIndex = Cookie::getValue("index_rate_popup").toNumber();
    EXPECT_GT(rateIndex, 0) << "one more win, not a wrap below 0";
    // The stored count is held to the limit when it is read and then raised by this one win, hence
    // the 1 on top.
    EXPECT_LE(rateIndex, platform::OUTSIDE_NUMBER_LIMIT + 1);
    EXPECT_EQ(Cookie::getValue("level").toInt(), 1);
    EXPECT_EQ(caughtErrors(game), 0);
}

TEST(HostileInput, APictureOfTheServersMessageLargerThanTheStageIsNotLoaded) {
    support::LoopbackServer pictures;
    support::ServerSettings settings;
    // The picture server has to run before this text is built, since its addresses go into the
    // message. The ids are what the test later uses to find each picture.
    settings.onlineConstants = {{"wi_id", "1"},
                                {"wi_desc", "Look <img src=\"" + pictures.url("/big.png") +
                                                "\" id=\"big\"/> and <img src=\"" + pictures.url("/small.png") +
                                                "\" id=\"small\"/>"}};
    support::StandInServer server(settings);
    support::AppDriver::Options options;
    options.server = server.address();
    InProcess game(options);
    // A few kilobytes of file for 8 MB of pixels: the stage is 960 x 640.
    const support::TemporaryFolder folder;
    // The pictures are put up before registerPlayer, because the message that asks for them
    // arrives with the sync. The names here must match the paths in the message.
    for (const auto& [name, width, height] : {std::tuple{"big", 2000, 1000}, std::tuple{"small", 100, 50}}) {
        const std::string file = folder.path() + "/" + name + ".png";
        platform::Bitmap(width, height, 0xFF336699).savePng(file);
        pictures.answer(std::string("/") + name + ".png", *platform::Files::readAnywhere(file));
    }
    registerPlayer(game);
    game.run("wait 1000");
    ASSERT_EQ(game.popup(), "popup_warning");
    const auto message = framework::ObjectSearch::getID<framework::Text>("popup_warning_msg");
    const std::shared_ptr<platform::PictureLoader> big = message->textField()->imageById("big");
    const std::shared_ptr<platform::PictureLoader> small = message->textField()->imageById("small");
    // Both pictures have a loader, even the refused one: its size is found out only from the file,
    // so the refusal appears as an error on the loader and not as a missing picture.
    ASSERT_TRUE(big && small);
    EXPECT_EQ(big->content(), nullptr);
    EXPECT_EQ(big->error(), pictures.url("/big.png") + ": 2000 x 1000 is larger than the stage");
    ASSERT_NE(small->content(), nullptr) << small->error();
    EXPECT_EQ(caughtErrors(game), 0);
}

TEST(HostileInput, TheServersMessageLoadsOnlyItsFirstFewPictures) {
    // Two hundred pictures, each of which fits the stage.
    support::LoopbackServer pictures;
    const support::TemporaryFolder folder;
    const std::string file = folder.path() + "/dot.png";
    platform::Bitmap(20, 10, 0xFF336699).savePng(file);
    pictures.answer("/dot.png", *platform::Files::readAnywhere(file));
    std::string message = "Look";
    // The pictures share one file but have ids of their own, so the test can tell exactly which of
    // them were given a loader.
    for (int i = 0; i < 200; ++i) {
        message += " <img src=\"" + pictures.url("/dot.png") + "\" id=\"dot_" + std::to_string(i) + "\"/>";
    }
    support::ServerSettings settings;
    settings.onlineConstants = {{"wi_id", "1"}, {"wi_desc", message}};
    support::StandInServer server(settings);
    support::AppDriver::Options options;
    options.server = server.address();
    InProcess game(options);
    registerPlayer(game);
    game.run("wait 1000");
    ASSERT_EQ(game.popup(), "popup_warning");
    const auto field = framework::ObjectSearch::getID<framework::Text>("popup_warning_msg")->textField();
    for (std::size_t i = 0; i < 200; ++i) {
        const std::shared_ptr<platform::PictureLoader> dot = field->imageById("dot_" + std::to_string(i));
        // Pictures within the limit must be loaded in full, and those past it must have no loader
        // at all. The order in the text decides which is which.
        if (i < platform::TextField::MAX_PICTURES) {
            ASSERT_TRUE(dot && dot->content()) << i;
        } else {
            EXPECT_FALSE(dot) << i;
        }
    }
    // Every loaded picture makes its own request even though the address is the same, so the count
    // shows that the pictures past the limit were never asked for.
    EXPECT_EQ(pictures.requests().size(), platform::TextField::MAX_PICTURES);
    EXPECT_EQ(caughtErrors(game), 0);
}

} // namespace
} // namespace tamblor::journeys
