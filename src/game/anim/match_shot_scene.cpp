/*
 * Turns the engine's requests into calls on the overlays, the power bar and `AnimManager`. Aim
 * requests pick an overlay by character, power requests go to the shared bar, and effects are
 * forwarded unchanged to static functions. The scene keeps no copy of the aim or the power: the
 * display objects hold those values, and the getters read them back.
 */
#include "game/anim/match_shot_scene.hpp"

#include "game/anim/anim_manager.hpp"
#include "game/assets/weapon_pictures.hpp"
#include "game/display/display_info_group.hpp"
#include "game/display/shoot_bar.hpp"
#include "game/engine/physics/character_body.hpp"
#include "game/weapon/weapon_kinds.hpp"
#include "platform/error.hpp"

namespace tamblor::scene {

MatchShotScene::MatchShotScene(std::shared_ptr<DisplayInfoGroup> groupA, std::shared_ptr<DisplayInfoGroup> groupB,
                               std::shared_ptr<ShootBar> shootBar)
    : _groupA(std::move(groupA)), _groupB(std::move(groupB)), _shootBar(std::move(shootBar)) {}

// Only the id "A" is tested, so any other id gets the second overlay. The result can be modified
// although the method is const, because constness stops at the shared pointer.
DisplayInfoGroup& MatchShotScene::groupOf(const sim::CharacterBody& character) const {
    return character.id() == "A" ? *_groupA : *_groupB;
}

double MatchShotScene::shootProgress() const {
    // The bar is the one place where the power is stored, so the engine reads exactly what the bar
    // reports.
    return _shootBar->progress();
}

void MatchShotScene::setShootProgress(double progress) {
    _shootBar->setProgress(progress);
}

double MatchShotScene::aimRotation(const sim::CharacterBody& character) const {
    // Reads the marker itself, so a rotation set on it by other code also counts as the
    // character's aim.
    return groupOf(character).shootTarget()->rotation();
}

void MatchShotScene::setAimRotation(const sim::CharacterBody& character, double radians) {
    groupOf(character).shootTarget()->setRotation(radians);
}

void MatchShotScene::showShootTarget(const sim::CharacterBody& character, bool visible) {
    if (visible) {
        groupOf(character).showShootTarget();
    } else {
        groupOf(character).hideShootTarget();
    }
}

// Builds a new picture on each call, so two shots never share a node. A new kind of weapon needs
// its own branch here, or its id ends in the error below.
std::shared_ptr<platform::Node> MatchShotScene::makeWeaponPicture(std::string_view weaponId) {
    if (weaponId == sim::BananaWeapon::ID) {
        return std::make_shared<BananaWeapon_symbol>();
    }
    if (weaponId == sim::AnanasWeapon::ID) {
        return std::make_shared<AnanasWeapon_symbol>();
    }
    if (weaponId == sim::ShurikenWeapon::ID) {
        return std::make_shared<ShurikenWeapon_symbol>();
    }
    // The id is copied to a `std::string` because a string view can't be joined to a literal with
    // `+`.
    throw platform::Error("there is no picture of the weapon \"" + std::string(weaponId) + "\"");
}

std::shared_ptr<platform::Node> MatchShotScene::makeWeaponLight() {
    return std::make_shared<AnimBananaLight>();
}

void MatchShotScene::updateWeaponLocator(const std::shared_ptr<platform::Sprite>& picture) {
    // This and the effects below act on `AnimManager`'s static functions, so two scenes would
    // drive the same effects rather than one set each.
    AnimManager::updateWeaponLocator(picture);
}

void MatchShotScene::startFollowWeapon(const std::shared_ptr<sim::Weapon>& weapon) {
    AnimManager::startFollowWeapon(weapon);
}

void MatchShotScene::followWeapon() {
    AnimManager::followWeapon();
}

void MatchShotScene::stopFolloWeapon() {
    AnimManager::stopFolloWeapon();
}

void MatchShotScene::startCounterGrenade(const std::shared_ptr<sim::Weapon>& weapon, int side) {
    AnimManager::startCounterGrenade(weapon, side);
}

void MatchShotScene::updateCounterGrenade() {
    AnimManager::updateCounterGrenade();
}

void MatchShotScene::stopCounterGrenade() {
    AnimManager::stopCounterGrenade();
}

void MatchShotScene::progressCurveRealTime(double x, double y) {
    AnimManager::progressCurveRealTime(x, y);
}

void MatchShotScene::playBlinkExplosion(bool grenade) {
    AnimManager::playBlinkExplosion(grenade);
}

void MatchShotScene::playAnim(std::string_view id, double x, double y) {
    AnimManager::playAnim(id, x, y);
}

void MatchShotScene::playAnimTremblement(platform::Point* velocity) {
    // The pointer is passed on as non-const, so the caller's velocity may be changed by the
    // effect.
    AnimManager::playAnimTremblement(velocity);
}

void MatchShotScene::playAnimFracas(double x, double y, const platform::Bitmap& debris,
                                    const platform::Point* velocity) {
    AnimManager::playAnimFracas(x, y, debris, velocity);
}

} // namespace tamblor::scene
