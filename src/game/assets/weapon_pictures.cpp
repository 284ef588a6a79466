#include "game/assets/weapon_pictures.hpp"

#include "game/assets/atlas_lib.hpp"
#include "platform/error.hpp"
#include "platform/picture.hpp"

namespace tamblor::scene {
namespace {

/// The pineapple, the shurikens and the held pictures are only made where the atlas has loaded.
const platform::Texture& required(const platform::Texture& texture, std::string_view what) {
    if (!texture) {
        throw platform::Error("the atlas has no picture of the " + std::string(what));
    }
    return texture;
}

} // namespace

Atlas_symbol::Atlas_symbol(const platform::Texture& texture, platform::Point corner, bool smoothing) {
    if (!texture) {
        return;
    }
    auto image = emplaceChild<platform::Picture>(texture, smoothing);
    image->setPosition(corner.x, corner.y);
}

// The banana and its light must also be made where the atlas never loads: the editor's bot throws bananas.
BananaWeapon_symbol::BananaWeapon_symbol() : Atlas_symbol(AtlasLib::textureBananaWeapon(), {-10, -7}) {}

AnanasWeapon_symbol::AnanasWeapon_symbol()
    : Atlas_symbol(required(AtlasLib::textureAnanasWeapon(), "pineapple"), {-6, -12}) {}

ShurikenWeapon_symbol::ShurikenWeapon_symbol()
    : Atlas_symbol(required(AtlasLib::textureShurikenWeapon(), "shuriken"), {-8, -8}) {}

AnimBananaLight::AnimBananaLight() : Atlas_symbol(AtlasLib::textureLightWeapon(), {-160, -3}, true) {}

BananaHold::BananaHold() : Atlas_symbol(atlasTexture("banana_hold"), {-5, -16}) {}

AnanasHold::AnanasHold() : Atlas_symbol(atlasTexture("ananas-hold"), {-6, -16}) {}

ShurikenHold::ShurikenHold() : Atlas_symbol(atlasTexture("shuriken-hold"), {-3, -9}) {}

} // namespace tamblor::scene
