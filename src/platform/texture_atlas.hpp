#pragma once

#include "platform/texture.hpp"

#include <map>
#include <string>
#include <string_view>

namespace pugi {
class xml_node;
}

namespace tamblor::platform {

class XmlDocument;

/// The rectangle of `page` that an element gives by x, y, width and height. Throws when it lies outside.
[[nodiscard]] Texture readTexture(const XmlDocument& file, pugi::xml_node element,
                                  const std::shared_ptr<const Bitmap>& page);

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
