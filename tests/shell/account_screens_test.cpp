#include "support/driver/app_driver.hpp"

#include "framework/cookie.hpp"
#include "framework/sound_player.hpp"
#include "shell/init_process.hpp"

#include <gtest/gtest.h>

namespace tamblor::shell {
namespace {

/// From a new store to the home screen.
void reachHome(support::AppDriver& game, const std::string& nickname) {
    game.wait(2000);
    game.click("text_edit_nickname_init");
    game.type(nickname);
    game.click("btn_init_ok");
    game.wait(500);
    game.click("btn_promotion_close");
    game.wait(500);
}

TEST(AccountScreens, ANewAccountHasEveryFirstLaunchKeyAndASecurePassword) {
    support::AppDriver game;
    reachHome(game, "Kiki");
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
    EXPECT_EQ(password.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
    EXPECT_EQ(id.find_first_not_of(InitProcess::CHARS_UNIQ_ID), std::string::npos);
    EXPECT_EQ(game.screen(), "home");
    EXPECT_EQ(game.errors(), 0);
}

TEST(AccountScreens, AShortNicknameOrTheHintIsRefusedAndNothingIsStored) {
    support::AppDriver game;
    game.wait(2000);
    for (const char* typed : {"", "ab", " 3 chars minimum"}) {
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
    game.type("123");
    game.click("btn_init_ok");
    EXPECT_EQ(game.screen(), "home");
    EXPECT_EQ(framework::Cookie::getValue("nickname").toText(), "123");
}

TEST(AccountScreens, ANicknameShowsAsTyped) {
    support::AppDriver game;
    reachHome(game, "<img src='x'>&");
    EXPECT_EQ(game.text("zone_user_info_home").substr(0, 14), "<img src='x'>&");
}

TEST(AccountScreens, ThePasswordShowsOnlyWhenClickedAndHidesAgainAtEachOpening) {
    support::AppDriver game;
    reachHome(game, "Kiki");
    const std::string password = framework::Cookie::getValue("password").toText();
    game.click("btn_login");
    EXPECT_EQ(game.popup(), "popup_login");
    EXPECT_EQ(game.text("text_display_password2"), "**********");
    game.click("password_reveal");
    EXPECT_EQ(game.text("text_display_password2"), password);
    game.click("btn_login_close");
    game.click("btn_login");
    EXPECT_EQ(game.text("text_display_password2"), "**********");
}

TEST(AccountScreens, ALoginWithNoServerEndsInItsMessage) {
    support::AppDriver game;
    reachHome(game, "Kiki");
    game.click("btn_login");
    game.click("text_password");
    game.type("abcdefgh");
    game.click("btn_login_ok");
    game.wait(500);
    EXPECT_NE(game.text("login_msg_error").find("No connection"), std::string::npos);
    game.wait(2500);
    EXPECT_TRUE(game.clickable("btn_login_ok")) << "the buttons come back";
    EXPECT_EQ(framework::Cookie::getValue("nickname").toText(), "Kiki");
}

TEST(AccountScreens, OnlinePlayWithNoServerEndsInItsMessage) {
    support::AppDriver game;
    reachHome(game, "Kiki");
    game.click("btn_online");
    game.wait(800);
    game.click("btn_random");
    EXPECT_EQ(game.popup(), "popup_waiting") << "while the registration is tried again";
    game.wait(2000);
    EXPECT_EQ(game.popup(), "popup_warning");
    EXPECT_NE(game.text("popup_warning_msg").find("cannot be reached"), std::string::npos);
    game.click("popup_warning_btn");
    EXPECT_EQ(game.popup(), "popup_none");
    EXPECT_TRUE(game.clickable("btn_online_back"));
    EXPECT_EQ(game.errors(), 0);
}

TEST(AccountScreens, TheSoundSwitchMutesEverythingAndIsKept) {
    support::AppDriver game;
    reachHome(game, "Kiki");
    game.click("btn_sound2");
    EXPECT_TRUE(framework::SoundPlayer::isMuted());
    EXPECT_FALSE(framework::Cookie::getValue("sound_active").toBool());
    game.click("btn_sound2");
    EXPECT_FALSE(framework::SoundPlayer::isMuted());
    EXPECT_TRUE(framework::Cookie::getValue("sound_active").toBool());
}

} // namespace
} // namespace tamblor::shell
