/*
 * Pairs a shared bitmap with a pixel region; built from a null bitmap, the region stays empty.
 */
#include "platform/texture.hpp"

#include "platform/bitmap.hpp"

namespace tamblor::platform {

Texture::Texture(std::shared_ptr<const Bitmap> bitmap)
    : _bitmap(std::move(bitmap)), _region(_bitmap ? _bitmap->rect() : PixelRect{}) {}

// The region is stored as given, so callers check it first.
Texture::Texture(std::shared_ptr<const Bitmap> bitmap, const PixelRect& region)
    : _bitmap(std::move(bitmap)), _region(region) {}

} // namespace tamblor::platform
