/*
 * Checks a body apart from the engine that moves it: its side, its launch and the events it raises
 * to its own listeners.
 */
#include "game/engine/physics/character_body.hpp"
#include "game/engine/physics/physics_event.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::sim {
namespace {

TEST(PhysicsEngineObject, TakesOnlyItsTwoSides) {
    CharacterBody monkey("A");
    for (const char* bad : {"R", "", "left"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(support::errorOf([&] { monkey.setSide(bad); }), "wrong value for arg side");
        EXPECT_EQ(monkey.side(), "r");
    }
    monkey.setSide("l");
    EXPECT_EQ(monkey.side(), "l");
}

TEST(PhysicsEngineObject, FliesOffWithACopyOfItsVelocity) {
    CharacterBody monkey("A");
    monkey.setPhysicsMode(PhysicsEngineObject::MODE_SLOPE);
    Point velocity{3, -4};
    // Launching also takes a standing body off the ground, by switching it to MODE_GRAVITY. The
    // velocity is copied, so the caller may reuse its own.
    monkey.propulse(velocity);
    velocity.x = 9;
    EXPECT_EQ(monkey.vector(), (Point{3, -4}));
    EXPECT_EQ(monkey.physicsMode(), PhysicsEngineObject::MODE_GRAVITY);
    EXPECT_EQ(monkey.vector_prev(), nullptr) << "before its first step";
}

TEST(PhysicsEngineObject, RaisesItsEventsOnItsOwnChannel) {
    CharacterBody monkey("A");
    monkey.raise(PhysicsEvent::OUT_OF_MAP); // Nobody listens: nothing happens.
    PhysicsEngineObject* about = nullptr;
    monkey.addEventListenerNative(PhysicsEvent::OUT_OF_MAP, [&about](PhysicsEvent& event) { about = event.target2; });
    monkey.raise(PhysicsEvent::OUT_OF_MAP);
    EXPECT_EQ(about, &monkey);

    PhysicsEvent event(PhysicsEvent::TANK_CHANGE_SIDE);
    event.target2 = &monkey;
    event.tankSide = "l";
    // A clone keeps the type alone: the body and the side are left empty, so whoever passes a
    // clone on must set them again.
    const auto copy = event.clone();
    const auto* physicsCopy = dynamic_cast<const PhysicsEvent*>(copy.get());
    ASSERT_NE(physicsCopy, nullptr);
    EXPECT_EQ(physicsCopy->type(), "tankChangeSide");
    EXPECT_EQ(physicsCopy->target2, nullptr);
    EXPECT_TRUE(physicsCopy->tankSide.empty());
}

} // namespace
} // namespace tamblor::sim
