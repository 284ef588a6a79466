#pragma once

#include "platform/sprite.hpp"

namespace tamblor::platform {
class Stage;
}

namespace tamblor::gpu {

/// The root of the game scene: `DataGlobal::gpuRoot`.
class GpuRoot final : public platform::Sprite {};

/// Starts the game scene. It sends `Event::COMPLETE` once, on a later turn of the loop, when the root is published
/// and the scene's fonts can be named.
class GpuStageInit final : public platform::EventDispatcher {
public:
    static constexpr std::string_view PIXEL_FONT = "PixelFont";
    static constexpr std::string_view PIXEL_FONT_SHADOW = "PixelFontShadow";

    void init(platform::Stage& stage);

private:
    void onSceneReady();

    std::shared_ptr<GpuRoot> _root;
    bool _firstInit = true;
};

} // namespace tamblor::gpu
