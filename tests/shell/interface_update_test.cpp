/*
 * Drives a started game to its home screen, calls the static fillers of InterfaceUpdate and checks
 * what the interface then shows. Nodes are looked up by id through the driver, or by class inside
 * a zone through ObjectSearch, because the same class names recur in several zones. Some checks
 * read a text's stored value, which still holds markup, and others read what is displayed. Fillers
 * that animate or pause are followed by game.wait in milliseconds, so the order of calls and waits
 * is part of each expectation. Failure tests first damage the interface or pass a bad argument,
 * then compare the exact error message.
 */
#include "support/driver/app_driver.hpp"
#include "support/test_runtime.hpp"

#include "framework/asxml/constantes.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/behaviours/behaviour.hpp"
#include "framework/behaviours/spacer.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "framework/text/text.hpp"
#include "game/display/tank_info.hpp"
#include "platform/clip.hpp"
#include "platform/container.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"
#include "records/player_data.hpp"
#include "shell/ascode_state.hpp"
#include "shell/interface_update.hpp"

#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

namespace tamblor::shell {
namespace {

using framework::ObjectSearch;

// Shorthand for the static lookup by id, so node("x") needs no driver object. The result is
// dereferenced directly in the tests, so it suits ids that the markup is known to hold.
constexpr auto node = &support::AppDriver::element;

// Shared fixture for the filler tests. GoogleTest constructs it anew for each test, so a part
// removed or a text written by one test is not carried over through the fixture object.
class Fill : public testing::Test {
protected:
    // Runs before the body of each test, derived fixtures included. The fillers write into zones
    // of a running interface, so the game has to be at home before the first call.
    void SetUp() override { game.reachHome(); }

    /// Takes the first element of that class out of the element with that id.
    static void removeClass(const std::string& id, std::string_view className) {
        // The search starts from the holder and not from the root: zone_user_vedera, for example,
        // exists in the home zone and in the waiting zone, and only the one in the named holder
        // may go.
        const auto holder = std::dynamic_pointer_cast<platform::Container>(support::AppDriver::element(id));
        ASSERT_TRUE(holder) << id;
        const std::vector<platform::NodePtr> found = ObjectSearch::getClass(*holder, className);
        // This guards front() below, which is undefined on an empty vector. It also separates a
        // class that was absent from the start from the removal that the test wants.
        ASSERT_FALSE(found.empty()) << className;
        // The element may sit several levels below the holder, so it is removed from its own
        // direct parent. The vector still shares ownership of the node while the parent lets go of
        // it.
        found.front()->parent()->removeChild(*found.front());
    }

