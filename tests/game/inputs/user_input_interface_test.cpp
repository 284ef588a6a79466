/*
 * Checks that the input set holds each code at most once, so that one remove clears a code added
 * twice, and that removeMove drops left and jump but keeps fire, while reset clears the codes and
 * leaves the angle.
 */
#include "game/inputs/user_input_interface.hpp"

#include <gtest/gtest.h>

namespace tamblor::sim {
namespace {

TEST(UserInputInterface, HoldsEachCodeOnce) {
    UserInputInterface inputs;
    EXPECT_EQ(inputs.toString(), ", _angleShoot : NaN");
    inputs.add(UserInput::FIRE);
    inputs.add(UserInput::FIRE);
    inputs.remove(UserInput::FIRE);
    EXPECT_FALSE(inputs.fire());

    inputs.add(UserInput::FIRE);
    inputs.add(UserInput::LEFT);
    inputs.add(UserInput::JUMP);
    inputs.setAngleShoot(-0.5);
    EXPECT_EQ(inputs.toString(), "if, il, ij, _angleShoot : -0.5");
    inputs.removeMove();
    EXPECT_TRUE(inputs.fire());
    EXPECT_FALSE(inputs.left());
    EXPECT_FALSE(inputs.jump());
    inputs.reset();
    EXPECT_FALSE(inputs.fire());
    EXPECT_EQ(inputs.angleShoot(), -0.5) << "the aim stays";
}

} // namespace
} // namespace tamblor::sim
