#include "framework/asxml/constantes.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/text/text.hpp"
#include "journey_support.hpp"
#include "platform/node.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "records/facebook_friends.hpp"
#include "shell/ascode_ranking.hpp"
#include "support/server/stand_in_server.hpp"

#include <gtest/gtest.h>

namespace tamblor::journeys {
namespace {

using framework::ObjectSearch;
using shell::ASCodeRanking;

// Reads the node's own flag only: a node inside a hidden container still counts as shown. The id
// must name an existing node, as the result is used at once.
bool shown(std::string_view id) {
    return std::dynamic_pointer_cast<platform::Node>(ObjectSearch::getID(id))->visible();
}

/// Shown, and so are all the containers that hold it: the player can see it.
bool onScreen(std::string_view id) {
    const platform::Node* node = std::dynamic_pointer_cast<platform::Node>(ObjectSearch::getID(id)).get();
    // Climbs to the root, whose parent is null; one hidden ancestor is enough to answer false.
    for (; node != nullptr; node = node->parent()) {
        if (!node->visible()) {
            return false;
        }
    }
    return true;
}

/// The nicknames of the row places that show.
std::vector<std::string> shownNicks() {
    auto list = ObjectSearch::getID<platform::Container>("rank_scroll_id");
    const auto items = ObjectSearch::getClass(*list, "rank_item");
    const auto texts = ObjectSearch::getClass(*list, "ranking_text_nick");
    std::vector<std::string> out;
    // A row and its nickname are paired by index, which relies on both searches walking the list
    // in the same order. Places left over on a short last page are hidden rather than removed, so
    // they are skipped here.
    for (std::size_t i = 0; i < items.size() && i < texts.size(); ++i) {
        if (items[i]->visible()) {
            out.push_back(std::dynamic_pointer_cast<framework::Text>(texts[i])->value().value_or(""));
        }
    }
    return out;
}

// Expected warnings are looked up by key, so a change of wording in the constants does not break
// the tests.
std::string constant(const std::string& name) {
    return framework::Constantes::get(name).toText();
}

/// 20 players, "Monkey0" (3000 points) to "Monkey19"; the player comes on the device asked for.
class RankingDevices : public ::testing::Test {
protected:
    RankingDevices() {
        // Points fall by 50 a player, from 3000 for p0 to 2050 for p19, so there are no ties and
        // the ranking's order is the order of the indexes.
        for (int i = 0; i < 20; ++i) {
            server.addAccount({.id = "p" + std::to_string(i),
                               .password = "pw",
                               .nickname = "Monkey" + std::to_string(i),
                               .points = 3000 - i * 50});
        }
    }

    /// Registers "Kiki" on the device, with the hosting page's parameters, and sets who the player played with.
    std::unique_ptr<InProcess> start(const std::string& device, std::map<std::string, std::string> hostvars = {},
                                     std::vector<std::string> playedWith = {}) {
        support::AppDriver::Options options;
        options.server = server.address();
        options.device = device;
        options.hostvars = std::move(hostvars);
        auto game = std::make_unique<InProcess>(options);
        game->driver.reachHome();
        // Static, so it would outlast the game of an earlier test: it is set at each start, even
        // to an empty list.
        records::FacebookFriends::list_PW = std::move(playedWith);
        return game;
    }

    /// Opens the ranking from the home screen, or to choose an opponent from the online-mode screen.
    static void open(InProcess& game, bool toInvite) {
        if (toInvite) {
            game.run("click btn_online");
            game.run("wait 800");
            game.run("click btn_choose_opponent");
        } else {
            game.run("click btn_ranking");
        }
        // Game time for the change of screen and for the first list request to be answered;
        // callers read both straight after.
        game.run("wait 1500");
        ASSERT_EQ(game.screen(), "ranking");
    }

    /// The list requests received, without the searches.
    std::vector<support::ReceivedRequest> listRequests() const {
        std::vector<support::ReceivedRequest> out;
        for (const auto& request : server.requests("ranking")) {
            // Lists and searches go to the same script, and the `mode` field is what tells them
            // apart.
            if (request.fields.contains("mode")) {
                out.push_back(request);
            }
        }
        return out;
    }

