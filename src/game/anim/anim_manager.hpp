#pragma once

#include "game/anim/actor.hpp"
#include "platform/sprite.hpp"

#include <array>

namespace tamblor::platform {
class Bitmap;
}

namespace tamblor::sim {
class Weapon;
}

namespace tamblor::scene {

/// The layers of the scene that receive its effects.
struct SceneLayers {
    platform::SpritePtr locators;   ///< In the world: the weapon locator and the fuse counter.
    platform::SpritePtr effects;    ///< In the world: leaves, explosions, the water drop and debris.
    platform::SpritePtr world;      ///< Scrolled by the camera and moved by the shake. Null in the editor.
    platform::SpritePtr fixed;      ///< Does not scroll: the opponent locator and the flash.
    platform::SpritePtr background; ///< Holds the clouds. May be null.
};

/// The short-lived effects of the match and its small animated companions. Positions are world pixels.
/// Every operation but `init` throws until `init` has run.
class AnimManager final {
public:
    AnimManager() = delete;

    static constexpr std::string_view ANIM_EXPLODE_1 = "animExplode1"; ///< A banana or a pineapple.
    static constexpr std::string_view ANIM_EXPLODE_2 = "animExplode2"; ///< A shuriken.
    /// The opponent locator shows its distance in metres: this many per pixel.
    static constexpr double FACTOR_PX_TO_METTER = 0.14;

    /// Builds the effects on the layers, and starts the monkeys' idle flip.
    /// @param chars    A, then B
    /// @param inAdmin  for the map editor, which may then use the dotted curve and nothing else
    static void init(const SceneLayers& layers, const std::array<ActorPtr, 2>& chars, bool inAdmin = false);

    // Set-up and turns

    /// Shows the pair of clouds that goes with a background. Throws for an index other than 0 or 1.
    static void setCloudsIndex(int index);
    /// Puts the clouds back at their start, and stops the opponent locator.
    static void resetGame();
    /// Lets the leaves fall in from above.
    static void startGameLeaf();
    /// Hides the water drop, the curve and the fuse counter.
    static void resetTurn();

    /// The wind runs from -1 (to the left) to 1.
    static void setWindLeaf(double wind);
    static void changeWindClouds(double wind);

    /// The camera's position, once per frame: the leaves stay in view.
    static void setOffsetCamera(platform::Point camera);

    /// Holds the clouds and the leaves, and nothing else.
    static void pause(bool value);

    // The monkeys

    /// The wind-up, with the weapon in hand.
    static void playAnimVederaShoot1(const ActorPtr& character);
    /// The throw, and the standing pose 600 ms later.
    static void playAnimVederaShoot2(const ActorPtr& character);
    /// A drop of sweat after a near miss, for 700 ms.
    static void showWaterDrop(const sim::CharacterBody& character);

    // Followers. Each `follow` or `update` is due once per frame, and does nothing while its follower is stopped.

    /// Points at the target, with its distance, while it is beyond the screen's edge.
    static void startLocateVedera(const ActorPtr& target, const sim::CharacterBody& shooter);
    static void followLocateVedera();
    static void stopLocateVedera();

    /// Shows the picture at the top of the screen while the projectile is above it. The picture comes first.
    static void updateWeaponLocator(const platform::SpritePtr& picture);
    static void startFollowWeapon(const std::shared_ptr<sim::Weapon>& weapon);
    static void followWeapon();
    static void stopFolloWeapon();

    /// @param side  1 when the target is to the right of the shooter, else -1
    static void startCounterGrenade(const std::shared_ptr<sim::Weapon>& weapon, int side);
    static void updateCounterGrenade();
    static void stopCounterGrenade();

    // The one dotted curve

    /// Loads the curve, hidden.
    static void initCurve(const std::vector<platform::Point>& points);
    /// @param animate  the dots appear one by one
    static void showCurve(bool animate = true);
    /// Also drops its dots.
    static void hideCurve();
    /// The trail of a shot: every second point gets a dot.
    static void startCurveRealTime();
    static void progressCurveRealTime(double x, double y);

    // Impacts

    /// Plays an explosion centred on the point. Throws for an unknown id.
    static void playAnim(std::string_view id, double x, double y);
    /// The white flash; a pineapple's is brighter and longer.
    static void playBlinkExplosion(bool isAnanas);
    /// Shakes the world, and leaves `velocity` at -0.3 times itself for the debris that follows.
    /// @param velocity  at the impact, in pixels per step; null counts as zero
    static void playAnimTremblement(platform::Point* velocity);
    /// Bursts the picture of the removed material into pieces, centred on the point.
    static void playAnimFracas(double x, double y, const platform::Bitmap& picture, const platform::Point* velocity);
};

} // namespace tamblor::scene
