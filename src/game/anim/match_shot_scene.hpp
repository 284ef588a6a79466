/*
 * Lets the engine drive the display through the `sim::ShotScene` interface, without depending on
 * the overlay or bar classes. The scene shares ownership of two overlays and one power bar, while
 * the effects need no member here.
 */
#pragma once

#include "game/engine/shot_scene.hpp"

namespace tamblor::scene {

// Declarations are enough because the members are shared pointers and the functions that use them
// live in the source file. Inline code here that called these classes would need their full
// headers.
class DisplayInfoGroup;
class ShootBar;

/// The screen as the game engine drives it: the power bar, the two aim markers and the effects of `AnimManager`.
class MatchShotScene final : public sim::ShotScene {
public:
    /// @param groupA, groupB  the overlays of the characters "A" and "B"
    MatchShotScene(std::shared_ptr<DisplayInfoGroup> groupA, std::shared_ptr<DisplayInfoGroup> groupB,
                   std::shared_ptr<ShootBar> shootBar);

    [[nodiscard]] double shootProgress() const override;
    void setShootProgress(double progress) override;

    [[nodiscard]] double aimRotation(const sim::CharacterBody& character) const override;
    void setAimRotation(const sim::CharacterBody& character, double radians) override;
    void showShootTarget(const sim::CharacterBody& character, bool visible) override;

    // Throws for an id that has no picture, rather than returning null.
    [[nodiscard]] std::shared_ptr<platform::Node> makeWeaponPicture(std::string_view weaponId) override;
    [[nodiscard]] std::shared_ptr<platform::Node> makeWeaponLight() override;

    void updateWeaponLocator(const std::shared_ptr<platform::Sprite>& picture) override;
    void startFollowWeapon(const std::shared_ptr<sim::Weapon>& weapon) override;
    void followWeapon() override;
    void stopFolloWeapon() override;

    void startCounterGrenade(const std::shared_ptr<sim::Weapon>& weapon, int side) override;
    void updateCounterGrenade() override;
    void stopCounterGrenade() override;

    void progressCurveRealTime(double x, double y) override;

    void playBlinkExplosion(bool grenade) override;
    void playAnim(std::string_view id, double x, double y) override;
    // Takes a velocity that can be written to, whereas `playAnimFracas` below takes one it may
    // only read.
    void playAnimTremblement(platform::Point* velocity) override;
    void playAnimFracas(double x, double y, const platform::Bitmap& debris, const platform::Point* velocity) override;

private:
    [[nodiscard]] DisplayInfoGroup& groupOf(const sim::CharacterBody& character) const;

    // The three pointers are dereferenced without a check, so the constructor must be given
    // non-null ones. Sharing them keeps the objects alive as long as the scene.
    std::shared_ptr<DisplayInfoGroup> _groupA;
    std::shared_ptr<DisplayInfoGroup> _groupB;
    std::shared_ptr<ShootBar> _shootBar;
};

} // namespace tamblor::scene
