/*
 * Lays down a bubble's background and, when asked, a tip that points out of one side. The tip
 * hangs in a holder, so one rotation and one position are enough to place it.
 */
#include "gpu_utils/bulle_gpu.hpp"

#include "gpu_utils/asset_manager_global.hpp"
#include "gpu_utils/gpu_conversion.hpp"
#include "platform/error.hpp"

#include <numbers>

namespace tamblor::gpu {

void BulleGpu::init(platform::NodePtr background, double width, double height, bool withTip, std::string_view side,
                    double positionTip) {
    removeChildren();
    addChild(std::move(background));
    if (!withTip) {
        return;
    }
    if (positionTip < 0 || positionTip > 1) {
        throw platform::Error("positionTip must be in interval [0,1]");
    }
    auto holder = std::make_shared<platform::Sprite>();
    addChild(holder);
    // The tip picture points down, its base's middle 4 pixels right of its corner.
    auto tip = GpuConversion::texture_2_image(AssetManagerGlobal::am().getTexture("bulle-pointe2"));
    // Puts the middle of the base, 4 - 4 = 0, on the holder's origin, so the holder turns the tip
    // about that point.
    tip->setPosition(-TYPE_MARGIN, 0);
    holder->addChild(tip);
    constexpr double QUARTER = std::numbers::pi / 2;
    if (side == LEFT) {
        holder->setRotation(QUARTER);
        holder->setPosition(TYPE_MARGIN, height * positionTip);
    } else if (side == RIGHT) {
        holder->setRotation(-QUARTER);
        holder->setPosition(width - TYPE_MARGIN, height * positionTip);
    } else if (side == TOP) {
        holder->setRotation(2 * QUARTER);
        holder->setPosition(width * positionTip, TYPE_MARGIN);
    } else if (side == BOTTOM) {
        // Needs no turn, as the picture already points down: in a bubble of 100 by 40, a
        // `positionTip` of 0.5 puts it at (50, 36).
        holder->setPosition(width * positionTip, height - TYPE_MARGIN);
    }
}

} // namespace tamblor::gpu