    support::AppDriver game;
};

// A valid call of the user filler, with a non-zero rank and no empty argument. A failure after
// removing a part therefore comes from that missing part and not from the arguments. It takes no
// parameters so that it fits the fill pointer of MissingPart.
void fillHome() {
    InterfaceUpdate::updateInfoUser("Kiki", "12", "40", "1000", 2);
}

// The counterpart of fillHome for the detail popup, again with a non-zero rank and with both flags
// on.
void fillDetail() {
    InterfaceUpdate::updateInfoUserDetail("zone_user_info_detail", "Kong", 3, "3000", "7", "40", true, "2026-01-02", 12,
                                          50, 50, 30, true);
}

// One failure case: the part to take out of its holder, the filler that then has to fail, and the
// full message expected.
struct MissingPart {
    const char* holder;
    const char* part;
    // A plain function pointer, so a lambda given here must capture nothing.
    void (*fill)();
    const char* error;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it when it prints the
// parameter of a test. Without it the struct would be printed as raw bytes.
void PrintTo(const MissingPart& c, std::ostream* out) {
    *out << c.holder << " without ." << c.part;
}

// Combines the start-up of Fill with a parameter, so each case gets a freshly started game with
// exactly one part removed.
class FillWithoutAPart : public Fill, public testing::WithParamInterface<MissingPart> {};

// The part goes first and the filler runs afterwards, so the error comes from the filler's own
// lookup. The whole message is compared, which fixes both the class and the holder that it names.
TEST_P(FillWithoutAPart, FailsNamingIt) {
    const MissingPart& c = GetParam();
    removeClass(c.holder, c.part);
    EXPECT_EQ(support::errorOf(c.fill), c.error);
}

// The last argument names each test after the removed part. Test names must be unique and made of
// letters, digits and underscores, so a new row cannot reuse a part already listed. The weapon row
// expects a count instead of a missing class: one of three buttons is removed, hence "holds 2
// buttons ... not 3".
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

/// The first element of that class below the element with that id.
template <class T = platform::Node>
std::shared_ptr<T> inZone(const std::string& id, std::string_view className) {
    // Gives null in three cases: the element is not a container, nothing in it has the class, or
    // the first match is not a T. A match of the wrong type is not skipped in favour of a later
    // one.
    const auto zone = std::dynamic_pointer_cast<platform::Container>(support::AppDriver::element(id));
    if (!zone) {
        return nullptr;
    }
    const std::vector<platform::NodePtr> found = ObjectSearch::getClass(*zone, className);
    return found.empty() ? nullptr : std::dynamic_pointer_cast<T>(found.front());
}

std::string valueIn(const std::string& id, std::string_view className) {
    const auto text = inZone<framework::Text>(id, className);
    return text && text->value() ? *text->value() : "<none>";
}

// Expected texts are read from the game's own constants, so rewording a constant does not break
// the tests that compare through here.
std::string constantText(std::string_view key) {
    return framework::Constantes::get(key).toText();
}

// Two calls in sequence: the first, with rank "0", must hide the rank and its key, and the second
// must bring both back at the front of the line. The second also leaves out the other values, so
// the ones still shown must come from the first.
TEST_F(Fill, ARankOfZeroClosesTheLineAndARankComesBackAtItsFront) {
    InterfaceUpdate::updateInfoUser("Kiki", "0", "1523", "1000", 2);
    for (const std::string zone : {"zone_user_info_home", "zone_user_info_waiting"}) {
        SCOPED_TRACE(zone);
        const auto line = inZone<framework::InterfaceSprite>(zone, "zone_user_info_texts2");
        const auto key = inZone(zone, "user_rank_key");
        const auto rank = inZone(zone, "user_rank");
        ASSERT_TRUE(line && key && rank);
        EXPECT_FALSE(key->visible());
        EXPECT_FALSE(rank->visible());
        // Hiding the two nodes is not enough. They must also leave the list that the line's first
        // behaviour lays out, or a gap would stay where they stood. The level key then comes
        // first.
        const std::vector<platform::NodePtr>& laidOut = line->getBehaviour(0)->childrens();
        ASSERT_FALSE(laidOut.empty());
        EXPECT_EQ(laidOut.front(), inZone(zone, "user_lvl_key")) << "the line closes up";
    }
    // An empty nickname, empty points and a level of -1 mean "leave as it is": "Kiki", "1000" and
    // "2" from the first call are still expected below. The home zone writes the rank with its
    // total, "359/1523", while the waiting zone writes "359" alone.
    InterfaceUpdate::updateInfoUser("", "359", "1523", "", -1);
    EXPECT_EQ(valueIn("zone_user_info_home", "user_rank"), "359/1523");
    EXPECT_EQ(valueIn("zone_user_info_waiting", "user_rank"), "359");
    for (const std::string zone : {"zone_user_info_home", "zone_user_info_waiting"}) {
        SCOPED_TRACE(zone);
        EXPECT_EQ(valueIn(zone, "user_nickname"), "Kiki") << "an empty nickname leaves it";
        EXPECT_EQ(valueIn(zone, "user_lvl"), "2");
        EXPECT_EQ(valueIn(zone, "user_nbpts"), "1000");
        const auto line = inZone<framework::InterfaceSprite>(zone, "zone_user_info_texts2");
        // The list is fetched again after the refill. The expected order is rank key, rank,
        // spacer, level key: the spacer has to return along with the rank, otherwise the rank
        // would touch the level.
        const std::vector<platform::NodePtr>& laidOut = line->getBehaviour(0)->childrens();
        ASSERT_GE(laidOut.size(), 4U);
        EXPECT_EQ(laidOut[0], inZone(zone, "user_rank_key"));
        EXPECT_EQ(laidOut[1], inZone(zone, "user_rank"));
        EXPECT_TRUE(std::dynamic_pointer_cast<framework::Spacer>(laidOut[2])) << "the gap after the rank";
        EXPECT_EQ(laidOut[3], inZone(zone, "user_lvl_key"));
        EXPECT_TRUE(inZone(zone, "user_rank")->visible());
    }
    // The nickname field of the interface is filled by the same filler and, like the zones, is not
    // emptied by the later call with an empty name.
    EXPECT_EQ(InterfaceUpdate::fieldText("text_edit_nickname"), "Kiki");
}

// Grouping applies to the rank alone: 1234567 becomes "1,234,567" in the waiting zone, but the
// home zone writes "1234567/2000000" without separators.
TEST_F(Fill, ARankWithoutATotalIsWrittenInGroupsOfThree) {
    InterfaceUpdate::updateInfoUser("Kiki", "1234567", "2000000", "1", 1);
    EXPECT_EQ(valueIn("zone_user_info_home", "user_rank"), "1234567/2000000");
    EXPECT_EQ(valueIn("zone_user_info_waiting", "user_rank"), "1,234,567");
}

TEST_F(Fill, TheRankOfTheResultCountsToTheNewOneInTheColourOfItsWay) {
    struct Case {
        const char* from;
        const char* to;
        const char* shownFirst;
        const char* shownLast;
        platform::Rgb colour;
    };
    // A smaller rank is a better one: 10 to 7 ends in green, 0x00FF00, and 7 to 10 ends in red,
    // 0xFF1111. The old rank must be on display right after the call, and the new one within the
    // second that follows.
    for (const Case& c : {Case{"10", "7", "10/100", "7/100", 0x00FF00}, Case{"7", "10", "7/100", "10/100", 0xFF1111}}) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        InterfaceUpdate::setPopupReplayRank("A", c.from, c.to, "100");
        const auto field = inZone<framework::Text>("ui_player_A", "user_rank")->textField();
        ASSERT_TRUE(field);
        EXPECT_EQ(field->text(), c.shownFirst);
        game.wait(1000);
        EXPECT_EQ(field->text(), c.shownLast);
        EXPECT_EQ(field->textColor(), c.colour);
    }
    // Equal ranks must still leave a complete "7/100" on display. The previous case ended on
    // "10/100", so a call that wrote nothing would fail here.
    InterfaceUpdate::setPopupReplayRank("A", "7", "7", "100");
    game.wait(1000);
    EXPECT_EQ(inZone<framework::Text>("ui_player_A", "user_rank")->textField()->text(), "7/100") << "nothing moves";
}

/// The result popup shows each side's rank as its caller asks, a rank of 0 included, and B's bottom line per its flag.
TEST_F(Fill, TheResultShowsTheRanksPerTheFlag) {
    // A null shown means that the rank and its key are hidden. The rank is a number here and 0 is
    // written as "0/0" when ranks are asked for, unlike updateInfoUser, where "0" hides it.
    struct Case {
        int rank;
        int total;
        bool showRanks;
        bool showBottomB;
        const char* shown;
    };
    for (const Case& c : {Case{0, 0, true, true, "0/0"}, Case{12, 40, true, false, "12/40"},
                          Case{12, 40, false, true, nullptr}, Case{0, 0, false, true, nullptr}}) {
        SCOPED_TRACE(std::to_string(c.rank) + (c.showRanks ? " shown" : " hidden"));
        records::PlayerData a;
        a.nickname = "Kiki";
        a.level = 2;
        a.nb_pts = 2000;
        a.rank = c.rank;
        a.total_player = c.total;
        records::PlayerData b = a;
        b.nickname = "Bobo";
        InterfaceUpdate::setPopupReplayInfoPlayer(a, b, c.showRanks, c.showBottomB);
        for (const char* zone : {"ui_player_A", "ui_player_B"}) {
            SCOPED_TRACE(zone);
            EXPECT_EQ(inZone(zone, "user_rank")->visible(), c.shown != nullptr);
            EXPECT_EQ(inZone(zone, "user_rank_key")->visible(), c.shown != nullptr);
            if (c.shown) {
                EXPECT_EQ(valueIn(zone, "user_rank"), c.shown);
            }
        }
        // The last flag concerns side B alone, so A's bottom line is expected to be visible in
        // each case, including the one that hides B's.
        EXPECT_TRUE(inZone("ui_player_A", "zone_user_info_texts2")->visible());
        EXPECT_EQ(inZone("ui_player_B", "zone_user_info_texts2")->visible(), c.showBottomB);
    }
}

/// Each zone's monkey stands at the origin of its holder, and the holder puts the whole figure inside the zone.
TEST_F(Fill, TheZoneFigureStandsAtItsHoldersOriginInsideItsZone) {
    // Five zones are filled by three different calls: fillHome serves home and waiting, fillDetail
    // the detail popup, and the result filler both players. The bounds are read only after a short
    // wait.
    fillHome();
    fillDetail();
    records::PlayerData player;
    player.level = 2;
    InterfaceUpdate::setPopupReplayInfoPlayer(player, player, true, true);
    game.wait(100);
    for (const char* zone :
         {"zone_user_info_home", "zone_user_info_waiting", "ui_player_A", "ui_player_B", "zone_user_info_detail"}) {
        SCOPED_TRACE(zone);
        // The detail popup keeps its figure in zone_user_vedera2, whereas the other four zones use
        // zone_user_vedera.
        const auto holder = inZone<platform::Container>(
            zone, std::string_view(zone) == "zone_user_info_detail" ? "zone_user_vedera2" : "zone_user_vedera");
        ASSERT_TRUE(holder);
        const platform::NodePtr figure = holder->childByName("vederaGraphic");
        ASSERT_TRUE(figure);
        EXPECT_EQ(figure->x(), 0);
        EXPECT_EQ(figure->y(), 0);
        // The bounds are measured in the zone's own coordinates, so a negative x or y means that
        // the figure sticks out at the left or the top, even though its position in the holder is
        // 0, 0.
        const platform::Rect box = figure->boundsIn(*node(zone));
        EXPECT_GE(box.x, 0);
        EXPECT_GE(box.y, 0);
    }
}

// The waits add up from the call: A has reached 1025 at 1100 ms, B is still untouched at 1350 ms,
// shortly before its start at 1450 ms, and B has reached 955 at 2550 ms. Changing one wait moves
// the later checks too.
TEST_F(Fill, PointsCountForAThenForBAfterTheirPause) {
    const std::string before = valueIn("ui_player_B", "user_nbpts");
    InterfaceUpdate::tweenAllPts(1000, 1025, 980, 955);
    game.wait(1100);
    EXPECT_EQ(valueIn("ui_player_A", "user_nbpts"), "1025");
    game.wait(250);
    EXPECT_EQ(valueIn("ui_player_B", "user_nbpts"), before) << "B starts 1450 ms after the call";
    game.wait(1200);
    EXPECT_EQ(valueIn("ui_player_B", "user_nbpts"), "955");
    // A start equal to its end must still write the value: A goes from 1025 to "7". NaN is passed
    // for B's two numbers and only A is checked.
    InterfaceUpdate::tweenAllPts(7, 7, std::nan(""), std::nan(""));
    game.wait(1100);
    EXPECT_EQ(valueIn("ui_player_A", "user_nbpts"), "7");
}

// Runs the result filler through a table of outcomes and compares two things per row: which of the
// three answer buttons are visible, and the text. The same popup is refilled for each row, so
// buttons left over from the row before would show up as well.
TEST_F(Fill, TheResultPopupShowsTheAnswersAndTextOfItsCase) {
    const records::PlayerData hero("Kiki");
    const records::PlayerData opponent("Ko<b>ng");
    struct Case {
        const char* name;
        bool won;
        bool draw;
        bool idle;
        bool kickout;
        const char* mode;
        bool endGame;
        const char* buttons; ///< replay, next, quit
        std::string text;
    };
    // In practice a win offers next and a loss offers replay. Online, an idle opponent or a hero
    // kicked out leaves only quit, and the other outcomes offer replay. The idle text starts with
    // the opponent's nickname, escaped so that its "<b>" is shown as characters and not read as
    // markup.
    const Case cases[] = {
        {"practice won on the last map", true, false, false, false, "modeLocal", true, "-n-",
         constantText("texts.local_replay.end_game")},
        {"practice won", true, false, false, false, "modeLocal", false, "-n-",
         constantText("texts.local_replay.win_local")},
        {"practice lost", false, false, false, false, "modeLocal", false, "r--",
         constantText("texts.local_replay.lost")},
        {"online, opponent idle", true, false, true, false, "modeOnline", false, "--q",
         "Ko&lt;b&gt;ng<br />" + constantText("texts.local_replay.iddle")},
        {"online, hero kicked out", false, false, false, true, "modeOnline", false, "--q",
         constantText("texts.local_replay.hero_kickout")},
        {"online draw", false, true, false, false, "modeOnline", false, "r--", constantText("texts.local_replay.draw")},
        {"online won", true, false, false, false, "modeOnline", false, "r--",
         constantText("texts.local_replay.win_online")},
        {"online lost", false, false, false, false, "modeOnline", false, "r--",
         constantText("texts.local_replay.lost")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InterfaceUpdate::setPopupReplayInfoRound(c.won, c.draw, 0, 0, c.idle, c.kickout, hero, opponent, c.mode,
                                                 c.endGame);
        // Builds a mask in the order replay, next, quit, with "-" for a hidden button: "-n-" means
        // that next alone is visible. One comparison thus covers both the shown and the hidden
        // ones.
        const std::string buttons = std::string(node("btns_answer_replay")->visible() ? "r" : "-") +
                                    (node("btns_answer_next")->visible() ? "n" : "-") +
                                    (node("btns_answer_quit")->visible() ? "q" : "-");
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(ObjectSearch::getID<framework::Text>("popup_replay_text")->value(), c.text);
    }
    // The hero cannot have lost to an opponent who went idle, so this combination is refused with
    // an error. The message is matched character by character.
    EXPECT_EQ(support::errorOf([&] {
                  InterfaceUpdate::setPopupReplayInfoRound(false, false, 0, 0, true, false, hero, opponent,
                                                           "modeOnline", false);
              }),
              "wait... hero lost alors que opponent_iddle...");
}

// The sign picks the field and the number is written without it after a space: -12 gives "- 12" in
// the malus field, 25 gives "+ 25" in the bonus field. With 0, as for B, both fields stay hidden.
TEST_F(Fill, ResultPointsShowAsBonusOrMalus) {
    const records::PlayerData nobody;
    InterfaceUpdate::setPopupReplayInfoRound(true, false, -12, 0, false, false, nobody, nobody, "modeOnline", false);
    EXPECT_FALSE(node("bonusDisplayA")->visible());
    EXPECT_TRUE(node("malusDisplayA")->visible());
    EXPECT_EQ(game.text("malusDisplayA"), "- 12");
    EXPECT_FALSE(node("bonusDisplayB")->visible());
    EXPECT_FALSE(node("malusDisplayB")->visible());
    InterfaceUpdate::setPopupReplayInfoRound(true, false, 25, 0, false, false, nobody, nobody, "modeOnline", false);
    EXPECT_TRUE(node("bonusDisplayA")->visible());
    EXPECT_EQ(game.text("bonusDisplayA"), "+ 25");
}

TEST_F(Fill, ALevelChangeShowsItsSignedDeltaAfterAPause) {
    // The drop comes first and the rise second on purpose of coverage: the second round expects
    // malusLevelB to be hidden, although the first round has just shown it.
    for (const auto& [delta, shown, hidden, text] : {std::tuple{-1, "malusLevelB", "bonusLevelB", "Lvl -1"},
                                                     std::tuple{1, "bonusLevelB", "malusLevelB", "Lvl +1"}}) {
        SCOPED_TRACE(text);
        InterfaceUpdate::setPopupReplayLevelChange("B", delta);
        // The field must still be hidden right after the call and visible 450 ms later, which
        // brackets the pause.
        EXPECT_FALSE(node(shown)->visible());
        game.wait(450);
        EXPECT_TRUE(node(shown)->visible());
        EXPECT_FALSE(node(hidden)->visible());
        EXPECT_EQ(game.text(shown), text);
    }
}

TEST_F(Fill, TheWarningKeepsItsLastHandlersAndRefusesAnotherButtonCount) {
    std::vector<std::string> calls;
    ASCodeState::get().goto_popup("popup_warning");
    game.wait(600);
    struct Case {
        int buttons;
        bool single;
        bool pair;
    };
    // With 0 buttons both groups are hidden, 1 shows the single button, and 2 shows the pair.
    // Empty handlers are accepted in each of these calls.
    for (const Case& c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}}) {
        SCOPED_TRACE(c.buttons);
        InterfaceUpdate::setPopupWarning("Sure ?", {}, {}, c.buttons);
        EXPECT_EQ(node("popup_warning_btn")->visible(), c.single);
        EXPECT_EQ(node("popup_warning_btn_list")->visible(), c.pair);
    }
    InterfaceUpdate::setPopupWarning(
        "first", [&] { calls.emplace_back("ok 1"); }, [&] { calls.emplace_back("cancel 1"); }, 2);
    InterfaceUpdate::setPopupWarning(
        "second", [&] { calls.emplace_back("ok 2"); }, [&] { calls.emplace_back("cancel 2"); }, 2);
    // Three buttons are refused partway through the call: the css class is already the new one,
    // but the message and the handlers are still those of "second". The checks below pin that
    // order of steps.
    EXPECT_EQ(support::errorOf([&] {
                  InterfaceUpdate::setPopupWarning(
                      "third", [&] { calls.emplace_back("ok 3"); }, {}, 3, "popup_message_small");
              }),
              "_nbbutton must be between [0,2]");
    const auto message = ObjectSearch::getID<framework::Text>("popup_warning_msg");
    EXPECT_EQ(message->value(), "second");
    EXPECT_EQ(message->cssClass, "popup_message_small") << "the class has already changed";
    game.click("popup_warning_btn_ok");
    game.click("popup_warning_btn_cancel");
    // One entry per click shows that the second call replaced the first handlers. Had they been
    // added to, "ok 1" and "cancel 1" would be in the list too.
    EXPECT_EQ(calls, (std::vector<std::string>{"ok 2", "cancel 2"}));
}

// States 0, 1 and 2 show the list, the loading sign and the warning respectively, one at a time.
// State 3 matches none of them and hides all three.
TEST_F(Fill, TheRankingShowsOneOfItsThreeStatesOrNone) {
    for (int state = 0; state <= 3; ++state) {
        SCOPED_TRACE(state);
        InterfaceUpdate::showRankingLoading(state);
        EXPECT_EQ(node("rank_scroll_id")->visible(), state == 0);
        EXPECT_EQ(node("ranking_loading")->visible(), state == 1);
        EXPECT_EQ(node("rank_warning")->visible(), state == 2);
    }
}

TEST_F(Fill, TheLockTextsFollowTheLevelSlice) {
    InterfaceUpdate::setLockWeaponNumbers(1500);
    // The points are the level times the slice given to the call: 2 x 1500 = 3000 for the grenade
    // and 3 x 1500 = 4500 for the shuriken.
    const char* const expected[] = {"LEVEL 2\n3000 pts", "LEVEL 3\n4500 pts"};
    const char* const ids[] = {"btn_weapon_grenade", "btn_weapon_shuriken"};
    for (int i = 0; i < 2; ++i) {
        const auto button = ObjectSearch::getID<framework::TouchButton>(ids[i]);
        // The lock text belongs to the button's "disabled" look, so it is reached through the
        // button's template and read there whether or not that look is the one on display.
        const auto disabled = std::dynamic_pointer_cast<platform::Container>(button->objtpl()->childByName("disabled"));
        ASSERT_TRUE(disabled);
        const auto require = std::dynamic_pointer_cast<platform::TextField>(disabled->childByName("require"));
        ASSERT_TRUE(require);
        EXPECT_EQ(require->text(), expected[i]);
    }
}

TEST_F(Fill, TheDetailPopupShowsAPlayersFiguresAndHidesAZeroRank) {
    // Won, lost and winning shots get three different numbers, 50, 41 and 30, so that two swapped
    // fields would be noticed. The nickname holds markup to show that it is escaped both in the
    // zone and in the invitation text.
    InterfaceUpdate::updateInfoUserDetail("zone_user_info_detail", "Ko<b>ng", 3, "3000", "7", "40", true, "2026-01-02",
                                          12, 50, 41, 30, true);
    const std::string zone = "zone_user_info_detail";
    EXPECT_EQ(valueIn(zone, "user_nickname"), "Ko&lt;b&gt;ng");
    EXPECT_EQ(valueIn(zone, "user_lvl"), "3");
    EXPECT_EQ(valueIn(zone, "user_nbpts"), "3000");
    EXPECT_EQ(valueIn(zone, "user_rank"), "7/40");
    EXPECT_EQ(valueIn(zone, "user_date_creation"), "2026-01-02");
    EXPECT_EQ(valueIn(zone, "user_nbgames"), "12");
    EXPECT_EQ(valueIn(zone, "user_percent_won"), "50%");
    EXPECT_EQ(valueIn(zone, "user_percent_lost"), "41%");
    EXPECT_EQ(valueIn(zone, "user_winning_shots"), "30%");
    EXPECT_EQ(ObjectSearch::getID<framework::Text>("popup_detail_invite_text")->value(),
              constantText("texts.CONFIRM_INVITE") + "Ko&lt;b&gt;ng ?");
    // The second call leaves the nickname alone because it is empty, and hides the rank without
    // rewriting it. The points have no such "leave" value: "0" is written over "3000".
    InterfaceUpdate::updateInfoUserDetail(zone, "", -1, "0", "0", "0", false, "", 0, 0, 0, 0, false);
    EXPECT_EQ(valueIn(zone, "user_rank"), "7/40") << "a rank of 0 leaves the old one";
    EXPECT_FALSE(inZone(zone, "user_rank")->visible());
    EXPECT_FALSE(inZone(zone, "user_rank_key")->visible());
    EXPECT_FALSE(inZone(zone, "zone_user_info_textssupp")->visible());
    EXPECT_EQ(valueIn(zone, "user_nbpts"), "0") << "the points are always written";
    EXPECT_EQ(valueIn(zone, "user_nickname"), "Ko&lt;b&gt;ng");
}

TEST_F(Fill, TheDetailFooterFollowsItsUse) {
    struct Case {
        const char* type;
        const char* shown; ///< nickname footer, invite footer, close button, intro title
        const char* margin;
    };
    // A type that is not known falls back to the same look as "introgame": the intro title alone,
    // with the zone pushed down by 55px. The other two types bring the margin back to 0px.
    for (const Case& c : {Case{"nickname", "n-c-", "0px"}, Case{"invite", "-ic-", "0px"},
                          Case{"introgame", "---t", "55px"}, Case{"other", "---t", "55px"}}) {
        SCOPED_TRACE(c.type);
        InterfaceUpdate::setPopupDetailFooter(c.type);
        const std::string shown = std::string(node("popup_detail_nickname")->visible() ? "n" : "-") +
                                  (node("popup_detail_invite")->visible() ? "i" : "-") +
                                  (node("btn_close")->visible() ? "c" : "-") +
                                  (node("intro_game_title")->visible() ? "t" : "-");
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(ObjectSearch::getID<framework::LayoutSprite>("zone_user_info_detail")->marginTop(), c.margin);
    }
}

TEST_F(Fill, TheWeaponHintIsMadeOnceEvenWhenFirstHidden) {
    const auto hint = std::dynamic_pointer_cast<platform::Container>(node("btn_weapon_bulleclick"));
    // The hint starts empty, which makes the counts below meaningful: the first call creates its
    // one child even though it hides the hint, and the later call must reuse that child instead of
    // adding a second.
    ASSERT_EQ(hint->numChildren(), 0);
    InterfaceUpdate::showClickBtnWeapon(false);
    EXPECT_EQ(hint->numChildren(), 1);
    EXPECT_FALSE(hint->visible());
    InterfaceUpdate::showClickBtnWeapon(true);
    EXPECT_EQ(hint->numChildren(), 1);
    EXPECT_TRUE(hint->visible());
    // Showing the hint also moves the whole button container into gameui_overpopup_const, and
    // hiding it must put the container back into gameui2. parent() gives a raw pointer, hence the
    // get() on the other side.
    EXPECT_EQ(node("btn_weapon_container")->parent(), node("gameui_overpopup_const").get());
    InterfaceUpdate::showClickBtnWeapon(false);
    EXPECT_EQ(node("btn_weapon_container")->parent(), node("gameui2").get());
}

TEST_F(Fill, AnErrorLineGivesWayToTheButtonsAfterTwoSeconds) {
    struct Case {
        const char* buttons;
        const char* loading;
        const char* error;
        void (*fail)();
        void (*load)(bool);
    };
    // The login and nickname popups follow the same timing with different ids and functions, so
    // one body serves both.
    for (const Case& c :
         {Case{"popup_login_btns", "popup_login_loading", "login_msg_error",
               [] { InterfaceUpdate::setPopupPasswordError("Wrong"); }, &InterfaceUpdate::setPopupPasswordLoading},
          Case{"popup_nickname_btns", "popup_nickname_loading", "change_nickname_msg_error",
               [] { InterfaceUpdate::setPopupNicknameError(); }, &InterfaceUpdate::setPopupNicknameLoading}}) {
        SCOPED_TRACE(c.error);
        c.fail();
        EXPECT_FALSE(node(c.buttons)->visible());
        EXPECT_FALSE(node(c.loading)->visible());
        EXPECT_TRUE(node(c.error)->visible());
        game.wait(1000);
        // At 1000 ms a loading call hides the error early, but the restore set off by the failure
        // is still pending. At 2100 ms it has run and brought back the buttons, while the loading
        // sign stays, so both are visible together.
        c.load(true);
        EXPECT_FALSE(node(c.error)->visible());
        game.wait(1100);
        EXPECT_TRUE(node(c.buttons)->visible()) << "the restore runs whatever came between";
        EXPECT_TRUE(node(c.loading)->visible());
        EXPECT_FALSE(node(c.error)->visible());
    }
    EXPECT_EQ(ObjectSearch::getID<framework::Text>("login_msg_error")->value(), "<span class='msg_error'>Wrong</span>");
}

TEST_F(Fill, AWeaponButtonWithoutItsLockTextFails) {
    const auto button = ObjectSearch::getID<framework::TouchButton>("btn_weapon_shuriken");
    const auto disabled = std::dynamic_pointer_cast<platform::Container>(button->objtpl()->childByName("disabled"));
    ASSERT_TRUE(disabled);
    // Only the text field inside the look is removed and the look itself stays, so the error must
    // come from the search for "require". The message is expected to count this button as number
    // 2.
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
    // The value must be stored exactly as given, with its br tag, while the displayed text has a
    // line break in its place. The last two rows share one title, so "share" must also replace
    // what "rate" wrote.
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

TEST_F(Fill, TheRatingButtonTakesTheCaptionOfItsMode) {
    for (const auto& [mode, caption, other] :
         {std::tuple{"share", "SHARE", "RATE"}, std::tuple{"rate", "RATE", "SHARE"}}) {
        InterfaceUpdate::setPopupRateMode(mode);
        // The absence of the other caption is checked as well, since a look that kept its old
        // caption would otherwise go unnoticed once the mode switches from share to rate.
        const std::string shown = game.text("popup_rate_btn"); // every look of the button has its field
        EXPECT_NE(shown.find(caption), std::string::npos) << shown;
        EXPECT_EQ(shown.find(other), std::string::npos) << shown;
    }
}

TEST_F(Fill, TheLevelUpPopupKnowsOnlyTheThreeWeapons) {
    InterfaceUpdate::setPopupLevel1Detail("grenade");
    EXPECT_EQ(game.text("popup_levelup_title_weapon"), "PINEAPPLE");
    // An unknown id is refused before the title is touched, so the text of the previous valid call
    // is still there afterwards.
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
    // The bottom line must start where the nickname ends plus 2 pixels. A nickname at y 10 with a
    // height of 20, for example, puts it at y 32.
    EXPECT_EQ(bottom->y(), nickname->y() + nickname->height() + 2);
}

TEST_F(Fill, TheMutedSoundIconStaysWhenThePointerLeaves) {
    const auto button = ObjectSearch::getID<framework::TouchButton>("btn_sound2");
    const auto icon = std::dynamic_pointer_cast<platform::Clip>(button->objtpl()->childByName("mc"));
    ASSERT_TRUE(icon);
    game.click("btn_sound2");
    // Leaving the button changes its state to "out", but the icon must keep "sound_off": it
    // follows the sound setting and not the pointer.
    game.move({240, 160});
    game.wait(100);
    EXPECT_EQ(icon->currentLabel(), "sound_off");
    EXPECT_EQ(button->state(), "out");
    game.click("btn_sound2");
    EXPECT_EQ(icon->currentLabel(), "sound_on");
}

/// The sound button wears its "disabled" look while the sound is off, the crossed speaker on it, and still answers
/// the pointer: a second press brings the sound back and the "out" look.
TEST_F(Fill, TheSoundButtonLooksDisabledWhileMutedAndStillAnswers) {
    const auto button = ObjectSearch::getID<framework::TouchButton>("btn_sound2");
    const auto icon = std::dynamic_pointer_cast<platform::Clip>(button->objtpl()->childByName("mc"));
    ASSERT_TRUE(icon);
    game.click("btn_sound2");
    EXPECT_EQ(button->state(), "disabled");
    EXPECT_EQ(icon->currentLabel(), "sound_off");
    // "disabled" is only a look here. If the button stopped taking clicks in that state, a muted
    // player could not turn the sound back on.
    ASSERT_TRUE(game.clickable("btn_sound2"));
    game.click("btn_sound2");
    EXPECT_EQ(button->state(), "out");
    EXPECT_EQ(icon->currentLabel(), "sound_on");
}

/// Long nicknames on the monkeys at both ends of level 1's map, a little wider than the screen, stay whole on screen
/// with the camera at either end.
TEST(NameTags, StayInsideTheScreenAtEitherEnd) {
    // Starts its own driver instead of using Fill, because the long nickname has to be given to
    // reachHome before the match is opened.
    support::AppDriver game;
    game.reachHome("ABCDEFGHIJKLMNOP");
    game.click("btn_practice");
    game.wait(800);
    game.click("btn_map_0");
    game.wait(2500);
    // Set once the monkeys stand in place: the tag finds its room then as well.
    ObjectSearch::getID<scene::TankInfo>("tankInfoB")->setName("QRSTUVWXYZabcdefg");
    const double width = game.runtime().stage().stageWidth();
    const auto expectInside = [width](const char* view) {
        for (const char* id : {"tankInfoA", "tankInfoB"}) {
            const platform::Node& text = *ObjectSearch::getID<scene::TankInfo>(id)->childAt(0);
            // Both edges are converted to stage coordinates, which depend on where the camera
            // stands. The same check can therefore run again after the camera has moved.
            const double left = text.localToGlobal({0, 0}).x;
            const double right = text.localToGlobal({text.width(), 0}).x;
            EXPECT_GT(left, 0) << id << ", " << view;
            EXPECT_LT(right, width) << id << ", " << view;
            EXPECT_GT(right - left, 100) << id << " shows the whole cut name";
        }
    };
    // Where the player's tag stands on stage with the camera at the left end. It serves as the
    // reference for telling that the drag moved the view.
    const double mapLeft = ObjectSearch::getID<scene::TankInfo>("tankInfoA")->localToGlobal({0, 0}).x;
    expectInside("the camera at the left end, on the player");

    // A drag on the sky takes the camera to the right end.
    game.press({300, 120});
    // The pointer travels 200 pixels to the left in two steps, which pulls the map leftwards and
    // so brings its right end into view.
    game.move({200, 120});
    game.move({100, 120});
    game.release({100, 120});
    game.wait(1500);
    // Without this check a drag that did nothing would let the second measurement pass at the
    // first camera position.
    ASSERT_LT(ObjectSearch::getID<scene::TankInfo>("tankInfoA")->localToGlobal({0, 0}).x, mapLeft)
        << "the camera has moved";
    expectInside("the camera at the right end");
}

} // namespace
} // namespace tamblor::shell
