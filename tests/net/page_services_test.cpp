/*
 * Checks what the game asks of the services around it: the social page, the advertising service
 * and the browser that opens the rating page. Device builds a runtime for one kind of device with
 * a recorder in place of each service, plus the constants, texts and player that the calls draw
 * on. A test then makes its calls and compares what the recorders wrote down. Two tests do without
 * Device, to check that a game with no page sends it no calls and that the default services raise
 * nothing.
 */
#include "framework/asxml/constantes.hpp"
#include "framework/asxml/sessions.hpp"
#include "framework/cookie.hpp"
#include "net/ads_utils.hpp"
#include "net/facebook_utils.hpp"
#include "net/open_rate_page.hpp"
#include "platform/settings.hpp"
#include "records/facebook_friends.hpp"
#include "records/text_translation.hpp"
#include "support/recorders.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::net {
namespace {

// The texts exist in en only, while Device asks for fr, so the English texts in the expected calls
// are what a language without its own gets. The escaped ampersands in the review address are XML
// and come out plain.
constexpr std::string_view CONSTANTS = R"(<constantes>
    <urls><URL_FACEBOOK>https://social.example/game</URL_FACEBOOK></urls>
    <store>
        <APP_ID>com.example.game</APP_ID>
        <APPSTORE_ID>4242</APPSTORE_ID>
        <URL_IOS_REVIEW>itms-apps://store.example/reviews?onlyLatestVersion=false&amp;type=Purple+Software&amp;id=</URL_IOS_REVIEW>
    </store>
    <ads>
        <ANDROID_APP_ID>aaaa</ANDROID_APP_ID><ANDROID_SIGNATURE>as</ANDROID_SIGNATURE>
        <IOS_APP_ID>iiii</IOS_APP_ID><IOS_SIGNATURE>is</IOS_SIGNATURE>
    </ads>
    <translate><en>
        <invite_wall><name>[x] vs [x]</name><caption>Beat [x]!</caption><desc>No nickname here</desc></invite_wall>
        <notif_online>[x] wants a game</notif_online>
    </en></translate>
</constantes>)";

/// A runtime on one kind of device, with every service written down.
struct Device {
    explicit Device(const std::string& kind)
        : runtime([&] {
              platform::Settings settings;
              settings.deviceKind = kind;
              settings.page = page;
              settings.adverts = adverts;
              settings.browser = browser;
              return settings;
          }()) {
        framework::Constantes::addXML(CONSTANTS);
        records::TextTranslation::init("fr");
        framework::Sessions::set("URL_MASTER", "http://127.0.0.1:8417/");
        framework::Cookie::init("tamblor_cookie");
        // These three values reach the page through postInvitationWall, which takes no arguments:
        // the id ends the address as id_host=u1, the nickname fills [x], and the level goes out as
        // 3.
        framework::Cookie::setValue("id_user", "u1");
        framework::Cookie::setValue("nickname", "Kiki");
        framework::Cookie::setValue("level", 3);
    }

    std::shared_ptr<support::PageRecorder> page = std::make_shared<support::PageRecorder>();
    std::shared_ptr<support::AdvertRecorder> adverts = std::make_shared<support::AdvertRecorder>();
    std::shared_ptr<support::BrowserRecorder> browser = std::make_shared<support::BrowserRecorder>();
    // Must stay the last member: members are built in the order declared, and the lambda that
    // fills the settings copies the three recorders above.
    support::TestRuntime runtime;
};

using List = platform::Value::List;

