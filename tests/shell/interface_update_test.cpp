#include "support/driver/app_driver.hpp"
#include "support/test_runtime.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/text/text.hpp"
#include "platform/clip.hpp"
#include "platform/container.hpp"
#include "shell/interface_update.hpp"

#include <gtest/gtest.h>

namespace tamblor::shell {
namespace {

using framework::ObjectSearch;

class Fill : public testing::Test {
protected:
    void SetUp() override { game.reachHome(); }

    /// Takes the first element of that class out of the element with that id.
    static void removeClass(const std::string& id, std::string_view className) {
        const auto holder = std::dynamic_pointer_cast<platform::Container>(support::AppDriver::element(id));
        ASSERT_TRUE(holder) << id;
        const std::vector<platform::NodePtr> found = ObjectSearch::getClass(*holder, className);
        ASSERT_FALSE(found.empty()) << className;
        found.front()->parent()->removeChild(*found.front());
    }

    support::AppDriver game;
};

void fillHome() {
    InterfaceUpdate::updateInfoUser("Kiki", "12", "40", "1000", 2);
}

void fillDetail() {
    InterfaceUpdate::updateInfoUserDetail("zone_user_info_detail", "Kong", 3, "3000", "7", "40", true, "2026-01-02", 12,
                                          50, 50, 30, true);
}

struct MissingPart {
    const char* holder;
    const char* part;
    void (*fill)();
    const char* error;
};

void PrintTo(const MissingPart& c, std::ostream* out) {
    *out << c.holder << " without ." << c.part;
}

class FillWithoutAPart : public Fill, public testing::WithParamInterface<MissingPart> {};

TEST_P(FillWithoutAPart, FailsNamingIt) {
    const MissingPart& c = GetParam();
    removeClass(c.holder, c.part);
    EXPECT_EQ(support::errorOf(c.fill), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, FillWithoutAPart,
    testing::Values(MissingPart{"zone_user_info_home", "zone_user_vedera", fillHome,
                                "class .zone_user_vedera is not defined in #zone_user_info_home"},
                    MissingPart{"zone_user_info_waiting", "user_rank_key", fillHome,
                                "class .user_rank_key is not defined in #zone_user_info_waiting"},
                    MissingPart{"zone_user_info_home", "user_nbpts", fillHome,
                                "class .user_nbpts is not defined in #zone_user_info_home"},
                    MissingPart{"zone_user_info_detail", "zone_user_info_textsrank", fillDetail,
                                "class .zone_user_info_textsrank is not defined in #zone_user_info_detail"},
                    MissingPart{"zone_user_info_detail", "user_percent_lost", fillDetail,
                                "class .user_percent_lost is not defined in #zone_user_info_detail"},
                    MissingPart{"weapon_menu_list", "btnweaponmenu",
                                [] { InterfaceUpdate::setLockWeaponNumbers(1000); },
                                "#weapon_menu_list holds 2 buttons of class .btnweaponmenu, not 3"}),
    [](const testing::TestParamInfo<MissingPart>& each) { return std::string(each.param.part); });

TEST_F(Fill, AWeaponButtonWithoutItsLockTextFails) {
    const auto button = ObjectSearch::getID<framework::TouchButton>("btn_weapon_shuriken");
    const auto disabled = std::dynamic_pointer_cast<platform::Container>(button->objtpl()->childByName("disabled"));
    ASSERT_TRUE(disabled);
    disabled->removeChild(*disabled->childByName("require"));
    EXPECT_EQ(support::errorOf([] { InterfaceUpdate::setLockWeaponNumbers(1000); }),
              "weapon button 2 of #weapon_menu_list has no text field \"require\" in its \"disabled\" look");
}

TEST_F(Fill, PopupTitlesAreTheTextsAsGivenAndTheMarkupCentresThem) {
    struct Case {
        const char* id;
        void (*fill)();
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        {"popup_waiting_msg", [] { InterfaceUpdate::setPopupWaitingTitle("Waiting for <br />Kong"); },
         "Waiting for <br />Kong", "Waiting for \nKong"},
        {"popup_rate_title", [] { InterfaceUpdate::setPopupRateMode("rate"); },
         "You like this game ?<br />Please rate it !", "You like this game ?\nPlease rate it !"},
        {"popup_rate_title", [] { InterfaceUpdate::setPopupRateMode("share"); },
         "Win more points by sharing !<br />1 share = 50 pts", "Win more points by sharing !\n1 share = 50 pts"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        c.fill();
        const auto title = ObjectSearch::getID<framework::Text>(c.id);
        EXPECT_EQ(title->value(), c.value);
        EXPECT_EQ(title->cssClass, "center");
        EXPECT_EQ(game.text(c.id), c.shown);
    }
}

TEST_F(Fill, TheLevelUpPopupKnowsOnlyTheThreeWeapons) {
    InterfaceUpdate::setPopupLevel1Detail("grenade");
    EXPECT_EQ(game.text("popup_levelup_title_weapon"), "PINEAPPLE");
    EXPECT_EQ(support::errorOf([] { InterfaceUpdate::setPopupLevel1Detail("bazooka"); }),
              "weapon id bazooka doesn't exist");
    EXPECT_EQ(game.text("popup_levelup_title_weapon"), "PINEAPPLE");
}

TEST_F(Fill, TheHomeZoneStacksItsLinesTwoPixelsApart) {
    fillHome();
    game.wait(100);
    const auto zone =
        std::dynamic_pointer_cast<platform::Container>(support::AppDriver::element("zone_user_info_home"));
    const platform::NodePtr nickname = ObjectSearch::getClass(*zone, "user_nickname").front();
    const platform::NodePtr bottom = ObjectSearch::getClass(*zone, "zone_user_info_texts2").front();
    EXPECT_EQ(bottom->y(), nickname->y() + nickname->height() + 2);
}

TEST_F(Fill, TheMutedSoundIconStaysWhenThePointerLeaves) {
    const auto button = ObjectSearch::getID<framework::TouchButton>("btn_sound2");
    const auto icon = std::dynamic_pointer_cast<platform::Clip>(button->objtpl()->childByName("mc"));
    ASSERT_TRUE(icon);
    game.click("btn_sound2");
    game.move({240, 160});
    game.wait(100);
    EXPECT_EQ(icon->currentLabel(), "sound_off");
    EXPECT_EQ(button->state(), "out");
    game.click("btn_sound2");
    EXPECT_EQ(icon->currentLabel(), "sound_on");
}

} // namespace
} // namespace tamblor::shell
