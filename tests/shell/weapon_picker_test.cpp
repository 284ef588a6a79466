/*
 * Drives a whole game through clicks, keys and elapsed time to check which weapon a side may
 * choose, how the menu and the match's weapon button show it, and how an opponent's choice is
 * played. The fixture walks from the home screen into a practice match, then records the weapon
 * and fuse events that the picker broadcasts, so a test can compare the order of events as well as
 * the final state. Tests then steer the picker directly, or through the buttons, popups and the
 * game-over event. Time moves only when a test advances it, so the waits are part of what is
 * checked.
 */
#include "support/driver/app_driver.hpp"
#include "support/test_runtime.hpp"

#include "events/broad_caster.hpp"
#include "events/game_event.hpp"
#include "events/main_event.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/cookie.hpp"
#include "framework/delay_manager.hpp"
#include "framework/display/touch_button.hpp"
#include "game/display/icon_weapon.hpp"
#include "game/weapon/weapon_definition.hpp"
#include "platform/container.hpp"
#include "platform/files.hpp"
#include "shell/ascode_game.hpp"
#include "shell/ascode_state.hpp"
#include "shell/ascode_weapon.hpp"
#include "shell/interface_update.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tamblor::shell {
namespace {

using framework::ObjectSearch;

// A short name for the driver's static lookup by id, which gives a plain node; callers cast it
// when they need its children.
constexpr auto node = &support::AppDriver::element;

/// In the first turn of level 1.
class Picker : public testing::Test, public platform::Trackable {
protected:
    // The listeners are added after the match has opened, so both lists start empty and hold
    // nothing of the choice made on the way in. A test that first sets up another choice must
    // clear them itself before it compares whole lists.
    void SetUp() override {
        game.reachHome();
        game.click("btn_practice");
        game.wait(800);
        game.click("btn_map_0");
        game.wait(2500);
        events::BroadCaster::addEventListener(events::GameEvent::SELECT_WEAPON, {this, [this](events::GameEvent& e) {
                                                                                     chosen.push_back(e.weaponDef->id);
                                                                                 }});
        events::BroadCaster::addEventListener(events::GameEvent::CHANGE_WEAPON_SEC,
                                              {this, [this](events::GameEvent& e) { fuses.push_back(e.nbsec); }});
    }
    // Looked up by id at each call rather than kept in a member, since the element exists only
    // once the game has built its markup.
    ASCodeWeapon& picker() { return *ObjectSearch::getID<ASCodeWeapon>("ascodeweapon"); }

