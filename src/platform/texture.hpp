#pragma once

#include "platform/geometry.hpp"

#include <memory>

namespace tamblor::platform {

class Bitmap;

/// A rectangle of a shared bitmap. Cheap to copy.
class Texture final {
public:
    /// No picture: it has no size and tests false.
    Texture() = default;

    /// The whole bitmap.
    Texture(std::shared_ptr<const Bitmap> bitmap);
    Texture(const std::shared_ptr<Bitmap>& bitmap) : Texture(std::shared_ptr<const Bitmap>(bitmap)) {}
    Texture(std::shared_ptr<const Bitmap> bitmap, const PixelRect& region);

    explicit operator bool() const { return _bitmap != nullptr; }

    [[nodiscard]] const std::shared_ptr<const Bitmap>& bitmap() const { return _bitmap; }
    [[nodiscard]] const PixelRect& region() const { return _region; }
    [[nodiscard]] int width() const { return _region.width; }
    [[nodiscard]] int height() const { return _region.height; }

private:
    std::shared_ptr<const Bitmap> _bitmap;
    PixelRect _region;
};

} // namespace tamblor::platform
