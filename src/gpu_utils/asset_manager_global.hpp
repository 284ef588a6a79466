#pragma once

#include "platform/handler.hpp"
#include "platform/texture_atlas.hpp"

namespace tamblor::gpu {

/// Holds the one atlas from which the scene takes its pictures.
class AssetManagerGlobal final {
public:
    AssetManagerGlobal() = delete;

    /// Loads the atlas, and sends `Event::COMPLETE` on a later turn of the loop.
    /// Throws an error that names a missing or malformed file.
    static void init();

    static void addEventListener(std::string_view type, platform::Handler handler);

    /// Throws before `init`.
    [[nodiscard]] static const platform::TextureAtlas& am();
};

} // namespace tamblor::gpu
