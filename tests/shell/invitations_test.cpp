/*
 * Drives the running game through AppDriver and checks how invitations, shares, wall posts and
 * notifications pass between the player, the server and the page that hosts the game. Recorders
 * take the place of the page and the browser, so a test can read what the game asked of them,
 * while StandInServer keeps the requests it received for counting. The page's answers come back as
 * commands on ascodeMain or through the callbacks the page was given, and several outcomes are
 * injected as events on BroadCaster. Sessions, Cookie and FacebookFriends are reached statically,
 * so tests set them just before the step that depends on them.
 */
#include "events/broad_caster.hpp"
#include "events/main_event.hpp"
#include "events/online_game_event.hpp"
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/cookie.hpp"
#include "framework/text/text.hpp"
#include "platform/host.hpp"
#include "platform/node.hpp"
#include "platform/runtime.hpp"
#include "records/facebook_friends.hpp"
#include "shell/ascode_main.hpp"
#include "shell/ascode_ranking.hpp"
#include "shell/ascode_state.hpp"
#include "support/driver/app_driver.hpp"
#include "support/recorders.hpp"
#include "support/server/stand_in_server.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace tamblor::shell {
namespace {

using framework::ObjectSearch;

// The options carry the server's address, so the server has to exist before the driver is built
// from them. Both defaulted arguments together describe a computer with no host parameters.
support::AppDriver::Options withServer(const support::StandInServer& server,
                                       std::map<std::string, std::string> hostvars = {},
                                       const std::string& device = "computer") {
    support::AppDriver::Options options;
    options.server = server.address();
    options.hostvars = std::move(hostvars);
    options.device = device;
    return options;
}

/// The hosting page and the browser of a driver, as recorders, in place before the launch.
struct Recorded {
    // The default member initializers below run before this body, so both recorders exist when
    // they are handed to the settings. The pointers are shared, so a test reads through `page` and
    // `browser` what the game reported to them.
    explicit Recorded(support::AppDriver& game) {
        game.runtime().settings().page = page;
        game.runtime().settings().browser = browser;
    }

    std::shared_ptr<support::PageRecorder> page = std::make_shared<support::PageRecorder>();
    std::shared_ptr<support::BrowserRecorder> browser = std::make_shared<support::BrowserRecorder>();
};

/// A registered player on the home screen of a computer, with the stand-in as server.
class PageCallbacks : public ::testing::Test {
protected:
    // The launch waits until the body, because `recorded` must have put its recorders into the
    // settings before the game reaches home. The exclusion list is static and would otherwise
    // carry the shares of an earlier test into the counts of the next one.
    explicit PageCallbacks(std::map<std::string, std::string> hostvars = {})
        : game(withServer(server, std::move(hostvars))), recorded(game) {
        game.reachHome();
        records::FacebookFriends::exclude_share.clear();
    }

    // Goes in by command name, as an answer from the page would, and then gives the game 500 ms to
    // show its popup and send its requests. A test can therefore check both right after the call.
    void call(const std::string& command, const platform::Value::List& args) {
        ObjectSearch::getID("ascodeMain")->callCommand(command, args);
        game.wait(500);
    }

    // The declaration order matters: members are built from top to bottom, `game` needs the
    // address of `server`, and `recorded` needs the runtime of `game`. Destruction runs the other
    // way, so the server outlives the driver that talks to it.
    support::StandInServer server;
    support::AppDriver game;
    Recorded recorded;
};

// The cases run in one game without a restart, so the requests, the exclusion list and the points
// build up from case to case, while the popup text speaks of the current case alone.
TEST_F(PageCallbacks, ASharedCountIsRewardedAndReportedWithItsPlural) {
    struct Case {
        int shares;
        std::string ids;
        // The number of share_friends requests since the launch, not those of this case: 0 shares
        // send nothing, then one request goes out per report however many ids it lists, which
        // gives 0, 1 and 2.
        std::size_t sent;
        std::string shares_line;
        std::string points_line;
    };
    const Case cases[] = {
        {0, "", 0, "You did 0 share\n", "You win 0 pts"},
        {1, "f1", 1, "You did 1 share\n", "You win 50 pts"},
        {3, "f2,f3,f4", 2, "You did 3 shares\n", "You win 150 pts"},
    };
    std::size_t excluded = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shares);
        call("onShareSent", {platform::Value(c.shares), platform::Value(c.ids)});
        // Running total of the friends already shared to: 0, then 1, then 1 + 3 = 4, matching the
        // ids f1 to f4.
        excluded += c.shares;
        EXPECT_EQ(records::FacebookFriends::exclude_share.size(), excluded);
        EXPECT_EQ(server.requests("share_friends").size(), c.sent);
        EXPECT_EQ(game.popup(), "popup_warning");
        const std::string shown = game.text("popup_warning_msg");
        EXPECT_NE(shown.find(c.shares_line), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.points_line), std::string::npos) << shown;
        game.click("popup_warning_btn");
    }
    // The rewards of 0, 50 and 150 come to 200 points, so 1200 implies a balance of 1000 before
    // the first case.
    EXPECT_EQ(framework::Cookie::getValue("nb_pts").toInt(), 1200);
}

