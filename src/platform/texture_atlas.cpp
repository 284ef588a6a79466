/*
 * Loads one picture and an XML descriptor, then cuts the picture into textures found by name. Each
 * texture shares ownership of the page, so it stays usable after the atlas is gone. Errors surface
 * in the constructor, while a failed lookup just gives an empty texture.
 */
#include "platform/texture_atlas.hpp"

#include "platform/bitmap.hpp"
#include "platform/files.hpp"
#include "platform/xml.hpp"

namespace tamblor::platform {

Texture readTexture(const XmlDocument& file, pugi::xml_node element, const std::shared_ptr<const Bitmap>& page) {
    const Rect area{file.number(element, "x"), file.number(element, "y"), file.number(element, "width"),
                    file.number(element, "height")};
    // Touching the edge is allowed: on a page 256 wide, x 200 with width 56 still fits.
    if (area.x < 0 || area.y < 0 || area.right() > page->width() || area.bottom() > page->height()) {
        file.refuse(element, "lies outside the picture");
    }
    return {page, coveredPixels(area)};
}

TextureAtlas::TextureAtlas(std::string_view picturePath, std::string_view descriptorPath) {
    const std::shared_ptr<const Bitmap> page = Bitmap::load(picturePath);
    const XmlDocument file(Files::read(descriptorPath), descriptorPath);
    for (const pugi::xml_node element : file.root().children("texture")) {
        // A repeated name replaces the earlier entry.
        _textures[element.attribute("name").value()] = readTexture(file, element, page);
    }
    if (_textures.empty()) {
        file.refuse(file.root(), "declares no texture");
    }
}

Texture TextureAtlas::getTexture(std::string_view name) const {
    const auto found = _textures.find(name);
    return found == _textures.end() ? Texture() : found->second;
}

} // namespace tamblor::platform
