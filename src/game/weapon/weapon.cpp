/*
 * Keeps a projectile's sprite in step with its body. The body's change hooks copy position, side
 * and angle to the sprite; without a sprite they do nothing, so a shot can be computed unseen.
 */
#include "game/weapon/weapon.hpp"

#include "platform/sprite.hpp"

namespace tamblor::sim {

Weapon::Weapon(const BodyParameters& body, const ProjectileTraits& traits)
    : PhysicsEngineObject(body), _traits(traits) {}

void Weapon::spin() {
    // NaN must stop here: once added, it would make `_weaponRota` NaN for good.
    if (std::isnan(_traits.speedRotation)) {
        return;
    }
    _weaponRota += _traits.speedRotation;
    if (_symbol) {
        _symbol->setRotation(_weaponRota);
    }
}

void Weapon::setPictures(std::shared_ptr<platform::Node> picture, std::shared_ptr<platform::Node> light) {
    // Drops any earlier sprite, so a second call leaves no stale one on screen.
    destroy();
    _sprite = std::make_shared<platform::Sprite>();
    _symbolLight = std::move(light);
    _symbol = std::move(picture);
    _sprite->addChild(_symbolLight);
    _sprite->addChild(_symbol);
    // The hooks report only changes, so the body's present state is copied once here.
    _sprite->setPosition(position().x, position().y);
    _sprite->setScaleX(scaleX());
    _symbol->setRotation(graphicAngle());
    _symbolLight->setRotation(graphicAngle());
}

void Weapon::setScaleLight(double scale) {
    if (_symbolLight) {
        _symbolLight->setScaleX(scale);
    }
}

void Weapon::displayLight(bool visible) {
    if (_symbolLight) {
        _symbolLight->setVisible(visible);
    }
}

void Weapon::destroy() {
    if (!_sprite) {
        return;
    }
    _sprite->removeChildren();
    _sprite->removeFromParent();
    // All three go together, because `onGraphicAngleChanged` tests only `_sprite` before it uses
    // the other two.
    _sprite.reset();
    _symbol.reset();
    _symbolLight.reset();
}

void Weapon::onMoved() {
    if (_sprite) {
        _sprite->setPosition(position().x, position().y);
    }
}

void Weapon::onSideChanged() {
    if (_sprite) {
        _sprite->setScaleX(scaleX());
    }
}

void Weapon::onGraphicAngleChanged() {
    if (_sprite) {
        _symbol->setRotation(graphicAngle());
        _symbolLight->setRotation(graphicAngle());
    }
}

} // namespace tamblor::sim
