/*
 * Checks how a moving body finds what is in its way: first the walk from pixel to pixel, then
 * Obstacles, which adds the boxes of other bodies to the solid cells of the map. Each Obstacles is
 * built for one body of the list, and that body decides which of the others count. The last test
 * measures the slope of the ground under a standing body.
 */
#include "game/engine/physics/obstacles.hpp"

#include "game/engine/physics/character_body.hpp"
#include "game/engine/physics/collision_walk.hpp"
#include "game/engine/physics/physics_map.hpp"
#include "game/weapon/weapon_kinds.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::sim {
namespace {

/// An empty grid whose tops are all 0, so that every move on the map is walked.
PhysicsMap openGrid(int width = 100, int height = 100) {
    return PhysicsMap(width, height);
}

TEST(CollisionWalk, VisitsAboutOnePixelPerPixelOfLength) {
    std::vector<Pixel> visited;
    // Returning true ends the walk, so the end pixel (3, 1) is never visited. Two pixels along, y
    // is about 0.63 and rounds to row 1, which is why (2, 1) follows (1, 0).
    const auto stop = walkUntil({0, 0}, {3, 1}, [&visited](Pixel pixel) {
        visited.push_back(pixel);
        return pixel == Pixel{2, 1};
    });
    EXPECT_EQ(visited, (std::vector<Pixel>{{0, 0}, {1, 0}, {2, 1}}));
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->before, (Pixel{1, 0}));
}

TEST(Obstacles, StopsAProjectileOnTheLastFreePixel) {
    PhysicsMap grid = openGrid();
    grid.set(2, 1, true);
    const BodyList bodies{std::make_shared<BananaWeapon>()};
    const Obstacles obstacles(grid, bodies, *bodies[0]);
    EXPECT_EQ(obstacles.pm_getPointBeforeCollision({0, 0}, {3, 1}), (Point{1, 0}));
    // (0.4, 0.4) becomes (0, 0) and (3.2, 0.6) becomes (3, 1), the same walk as above.
    EXPECT_EQ(obstacles.pm_getPointBeforeCollision({0.4, 0.4}, {3.2, 0.6}), (Point{1, 0})) << "ends are rounded";
    EXPECT_EQ(obstacles.pm_getPointBeforeCollision({5, 5}, {5, 5}), std::nullopt) << "a walk of no length";
    // The search for a collision must start on a free pixel, and the search for the way out below
    // on a solid one. `rfind` with position 0 only tests how the message begins.
    EXPECT_EQ(support::errorOf([&] {
                  (void)obstacles.pm_getPointBeforeCollision({2, 1}, {9, 9});
              }).rfind("_ptA must be a negative pixel (", 0),
              0u);
    EXPECT_EQ(obstacles.pm_getPointAfterCollision({2, 1}, {2, 0}), (Point{2, 0}));
    EXPECT_EQ(support::errorOf([&] {
                  (void)obstacles.pm_getPointAfterCollision({5, 5}, {5, 0});
              }).rfind("_ptA must be a positive pixel (", 0),
              0u);
}

TEST(Obstacles, TakesOnlyAnExactHalfToTheNextPixel) {
    PhysicsMap grid = openGrid();
    grid.set(1, 5, true);
    const BodyList bodies{std::make_shared<BananaWeapon>()};
    const Obstacles obstacles(grid, bodies, *bodies[0]);
    // Adding 0.5 to this number gives exactly 1 in a double, so rounding by floor(x + 0.5) would
    // land in column 1, the solid one.
    EXPECT_FALSE(obstacles.pm_getsafe({0.49999999999999994, 5})) << "just below a half stays in column 0";
    EXPECT_TRUE(obstacles.pm_getsafe({0.5, 5}));
    EXPECT_TRUE(obstacles.pm_getsafe({1.4999999999999998, 5}));
    EXPECT_FALSE(obstacles.pm_getsafe({1.5, 5}));
}

TEST(Obstacles, SeesTheCharactersBoxesButNotOtherProjectiles) {
    const PhysicsMap grid = openGrid();
    auto character = std::make_shared<CharacterBody>("A");
    character->setPosition({50, 50}); // Its box spans 33 to 67 across and 25 to 59 down.
    auto other = std::make_shared<BananaWeapon>();
    other->setPosition({20, 40});
    auto banana = std::make_shared<BananaWeapon>();
    const BodyList bodies{character, other, banana};
    const Obstacles forBanana(grid, bodies, *banana);
    // The walk crosses (20, 40), where the other projectile is, and is stopped only by the
    // character at column 33.
    EXPECT_EQ(forBanana.pm_getPointBeforeCollision({10, 40}, {33, 40}), (Point{32, 40})) << "the left edge counts";
    EXPECT_EQ(forBanana.pm_getPointBeforeCollision({10, 40}, {32, 40}), std::nullopt) << "through the projectile";
    EXPECT_EQ(forBanana.pm_getPointBeforeCollision({90, 60}, {67, 60}), std::nullopt) << "below the box";
    EXPECT_EQ(forBanana.pm_getPointBeforeCollision({90, 59}, {67, 59}), (Point{68, 59}));
    EXPECT_TRUE(forBanana.hitCharacter({67, 25}));
    EXPECT_FALSE(forBanana.hitCharacter({20, 40}));

    const Obstacles forCharacter(grid, bodies, *character);
    EXPECT_TRUE(forCharacter.pm_get({20, 40})) << "a character meets projectiles";
    EXPECT_FALSE(forCharacter.pm_get({50, 50})) << "but not itself";
}

TEST(Obstacles, MeasuresTheGroundUnderAStandingBody) {
    // Ground at row 10, but column 0 rises to row 5.
    PhysicsMap grid(20, 20);
    for (int x = 0; x < 20; ++x) {
        for (int y = x == 0 ? 5 : 10; y < 20; ++y) {
            grid.set(x, y, true);
        }
    }
    const BodyList bodies{std::make_shared<CharacterBody>("A")};
    const Obstacles obstacles(grid, bodies, *bodies[0]);
    // A width of 7 reaches 3 columns to each side, here 7 and 13, both with their ground at row
    // 10. An odd width is required, so that the body has a middle column.
    EXPECT_DOUBLE_EQ(obstacles.getSlopeAngle({10, 9}, 7, 1), 0);
    // Near the edge the left column is 0: its ground is at (0, 4) and the right one at (4, 9).
    EXPECT_DOUBLE_EQ(obstacles.getSlopeAngle({1, 9}, 7, 1), std::atan2(5.0, 4.0));
    // Looking left swaps the two ends, so both differences change sign and the angle turns by half
    // a turn.
    EXPECT_DOUBLE_EQ(obstacles.getSlopeAngle({1, 9}, 7, -1), std::atan2(-5.0, -4.0));
    EXPECT_EQ(support::errorOf([&] { (void)obstacles.getSlopeAngle({10, 9}, 6, 1); }), "arg distance must be impair");
    EXPECT_EQ(support::errorOf([&] { (void)obstacles.getSlopeAngle({10, 9}, 7, 0); }), "arg _side must be 1 or -1");
}

} // namespace
} // namespace tamblor::sim
