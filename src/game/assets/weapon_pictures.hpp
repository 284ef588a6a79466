#pragma once

#include "platform/sprite.hpp"
#include "platform/texture.hpp"

namespace tamblor::scene {

/// One texture of the atlas, placed about an origin. It is empty when the texture is.
class Atlas_symbol : public platform::Sprite {
protected:
    Atlas_symbol(const platform::Texture& texture, platform::Point corner, bool smoothing = false);
};

// The flying weapons, heading right. They are empty until `AtlasLib::init`.

class BananaWeapon_symbol final : public Atlas_symbol {
public:
    BananaWeapon_symbol();
};

class AnanasWeapon_symbol final : public Atlas_symbol {
public:
    AnanasWeapon_symbol();
};

class ShurikenWeapon_symbol final : public Atlas_symbol {
public:
    ShurikenWeapon_symbol();
};

/// The streak of light behind any of them.
class AnimBananaLight final : public Atlas_symbol {
public:
    AnimBananaLight();
};

// The weapons in the monkey's hand, which is at the origin. They need the atlas.

class BananaHold final : public Atlas_symbol {
public:
    BananaHold();
};

class AnanasHold final : public Atlas_symbol {
public:
    AnanasHold();
};

class ShurikenHold final : public Atlas_symbol {
public:
    ShurikenHold();
};

} // namespace tamblor::scene
