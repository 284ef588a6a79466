/*
 * Checks how a Character shows itself. Its display holds a symbol as first child, and the symbol
 * holds the figure, the death and the hand. Side changes mirror the symbol, and playAnimDeath and
 * resetGraph switch between the pictures.
 */
#include "game/character.hpp"

#include "game/assets/vedera_graphic.hpp"
#include "platform/sprite.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::game {
namespace {

/// The symbol that mirrors, and its three pictures: the figure, the death and the hand.
platform::Container& symbolOf(const Character& character) {
    return dynamic_cast<platform::Container&>(*character.display()->childAt(0));
}

TEST(Character, MirrorsItsPicturesButNotWhatItCarries) {
    support::TestRuntime runtime;
    Character monkey("A", false);
    auto tag = std::make_shared<platform::Sprite>();
    // Added to the display beside the symbol, not inside it, so mirroring leaves it readable.
    monkey.display()->addChild(tag);
    monkey.setPosition({120, 250});
    EXPECT_EQ(monkey.display()->x(), 120);
    EXPECT_EQ(monkey.display()->y(), 250);

    platform::Container& symbol = symbolOf(monkey);
    const platform::Node& hand = *symbol.childAt(2);
    EXPECT_EQ(hand.x(), 17);
    monkey.setSide("r");
    EXPECT_EQ(symbol.scaleX(), -1); // The hand shows 17 pixels behind, to the left.
    monkey.setSide("l");
    EXPECT_EQ(symbol.scaleX(), 1);
    EXPECT_EQ(tag->scaleX(), 1);
    // A wrong side throws before anything is changed, so the monkey keeps the side it had.
    EXPECT_EQ(support::errorOf([&] { monkey.setSide("x"); }), "wrong value for arg side");
    EXPECT_EQ(symbol.scaleX(), 1);
}

TEST(Character, DiesAndStandsAgain) {
    support::TestRuntime runtime;
    Character monkey("B", false);
    auto banana = std::make_shared<platform::Sprite>();
    monkey.updateWeaponHold(banana);
    // Giving the same weapon twice must not stack it: the hand still holds one child.
    monkey.updateWeaponHold(banana);
    platform::Container& hand = dynamic_cast<platform::Container&>(*symbolOf(monkey).childAt(2));
    EXPECT_EQ(hand.numChildren(), 1);
    monkey.showWeaponHold(true);
    // A pose other than 0 and a visible hand are set up here so that resetGraph has something to
    // undo.
    monkey.anim_goto(3);
    EXPECT_EQ(monkey.anim_getframe(), 3);

    monkey.playAnimDeath();
    EXPECT_TRUE(monkey.isDeathShown());
    EXPECT_FALSE(monkey.vederaGraphic()->visible());
    // The death must not give way to the figure by itself when time passes; it takes resetGraph to
    // bring the figure back.
    runtime->advance(1000);
    EXPECT_TRUE(monkey.isDeathShown()); // The last picture stays.

    monkey.resetGraph();
    EXPECT_FALSE(monkey.isDeathShown());
    EXPECT_TRUE(monkey.vederaGraphic()->visible());
    EXPECT_EQ(monkey.anim_getframe(), 0);
    EXPECT_FALSE(hand.visible());
}

} // namespace
} // namespace tamblor::game
