/*
 * Checks weapons at three levels: the table of definitions, the weapon objects that are thrown,
 * and the stock kept for a player. The table made by makeWeaponTable() is the source from which
 * DataWeapon::reset() refills amounts and fuse times. Weapon objects are tested on their own, for
 * their fuse, wind and pictures, with wind values coming from the shared OnlineConst settings.
 */
#include "game/weapon/data_weapon.hpp"
#include "game/weapon/weapon_definition_list.hpp"
#include "game/weapon/weapon_kinds.hpp"
#include "net/online_const.hpp"
#include "platform/node.hpp"
#include "platform/sprite.hpp"
#include "records/const.hpp"
#include "support/test_runtime.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace tamblor::sim {
namespace {

TEST(WeaponTable, HoldsTheThreeWeapons) {
    const WeaponDefinitionList table = makeWeaponTable();
    EXPECT_EQ(table.list_id(), (std::vector<std::string>{"banana", "grenade", "shuriken"}));
    // An amount of -1 means unlimited: the stock test below throws a banana and the amount stays
    // -1.
    EXPECT_EQ(table.get("banana").amount, -1);
    EXPECT_EQ(table.get("grenade").sizeHole, 1.3);
    EXPECT_TRUE(table.get("grenade").timer);
    EXPECT_EQ(table.get("shuriken").nbshoot, 2);
    EXPECT_EQ(support::errorOf([&] { (void)table.get("rock"); }), "weapon definition id rock doesn't exists");
}

TEST(WeaponTable, GivesTheFirstOfTwoEqualIds) {
    WeaponDefinitionList table;
    table.add({.id = "banana", .amount = 4});
    table.add({.id = "banana", .amount = 5});
    EXPECT_EQ(table.get("banana").amount, 4);
}

TEST(Weapon, RunsItsFuseByTheStep) {
    AnanasWeapon grenade;
    EXPECT_FALSE(grenade.isTimerRunning());
    grenade.setTimerSeconds(3);
    grenade.startTimer();
    EXPECT_EQ(grenade.timerProgress(), 3);
    grenade.stepTimer(1.0 / 30);
    // Exact equality holds because the expected value is computed with the same subtraction, 3 -
    // 1.0 / 30.
    EXPECT_EQ(grenade.timerProgress(), 3 - 1.0 / 30);
    grenade.resetTimer();
    EXPECT_FALSE(grenade.isTimerRunning());
}

TEST(Weapon, FeelsTheWindAsItsKindDoes) {
    // The settings are reached through static calls, so the defaults are loaded first to give the
    // sensitivities below a known start.
    net::OnlineConst::syncLocal(records::Const::DEFAULT_ONLINE_CONST);
    EXPECT_EQ(BananaWeapon().windSensitivity(), 1);
    EXPECT_FALSE(AnanasWeapon().windSensible());
    EXPECT_EQ(ShurikenWeapon().windSensitivity(), 0);
    EXPECT_TRUE(ShurikenWeapon().windSensible()) << "its kind feels the wind, by as little as the server says";
    EXPECT_TRUE(BananaWeapon().windSensible());
    // The server sends the number as text, and it must come out as the number 0.5.
    net::OnlineConst::syncOnline(nlohmann::json{{"shuriken_ws", "0.5"}});
    EXPECT_EQ(ShurikenWeapon().windSensitivity(), 0.5) << "read at every throw";
}

TEST(Weapon, TurnsItsPicturesAndLetsThemGo) {
    BananaWeapon banana;
    const auto picture = std::make_shared<platform::Node>();
    const auto light = std::make_shared<platform::Node>();
    banana.setPictures(picture, light);
    banana.setPosition({12, 34});
    banana.setGraphicAngle(0.5);
    banana.setSide("l");
    ASSERT_NE(banana.sprite(), nullptr);
    EXPECT_EQ(banana.sprite()->x(), 12);
    // Side "l" mirrors the whole sprite, while the angle goes to the picture and the light
    // separately.
    EXPECT_EQ(banana.sprite()->scaleX(), -1);
    EXPECT_EQ(picture->rotation(), 0.5);
    EXPECT_EQ(light->rotation(), 0.5);
    platform::Container layer;
    layer.addChild(banana.sprite());
    banana.destroy();
    // destroy() also takes the sprite out of its parent, so the layer needs no clean-up of its
    // own.
    EXPECT_EQ(layer.numChildren(), 0);
    EXPECT_EQ(banana.sprite(), nullptr);
    banana.setPosition({1, 2}); // Still usable without its pictures.
    EXPECT_EQ(support::errorOf([&] { banana.setSide("R"); }), "wrong value for arg side");
    // A refused side leaves the earlier one in place.
    EXPECT_EQ(banana.side(), "l");
}

TEST(DataWeapon, CountsEachPlayersThrows) {
    const WeaponDefinitionList table = makeWeaponTable();
    DataWeapon stock;
    stock.setIdunlock(2);
    stock.reset(table);
    stock.decrement("banana");
    EXPECT_EQ(stock.getAmount("banana"), -1);
    stock.decrement("grenade");
    EXPECT_EQ(stock.getAmount("grenade"), 0);
    stock.decrement("grenade");
    // The single grenade is already gone; a further throw stops at 0 and must not reach -1, which
    // would make it unlimited.
    EXPECT_EQ(stock.getAmount("grenade"), 0);
    EXPECT_EQ(stock.getSecond("grenade"), 3);
    stock.setSecond("grenade", 5);
    EXPECT_EQ(stock.getSecond("grenade"), 5);
    EXPECT_EQ(support::errorOf([&] { (void)stock.getSecond("banana"); }),
              "idweapon 'banana' not found or not a timer weapon");
    EXPECT_EQ(support::errorOf([&] { stock.setSecond("rock", 2); }), "idweapon 'rock' not found or not a timer weapon");
    EXPECT_EQ(support::errorOf([&] { (void)stock.getAmount("rock"); }), "idweapon 'rock' not found");
    // Unlike the getters, decrement() accepts an unknown id silently, and the next check shows
    // that it creates no entry for it.
    stock.decrement("rock");
    EXPECT_EQ(support::errorOf([&] { (void)stock.getAmount("rock"); }), "idweapon 'rock' not found");

    stock.setSelectedWeapon("shuriken");
    stock.reset(table);
    EXPECT_EQ(stock.getAmount("grenade"), 1);
    EXPECT_EQ(stock.getSecond("grenade"), 3);
    // reset() restores amounts, fuse times and the selection, but the unlock id set before it
    // survives.
    EXPECT_EQ(stock.selectedWeapon(), "banana");
    EXPECT_EQ(stock.idunlock(), 2);
}

} // namespace
} // namespace tamblor::sim