    // Made anew for each test, so request counts start at zero. It outlives the games, which are
    // local to the test bodies.
    support::StandInServer server;
};

/// One opening of the ranking, and the first list request that it should send.
struct Opening {
    // Also the suffix of the test's name, so it must be unique and hold no spaces or punctuation.
    const char* name;
    std::string device;
    std::map<std::string, std::string> hostvars;
    bool toInvite;
    std::string mode;
    // Compared as the text sent: "-1" when the whole ranking is opened, "0" when choosing an
    // opponent.
    std::string indexload;
    bool friends; ///< Whether the hosting page's friends are sent.
    // Whether the `pw` field, the ids of those played with, is sent.
    bool playedWith;
};

// Found by GoogleTest through the argument's type, so that a failure names the case instead of
// dumping its bytes.
void PrintTo(const Opening& opening, std::ostream* out) {
    *out << opening.name;
}

// The parameter is added here and not in the fixture, which leaves `RankingDevices` usable for
// plain TEST_F tests.
class RankingOpenings : public RankingDevices, public ::testing::WithParamInterface<Opening> {};

TEST_P(RankingOpenings, TheFirstListRequestSuitsTheDeviceAndTheOpening) {
    const Opening& c = GetParam();
    // "p3" is passed in every case, so a request without `pw` shows that this opening leaves it
    // out, not that the list was empty.
    auto game = start(c.device, c.hostvars, {"p3"});
    open(*game, c.toInvite);
    const auto requests = listRequests();
    ASSERT_EQ(requests.size(), 1U);
    const support::Form& fields = requests.back().fields;
    EXPECT_EQ(fields.at("mode"), c.mode);
    EXPECT_EQ(fields.at("indexload"), c.indexload);
    EXPECT_EQ(fields.contains("friends"), c.friends);
    EXPECT_EQ(fields.contains("pw"), c.playedWith);
    if (c.playedWith) {
        EXPECT_EQ(fields.at("pw"), "p3");
    }
    for (const char* own : {"id_user", "nb_pts", "level"}) {
        EXPECT_TRUE(fields.contains(own)) << own;
    }
    EXPECT_EQ(fields.at("id_hero"), fields.at("id_user"));
    EXPECT_EQ(game->driver.errors(), 0);
}

// The hosting page matters on a computer only: with `is_online` an invitation asks for "friends",
// without it for "avonly", and Android asks for "avonly" even with it.
INSTANTIATE_TEST_SUITE_P(
    Devices, RankingOpenings,
    ::testing::Values(
        Opening{"ComputerWholeRanking", "computer", {}, false, "all", "-1", true, false},
        Opening{"ComputerOnTheHostingPageToInvite", "computer", {{"is_online", "1"}}, true, "friends", "0", true, true},
        Opening{"ComputerElsewhereToInvite", "computer", {}, true, "avonly", "0", false, true},
        Opening{"AndroidToInvite", "android", {{"is_online", "1"}}, true, "avonly", "0", false, true},
        Opening{"IosWholeRanking", "ios", {}, false, "all", "-1", false, false}),
    [](const ::testing::TestParamInfo<Opening>& param) { return std::string(param.param.name); });

TEST_F(RankingDevices, OnAPhoneTheOpponentsAreThosePlayedWithFromTheirFirstPage) {
    // Deliberately out of order: the rows must come sorted by points, p0 first and p18 last.
    auto game = start("android", {}, {"p9", "p2", "p14", "p0", "p5", "p11", "p7", "p18"});
    open(*game, true);
    ASCodeRanking* ranking = ASCodeRanking::instance();
    EXPECT_EQ(ranking->mode(), "avonly");
    EXPECT_EQ(ranking->indexPage(), 0);
    // Page indexes count from 0 and a page has 6 places, so 8 players end at index 1; all 20 would
    // end at 3.
    EXPECT_EQ(ranking->indexPageEnd(), 1) << "8 players are 2 pages, whatever the whole ranking holds";
    EXPECT_EQ(shownNicks(),
              (std::vector<std::string>{"Monkey0", "Monkey2", "Monkey5", "Monkey7", "Monkey9", "Monkey11"}));
    game->run("click rank_btn_next");
    game->run("wait 1000");
    EXPECT_EQ(shownNicks(), (std::vector<std::string>{"Monkey14", "Monkey18"}));
    EXPECT_FALSE(game->driver.clickable("rank_btn_next")) << "the last page";
    // Still one request after turning the page: the second page came from the list already loaded.
    EXPECT_EQ(listRequests().size(), 1U);
    game->run("click btn_ranking_back");
    game->run("wait 1000");
    EXPECT_EQ(game->screen(), "online_mode");
}

/// The device, and whether the ranking's warnings offer the social links and the phone text there.
struct Warnings {
    std::string device;
    // Holds for the empty played-with list only; after a search without a result the links are
    // hidden on every device.
    bool links;
    // Also the expected state of the online screen's own phone notice after a failed load.
    bool phoneText;
};

void PrintTo(const Warnings& warnings, std::ostream* out) {
    *out << warnings.device;
}

class RankingWarnings : public RankingDevices, public ::testing::WithParamInterface<Warnings> {};

TEST_P(RankingWarnings, TheWarningsOfferTheSocialLinksOnAComputerAndThePhoneTextElsewhere) {
    const Warnings& c = GetParam();
    auto game = start(c.device); // Played with nobody: an empty list.
    open(*game, true);
    EXPECT_TRUE(shown("rank_warning"));
    EXPECT_FALSE(shown("rank_scroll_id"));
    EXPECT_EQ(*ObjectSearch::getID<framework::Text>("rank_warning_text")->value(),
              constant("texts.network.no_ranking_friends"));
    EXPECT_EQ(shown("btn_invite_fb"), c.links);
    EXPECT_EQ(shown("btn_post_invite_wall"), c.links);
    EXPECT_EQ(onScreen("text_no_result_mobile"), c.phoneText);

    // Typing is enough to start the search; no button is pressed. No account has this nickname, so
    // the warning changes from the friends text to the no-result text.
    game->run("click input_ranking");
    game->run("type Nobody");
    game->run("wait 1500");
    EXPECT_TRUE(shown("rank_warning"));
    EXPECT_EQ(*ObjectSearch::getID<framework::Text>("rank_warning_text")->value(),
              constant("texts.network.no_ranking_result"));
    EXPECT_FALSE(shown("btn_invite_fb"));
    EXPECT_FALSE(shown("btn_post_invite_wall"));
    EXPECT_EQ(onScreen("text_no_result_mobile"), c.phoneText);
    EXPECT_FALSE(shown("rank_btn_next"));
    EXPECT_TRUE(shown("btn_erase_rank"));
}

// Serves every TEST_P of the suite, including the one below, so each device runs both tests.
INSTANTIATE_TEST_SUITE_P(Devices, RankingWarnings,
                         ::testing::Values(Warnings{"computer", true, false}, Warnings{"android", false, true},
                                           Warnings{"ios", false, true}),
                         [](const ::testing::TestParamInfo<Warnings>& param) { return param.param.device; });

/// A ranking that cannot be loaded shows no phone text, and leaves the online screen's own notice as it was.
TEST_P(RankingWarnings, AFailedRankingLeavesTheOnlineScreensNoticeAlone) {
    const Warnings& c = GetParam();
    auto game = start(c.device);
    // Armed before the ranking opens, so that its first request already fails; the count of 10
    // makes repeated requests fail too.
    server.arm({.effect = support::Fault::Http500, .script = "ranking", .count = 10});
    open(*game, true);
    EXPECT_TRUE(onScreen("rank_warning"));
    EXPECT_EQ(*ObjectSearch::getID<framework::Text>("rank_warning_text")->value(),
              constant("texts.network.ranking_no_connexion"));
    EXPECT_FALSE(onScreen("text_no_result_mobile"));
    game->run("click btn_ranking_back");
    game->run("wait 1000");
    ASSERT_EQ(game->screen(), "online_mode");
    EXPECT_EQ(onScreen("online_mode_phone"), c.phoneText);
    EXPECT_EQ(game->driver.errors(), 0);
}

/// The device, and whether the search field keeps the keyboard focus once a search reply is in.
struct Keyboard {
    std::string device;
    bool focusKept;
};

void PrintTo(const Keyboard& keyboard, std::ostream* out) {
    *out << keyboard.device;
}

class RankingKeyboard : public RankingDevices, public ::testing::WithParamInterface<Keyboard> {};

TEST_P(RankingKeyboard, ASearchReplyClosesTheKeyboardOnAndroidOnly) {
    const Keyboard& c = GetParam();
    auto game = start(c.device);
    open(*game, false);
    game->run("click input_ranking");
    game->run("type Monkey1");
    platform::Stage& stage = game->driver.runtime().stage();
    EXPECT_NE(stage.focus(), nullptr) << "typing into the field";
    game->run("wait 1500");
    EXPECT_TRUE(ASCodeRanking::instance()->modeSearch());
    // "Monkey1" also begins "Monkey10" to "Monkey19", so only the first row is compared; with 2950
    // points it ranks above all of those.
    EXPECT_EQ(shownNicks().front(), "Monkey1");
    EXPECT_EQ(stage.focus() != nullptr, c.focusKept);
}

// iOS keeps the focus as a computer does, so the closing of the keyboard must not be tied to
// phones in general.
INSTANTIATE_TEST_SUITE_P(Devices, RankingKeyboard,
                         ::testing::Values(Keyboard{"android", false}, Keyboard{"ios", true},
                                           Keyboard{"computer", true}),
                         [](const ::testing::TestParamInfo<Keyboard>& param) { return param.param.device; });

} // namespace
} // namespace tamblor::journeys
