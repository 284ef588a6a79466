#pragma once

#include "platform/texture.hpp"

#include <map>
#include <string>
#include <string_view>

namespace tamblor::platform {

/// Named rectangles of one picture.
class TextureAtlas final {
public:
    /// Reads both files of the program's data now. Throws an error that names the one at fault.
    TextureAtlas(std::string_view picturePath, std::string_view descriptorPath);

    /// An empty texture for an unknown name.
    [[nodiscard]] Texture getTexture(std::string_view name) const;

private:
    std::map<std::string, Texture, std::less<>> _textures;
};

} // namespace tamblor::platform