TEST(FacebookUtils, CallsThePageWithItsArgumentsInOrder) {
    Device device("computer");
    // The list is static and outlives a test, so it is emptied first; the first
    // sendMultipleNotifications relies on that to send an empty text.
    records::FacebookFriends::exclude_share.clear();
    FacebookUtils::postLevelWall("Kiki", 9, 12);
    FacebookUtils::postInvitationWall();
    FacebookUtils::sendNotification("u1", "Kiki", "u2", false);
    FacebookUtils::sendNotification("u1", "Kiki", "u2", true);
    FacebookUtils::sendMultipleNotifications();
    records::FacebookFriends::exclude_share = {"f1", "f2"};
    FacebookUtils::sendMultipleNotifications();

    const std::string server = "http://127.0.0.1:8417/";
    // Level 9 is expected to go out as 7, in the number and in the text alike. Only the first [x]
    // of a text is filled, so "[x] vs [x]" becomes "Kiki vs [x]". The last argument of
    // sendNotification decides whether the sender's id or an empty text is sent.
    const std::vector<std::pair<std::string, List>> expected = {
        {"post_to_wall", {"https://social.example/game", server, 7.0, "Kiki", "Level 7", "Rank : 12", false}},
        {"post_to_wall",
         {"https://social.example/game?id_host=u1", server, "3", "Kiki vs [x]", "Beat Kiki!", "No nickname here",
          true}},
        {"send_notification", {"", "u2", "Kiki wants a game"}},
        {"send_notification", {"u1", "u2", "Kiki wants a game"}},
        {"invite_friends", {""}},
        {"invite_friends", {"f1,f2"}},
    };
    ASSERT_EQ(device.page->calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(device.page->calls[i].function, expected[i].first);
        const List& arguments = device.page->calls[i].arguments;
        ASSERT_EQ(arguments.size(), expected[i].second.size());
        for (std::size_t a = 0; a < arguments.size(); ++a) {
            // Compared as text, so the kind is not checked: a level sent as the number 3 would
            // match the "3" above.
            EXPECT_EQ(arguments[a].toText(), expected[i].second[a].toText()) << "argument " << a;
        }
    }
    records::FacebookFriends::exclude_share.clear();
}

/// A computer with no page around the game.
class NoPage final : public platform::PageBridge {
public:
    // Counts the calls that get through, and leaves the rest of the bridge as the base class has
    // it.
    void call(const std::string&, const platform::Value::List&) override { ++calls; }
    int calls = 0;
};

TEST(FacebookUtils, DoesNothingWithoutAPage) {
    // A computer outside the social page, and the phones, which never have one.
    for (const char* kind : {"computer", "android", "ios"}) {
        SCOPED_TRACE(kind);
        auto page = std::make_shared<NoPage>();
        platform::Settings settings;
        settings.deviceKind = kind;
        settings.page = page;
        support::TestRuntime runtime(settings);
        // Not even the constants are needed: none of them is read.
        framework::Constantes::addXML("<constantes/>");
        FacebookUtils::postLevelWall("Kiki", 2, 1);
        FacebookUtils::postInvitationWall();
        FacebookUtils::sendNotification("u1", "Kiki", "u2", true);
        FacebookUtils::sendMultipleNotifications();
        EXPECT_EQ(page->calls, 0);
    }
}

TEST(PageServices, TheDesktopsOwnServicesRaiseNothing) {
    // The services that a computer has by default: no page, no advertising service. Nothing of the store or of
    // the constants is read either.
    support::TestRuntime runtime;
    framework::Constantes::addXML("<constantes/>");
    EXPECT_NO_THROW({
        FacebookUtils::postLevelWall("Kiki", 2, 1);
        FacebookUtils::postInvitationWall();
        FacebookUtils::sendNotification("u1", "Kiki", "u2", false);
        FacebookUtils::sendMultipleNotifications();
        AdsUtils::init();
        AdsUtils::showInterstitial();
    });
}

TEST(OpenRatePage, OpensTheStoreOfTheDevice) {
    struct Case {
        const char* kind;
        const char* url;
    };
    // Android puts APP_ID into a market address; the other two add APPSTORE_ID to URL_IOS_REVIEW,
    // so a computer opens the same address as ios.
    const Case cases[] = {
        {"android", "market://details?id=com.example.game&reviewId=0"},
        {"ios", "itms-apps://store.example/reviews?onlyLatestVersion=false&type=Purple+Software&id=4242"},
        {"computer", "itms-apps://store.example/reviews?onlyLatestVersion=false&type=Purple+Software&id=4242"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Device device(c.kind);
        OpenRatePage::rateMe();
        EXPECT_EQ(device.browser->urls, std::vector<std::string>{c.url});
    }
}

TEST(AdsUtils, StartsAndShowsOnlyOnPhonesAndCachesEverywhere) {
    struct Case {
        const char* kind;
        std::vector<std::string> calls;
    };
    // The lists check the order too: the start with that platform's own id and signature, then
    // caching, then the show. On a computer, init and showInterstitial together leave just the
    // caching.
    const Case cases[] = {
        {"android", {"start aaaa as", "cache on", "show Default"}},
        {"ios", {"start iiii is", "cache on", "show Default"}},
        {"computer", {"cache on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        Device device(c.kind);
        AdsUtils::init();
        AdsUtils::showInterstitial();
        EXPECT_EQ(device.adverts->calls, c.calls);
    }
}

} // namespace
} // namespace tamblor::net