    support::AppDriver game;
    std::vector<std::string> chosen;
    std::vector<int> fuses;
};

/// Shown, and all its holders too.
bool shown(const platform::Node& element) {
    // Visibility is a flag of each node alone: a button in a hidden popup still says visible. The
    // walk therefore goes up to the root, and one hidden or fully transparent holder is enough to
    // answer false.
    for (const platform::Node* at = &element; at != nullptr; at = at->parent()) {
        if (!at->visible() || at->alpha() <= 0) {
            return false;
        }
    }
    return true;
}

/// Whether the weapon button's shown icon has its full-colour picture, rather than the disabled one.
bool buttonIconInColour() {
    const auto button = std::dynamic_pointer_cast<platform::Container>(node("btn_weapon_container"));
    for (int i = 0; i < button->numChildren(); ++i) {
        const auto icon = std::dynamic_pointer_cast<scene::IconWeapon>(button->childAt(i));
        if (icon && icon->visible()) {
            // Child 0 of an icon is the full-colour picture and child 1 the disabled one; exactly
            // the first must show. The first visible icon decides, and later ones are not looked
            // at.
            return icon->childAt(0)->visible() && !icon->childAt(1)->visible();
        }
    }
    // Recorded as a failure of its own, because a caller that expects false would otherwise pass
    // with no icon on the button at all.
    ADD_FAILURE() << "no weapon shows on the button";
    return false;
}

/// Every frame from the click on a level to the first turn, the weapon button shows a weapon whenever it shows.
TEST(WeaponButton, ShowsTheBananaFromTheMomentItAppears) {
    support::AppDriver game;
    game.reachHome();
    game.click("btn_practice");
    game.wait(800);
    // Leaves the third weapon chosen before the level is clicked. If the match opened with that
    // old choice for even one frame, the icons would read hidden, hidden, shown.
    ObjectSearch::getID<ASCodeWeapon>("ascodeweapon")->selectWeapon(2);
    game.click("btn_map_0");
    const auto button = std::dynamic_pointer_cast<platform::Container>(node("btn_weapon_container"));
    bool appeared = false;
    // The check comes before the advance, so frame 0 is the state right after the click. Going one
    // frame at a time catches a wrong icon that a longer wait would step over.
    for (int frame = 0; frame < 60; ++frame) {
        if (shown(*button)) {
            appeared = true;
            std::vector<std::string> icons;
            for (int i = 0; i < button->numChildren(); ++i) {
                if (const auto icon = std::dynamic_pointer_cast<scene::IconWeapon>(button->childAt(i))) {
                    icons.push_back(icon->visible() ? "shown" : "hidden");
                }
            }
            ASSERT_EQ(icons, (std::vector<std::string>{"shown", "hidden", "hidden"}))
                << "the banana alone, at frame " << frame;
        }
        game.runtime().advanceFrames(1);
    }
    // Without this the loop would pass when the button never showed.
    EXPECT_TRUE(appeared);
}

TEST_F(Picker, AnUnknownWeaponIsNamedInTheError) {
    // The texts are compared whole, and the one from isTimer differs from the other two in wording
    // and ending.
    EXPECT_EQ(support::errorOf([this] { picker().decrement("bazooka"); }), "weapon id bazooka doesn't exist");
    EXPECT_EQ(support::errorOf([this] { picker().simulateChangeWeapon("bazooka", 3); }),
              "weapon id bazooka doesn't exist");
    EXPECT_EQ(support::errorOf([this] { static_cast<void>(picker().isTimer("bazooka")); }),
              "weapon definition id bazooka doesn't exists");
}

TEST_F(Picker, TheWeaponButtonLooksDisabledWhileItIsDisabled) {
    const auto button = ObjectSearch::getID<framework::TouchButton>("btn_weapon_container");
    ASSERT_EQ(button->state(), "out");
    EXPECT_TRUE(buttonIconInColour());
    // Space is held for 400 ms and then released, which throws the banana; 300 ms later it is
    // still in flight.
    game.key("Space", true);
    game.wait(400);
    game.key("Space", false);
    game.wait(300);
    ASSERT_EQ(button->state(), "disabled") << "the banana flies";
    EXPECT_FALSE(buttonIconInColour());
    ASSERT_TRUE(game.waitUntil([&] { return button->state() == "out"; }, 20000)) << "the player's turn comes back";
    game.wait(100);
    EXPECT_TRUE(buttonIconInColour());
}

/// The "require" field of a menu button's disabled look.
bool lockTextShown(const std::string& id) {
    // Reads the flag of the "require" field alone, not whether the disabled look is itself on
    // screen, so callers check the button's state beside it. A button without a disabled look
    // answers false.
    const auto button = ObjectSearch::getID<framework::TouchButton>(id);
    const auto disabled = std::dynamic_pointer_cast<platform::Container>(button->objtpl()->childByName("disabled"));
    return disabled && disabled->childByName("require")->visible();
}

TEST_F(Picker, ALevelUnlocksItsWeaponsAndLocksTheOthers) {
    // "over" is the chosen weapon, "out" one that can be chosen and "disabled" one that cannot. At
    // level 2, for example, the banana is chosen, the grenade is free and the shuriken is locked:
    // "over out disabled". Level 7 shows that levels past the last unlock change nothing.
    struct Case {
        int level;
        const char* looks; ///< of banana, grenade, shuriken
    };
    for (const Case& c : {Case{0, "over disabled disabled"}, Case{1, "over disabled disabled"},
                          Case{2, "over out disabled"}, Case{3, "over out out"}, Case{7, "over out out"}}) {
        SCOPED_TRACE(c.level);
        // The first number is the level of side A and the second that of side B, so only the side
        // whose turn is started here varies.
        picker().initGame(c.level, 1);
        picker().startTurn("A");
        std::string looks;
        for (const char* id : {"btn_weapon_banana", "btn_weapon_grenade", "btn_weapon_shuriken"}) {
            const auto button = ObjectSearch::getID<framework::TouchButton>(id);
            looks += (looks.empty() ? "" : " ") + std::string(button->state());
            if (button->state() == "disabled") {
                EXPECT_TRUE(lockTextShown(id)) << id << " tells its level";
            }
        }
        EXPECT_EQ(looks, c.looks);
    }
}

TEST_F(Picker, AClickOnTheChosenPineappleStepsItsFuse) {
    picker().initGame(2, 2);
    picker().startTurn("A");
    ASCodeState::get().goto_popup("popup_weapon");
    game.wait(600);
    // With the banana chosen, the next click on the grenade is a choice and not yet a step of its
    // fuse. The lists are cleared after it, so they start at that click.
    game.click("btn_weapon_banana");
    chosen.clear();
    fuses.clear();
    game.click("btn_weapon_grenade");
    EXPECT_EQ(chosen, (std::vector<std::string>{"grenade"}));
    EXPECT_EQ(fuses, (std::vector<int>{3}));
    game.click("btn_weapon_grenade");
    EXPECT_EQ(chosen, (std::vector<std::string>{"grenade", "grenade"}));
    EXPECT_EQ(fuses, (std::vector<int>{3, 3, 4}));
    for (int i = 0; i < 3; ++i) {
        game.click("btn_weapon_grenade");
    }
    // Each click on the weapon already chosen sends its present fuse and then the next one: 3 and
    // 4, 4 and 5, 5 and 1, 1 and 2. After 5 the fuse goes round to 1.
    EXPECT_EQ(fuses, (std::vector<int>{3, 3, 4, 4, 5, 5, 1, 1, 2}));
}

TEST_F(Picker, AThrownPineappleEmptiesItsButtonAndTheBananaComesBack) {
    picker().initGame(2, 2);
    picker().startTurn("A");
    picker().selectWeapon(1);
    // One throw uses up side A's stock, and the button changes at once, while the selected index
    // stays until A's next turn falls back to the banana.
    picker().decrement("grenade");
    const auto grenade = ObjectSearch::getID<framework::TouchButton>("btn_weapon_grenade");
    EXPECT_EQ(grenade->state(), "disabled");
    EXPECT_FALSE(lockTextShown("btn_weapon_grenade")) << "used up, not locked";
    EXPECT_EQ(picker().selectedIndex(), 1) << "chosen until the next choice";
    picker().startTurn("B");
    EXPECT_EQ(grenade->state(), "out") << "the other side still has its own";
    // Cleared after B's turn has started, so the list shows only what the start of A's turn
    // chooses.
    chosen.clear();
    picker().startTurn("A");
    EXPECT_EQ(chosen, (std::vector<std::string>{"banana"}));
    EXPECT_EQ(grenade->state(), "disabled");
}

/// An opponent's weapon that this side's level locks but that the opponent threw all the same shows as used up, not
/// as locked, from that side's next turn on.
TEST_F(Picker, AUsedUpWeaponShowsAsUsedUpEvenWhereTheLevelLocksIt) {
    // Side B is at level 1, where grenade and shuriken are both locked. The turn passes to A and
    // back because B's buttons take their new look when its turn starts.
    picker().initGame(3, 1);
    picker().startTurn("B");
    picker().decrement("grenade");
    picker().startTurn("A");
    picker().startTurn("B");
    const auto grenade = ObjectSearch::getID<framework::TouchButton>("btn_weapon_grenade");
    EXPECT_EQ(grenade->state(), "disabled");
    EXPECT_FALSE(lockTextShown("btn_weapon_grenade")) << "used up: no level to tell";
    EXPECT_TRUE(lockTextShown("btn_weapon_shuriken")) << "still locked, with its level";
}

// The cases depend on their order, as the fuse carries over from one to the next. No step takes
// 1400 ms; with steps the times are 1600 ms plus 300 for each: 3 to 5 is two steps, 2200 ms, and 5
// to 1 is one, 1900 ms.
TEST_F(Picker, AnOpponentsChangePlaysInViewAndTakesItsTime) {
    struct Case {
        const char* weapon;
        int seconds;
        int ms;
    };
    // The fuse starts at 3 s and keeps what each change leaves; a step is 300 ms, and a shorter fuse goes round
    // by 5: from 5 s to 1 s is one step.
    for (const Case& c :
         {Case{"banana", 3, 1400}, Case{"grenade", 3, 1400}, Case{"grenade", 5, 2200}, Case{"grenade", 1, 1900}}) {
        SCOPED_TRACE(std::string(c.weapon) + " " + std::to_string(c.seconds));
        picker().startTurn("B");
        EXPECT_EQ(picker().simulateChangeWeapon(c.weapon, c.seconds), c.ms);
        EXPECT_EQ(ASCodeState::get().curpopup(), "popup_weapon");
        game.wait(c.ms + 50);
        EXPECT_EQ(ASCodeState::get().curpopup(), "popup_none");
        EXPECT_EQ(chosen.back(), c.weapon);
        // The banana goes first, when no fuse may have been recorded yet, and back() on an empty
        // vector is undefined.
        if (std::string(c.weapon) == "grenade") {
            EXPECT_EQ(fuses.back(), c.seconds);
        }
    }
}

TEST_F(Picker, ThePlayerCannotChangeTheOpponentsChoiceWhileItPlays) {
    picker().startTurn("B");
    const int ms = picker().simulateChangeWeapon("grenade", 4);
    // One step from 3 to 4 makes the change last 1900 ms, so at 800 ms the grenade is already
    // chosen but the popup is still playing. Both clicks below fall inside that time.
    game.wait(800);
    EXPECT_EQ(picker().selectedIndex(), 1);
    game.click("btn_weapon_banana");
    EXPECT_EQ(picker().selectedIndex(), 1) << "the click is ignored";
    game.click("btn_weapon_ok");
    EXPECT_EQ(ASCodeState::get().curpopup(), "popup_weapon") << "the change is shown to its end";
    game.wait(ms);
    EXPECT_EQ(ASCodeState::get().curpopup(), "popup_none");
    EXPECT_EQ(chosen.back(), "grenade");
    EXPECT_EQ(fuses.back(), 4);
}

/// A page that cancels every delayed call, met while the opponent's change plays, must not leave the picker deaf.
TEST_F(Picker, TheChangeEndsOnTimeEvenWhenItsClosingCallIsCancelled) {
    picker().startTurn("B");
    const int ms = picker().simulateChangeWeapon("grenade", 4);
    framework::DelayManager::reset();
    game.wait(ms + 50);
    // The reset removed the call that would have closed the popup, so it stays open; the scripted
    // state must end all the same, or the click on OK below would be ignored.
    EXPECT_FALSE(picker().scripted());
    ASSERT_EQ(ASCodeState::get().curpopup(), "popup_weapon");
    game.click("btn_weapon_ok");
    EXPECT_EQ(ASCodeState::get().curpopup(), "popup_none");
}

TEST_F(Picker, ClosingThePickerOpenedFromTheLevelUpShowsTheResult) {
    InterfaceUpdate::showClickBtnWeapon(true);
    game.click("btn_weapon_container");
    EXPECT_EQ(ASCodeState::get().curpopup(), "popup_weapon");
    game.click("btn_weapon_ok");
    // The same OK button leads to "popup_none" during a match; here the lifted button makes it
    // return to the result.
    EXPECT_EQ(ASCodeState::get().curpopup(), "popup_game") << "a finished match keeps its result popup";
    EXPECT_FALSE(InterfaceUpdate::weaponButtonLifted());
}

TEST_F(Picker, ThePickerOpenedFromTheLevelUpFreesTheWeaponItAnnounces) {
    // 1990 points are level 1; the win takes them to the practice cap of 2000, level 2, which frees the pineapple.
    framework::Cookie::setValue("nb_pts", 1990);
    framework::Cookie::setValue("level", 1);
    framework::Cookie::setValue("rate", true);
    events::MainEvent over(events::MainEvent::GAME_OVER);
    over.gameMode = "modeLocal";
    over.idwinner = "A";
    over.ptsHero = 50;
    // Keeps the delay before the popup far below the wait that follows.
    over.time_before_popup = 1;
    events::BroadCaster::dispatchEvent(over);
    game.wait(1000);
    ASSERT_EQ(ASCodeState::get().curpopup(), "popup_levelup");
    EXPECT_EQ(game.text("popup_levelup_title_weapon"), "PINEAPPLE");
    game.click("btn_weapon_container");
    ASSERT_EQ(ASCodeState::get().curpopup(), "popup_weapon");
    // No turn starts between the level-up and this click, so opening the picker must itself bring
    // the buttons up to the new level.
    EXPECT_EQ(std::string(ObjectSearch::getID<framework::TouchButton>("btn_weapon_grenade")->state()), "out");
    EXPECT_EQ(std::string(ObjectSearch::getID<framework::TouchButton>("btn_weapon_banana")->state()), "over")
        << "the choice stays";
    EXPECT_EQ(std::string(ObjectSearch::getID<framework::TouchButton>("btn_weapon_shuriken")->state()), "disabled");
    EXPECT_TRUE(lockTextShown("btn_weapon_shuriken"));
    game.click("btn_weapon_grenade");
    EXPECT_EQ(chosen.back(), "grenade");
    EXPECT_EQ(game.errors(), 0);
}

TEST_F(Picker, AQuitPutsTheLiftedButtonBackAndEndsTheReplay) {
    InterfaceUpdate::showClickBtnWeapon(true);
    ASCodeGame& controller = *ObjectSearch::getID<ASCodeGame>("ascodegame");
    controller.onClickQuit();
    EXPECT_FALSE(InterfaceUpdate::weaponButtonLifted());
    EXPECT_FALSE(controller.replayAfterGameOver());
    // Checked on the node tree, apart from the flag above: the button must be back under its usual
    // holder, not merely marked as returned.
    EXPECT_EQ(node("btn_weapon_container")->parent(), node("gameui2").get());
}

/// The menu's buttons are those of class "btnweaponmenu" in "weapon_menu_list", in order, whatever their ids.
TEST(PickerMarkup, TakesTheMenuButtonsByTheirClass) {
    std::string markup = platform::Files::read("interface-runtime/main.xml");
    for (const std::string weapon : {"banana", "grenade", "shuriken"}) {
        const std::string id = "id=\"btn_weapon_" + weapon + "\"";
        const std::size_t at = markup.find(id);
        // Stops here if the id is not found, since replace throws on a position past the end of
        // the text.
        ASSERT_NE(at, std::string::npos) << id;
        markup.replace(at, id.size(), "id=\"menu_" + weapon + "\"");
    }
    support::AppDriver::Options options;
    options.data["interface-runtime/main.xml"] = markup;
    support::AppDriver game(options);
    game.reachHome();
    game.click("btn_practice");
    game.wait(800);
    game.click("btn_map_0");
    game.wait(2500);
    // The same looks as at level 1 with the usual ids, so the order in the list alone ties each
    // button to its weapon.
    EXPECT_EQ(ObjectSearch::getID<framework::TouchButton>("menu_banana")->state(), "over");
    EXPECT_EQ(ObjectSearch::getID<framework::TouchButton>("menu_grenade")->state(), "disabled");
    EXPECT_EQ(ObjectSearch::getID<framework::TouchButton>("menu_shuriken")->state(), "disabled");
    EXPECT_EQ(game.errors(), 0);
}

} // namespace
} // namespace tamblor::shell
