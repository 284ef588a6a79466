/*
 * Gives scene tests a ready runtime with the atlas and GPU stage set up, plus an actor whose pose
 * can be read back from plain fields.
 */
#pragma once

#include "framework/screen_size.hpp"
#include "game/anim/actor.hpp"
#include "gpu_utils/asset_manager_global.hpp"
#include "gpu_utils/gpu_stage_init.hpp"
#include "platform/stage.hpp"
#include "records/screen_size_derir.hpp"
#include "support/test_runtime.hpp"

namespace tamblor::scene {

/// A monkey that only remembers its pose.
class PosedActor final : public Actor {
public:
    explicit PosedActor(std::string id) : Actor(std::move(id)) {}

    [[nodiscard]] int anim_getframe() const override { return frame; }
    void anim_goto(int index) override { frame = index; }
    void showWeaponHold(bool visible) override { holding = visible; }

    int frame = 0;
    bool holding = false;
};

/// A runtime with the atlas loaded, on a layout of 480 x 320.
class SceneRuntime {
public:
    explicit SceneRuntime(platform::Settings settings = {}) : runtime(std::move(settings)) {
        framework::ScreenSize::init(runtime->stage(), false);
        // Set after ScreenSize::init(), so that tests work with this fixed layout.
        records::ScreenSizeDerir::setWidth(480);
        records::ScreenSizeDerir::setHeight(320);
        gpu::AssetManagerGlobal::init();
        _gpu.init(runtime->stage());
        // Both initialisations finish on a later turn of the loop; a zero-length advance lets them
        // complete before the test body starts.
        runtime->advance(0);
    }

    void waitMs(double ms) { runtime->advance(ms); }
    void frames(int count) { runtime->advanceFrames(count); }

    // Declared before _gpu, so it is built first and destroyed last.
    support::TestRuntime runtime;

private:
    gpu::GpuStageInit _gpu;
};

} // namespace tamblor::scene
