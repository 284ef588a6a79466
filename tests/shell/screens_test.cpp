/*
 * Drives the whole interface through a test driver and checks which screens and popups show, when
 * they fade and what takes a click. Tests on the `Screens` fixture begin at home; the others start
 * their own driver, because they change its options or its markup first. Screen changes go through
 * `ASCodeState`, and `game.wait` moves the fades on by milliseconds, so the waits are chosen to
 * fall before, between or after the 0.15 s fade-out and the 0.25 s delay of the fade-in. A value
 * read with no wait after a call is what that call set at once.
 */
#include "support/driver/app_driver.hpp"
#include "support/test_runtime.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/delay_manager.hpp"
#include "framework/states/context_menu_handler.hpp"
#include "framework/states/state_engine.hpp"
#include "framework/text/text.hpp"
#include "platform/container.hpp"
#include "platform/context_menu.hpp"
#include "platform/files.hpp"
#include "platform/node.hpp"
#include "platform/text/text_field.hpp"
#include "shell/ascode_local_mode.hpp"
#include "shell/ascode_state.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace tamblor::shell {
namespace {

using framework::ObjectSearch;

// Callable without a driver object, so the tests look up by id in whichever driver is running; one
// must have started before the first call.
constexpr auto node = &support::AppDriver::element;

// The state tree names both groups of the interface: the screens, and the popups over their covers.
TEST(StateTree, HoldsTheScreensAndThePopupsWithTheirCovers) {
    support::AppDriver::Options options;
    options.hostvars = {{"is_online", "0"}}; // The developer's state menu.
    support::AppDriver game(options);
    game.reachHome();
    using framework::StateEngine;
    // In the order of the file, which the debug menu follows.
    EXPECT_EQ(StateEngine::getListIdstates("root"),
              (std::vector<std::string>{"none", "popup_init", "home", "online_mode", "local_mode", "ranking", "game"}));
    // The home screen is up by now, yet this group is still in its first state: getting there does
    // not move the state engine's `root`.
    EXPECT_EQ(StateEngine::getState("root"), "none");

    const auto menu = framework::ContextMenuHandler::getMenu();
    ASSERT_TRUE(menu);
    // The separator flag is folded into the text as a "-- " prefix, so that one string shows both
    // the caption and where a group begins.
    std::vector<std::string> captions;
    for (const auto& item : menu->customItems) {
        captions.push_back((item->separatorBefore ? "-- " : "") + item->caption);
    }
    // Seven `root` states and eight `popup` states make 15 items. The second group therefore
    // begins at index 7, and the two separators stand at 0 and 7.
    ASSERT_EQ(captions.size(), 15U);
    EXPECT_EQ(std::count_if(captions.begin(), captions.end(), [](const auto& c) { return c.starts_with("-- "); }), 2);
    EXPECT_EQ(captions[0], "-- + none") << "the first state listed is the current one";
    EXPECT_TRUE(captions[7].starts_with("-- > popup")) << captions[7];

    // All the elements that the states below show between them, both covers included. Going
    // through the whole list for each state also catches a popup or a cover left over from the
    // state before.
    const std::vector<std::string> elements{"cache_popup",   "cache_popup_noclick", "popup_game",
                                            "popup_waiting", "popup_warning",       "popup_rate",
                                            "popup_levelup", "popup_weapon",        "popup_detail"};
    // A map is walked in the order of its keys, not as written here: `popup_detail` is first and
    // `popup_none` fourth. Most steps thus go straight from one popup to another, which checks
    // that the old one and its cover are put away without passing through `popup_none`.
    const std::map<std::string, std::vector<std::string>> popups{
        {"popup_none", {}},
        {"popup_game", {"cache_popup_noclick", "popup_game"}},
        {"popup_waiting", {"cache_popup_noclick", "popup_waiting"}},
        {"popup_warning", {"cache_popup_noclick", "popup_warning"}},
        {"popup_rate", {"cache_popup", "popup_rate"}},
        {"popup_levelup", {"cache_popup_noclick", "popup_levelup"}},
        {"popup_weapon", {"cache_popup", "popup_weapon"}},
        {"popup_detail", {"cache_popup", "popup_detail"}},
    };
    EXPECT_EQ(StateEngine::getListIdstates("popup"),
              (std::vector<std::string>{"popup_none", "popup_game", "popup_waiting", "popup_warning", "popup_rate",
                                        "popup_levelup", "popup_weapon", "popup_detail"}));
    for (const auto& [state, shown] : popups) {
        SCOPED_TRACE(state);
        StateEngine::gotoState("popup", state);
        game.wait(1000);
        for (const std::string& id : elements) {
            EXPECT_EQ(node(id)->visible(), std::find(shown.begin(), shown.end(), id) != shown.end()) << id;
        }
    }
    EXPECT_EQ(game.errors(), 0);
}

/// At home, after the first nickname.
class Screens : public testing::Test {
protected:
    // The driver is a member, so each test gets a new one, already built when this runs; no
    // screen, popup or progress carries over from another test.
    void SetUp() override { game.reachHome(); }
    support::AppDriver game;
};

/// The longest nickname, in its widest letters, fits every player box whole.
TEST_F(Screens, TheLongestNicknameFitsEveryPlayerBox) {
    for (const char* zoneId : {"zone_user_info_home", "ui_player_A", "ui_player_B", "zone_user_info_waiting"}) {
        SCOPED_TRACE(zoneId);
        const auto zone = std::dynamic_pointer_cast<platform::Container>(node(zoneId));
        // The search stays inside the zone, since the same class is used in all four boxes.
        // Exactly one match is required before the first is taken.
        const std::vector<platform::NodePtr> nicknames = ObjectSearch::getClass(*zone, "user_nickname");
        ASSERT_EQ(nicknames.size(), 1U);
        const auto nickname = std::dynamic_pointer_cast<framework::Text>(nicknames[0]);
        nickname->setValue("WWWWWWWWWWWWWWWW");
        nickname->updateText();
        const platform::TextFieldPtr& field = nickname->textField();
        // This compares the text with its own field alone, and says nothing of where the field
        // lies in the box.
        EXPECT_LE(field->textWidth(), field->width());
        const platform::Rect box = zone->localBounds();
        // The end of the text is taken through global coordinates into those of the zone, so that
        // the field's offset and scale count. A text of 140 in a field of 150 passes the check
        // above, but with the field at x = 100 in a box from 0 to 200 it would end at 240.
        const double right = zone->globalToLocal(field->localToGlobal({field->textWidth(), 0})).x;
        EXPECT_LE(right, box.x + box.width) << "the text ends inside its box";
    }
}

TEST_F(Screens, TheOldScreenFadesOutAndTheNewOneComesInAfterIt) {
    ASCodeState& screens = ASCodeState::get();
    const auto home = node("home");
    const auto online = node("online_mode");
    screens.goto_screen("online_mode", 1);
    EXPECT_EQ(screens.curscreen(), "online_mode") << "at once, before any fade";
    // Visible but fully transparent: during its delay a new screen is held back by its alpha, not
    // by its visibility.
    EXPECT_TRUE(online->visible());
    EXPECT_EQ(online->alpha(), 0);
    // 200 ms lies between the end of the fade-out at 150 and the start of the fade-in at 250, so
    // neither screen can be seen.
    game.wait(200);
    EXPECT_FALSE(home->visible()) << "faded out in 0.15 s";
    EXPECT_EQ(online->alpha(), 0) << "still waiting for its 0.25 s";
    game.wait(300);
    EXPECT_EQ(online->alpha(), 1);
    // A restarted fade would put alpha back to 0 at once, as after the first call, so the check
    // needs no wait.
    screens.goto_screen("online_mode", 1);
    EXPECT_EQ(online->alpha(), 1) << "the same screen again changes nothing";
}

/// The menus' background leaves with the menus when a match screen comes, and comes back with the next menu; a menu
/// that waits for `gotoOK` leaves it out.
TEST_F(Screens, TheMenusBackgroundGivesWayToTheMatchScreen) {
    ASCodeState& screens = ASCodeState::get();
    const auto background = node("bg_main");
    screens.goto_screen("local_mode", 1);
    game.wait(500);
    ASSERT_EQ(background->alpha(), 1);
    screens.goto_screen("game", -1);
    // 100 ms is inside the 150 ms fade-out; the next 100 take it past the end.
    game.wait(100);
    EXPECT_LT(background->alpha(), 1) << "fading out with the practice list";
    game.wait(100);
    EXPECT_FALSE(background->visible());
    screens.goto_screen("game", -1);
    game.wait(500);
    EXPECT_FALSE(background->visible()) << "the same screen again changes nothing";

    screens.goto_screen("online_mode", 1);
    // Unlike the incoming screen, which is visible at alpha 0 during the delay, the background
    // stays invisible until the delay is over, hence the check on `visible`.
    game.wait(200);
    EXPECT_FALSE(background->visible()) << "waiting for the new screen's 0.25 s";
    game.wait(300);
    EXPECT_TRUE(background->visible());
    EXPECT_EQ(background->alpha(), 1);

    screens.goto_screen("game", -1);
    // Lets the background fade out completely, so that the last check can't mistake a leftover for
    // a return.
    game.wait(500);
    // With `true` the screen is held until `gotoOK`; the same move to a menu without it, above,
    // brought the background back.
    screens.goto_screen("ranking", 1, true);
    screens.gotoOK();
    game.wait(500);
    EXPECT_EQ(node("ranking")->alpha(), 1);
    EXPECT_FALSE(background->visible()) << "gotoOK brings in the screen alone";
}

/// A screen left before its fade-in has begun fades out from full opacity, and its fade-in never comes.
TEST_F(Screens, AScreenLeftBeforeItCameInFadesOutAtOnce) {
    ASCodeState& screens = ASCodeState::get();
    const auto online = node("online_mode");
    screens.goto_screen("online_mode", 1);
    // Short of the 250 ms delay, so the screen is still at alpha 0 when it is left.
    game.wait(100);
    screens.goto_screen("ranking", 1);
    // Alpha jumps from 0 to 1 here, the start of the fade-out.
    EXPECT_EQ(online->alpha(), 1);
    game.wait(200);
    EXPECT_FALSE(online->visible());
    // By now 800 ms have passed since `online_mode` was asked for. Had its pending fade-in
    // survived, it would have begun at 250 and shown the screen again.
    game.wait(500);
    EXPECT_FALSE(online->visible());
    EXPECT_EQ(node("ranking")->alpha(), 1);
}

TEST_F(Screens, AScreenThatWaitsComesInOnlyWithGotoOK) {
    ASCodeState& screens = ASCodeState::get();
    const auto ranking = node("ranking");
    screens.goto_screen("ranking", 1, true);
    // Four times the usual delay, to show that time alone doesn't bring the screen in.
    game.wait(1000);
    EXPECT_TRUE(ranking->visible());
    EXPECT_EQ(ranking->alpha(), 0);
    screens.gotoOK();
    game.wait(300);
    EXPECT_EQ(ranking->alpha(), 1);
}

TEST_F(Screens, OnlyTheCurrentScreenTakesThePointer) {
    // A page turn right after choosing a level must not reach the list that is fading out.
    game.click("btn_practice");
    game.wait(800);
    // No wait follows this click, so the checks on the list's buttons fall while it is still
    // fading out.
    game.click("btn_map_0");
    EXPECT_EQ(game.screen(), "game");
    EXPECT_FALSE(game.clickable("btn_map_next"));
    EXPECT_FALSE(game.clickable("btn_map_0"));
    game.wait(1500);
    EXPECT_EQ(game.screen(), "game");
    EXPECT_EQ(game.errors(), 0);
}

TEST_F(Screens, OnePopupAtATimeOverTheCover) {
    ASCodeState& screens = ASCodeState::get();
    const auto cover = node("cache_popup_noclick");
    // Two popups are opened in a row without closing the first: the second must replace it and
    // keep the cover up. Popups switch at once, so nothing here waits.
    screens.goto_popup("popup_login");
    screens.goto_popup("popup_warning");
    EXPECT_FALSE(node("popup_login")->visible());
    EXPECT_TRUE(node("popup_warning")->visible());
    EXPECT_TRUE(cover->visible());
    EXPECT_FALSE(game.clickable("btn_practice")) << "the cover takes the clicks";
    screens.goto_popup("popup_none");
    EXPECT_FALSE(node("popup_warning")->visible());
    EXPECT_FALSE(cover->visible());
    EXPECT_TRUE(game.clickable("btn_practice"));
}

/// The switcher needs its seven screens, its ten popups and the cover; a popup that the markup adds beyond them is
/// found when it is opened, so that a markup without one still starts.
TEST(ScreenSwitcher, NeedsOnlyItsOwnPopupsToStart) {
    const std::string markup = platform::Files::read("interface-runtime/main.xml");
    const std::size_t start = markup.find("<is id=\"popup_post_wall\"");
    ASSERT_NE(start, std::string::npos);
    // The end of the popup's last child, then its own end one tab in. The first `</is>` alone
    // could be a child's, and cutting there would leave the markup unbalanced. The search depends
    // on the file's line breaks and tabs.
    const std::string close = "</is>\n\t</is>";
    const std::size_t end = markup.find(close, start) + close.size();
    support::AppDriver::Options options;
    options.data["interface-runtime/main.xml"] = markup.substr(0, start) + markup.substr(end);
    support::AppDriver game(options);
    game.reachHome();
    EXPECT_FALSE(game.startupError());
    ASCodeState::get().goto_popup("popup_rate");
    EXPECT_EQ(game.popup(), "popup_rate");
    // The missing popup is reported by the call that opens it. `errorOf` takes that error, so the
    // count below is still 0.
    EXPECT_NE(support::errorOf([] {
                  ASCodeState::get().goto_popup("popup_post_wall");
              }).find("id #popup_post_wall is not defined"),
              std::string::npos);
    EXPECT_EQ(game.errors(), 0);
}

/// The menus' background is looked for only when a match screen is entered or left.
TEST(ScreenSwitcher, FindsTheMenusBackgroundWhenAMatchNeedsIt) {
    std::string markup = platform::Files::read("interface-runtime/main.xml");
    const std::size_t at = markup.find("id=\"bg_main\"");
    ASSERT_NE(at, std::string::npos);
    support::AppDriver::Options options;
    // 12 is the length of `id="bg_main"`. Renaming the node keeps the markup well formed while the
    // lookup by the old id fails.
    options.data["interface-runtime/main.xml"] = markup.replace(at, 12, "id=\"bg_menus\"");
    support::AppDriver game(options);
    game.reachHome();
    // From one menu to another the background is not needed, so this passes without it; the move
    // to `game` is the first to look for it.
    ASCodeState::get().goto_screen("ranking", 1);
    EXPECT_EQ(game.screen(), "ranking");
    EXPECT_NE(support::errorOf([] { ASCodeState::get().goto_screen("game", 1); }).find("id #bg_main is not defined"),
              std::string::npos);
}

/// The wall invitation's popup, which the game's markup adds, opens and closes as the ten do.
TEST_F(Screens, APopupBeyondTheTenOpensOverTheCover) {
    ASCodeState& screens = ASCodeState::get();
    screens.goto_popup("popup_post_wall");
    EXPECT_TRUE(node("popup_post_wall")->visible());
    EXPECT_TRUE(node("cache_popup_noclick")->visible());
    screens.goto_popup("popup_none");
    EXPECT_FALSE(node("popup_post_wall")->visible());
    EXPECT_FALSE(node("cache_popup_noclick")->visible());
}

TEST_F(Screens, ThePracticeListFollowsTheProgress) {
    ASCodeLocalMode& list = *ObjectSearch::getID<ASCodeLocalMode>("ascodelm");
    struct Case {
        int progress;
        int open;       ///< The one open level; -1 for none.
        int completeTo; ///< Won levels, from 0.
    };
    // With progress 7, levels 0 to 6 are complete, 7 is open and the rest are locked. -1 stands
    // for the last level open, with 0 to 48 complete; 50 leaves none open. The cases run on one
    // list, so each must also overwrite the states of the one before.
    for (const Case& c : {Case{0, 0, 0}, Case{7, 7, 7}, Case{-1, 49, 49}, Case{50, -1, 50}}) {
        SCOPED_TRACE(c.progress);
        list.unlockMap(c.progress);
        for (int m = 0; m < ASCodeLocalMode::NB_MAP; ++m) {
            const int expected = m < c.completeTo ? ASCodeLocalMode::TYPE_COMPLETE
                                 : m == c.open    ? ASCodeLocalMode::TYPE_UNLOCKED
                                                  : ASCodeLocalMode::TYPE_LOCKED;
            EXPECT_EQ(list.mapState(m), expected) << "level " << m + 1;
        }
    }
    // 50 is one past the last index, 49. At ten levels a page it would fall on page 5, and the
    // pages end at 4.
    list.gotoLevelPage(50);
    EXPECT_EQ(list.indexPage(), 4) << "all won shows the last page";
    list.clickNext();
    EXPECT_EQ(list.indexPage(), 4);
    // One step back gives 3, which also shows that the click on the last page was not counted.
    list.clickPrev();
    EXPECT_EQ(list.indexPage(), 3);
}

TEST_F(Screens, ThePracticeListRevealsItsRowsInTurn) {
    ASCodeLocalMode& list = *ObjectSearch::getID<ASCodeLocalMode>("ascodelm");
    list.clickNext();
    // Read before any time passes: a page turn hides the rows first, then reveals them one after
    // another.
    EXPECT_FALSE(node("btn_map_10")->visible());
    game.wait(60);
    EXPECT_TRUE(node("btn_map_10")->visible()) << "the top row first after next";
    EXPECT_FALSE(node("btn_map_18")->visible());
    // Pressed while row 18 is still hidden, so the new page's reveal starts with the previous one
    // unfinished.
    list.clickPrev();
    game.wait(60);
    EXPECT_TRUE(node("btn_map_8")->visible()) << "the bottom row first after prev";
    EXPECT_FALSE(node("btn_map_0")->visible());
    // Leaves time for the remaining rows, up to the top one, which comes last after a step back.
    game.wait(500);
    EXPECT_TRUE(node("btn_map_0")->visible());
}

} // namespace
} // namespace tamblor::shell
