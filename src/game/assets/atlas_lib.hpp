#pragma once

#include "platform/picture.hpp"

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

/// A texture of the atlas. Throws for a name that it lacks.
[[nodiscard]] platform::Texture atlasTexture(std::string_view name);

/// An unsmoothed picture of a texture of the atlas. Throws for a name that it lacks.
[[nodiscard]] platform::PicturePtr atlasPicture(std::string_view name);

} // namespace tamblor::scene
