#include "gpu_utils/gpu_stage_init.hpp"

#include "platform/bitmap_text.hpp"
#include "platform/stage.hpp"
#include "records/data_global.hpp"

namespace tamblor::gpu {

void GpuStageInit::init(platform::Stage& stage) {
    _root = std::make_shared<GpuRoot>();
    stage.scene().addChildAt(_root, 0);
    // Sent for the first start, and again whenever a lost graphics device is back.
    stage.addEventListener(platform::Stage::SCENE_READY, {this, &GpuStageInit::onSceneReady});
    stage.startScene();
}

void GpuStageInit::onSceneReady() {
    records::DataGlobal::setGpuRoot(_root);
    platform::BitmapFont::registerFont("fonts/PixelFont.xml");
    platform::BitmapFont::registerFont("fonts/PixelFontShadow.xml");
    if (_firstInit) {
        _firstInit = false;
        dispatchEvent(platform::Event::COMPLETE);
    }
}

} // namespace tamblor::gpu
