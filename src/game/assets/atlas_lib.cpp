/*
 * Offers two ways to reach atlas images: four weapon textures looked up once by `init` and kept in
 * a shared state, and lookups by name made afresh on each call. The getters return references into
 * that state, so `init` has to run before them.
 */
#include "game/assets/atlas_lib.hpp"

#include "gpu_utils/asset_manager_global.hpp"
#include "gpu_utils/gpu_conversion.hpp"
#include "platform/error.hpp"
#include "platform/service_state.hpp"

namespace tamblor::scene {
namespace {

struct Textures {
    platform::Texture banana;
    platform::Texture ananas;
    platform::Texture shuriken;
    platform::Texture light;
};

Textures& textures() {
    static platform::ServiceState<Textures> all;
    return *all;
}

} // namespace

void AtlasLib::init() {
    const platform::TextureAtlas& atlas = gpu::AssetManagerGlobal::am();
    // Replaces all four together, stored just as the atlas returns them.
    textures() = {
        .banana = atlas.getTexture("game-banana"),
        .ananas = atlas.getTexture("game-ananas"),
        .shuriken = atlas.getTexture("game-shuriken"),
        .light = atlas.getTexture("anim_banana_light"),
    };
}

const platform::Texture& AtlasLib::textureBananaWeapon() {
    return textures().banana;
}

const platform::Texture& AtlasLib::textureAnanasWeapon() {
    return textures().ananas;
}

const platform::Texture& AtlasLib::textureShurikenWeapon() {
    return textures().shuriken;
}

const platform::Texture& AtlasLib::textureLightWeapon() {
    return textures().light;
}

platform::Texture atlasTexture(std::string_view name) {
    platform::Texture texture = gpu::AssetManagerGlobal::am().getTexture(name);
    // A missing name is reported here, with the name in the message, instead of showing up later
    // as an empty picture. `atlasPicture` gets the same check by calling this function.
    if (!texture) {
        throw platform::Error("the atlas has no texture \"" + std::string(name) + "\"");
    }
    return texture;
}

platform::PicturePtr atlasPicture(std::string_view name) {
    return gpu::GpuConversion::texture_2_image(atlasTexture(name));
}

} // namespace tamblor::scene