// The second argument chooses the wording: with 1 the message says "someone" although a nickname
// is stored, while other tests pass 0 and read the nickname. A first argument of 0 means no thanks
// at all, and the popup left by the first call is closed.
TEST_F(PageCallbacks, ANotificationResultThanksTheRightPlayerOrCloses) {
    framework::Sessions::set("nickname_opponent", "<i>Bobo</i>");
    call("onNotificationSent", {platform::Value(1), platform::Value(1)});
    EXPECT_NE(game.text("popup_warning_msg").find("When someone accepts"), std::string::npos);
    call("onNotificationSent", {platform::Value(0), platform::Value(0)});
    EXPECT_EQ(game.popup(), "popup_none");
    EXPECT_EQ(game.errors(), 0);
}

TEST_F(PageCallbacks, AFriendInvitedFromTheRankingWhoDoesNotAnswerCanBeSentANotification) {
    ASCodeRanking::instance()->showRanking(true);
    game.wait(500);
    framework::Sessions::set("id_opponent", "tf00000002");
    framework::Sessions::set("nickname_opponent", "Bongo");
    ObjectSearch::getID<ASCodeMain>("ascodeMain")->clickConfirmInvite();
    game.wait(300);
    // Dispatching the event by hand reports the friend's silence at once, with no need to wait for
    // the polling to give up.
    events::BroadCaster::dispatchEvent(events::OnlineGameEvent(events::OnlineGameEvent::GUEST_IDDLE_INCOMING_INVITE));
    EXPECT_EQ(game.popup(), "popup_warning");
    EXPECT_NE(game.text("popup_warning_msg").find("Bongo is not online right now"), std::string::npos)
        << game.text("popup_warning_msg");
    game.click("popup_warning_btn_ok");
    game.wait(500);
    const auto stats = server.requests("update_stats");
    // ASSERT rather than EXPECT, since the next lines index the list and must not run when it is
    // empty.
    ASSERT_EQ(stats.size(), 1U);
    EXPECT_EQ(stats[0].fields.at("name"), "send_notif_online");
    EXPECT_EQ(stats[0].fields.at("value"), "1");
    EXPECT_EQ(game.popup(), "popup_warning") << "it stays until the page answers";
    // Taking the offer does not close it, so the popup has to be dismissed separately. Here no
    // answer from the page is simulated, and the cancel button does it.
    game.click("popup_warning_btn_cancel");
    EXPECT_EQ(game.popup(), "popup_none");
}

// The invitation of an unregistered player is held back behind the registration, and the two waits
// look at the game on either side of that delay.
TEST_F(PageCallbacks, AnUnregisteredPlayerRegistersOnceBeforeTheInvitationGoesOut) {
    framework::Cookie::setValue("registered", "0");
    server.addAccount({.id = "someone", .password = "pw", .nickname = "Some"});
    framework::Sessions::set("id_opponent", "someone");
    framework::Sessions::set("nickname_opponent", "Some");
    // Reaching home may already have registered the player, so the check is for one request more
    // than this count and not for a fixed number.
    const std::size_t registrations = server.requests("register_master").size();
    ObjectSearch::getID<ASCodeMain>("ascodeMain")->clickConfirmInvite();
    game.wait(1000);
    EXPECT_EQ(server.requests("register_master").size(), registrations + 1);
    EXPECT_TRUE(server.requests("invite_friend").empty()) << "1500 ms after the registration";
    // 1000 + 800 = 1800 ms have now passed since the click, beyond the 1500 ms delay, so the held
    // invitation must have gone out, and exactly once.
    game.wait(800);
    EXPECT_EQ(server.requests("invite_friend").size(), 1U);
    EXPECT_EQ(game.popup(), "popup_waiting");
    // The invited id is appended at the end of the list, so the newest invitation is the one read
    // with `back()`.
    EXPECT_EQ(records::FacebookFriends::list_PW.back(), "someone");
}

