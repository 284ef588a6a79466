#include "support/driver/app_driver.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/display/clickable_sprite.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "game/display/wind_bar.hpp"
#include "platform/container.hpp"
#include "platform/geometry.hpp"
#include "platform/node.hpp"
#include "platform/runtime.hpp"
#include "platform/stage.hpp"
#include "shell/ascode_state.hpp"
#include "shell/interface_update.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace tamblor::platform {
// Readable failures.
inline void PrintTo(const Rect& r, std::ostream* out) {
    *out << "(" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << ")";
}
} // namespace tamblor::platform

namespace tamblor::shell {
namespace {

using framework::ObjectSearch;

/// At home, after the first nickname.
class Layout : public testing::Test {
protected:
    explicit Layout(const std::string& device = "computer") : game(withDevice(device)) {}
    void SetUp() override { game.reachHome(); }

    static support::AppDriver::Options withDevice(const std::string& device) {
        support::AppDriver::Options options;
        options.device = device;
        return options;
    }

    /// Where the element draws, in layout pixels of the stage. A button's wider touch area is left out.
    platform::Rect box(const std::string& id) {
        std::shared_ptr<platform::Node> node = support::AppDriver::element(id);
        EXPECT_NE(node, nullptr) << id;
        if (!node) {
            return {};
        }
        if (const auto button = std::dynamic_pointer_cast<framework::TouchButton>(node)) {
            for (const platform::NodePtr& child : button->children()) {
                if (child->name() != framework::ClickableSprite::CLICKABLE_SPRITE_NAME) {
                    node = child;
                    break;
                }
            }
        }
        return box(*node);
    }

    platform::Rect box(const platform::Node& node) {
        const platform::Rect pixels = node.bounds(node.globalTransform());
        const double scale = game.runtime().stage().uiScale();
        return {pixels.x / scale, pixels.y / scale, pixels.width / scale, pixels.height / scale};
    }

    /// The layout box of a panel, which its window skin fills.
    platform::Rect frame(const std::string& id) {
        const auto panel = std::dynamic_pointer_cast<framework::LayoutSprite>(support::AppDriver::element(id));
        EXPECT_NE(panel, nullptr) << id;
        if (!panel) {
            return {};
        }
        const platform::Point origin = panel->localToGlobal({0, 0});
        const double scale = game.runtime().stage().uiScale();
        return {origin.x / scale, origin.y / scale, panel->layoutWidth(), panel->layoutHeight()};
    }

    /// The stage, in layout pixels.
    platform::Rect screen() {
        const platform::Stage& stage = game.runtime().stage();
        return {0, 0, stage.stageWidth() / stage.uiScale(), stage.stageHeight() / stage.uiScale()};
    }

