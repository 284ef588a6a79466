/*
 * Wraps textures in unsmoothed pictures; a bitmap is first cloned into a texture of its own, then
 * takes the same path.
 */
#include "gpu_utils/gpu_conversion.hpp"

#include "platform/bitmap.hpp"

namespace tamblor::gpu {

platform::PicturePtr GpuConversion::texture_2_image(platform::Texture texture) {
    return std::make_shared<platform::Picture>(std::move(texture), false);
}

platform::PicturePtr GpuConversion::bitmapData_2_image(const platform::Bitmap& bitmap) {
    return texture_2_image(platform::Texture(std::shared_ptr<const platform::Bitmap>(bitmap.clone())));
}

} // namespace tamblor::gpu