/// The share and wall links of the online and ranking screens lead to the hosting page: a computer offers them when a
/// page is there, whatever the host parameter `is_online` says, and a phone never does.
struct LinksCase {
    std::string device;
    std::string isOnline; ///< The host parameter; absent when empty.
    bool page;
    // Whether the links are expected to be clickable. In the cases below this is true exactly when
    // the device is a computer and a page is installed.
    bool links;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a parameter; without
// it a failing case would be shown as raw bytes.
void PrintTo(const LinksCase& c, std::ostream* os) {
    *os << c.device << ", is_online \"" << c.isOnline << "\", " << (c.page ? "a page" : "no page");
}

// Carries no driver of its own, because device, host parameters and page differ per case and must
// be settled before the game starts.
class HostingPageLinks : public ::testing::TestWithParam<LinksCase> {};

TEST_P(HostingPageLinks, ShowWhereTheHostingPageCanAnswerThem) {
    const LinksCase& c = GetParam();
    support::StandInServer server;
    std::map<std::string, std::string> hostvars;
    // An empty string leaves the key out altogether, so the game sees a missing parameter and not
    // one with an empty value.
    if (!c.isOnline.empty()) {
        hostvars["is_online"] = c.isOnline;
    }
    support::AppDriver game(withServer(server, hostvars, c.device));
    const auto page = std::make_shared<support::PageRecorder>();
    // The recorder is created in every case but installed only here. Its calls are read further
    // down under `c.links`, which in the listed cases implies that a page was installed.
    if (c.page) {
        game.runtime().settings().page = page;
    }
    game.reachHome();
    game.click("btn_online");
    game.wait(1000);
    ASSERT_EQ(game.screen(), "online_mode");
    for (const char* id : {"btn_invite_fb2", "btn_post_invite_wall2"}) {
        EXPECT_EQ(game.clickable(id), c.links) << id;
    }
    // The phone notice follows the device and not the page: a computer without a page loses the
    // links but does not get the notice in their place.
    EXPECT_EQ(support::AppDriver::element("online_mode_phone")->visible(), c.device != "computer");
    if (c.links) {
        // The share offer's OK opens the page's dialog.
        game.click("btn_invite_fb2");
        ASSERT_EQ(game.popup(), "popup_warning");
        game.click("popup_warning_btn_ok");
        ASSERT_EQ(page->calls.size(), 1U);
        EXPECT_EQ(page->calls[0].function, "invite_friends");
        // The offer stays open after OK, so it is cancelled before the test goes on to the ranking
        // screen.
        game.click("popup_warning_btn_cancel");
    }
    game.click("btn_choose_opponent");
    game.wait(1000);
    ASSERT_EQ(game.screen(), "ranking");
    for (const char* id : {"btn_invite_fb", "btn_post_invite_wall"}) {
        EXPECT_EQ(game.clickable(id), c.links) << id;
    }
    EXPECT_EQ(game.errors(), 0);
}

// With a page, a computer is tried with `is_online` at 1, at 0 and absent, and gets the links each
// time. Without a page it gets none, whether the parameter is 1 or absent. The last case has a
// page but runs on a phone, which shows that the device alone is enough to withhold them.
INSTANTIATE_TEST_SUITE_P(
    ByDeviceAndPage, HostingPageLinks,
    ::testing::Values(LinksCase{"computer", "1", false, false}, LinksCase{"computer", "1", true, true},
                      LinksCase{"computer", "0", true, true}, LinksCase{"computer", "", true, true},
                      LinksCase{"computer", "", false, false}, LinksCase{"ios", "1", true, false}));

/// A hosted player (the host's developer setting, so that the stand-in serves) on the online-mode screen.
class HostedPlayer : public PageCallbacks {
protected:
    // The base constructor has already reached home and cleared the exclusion list, so the two
    // friends must be entered here, afterwards. The share test expects them to reach the page
    // joined as "f1,f2".
    HostedPlayer() : PageCallbacks({{"is_online", "0"}}) {
        records::FacebookFriends::exclude_share = {"f1", "f2"};
        game.click("btn_online");
        game.wait(800);
    }