    support::AppDriver game;
};

/// The space between two boxes; negative when they overlap.
double gap(const platform::Rect& a, const platform::Rect& b) {
    return std::max({b.x - a.right(), a.x - b.right(), b.y - a.bottom(), a.y - b.bottom()});
}

bool inside(const platform::Rect& inner, const platform::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

/// A full wind fills the gauge its whole length, blowing either way: the first gauge stays on the header's board,
/// clear of the other readings; the second stays within the power bar's place, which it holds while the bar is
/// hidden, clear of the weapon button and its label beside it.
TEST_F(Layout, TheFullWindGaugesStayOnTheirBoardsClearOfTheirNeighbours) {
    game.click("btn_practice");
    game.wait(800);
    game.click("btn_map_0");
    ASSERT_TRUE(game.waitUntil([&] { return game.clickable("btn_shoot"); }, 10000));
    struct Gauge {
        const char* id;
        const char* board;
        std::vector<const char*> neighbours;
    };
    const Gauge gauges[] = {
        {"windbar", "game_header", {"windbar_text", "game_ptscounter", "game_mapcounter", "btn_pause"}},
        {"windbar2", "shoot_bar", {"btn_weapon_label_container", "btn_weapon_container", "btn_shoot"}},
    };
    for (const double wind : {1.0, -1.0}) {
        SCOPED_TRACE(wind);
        for (const Gauge& gauge : gauges) {
            SCOPED_TRACE(gauge.id);
            const auto bar = ObjectSearch::getID<scene::WindBar>(gauge.id);
            const bool shown = bar->visible();
            bar->setVisible(true);
            bar->setProgress(wind);
            const platform::Rect drawn = box(gauge.id);
            const platform::Rect board = box(gauge.board);
            EXPECT_TRUE(inside(drawn, board))
                << ::testing::PrintToString(drawn) << " on " << ::testing::PrintToString(board);
            for (const char* neighbour : gauge.neighbours) {
                EXPECT_GE(gap(drawn, box(neighbour)), 4) << neighbour;
            }
            bar->setVisible(shown);
        }
    }
    const platform::Rect header = box("game_header");
    EXPECT_GE(gap(header, box("btn_pause")), 4);
    EXPECT_GE(gap(header, box("btn_weapon_label_container")), 4);
    EXPECT_GE(gap(box("btn_weapon_label_container"), box("btn_weapon_container")), 4);
    EXPECT_GE(gap(box("btn_weapon_container"), box("btn_shoot")), 4);
}

/// Buttons that belong together keep apart, and a row meant to be centred is centred in its panel.
TEST_F(Layout, ButtonsOfAGroupKeepApartAndSitCentred) {
    struct Group {
        std::vector<std::string> buttons;
        std::string panel; ///< Empty: the screen; "-": placed off-centre on purpose.
        double minGap = 8; ///< Between any two of the buttons.
    };
    const std::vector<Group> groups{
        {{"btn_practice", "btn_online", "btn_ranking"}, "-"},
        {{"btn_random", "btn_choose_opponent"}, "om_list", 5}, // the column's own interline
        {{"btn_invite_fb2", "btn_post_invite_wall2"}, ""},
        {{"btn_map_prev", "btn_map_next"}, ""},
        {{"rank_btn_prev2", "rank_btn_prev", "rank_btn_next", "rank_btn_next2"}, ""},
        {{"btn_resume", "btn_pause_quit"}, "popup_game"},
        {{"btn_replay", "btn_replay_quit"}, "popup_game"},
        {{"btn_next", "btn_next_quit"}, "popup_game"},
        {{"popup_warning_btn_ok", "popup_warning_btn_cancel"}, "popup_warning"},
        {{"popup_rate_btn", "popup_rate_later"}, "popup_rate"},
        {{"btn_invite_accept", "btn_invite_refuse"}, "popup_incoming_invite"},
        {{"btn_post_wall_ok", "btn_post_wall_cancel"}, "popup_post_wall"},
    };
    for (const Group& group : groups) {
        SCOPED_TRACE(group.buttons.front());
        std::vector<platform::Rect> boxes;
        platform::Rect all;
        for (const std::string& id : group.buttons) {
            boxes.push_back(box(id));
            ASSERT_FALSE(boxes.back().empty()) << id;
            all = all.united(boxes.back());
        }
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                EXPECT_GE(gap(boxes[i], boxes[j]), group.minGap) << group.buttons[i] << " and " << group.buttons[j];
            }
        }
        if (group.panel != "-") {
            const platform::Rect panel = group.panel.empty() ? screen() : frame(group.panel);
            EXPECT_NEAR(all.x + all.width / 2, panel.x + panel.width / 2, 2) << "centred in " << group.panel;
        }
    }
}

/// The ranking's six rows, its search field and its page buttons stack down the screen with room between them.
TEST_F(Layout, TheRankingRowsSearchFieldAndPageButtonsKeepApart) {
    const platform::Node& input = *support::AppDriver::element("input_ranking");
    ASSERT_NE(input.parent(), nullptr);
    const platform::Rect field = box(*input.parent());
    const platform::Rect lastRow = box("rank_row_5");
    EXPECT_GE(field.y - lastRow.bottom(), 8);
    EXPECT_GE(gap(box("btn_erase_rank"), lastRow), 8);
    for (const char* page : {"rank_btn_prev2", "rank_btn_prev", "rank_btn_next", "rank_btn_next2"}) {
        SCOPED_TRACE(page);
        const platform::Rect button = box(page);
        EXPECT_GE(button.y - field.bottom(), 8);
        EXPECT_TRUE(inside(button, screen()));
    }
    EXPECT_GE(box("rank_row_0").y - box("ranking_title").bottom(), 8);
}

/// At a level-up the weapon button rises above the popups with its hint, even though the match's own layer over the
/// popups is hidden by then; the hint lets every click through to what it overlaps.
TEST_F(Layout, TheLiftedWeaponButtonShowsAboveTheLevelUpPopup) {
    game.click("btn_practice");
    game.wait(800);
    game.click("btn_map_0");
    ASSERT_TRUE(game.waitUntil([&] { return game.clickable("btn_shoot"); }, 10000));
    ASCodeState::get().goto_popup("popup_levelup");
    game.wait(500);
    InterfaceUpdate::setPopupOverVisible(false);
    InterfaceUpdate::showClickBtnWeapon(true);
    EXPECT_TRUE(game.clickable("btn_weapon_container"));
    EXPECT_TRUE(game.clickable("btn_levelup_ok"));
    EXPECT_TRUE(support::AppDriver::element("btn_weapon_bulleclick")->visible());
    EXPECT_GE(box("btn_weapon_bulleclick").width, 100) << "the hint shows";
    EXPECT_FALSE(game.clickable("btn_weapon_bulleclick"));
    InterfaceUpdate::showClickBtnWeapon(false);
    EXPECT_FALSE(game.clickable("btn_weapon_container")) << "back under the cover";
}

/// The widest figures that a player's box may show: every line ends inside the box.
TEST_F(Layout, TheLongestFiguresFitThePlayerBoxes) {
    InterfaceUpdate::updateInfoUser("WWWWWWWWWWWWWWWW", "88888", "88888", "99999", 7);
    game.wait(100);
    for (const char* zoneId : {"zone_user_info_home", "zone_user_info_waiting"}) {
        SCOPED_TRACE(zoneId);
        const auto zone = std::dynamic_pointer_cast<platform::Container>(support::AppDriver::element(zoneId));
        ASSERT_NE(zone, nullptr);
        const platform::Rect outer = frame(zoneId);
        for (const char* line : {"user_nickname", "zone_user_info_texts2"}) {
            const std::vector<platform::NodePtr> found = ObjectSearch::getClass(*zone, line);
            ASSERT_EQ(found.size(), 1U) << line;
            const platform::Rect drawn = box(*found.front());
            EXPECT_LE(drawn.right(), outer.right() - 4) << line;
        }
    }
}

class PhoneLayout : public Layout {
protected:
    PhoneLayout() : Layout("android") {}
};

/// A phone has no links to share from: the online panel moves up, and the notice that stands in for the links fills
/// the room below it, clear of the panel and on the screen.
TEST_F(PhoneLayout, TheOnlineScreenShowsItsPhoneNoticeBelowThePanel) {
    game.click("btn_online");
    game.wait(800);
    ASSERT_EQ(game.screen(), "online_mode");
    EXPECT_FALSE(game.clickable("btn_invite_fb2"));
    EXPECT_TRUE(support::AppDriver::element("online_mode_phone")->visible());
    EXPECT_FALSE(game.text("online_mode_phone_text").empty());
    const platform::Rect panel = frame("om_list");
    const platform::Rect notice = frame("online_mode_phone");
    EXPECT_GE(notice.y - panel.bottom(), 8);
    EXPECT_TRUE(inside(notice, screen()));
    EXPECT_TRUE(inside(box("online_mode_phone_text"), notice));
}

} // namespace
} // namespace tamblor::shell
