/*
 * Plays the account screens as a player would, clicking named elements and typing, then reads what
 * is shown, stored and sent. Some tests run without a server. The others give the game a loopback
 * server, which records requests and can be told what to answer, and prepare a store with an
 * unregistered player, because the launch then registers by itself. The waits let timers and
 * replies run, so a check must not move ahead of the wait before it. Cookie and InitProcess are
 * static and are reached without going through the driver.
 */
#include "support/driver/app_driver.hpp"

#include "framework/cookie.hpp"
#include "framework/sound_player.hpp"
#include "platform/host.hpp"
#include "platform/services.hpp"
#include "shell/init_process.hpp"
#include "support/loopback_server.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace tamblor::shell {
namespace {

TEST(AccountScreens, ANewAccountHasEveryFirstLaunchKeyAndASecurePassword) {
    support::AppDriver game;
    game.reachHome("Kiki");
    using framework::Cookie;
    EXPECT_EQ(Cookie::getValue("nickname").toText(), "Kiki");
    EXPECT_EQ(Cookie::getValue("registered").toText(), "0") << "no server answered";
    EXPECT_EQ(Cookie::getValue("nb_pts").toText(), "1000");
    EXPECT_EQ(Cookie::getValue("index_map_complete").toInt(), 0);
    EXPECT_TRUE(Cookie::getValue("sound_active").toBool());
    const std::string id = Cookie::getValue("id_user").toText();
    const std::string password = Cookie::getValue("password").toText();
    EXPECT_EQ(id.size(), 10U);
    EXPECT_EQ(password.size(), 10U);
    // The result is npos when no character lies outside the set.
    EXPECT_EQ(password.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
    EXPECT_EQ(id.find_first_not_of(InitProcess::CHARS_UNIQ_ID), std::string::npos);
    EXPECT_EQ(game.screen(), "home");
    EXPECT_EQ(game.errors(), 0);
}

TEST(AccountScreens, AShortNicknameOrTheHintIsRefusedAndNothingIsStored) {
    support::AppDriver game;
    game.wait(2000);
    // The accented pair is 2 characters but 3 bytes in UTF-8, so the length has to be counted in
    // characters. The hint is long enough, yet it is no nickname. The empty entry leaves the field
    // untouched.
    for (const char* typed : {"", "ab", "\u00e9a", " 3 chars minimum"}) {
        SCOPED_TRACE(typed);
        if (*typed != '\0') {
            game.click("text_edit_nickname_init");
            game.type(typed);
        }
        game.click("btn_init_ok");
        EXPECT_EQ(game.text("text_edit_nickname_init"), " 3 chars minimum");
        EXPECT_EQ(game.screen(), "popup_init");
        EXPECT_TRUE(framework::Cookie::getValue("id_user").isNothing());
    }
    game.click("text_edit_nickname_init");
    // Three characters are just enough, and nothing of the hint may remain in front of them.
    game.type("123");
    game.click("btn_init_ok");
    EXPECT_EQ(game.screen(), "home");
    EXPECT_EQ(framework::Cookie::getValue("nickname").toText(), "123");
}

support::AppDriver::Options withServer(const support::LoopbackServer& server) {
    support::AppDriver::Options options;
    options.server = server.url("/");
    return options;
}

/// A store whose registration was never answered, and a keyring that holds its password. Called before the launch.
void prepareUnregisteredStore(const support::AppDriver& game) {
    // The driver has to exist first, as it gives the data folder. The JSON holds no password: the
    // game must take it from the keyring, where it is stored under the name of the file without
    // its ending.
    const std::filesystem::path folder = std::filesystem::path(game.dataHome()) / "tamblor";
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // game reads it.
    std::ofstream(folder / "tamblor_cookie.json")
        << R"({"id_user":"u1","registered":"0","nickname":"Kiki","nb_pts":"1000","sound_active":true})";
    platform::Host::keyring().store("tamblor_cookie", "P1");
}

// Keeps the order of the server's list, so the tests take back() as the latest registration.
std::vector<support::LoopbackServer::Request> registrations(const support::LoopbackServer& server) {
    std::vector<support::LoopbackServer::Request> found;
    for (const support::LoopbackServer::Request& request : server.requests()) {
        if (request.path == "/master/master/register_master.php") {
            found.push_back(request);
        }
    }
    return found;
}

std::string field(const support::LoopbackServer::Request& request, const std::string& name) {
    for (const auto& [key, value] : request.fields) {
        if (key == name) {
            return value;
        }
    }
    // Differs from an empty value, so a field sent empty can be told from one not sent at all.
    return "(missing)";
}

TEST(AccountScreens, ARegistrationTriedAgainAtLaunchKeepsTheKeyringsPassword) {
    // The server is declared before the game, which needs its address at construction and is
    // destroyed before it.
    support::LoopbackServer server;
    support::AppDriver game(withServer(server));
    prepareUnregisteredStore(game);
    game.wait(2000);
    const std::vector<support::LoopbackServer::Request> sent = registrations(server);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(field(sent[0], "id_user"), "u1");
    EXPECT_EQ(field(sent[0], "password"), "P1");
    // A registration made at launch sends 1 here; one made by going online sends 0.
    EXPECT_EQ(field(sent[0], "connect_fb"), "1");
    EXPECT_EQ(framework::Cookie::getValue("password").toText(), "P1");
    game.click("btn_promotion_close");
    game.wait(500);
    game.click("btn_login");
    game.click("password_reveal");
    EXPECT_EQ(game.text("text_display_password2"), "P1");
    EXPECT_EQ(game.errors(), 0);
}

TEST(AccountScreens, AnOnlineGameOfAnUnregisteredPlayerRegistersWithoutTheSocialFlag) {
    support::LoopbackServer server;
    support::AppDriver game(withServer(server));
    prepareUnregisteredStore(game);
    game.wait(2000);
    game.click("btn_promotion_close");
    game.wait(500);
    game.click("btn_online");
    game.wait(800);
    game.click("btn_random");
    game.wait(100);
    const std::vector<support::LoopbackServer::Request> sent = registrations(server);
    // One came from the launch and one from btn_random: the first answer did not leave the player
    // registered, so online play asks again.
    ASSERT_EQ(sent.size(), 2U);
    EXPECT_EQ(field(sent[1], "connect_fb"), "0");
    EXPECT_EQ(field(sent[1], "password"), "P1");
}

TEST(AccountScreens, AFailedLoginLeavesNoPasswordForALaterAttachment) {
    support::LoopbackServer server;
    server.answer("/master/login_account.php", R"({"er":"1"})");
    support::AppDriver game(withServer(server));
    prepareUnregisteredStore(game);
    game.wait(2000);
    // A successful login by password sets this to 0, so a 4 that is still there at the end shows
    // that none took place.
    framework::Cookie::setValue("index_map_complete", 4);
    game.click("btn_promotion_close");
    game.wait(500);
    game.click("btn_login");
    game.click("text_password");
    game.type("wrong1");
    game.click("btn_login_ok");
    game.wait(500);
    // Attaches the account directly to see which password the next registration carries: the
    // stored P1, not the typed wrong1.
    InitProcess::attachAccount("u1");
    game.wait(100);
    const std::vector<support::LoopbackServer::Request> sent = registrations(server);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(field(sent.back(), "password"), "P1");
    EXPECT_EQ(framework::Cookie::getValue("password").toText(), "P1");
    EXPECT_EQ(framework::Cookie::getValue("index_map_complete").toInt(), 4) << "no login by password succeeded";
}

TEST(AccountScreens, ALoginByPasswordRegistersTheAccountWithThatPassword) {
    support::LoopbackServer server;
    // The account found is u9, not the stored u1, so the registration below shows that id and
    // password both follow the login.
    server.answer("/master/login_account.php", R"({"er":"0","info_user":{"id":"u9","nb_pts":"3100"}})");
    support::AppDriver game(withServer(server));
    prepareUnregisteredStore(game);
    game.wait(2000);
    framework::Cookie::setValue("index_map_complete", 4);
    game.click("btn_promotion_close");
    game.wait(500);
    game.click("btn_login");
    game.click("text_password");
    game.type("right1");
    game.click("btn_login_ok");
    game.wait(500);
    const std::vector<support::LoopbackServer::Request> sent = registrations(server);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(field(sent.back(), "id_user"), "u9");
    EXPECT_EQ(field(sent.back(), "password"), "right1");
    EXPECT_EQ(framework::Cookie::getValue("password").toText(), "right1");
    // The login brought in another account, so the 4 set above is back to 0.
    EXPECT_EQ(framework::Cookie::getValue("index_map_complete").toInt(), 0);
}

std::size_t requestsTo(const support::LoopbackServer& server, const std::string& path) {
    std::size_t count = 0;
    for (const support::LoopbackServer::Request& request : server.requests()) {
        count += request.path == path ? 1 : 0;
    }
    return count;
}

// Once a field has lost the focus it shows its hint, which is no value: an emptied field reads as empty everywhere.
TEST(AccountScreens, AnEmptiedFieldIsNeverReadAsItsHint) {
    support::LoopbackServer server;
    server.answer("/master/login_account.php", R"({"er":"0","info_user":{"id":"u9","nb_pts":"3100"}})");
    support::AppDriver game(withServer(server));
    prepareUnregisteredStore(game);
    game.wait(2000);
    game.click("btn_promotion_close");
    game.wait(500);

    game.click("zone_user_info_home");
    ASSERT_EQ(game.popup(), "popup_detail");
    game.click("text_edit_nickname");
    // One Backspace, pressed and released, for each of the four letters of Kiki.
    for (int i = 0; i < 4; ++i) {
        game.key("Backspace", true);
        game.key("Backspace", false);
    }
    game.click("btn_nickname_ok");
    game.wait(500);
    // An emptied nickname sends nothing and closes the popup, and the old name stays.
    EXPECT_EQ(requestsTo(server, "/master/update_nickname.php"), 0U);
    EXPECT_EQ(game.popup(), "popup_none");
    EXPECT_EQ(framework::Cookie::getValue("nickname").toText(), "Kiki");

    game.click("btn_login");
    game.click("btn_login_ok");
    game.wait(500);
    // An empty password sends nothing either, but here the popup stays open for another try.
    EXPECT_EQ(requestsTo(server, "/master/login_account.php"), 0U);
    EXPECT_EQ(game.popup(), "popup_login");

    // The account found is attached with the first-launch field, which was never typed into.
    game.click("text_password");
    game.type("right1");
    game.click("btn_login_ok");
    game.wait(500);
    const std::vector<support::LoopbackServer::Request> sent = registrations(server);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(field(sent.back(), "id_user"), "u9");
    // The first-launch field has only its hint to show, which must not be sent as a name.
    EXPECT_EQ(field(sent.back(), "nickname"), "");
    EXPECT_EQ(game.errors(), 0);
}

TEST(AccountScreens, ANicknameShowsAsTyped) {
    support::AppDriver game;
    game.reachHome("<img src='x'>&");
    // The nickname is 14 characters long, and the comparison leaves out whatever the zone shows
    // after it.
    EXPECT_EQ(game.text("zone_user_info_home").substr(0, 14), "<img src='x'>&");
}

TEST(AccountScreens, ThePasswordShowsOnlyWhenClickedAndHidesAgainAtEachOpening) {
    support::AppDriver game;
    game.reachHome("Kiki");
    const std::string password = framework::Cookie::getValue("password").toText();
    game.click("btn_login");
    EXPECT_EQ(game.popup(), "popup_login");
    // The mask has ten signs, as many as a new password has characters.
    EXPECT_EQ(game.text("text_display_password2"), "**********");
    game.click("password_reveal");
    EXPECT_EQ(game.text("text_display_password2"), password);
    // The popup closes while the password is showing, so the second opening has something to hide.
    game.click("btn_login_close");
    game.click("btn_login");
    EXPECT_EQ(game.text("text_display_password2"), "**********");
}

TEST(AccountScreens, ALoginWithNoServerEndsInItsMessage) {
    support::AppDriver game;
    game.reachHome("Kiki");
    game.click("btn_login");
    game.click("text_password");
    game.type("abcdefgh");
    game.click("btn_login_ok");
    game.wait(500);
    EXPECT_NE(game.text("login_msg_error").find("Please turn on internet connexion"), std::string::npos);
    // The message comes before the buttons can be used again, hence a second, longer wait.
    game.wait(2500);
    EXPECT_TRUE(game.clickable("btn_login_ok")) << "the buttons come back";
    EXPECT_EQ(framework::Cookie::getValue("nickname").toText(), "Kiki");
}

TEST(AccountScreens, OnlinePlayWithNoServerEndsInItsMessage) {
    support::AppDriver game;
    game.reachHome("Kiki");
    game.click("btn_online");
    game.wait(800);
    game.click("btn_random");
    // Going online sends the registration first, and the warning comes only once that has failed.
    EXPECT_EQ(game.popup(), "popup_none") << "the registration is asked for first";
    game.wait(2000);
    EXPECT_EQ(game.popup(), "popup_warning");
    EXPECT_EQ(game.text("popup_warning_msg"), "Connexion lost\nPlease turn on internet connexion");
    game.click("popup_warning_btn");
    EXPECT_EQ(game.popup(), "popup_none");
    // The way back to the online screen takes longer than the click that closes the warning.
    game.wait(600);
    EXPECT_EQ(game.screen(), "online_mode");
    EXPECT_TRUE(game.clickable("btn_online_back"));
    EXPECT_EQ(game.errors(), 0);
}

TEST(AccountScreens, TheSoundSwitchMutesEverythingAndIsKept) {
    support::AppDriver game;
    game.reachHome("Kiki");
    game.click("btn_sound2");
    // The player's mute and the stored flag are opposites and must switch together, in both
    // directions.
    EXPECT_TRUE(framework::SoundPlayer::isMuted());
    EXPECT_FALSE(framework::Cookie::getValue("sound_active").toBool());
    game.click("btn_sound2");
    EXPECT_FALSE(framework::SoundPlayer::isMuted());
    EXPECT_TRUE(framework::Cookie::getValue("sound_active").toBool());
}

} // namespace
} // namespace tamblor::shell