    // Reduces the recorded calls to their function names, so that one comparison checks both which
    // functions were called and how many calls there were.
    [[nodiscard]] std::vector<std::string> pageFunctions() const {
        std::vector<std::string> names;
        for (const auto& call : recorded.page->calls) {
            names.push_back(call.function);
        }
        return names;
    }
};

TEST_F(HostedPlayer, TheShareLinkOffersPointsThenOpensThePagesDialogOverTheOffer) {
    game.click("btn_invite_fb2");
    EXPECT_EQ(game.popup(), "popup_warning");
    // At 50 points a share, the stated maximum of 1000 is reached after 20 shares.
    EXPECT_EQ(game.text("popup_warning_msg"), "Share to your friends\n1 share = 50 pts\n(1000 pts maximum)");
    game.click("popup_warning_btn_ok");
    ASSERT_EQ(pageFunctions(), std::vector<std::string>{"invite_friends"});
    EXPECT_EQ(recorded.page->calls[0].arguments.at(0).toText(), "f1,f2") << "those already shared to";
    EXPECT_EQ(game.popup(), "popup_warning") << "the offer stays while the page's dialog is up";
    game.click("popup_warning_btn_cancel");
    EXPECT_EQ(game.popup(), "popup_none");
    // Still the single call made by OK: cancelling the offer must not reach the page.
    EXPECT_EQ(pageFunctions().size(), 1U);
}

// Cancel is tried first, while the recorder is still empty, so a post made without consent would
// show up at once. The same link is then clicked again and confirmed.
TEST_F(HostedPlayer, TheWallLinkAsksFirstAndPostsTheInvitationOnlyWhenConfirmed) {
    game.click("btn_post_invite_wall2");
    EXPECT_EQ(game.popup(), "popup_post_wall");
    game.click("btn_post_wall_cancel");
    EXPECT_EQ(game.popup(), "popup_none");
    EXPECT_TRUE(recorded.page->calls.empty());

    game.click("btn_post_invite_wall2");
    game.click("btn_post_wall_ok");
    game.wait(500);
    EXPECT_EQ(game.popup(), "popup_none");
    ASSERT_EQ(pageFunctions(), std::vector<std::string>{"post_to_wall"});
    const std::string link = recorded.page->calls[0].arguments.at(0).toText();
    // The posted link ends with the player's own id under `id_host`, the name under which the
    // WallInvitation test passes the inviter to a starting game.
    EXPECT_TRUE(link.ends_with("?id_host=" + framework::Cookie::getValue("id_user").toText())) << link;
    const auto stats = server.requests("update_stats");
    ASSERT_EQ(stats.size(), 1U);
    EXPECT_EQ(stats[0].fields.at("name"), "post_invitation_wall");
}

// The button does two things at once: it sets the `rate` cookie, and on a computer with a page it
// calls the same `invite_friends` function as the share link, leaving the browser alone.
TEST_F(HostedPlayer, TheRateButtonMarksTheStoreAndOpensTheMultiFriendDialogOnAComputer) {
    ObjectSearch::getID<ASCodeMain>("ascodeMain")->onClickShare();
    EXPECT_TRUE(framework::Cookie::getValue("rate").toBool());
    EXPECT_EQ(pageFunctions(), std::vector<std::string>{"invite_friends"});
    EXPECT_TRUE(recorded.browser->urls.empty());
}

// The counterpart of the computer test: a page is installed here as well, yet on Android the
// button goes to the browser with a store address, and the page hears nothing.
TEST(PhoneShare, TheRateButtonOpensTheStoresReviewPageAndCallsNoPage) {
    support::StandInServer server;
    support::AppDriver game(withServer(server, {}, "android"));
    Recorded recorded(game);
    game.reachHome();
    ObjectSearch::getID<ASCodeMain>("ascodeMain")->onClickShare();
    EXPECT_TRUE(framework::Cookie::getValue("rate").toBool());
    ASSERT_EQ(recorded.browser->urls.size(), 1U);
    EXPECT_TRUE(recorded.browser->urls[0].starts_with("market://details?id=")) << recorded.browser->urls[0];
    EXPECT_TRUE(recorded.page->calls.empty());
}

// The offer depends on two lists and a flag. A friend in both lists is reported as not online, a
// friend missing from the online list as not available, and an id in neither gets the plain
// message. With `answer_host` set, even a friend who is online gets the plain message, because the
// invitation came from the other side.
TEST_F(PageCallbacks, AnUnansweredInvitationOffersTheKindOfNotificationThatTheFriendListsAllow) {
    struct Case {
        const char* why;
        std::string opponent;
        bool answeringHost;
        std::string shown; ///< The start of the message after the nickname.
        std::string stat;  ///< Counted when the offer is taken; empty without an offer.
        // Decides the first argument of `send_notification`: the player's id when true, an empty
        // string when false.
        bool asHost;       ///< The page hears the player's id as the host.
    };
    const Case cases[] = {
        {"a friend who plays", "pf1", false, "is not online right now", "send_notif_online", true},
        {"a friend who does not play", "pf2", false, "is not available right now", "send_notif_offline", false},
        {"nobody the page knows", "stranger", false, "did not answer your invitation.", "", false},
        {"the answer to the page's invitation", "pf1", true, "did not answer your invitation.", "", false},
    };
    // Both calls take a flat list in which each id is followed by its name. pf2 is left out of the
    // second list, which makes it the friend who does not play.
    records::FacebookFriends::setFriends({"pf1", "Pafi", "pf2", "Pafo"});
    records::FacebookFriends::setOnlineFriends({"pf1", "Pafi"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The recorder keeps its calls across cases, so it is emptied for the check below that
        // exactly one call was made.
        recorded.page->calls.clear();
        framework::Sessions::set("id_opponent", c.opponent);
        // The nickname contains a tag on purpose: the message must show "Bo<b>" literally, which
        // proves that the name is not taken as markup.
        framework::Sessions::set("nickname_opponent", "Bo<b>");
        framework::Sessions::set("answer_host", c.answeringHost);
        events::BroadCaster::dispatchEvent(
            events::OnlineGameEvent(events::OnlineGameEvent::GUEST_IDDLE_INCOMING_INVITE));
        ASSERT_EQ(game.popup(), "popup_warning");
        // Searching backwards from position 0 can match nowhere but at the start, so a result of 0
        // means that the message begins with this text.
        EXPECT_EQ(game.text("popup_warning_msg").rfind("Bo<b> " + c.shown, 0), 0U) << game.text("popup_warning_msg");
        // Handling the event consumes the flag; if it stayed set, a later unanswered invitation
        // would be taken for an answer to a host.
        EXPECT_FALSE(framework::Sessions::get("answer_host").toBool());
        // Without an offer the popup has its single closing button and no OK, so there is nothing
        // to count or send and the case ends here.
        if (c.stat.empty()) {
            EXPECT_FALSE(game.clickable("popup_warning_btn_ok"));
            game.click("popup_warning_btn");
            EXPECT_EQ(game.popup(), "popup_none");
            continue;
        }
        // Statistics add up over the cases, so the check is for one more than before: 0 to 1 for
        // pf1, then 1 to 2 for pf2.
        const std::size_t before = server.requests("update_stats").size();
        game.click("popup_warning_btn_ok");
        game.wait(500);
        const auto stats = server.requests("update_stats");
        ASSERT_EQ(stats.size(), before + 1);
        EXPECT_EQ(stats.back().fields.at("name"), c.stat);
        ASSERT_EQ(recorded.page->calls.size(), 1U);
        const auto& sent = recorded.page->calls[0];
        EXPECT_EQ(sent.function, "send_notification");
        EXPECT_EQ(sent.arguments.at(0).toText(),
                  c.asHost ? framework::Cookie::getValue("id_user").toText() : std::string());
        EXPECT_EQ(sent.arguments.at(1).toText(), c.opponent);
        EXPECT_EQ(sent.arguments.at(2).toText(), "Kiki wants to play Tamblor with you");
        // The page's answer thanks the invited player by name.
        call("onNotificationSent", {platform::Value(1), platform::Value(0)});
        EXPECT_EQ(game.text("popup_warning_msg"),
                  "Thank you\nWhen Bo<b> accepts your invitation, you will be notified");
        game.click("popup_warning_btn");
    }
}

// The opponent is entered as an online friend, which would earn a notification offer on a computer
// with a page. The plain message therefore comes from the device and not from the friend lists.
TEST(PhoneShare, AnUnansweredInvitationOnAPhoneOffersNoNotification) {
    support::StandInServer server;
    support::AppDriver game(withServer(server, {}, "ios"));
    Recorded recorded(game);
    game.reachHome();
    records::FacebookFriends::setOnlineFriends({"pf1", "Pafi"});
    framework::Sessions::set("id_opponent", "pf1");
    framework::Sessions::set("nickname_opponent", "Pafi");
    events::BroadCaster::dispatchEvent(events::OnlineGameEvent(events::OnlineGameEvent::GUEST_IDDLE_INCOMING_INVITE));
    EXPECT_EQ(game.text("popup_warning_msg"), "Pafi did not answer your invitation.");
    EXPECT_TRUE(game.clickable("popup_warning_btn"));
    EXPECT_TRUE(recorded.page->calls.empty());
}

/// Without a hosting page a computer offers nothing that only the page could do: it shows what a phone shows, the
/// plain message after an unanswered invitation and the request for a rating in place of the share.
TEST(NoHostingPage, AComputerShowsWhatAPhoneShows) {
    // This test installs just the browser recorder and leaves the page setting alone, since using
    // Recorded would supply the page whose absence is being tested.
    support::StandInServer server;
    support::AppDriver game(withServer(server));
    const auto browser = std::make_shared<support::BrowserRecorder>();
    game.runtime().settings().browser = browser;
    game.reachHome();
    // The rest proves something only when no page is there, so the test stops here if one is.
    ASSERT_FALSE(platform::Host::page().available());
    // The steps and the opponent are the same as in the ranking test above that gets a
    // notification offer; the missing page is what turns the offer into the plain message.
    ASCodeRanking::instance()->showRanking(true);
    game.wait(500);
    framework::Sessions::set("id_opponent", "tf00000002");
    framework::Sessions::set("nickname_opponent", "Bongo");
    ObjectSearch::getID<ASCodeMain>("ascodeMain")->clickConfirmInvite();
    game.wait(300);
    events::BroadCaster::dispatchEvent(events::OnlineGameEvent(events::OnlineGameEvent::GUEST_IDDLE_INCOMING_INVITE));
    EXPECT_EQ(game.popup(), "popup_warning");
    EXPECT_EQ(game.text("popup_warning_msg"), "Bongo did not answer your invitation.");
    ASSERT_TRUE(game.clickable("popup_warning_btn"));
    EXPECT_FALSE(game.clickable("popup_warning_btn_ok"));
    game.click("popup_warning_btn");
    EXPECT_EQ(game.popup(), "popup_none");

    EXPECT_EQ(game.text("popup_rate_title"), "You like this game ?\nPlease rate it !");
    ObjectSearch::getID<ASCodeMain>("ascodeMain")->onClickShare();
    EXPECT_TRUE(framework::Cookie::getValue("rate").toBool());
    ASSERT_EQ(browser->urls.size(), 1U) << "the store's review page, as on a phone";
    // The expected address comes from the game's own constants, so this check keeps working when
    // the store address is changed there.
    EXPECT_TRUE(browser->urls[0].starts_with(framework::Constantes::get("store.URL_IOS_REVIEW").toText()))
        << browser->urls[0];
    EXPECT_EQ(game.errors(), 0);
}

// Each case starts a random search, ends it with a different failure event and expects the same
// result: the waiting popup gives way to a message, the polling stops, and the button leads back.
TEST_F(PageCallbacks, AFailedSearchStopsPollingAndItsButtonLeadsBackToTheOnlineScreen) {
    struct Case {
        std::string_view event;
        std::string message;
    };
    const Case cases[] = {
        {events::MainEvent::ERROR_RANDOM_INVITATION, "Sorry, an error occurred\nPlease try again"},
        {events::MainEvent::CONNEXION_LOST_WAITINGLIST, "Connexion lost\nPlease turn on internet connexion"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.event));
        ObjectSearch::getID<ASCodeState>("ascodestate")->goto_screen("ranking", 1);
        game.wait(500);
        ObjectSearch::getID<ASCodeMain>("ascodeMain")->clickInviteRandom();
        game.wait(100);
        ASSERT_EQ(game.popup(), "popup_waiting");
        // Set by hand so that the check after the event can tell a real reset from a flag that was
        // never set.
        framework::Sessions::set("answer_host", true);
        events::BroadCaster::dispatchEvent(events::MainEvent(c.event));
        EXPECT_FALSE(framework::Sessions::get("answer_host").toBool());
        EXPECT_EQ(game.popup(), "popup_warning");
        EXPECT_EQ(game.text("popup_warning_msg"), c.message);
        // Counted after the failure, so requests sent while the search was running do not matter;
        // what must not happen is a further one during the next 6000 ms.
        const std::size_t polls = server.requests("random_game").size();
        game.wait(6000);
        EXPECT_EQ(server.requests("random_game").size(), polls) << "the search is stopped";
        game.click("popup_warning_btn");
        EXPECT_EQ(game.popup(), "popup_none");
        // The popup closes at once but the screen changes with a delay, so right after the click
        // the ranking is still showing, and it has gone once the 600 ms below have passed.
        EXPECT_EQ(game.screen(), "ranking") << "500 ms later";
        game.wait(600);
        EXPECT_EQ(game.screen(), "online_mode");
    }
}

/// A replay invitation goes out from the finished match, not from this controller: its refusal, its missing answer
/// and the page's thanks name the replay's opponent, not the player of an earlier invitation.
TEST_F(PageCallbacks, TheAnswersToAReplayInvitationNameItsOpponent) {
    server.addAccount({.id = "zaza", .password = "pw", .nickname = "Zaza"});
    // Zaza's request is run directly on the server, so the player of this game is the opponent in
    // it. Refusing it leaves Zaza as the latest inviter, and a message that used a remembered name
    // would say "Zaza" where "Bobo" is expected.
    const std::string id = framework::Cookie::getValue("id_user").toText();
    (void)server.run("invite_friend", {{"id_user", "zaza"},
                                       {"id_opponent", id},
                                       {"level", "1"},
                                       {"nb_pts", "1000"},
                                       {"step_limit", "10"},
                                       {"type", "1"},
                                       {"accept_notif", "0"},
                                       {"step", "0"}});
    // The invitation reaches the game when it next hears from the server, at no fixed moment, so
    // the test waits for the popup for up to 12000 ms instead of a set time.
    ASSERT_TRUE(game.waitUntil([&] { return game.popup() == "popup_incoming_invite"; }, 12000));
    game.click("btn_invite_refuse");
    // The replay of a match against Bobo, as the game controller starts it.
    framework::Sessions::set("id_opponent", "bobo");
    framework::Sessions::set("nickname_opponent", "Bobo");
    for (const std::string_view type : {events::OnlineGameEvent::GUEST_CANCEL_INCOMING_INVITE,
                                        events::OnlineGameEvent::GUEST_IDDLE_INCOMING_INVITE}) {
        SCOPED_TRACE(std::string(type));
        events::BroadCaster::dispatchEvent(events::OnlineGameEvent(std::string(type)));
        ASSERT_EQ(game.popup(), "popup_warning");
        EXPECT_TRUE(game.text("popup_warning_msg").starts_with("Bobo ")) << game.text("popup_warning_msg");
        game.click("popup_warning_btn");
    }
    call("onNotificationSent", {platform::Value(1), platform::Value(0)});
    EXPECT_EQ(game.text("popup_warning_msg"), "Thank you\nWhen Bobo accepts your invitation, you will be notified");
    EXPECT_EQ(game.errors(), 0);
}

// An incoming invitation must not disturb the current opponent before it is answered. Bobo is
// stored first, so the switch to Zaza can be seen to happen on the accept click and not when the
// popup appears.
TEST_F(PageCallbacks, AnAcceptedInvitationNamesTheInviterFromThenOn) {
    server.addAccount({.id = "zaza", .password = "pw", .nickname = "<i>Zaza</i>"});
    framework::Sessions::set("id_opponent", "bobo");
    framework::Sessions::set("nickname_opponent", "Bobo");
    const std::string id = framework::Cookie::getValue("id_user").toText();
    (void)server.run("invite_friend", {{"id_user", "zaza"},
                                       {"id_opponent", id},
                                       {"level", "1"},
                                       {"nb_pts", "1000"},
                                       {"step_limit", "10"},
                                       {"type", "1"},
                                       {"accept_notif", "0"},
                                       {"step", "0"}});
    ASSERT_TRUE(game.waitUntil([&] { return game.popup() == "popup_incoming_invite"; }, 12000));
    // `text` gives what the player reads, with the tags as plain characters, while `value` below
    // gives the escaped source that produces it.
    EXPECT_EQ(game.text("text_incoming_invite"), "<i>Zaza</i> wants to play with you");
    // The text as given, the name escaped; the markup centres it.
    const auto invite = ObjectSearch::getID<framework::Text>("text_incoming_invite");
    EXPECT_EQ(invite->value(), "&lt;i&gt;Zaza&lt;/i&gt; wants to play with you");
    EXPECT_EQ(invite->cssClass, "center");
    EXPECT_EQ(framework::Sessions::get("id_opponent").toText(), "bobo") << "until the answer";
    EXPECT_EQ(records::FacebookFriends::list_PW.back(), "zaza");

    game.click("btn_invite_accept");
    // Checked with no wait in between: the click itself replaces the opponent, before the answer
    // goes to the server.
    EXPECT_EQ(framework::Sessions::get("id_opponent").toText(), "zaza");
    EXPECT_EQ(framework::Sessions::get("nickname_opponent").toText(), "<i>Zaza</i>");
    EXPECT_EQ(game.popup(), "popup_waiting");
    EXPECT_EQ(game.text("popup_waiting_msg"), "Loading");
    game.wait(300);
    // Zaza's invitation and the answer use the same command, so the latest request is the one
    // examined. It differs in its type, 2 instead of 1, and in its step limit, -1 instead of 10.
    const auto answers = server.requests("invite_friend");
    ASSERT_FALSE(answers.empty());
    const auto& answer = answers.back().fields;
    EXPECT_EQ(answer.at("id_user"), id);
    EXPECT_EQ(answer.at("id_opponent"), "zaza");
    EXPECT_EQ(answer.at("type"), "2");
    EXPECT_EQ(answer.at("step_limit"), "-1");
    EXPECT_EQ(answer.at("id_last_game"), "99");
}

// The cancel travels as a field of one more `invite_friend` request and not as a command of its
// own, and the reply to that request closes the popup.
TEST_F(PageCallbacks, CancellingAnInvitationSendsTheCancelAndItsReplyClosesTheWaitingPopup) {
    server.addAccount({.id = "someone", .password = "pw", .nickname = "Some"});
    framework::Sessions::set("id_opponent", "someone");
    framework::Sessions::set("nickname_opponent", "Some");
    ObjectSearch::getID<ASCodeMain>("ascodeMain")->clickConfirmInvite();
    game.wait(300);
    ASSERT_EQ(game.popup(), "popup_waiting");
    game.click("btn_waiting_cancel");
    game.wait(300);
    const auto polls = server.requests("invite_friend");
    ASSERT_FALSE(polls.empty());
    EXPECT_EQ(polls.back().fields.at("cancel"), "1");
    EXPECT_EQ(game.popup(), "popup_none");
    // A polling loop that was still alive would add requests during these 8000 ms, so an unchanged
    // count shows that the cancel was the last one.
    game.wait(8000);
    EXPECT_EQ(server.requests("invite_friend").size(), polls.size()) << "the loop ended";
}

TEST_F(PageCallbacks, OverAFinishedMatchTheAnswerOfAReplayInvitationLeadsOutOfTheGame) {
    const std::string_view answers[] = {events::OnlineGameEvent::GUEST_CANCEL_INCOMING_INVITE,
                                        events::OnlineGameEvent::HOST_CANCEL_INCOMING_INVITE,
                                        events::OnlineGameEvent::GUEST_IDDLE_INCOMING_INVITE};
    // This id is in neither friend list, so the unanswered case gives the plain message with the
    // single button that the loop clicks for all three answers.
    framework::Sessions::set("id_opponent", "stranger");
    framework::Sessions::set("nickname_opponent", "Bobo");
    for (std::string_view answer : answers) {
        SCOPED_TRACE(std::string(answer));
        // Closing the message leaves the match for the online screen, so each pass has to put the
        // game screen back first.
        ObjectSearch::getID<ASCodeState>("ascodestate")->goto_screen("game", 1);
        game.wait(500);
        events::BroadCaster::dispatchEvent(events::OnlineGameEvent(answer));
        EXPECT_EQ(game.text("popup_warning_msg").rfind("Bobo ", 0), 0U) << game.text("popup_warning_msg");
        game.click("popup_warning_btn");
        // No wait is needed: over a match the button changes the screen at once, unlike after a
        // failed search, where the change is delayed.
        EXPECT_EQ(game.screen(), "online_mode");
        EXPECT_EQ(game.errors(), 0);
    }
}

// The inviter arrives through the host parameters, so the game answers by itself once the first
// sync is done. The nickname dialog is filled in by hand here because the test has to look at the
// game right after that sync.
TEST(WallInvitation, EachSyncAnswersTheInvitationThatTheHostingPageBrought) {
    support::StandInServer server;
    server.addAccount({.id = "zaza", .password = "pw", .nickname = "Zaza"});
    support::AppDriver game(withServer(server, {{"id_host", "zaza"}, {"nickname_host", "<b>Zaza</b>"}}));
    game.wait(2000);
    game.click("text_edit_nickname_init");
    game.type("Kiki");
    game.click("btn_init_ok");
    game.wait(1000);
    ASSERT_EQ(server.requests("sync_init").size(), 1U);
    EXPECT_EQ(game.popup(), "popup_waiting");
    EXPECT_EQ(game.text("popup_waiting_msg"), "Starting a game with <b>Zaza</b>");
    EXPECT_TRUE(framework::Sessions::get("answer_host").toBool());
    EXPECT_EQ(framework::Sessions::get("id_opponent").toText(), "zaza");
    auto answers = server.requests("invite_friend");
    ASSERT_FALSE(answers.empty());
    // The first request is read because later ones are polls of the same exchange. Unlike the
    // answer given by the accept button, this one has type 1, a step limit of 10 and no
    // `id_last_game`.
    const auto& first = answers.front().fields;
    EXPECT_EQ(first.at("id_opponent"), "zaza");
    EXPECT_EQ(first.at("type"), "1");
    EXPECT_EQ(first.at("step_limit"), "10");
    EXPECT_EQ(first.at("accept_notif"), "1");
    EXPECT_FALSE(first.contains("id_last_game"));
    EXPECT_TRUE(records::FacebookFriends::list_PW.empty()) << "an answer is no invitation of the player's own";

    events::BroadCaster::dispatchEvent(events::MainEvent(events::MainEvent::SYNC_INIT_COMPLETE));
    game.wait(300);
    answers = server.requests("invite_friend");
    // Counting step 0 picks out the beginnings of an exchange and ignores the polls that follow,
    // so 2 means one start for the real sync and one for the event dispatched above.
    EXPECT_EQ(std::ranges::count_if(answers, [](const auto& r) { return r.fields.at("step") == "0"; }), 2);
}

// Here the functions are called directly, as the page would call them, which checks the
// registration itself and not just the commands behind it. No server is configured, so the test
// stays at the nickname question.
TEST(HostedPageCallbacks, ThePageReachesTheHomeControllerThroughTheFunctionsItWasGiven) {
    support::AppDriver::Options options;
    options.hostvars["is_online"] = "1";
    support::AppDriver game(options);
    Recorded recorded(game);
    game.wait(3000); // the first nickname is asked for: nothing is sent to the server yet
    // A reference, so the lookups below work on the recorder's own table of functions and not on a
    // copy.
    auto& callbacks = recorded.page->callbacks;
    for (const char* name : {"onShareSent", "onNotificationSent", "onNotificationMultipleSent"}) {
        EXPECT_TRUE(callbacks.contains(name)) << name;
    }
    // The loop above merely notes a missing name and carries on, whereas `at` throws on one, so
    // the test stops here if the first function it calls is absent.
    ASSERT_TRUE(callbacks.contains("onShareSent"));
    (void)callbacks.at("onShareSent")({platform::Value(0), platform::Value("")});
    // There is no wait after the calls in this test: each function has changed the popup by the
    // time it returns.
    EXPECT_EQ(game.popup(), "popup_warning");
    EXPECT_EQ(game.text("popup_warning_msg"), "You did 0 share\nYou win 0 pts");
    (void)callbacks.at("onNotificationSent")({platform::Value(1), platform::Value(1)});
    EXPECT_EQ(game.text("popup_warning_msg"), "Thank you\nWhen someone accepts your invitation, you will be notified");
    (void)callbacks.at("onNotificationMultipleSent")({platform::Value(2)});
    EXPECT_EQ(game.popup(), "popup_warning");
    EXPECT_EQ(game.errors(), 0);
}

} // namespace
} // namespace tamblor::shell
