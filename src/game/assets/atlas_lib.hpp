#pragma once

#include "platform/texture.hpp"

namespace tamblor::scene {

/// The textures of the flying weapons. All are empty until `init`.
class AtlasLib final {
public:
    AtlasLib() = delete;

    /// The atlas must have loaded.
    static void init();

    [[nodiscard]] static const platform::Texture& textureBananaWeapon();
    [[nodiscard]] static const platform::Texture& textureAnanasWeapon();
    [[nodiscard]] static const platform::Texture& textureShurikenWeapon();
    [[nodiscard]] static const platform::Texture& textureLightWeapon();
};

} // namespace tamblor::scene
