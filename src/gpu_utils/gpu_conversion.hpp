#pragma once

#include "platform/picture.hpp"

namespace tamblor::gpu {

/// Makes the scene's pictures, which are pixel art and so never smoothed.
class GpuConversion final {
public:
    GpuConversion() = delete;

    [[nodiscard]] static platform::PicturePtr texture_2_image(platform::Texture texture);

    /// Shows a copy: later changes to the bitmap do not reach the picture.
    [[nodiscard]] static platform::PicturePtr bitmapData_2_image(const platform::Bitmap& bitmap);
};

} // namespace tamblor::gpu
