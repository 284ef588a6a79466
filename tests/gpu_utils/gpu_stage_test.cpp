/*
 * Covers the two start-up steps that the pictures depend on: GpuStageInit, which publishes the
 * root node and the bitmap fonts, and AssetManagerGlobal, which loads the atlas and hands out
 * textures by name. Both announce "complete" on a later turn of the loop and not inside init(), so
 * the tests use advance(0) to let the event arrive.
 */
#include "gpu_utils/asset_manager_global.hpp"
#include "gpu_utils/gpu_stage_init.hpp"
#include "platform/bitmap_text.hpp"
#include "platform/stage.hpp"
#include "records/data_global.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::gpu {
namespace {

using support::errorOf;
using support::TestRuntime;

TEST(GpuStageInit, PublishesTheRootAndFontsAndCompletesOnce) {
    TestRuntime runtime;
    GpuStageInit init;
    int completions = 0;
    init.addEventListener(platform::Event::COMPLETE, [&] {
        ++completions;
        // Checked inside the listener because whoever hears "complete" may use the root and both
        // fonts at once.
        EXPECT_TRUE(records::DataGlobal::gpuRoot());
        EXPECT_NO_THROW((void)platform::BitmapFont::named(GpuStageInit::PIXEL_FONT));
        EXPECT_NO_THROW((void)platform::BitmapFont::named(GpuStageInit::PIXEL_FONT_SHADOW));
    });
    init.init(runtime->stage());
    // Still zero straight after init(): a listener added just after the call would not miss the
    // event.
    EXPECT_EQ(completions, 0);
    runtime->advance(0);
    EXPECT_EQ(completions, 1);
    const auto root = records::DataGlobal::gpuRoot();
    // The root hangs directly under the stage's scene.
    EXPECT_EQ(root->parent(), &runtime->stage().scene());

    // A lost device that comes back publishes the root again, without a second "complete".
    records::DataGlobal::setGpuRoot(nullptr);
    runtime->stage().dispatchEvent(platform::Stage::SCENE_READY);
    // The same node as before is published, so pictures already attached to it stay on the scene.
    EXPECT_EQ(records::DataGlobal::gpuRoot(), root);
    EXPECT_EQ(completions, 1);
}

TEST(AssetManagerGlobal, LoadsTheAtlasAndCompletesLater) {
    TestRuntime runtime;
    // errorOf() gives "(no error)" when nothing is thrown, so this asserts that am() refuses to
    // work before init().
    EXPECT_NE(errorOf([] { (void)AssetManagerGlobal::am(); }), "(no error)");
    int completions = 0;
    AssetManagerGlobal::init();
    // Added after init() on purpose: the event comes later, so this order must still hear it.
    AssetManagerGlobal::addEventListener(platform::Event::COMPLETE, [&] { ++completions; });
    EXPECT_EQ(completions, 0);
    runtime->advance(0);
    EXPECT_EQ(completions, 1);

    // Every name that the program asks for.
    for (const char* name : {"vedera-sprite-stand",
                             "vedera-sprite-stand2",
                             "vedera-sprite-shoot1",
                             "vedera-sprite-shoot2",
                             "anim-death1",
                             "anim-death2",
                             "anim-death3",
                             "anim-death4",
                             "anim-death5",
                             "anim_explode0",
                             "anim_explode1",
                             "anim_explode2",
                             "anim_explode3",
                             "waterdrop",
                             "cloud_1-1",
                             "cloud_1-2",
                             "cloud_2-1",
                             "cloud_2-2",
                             "leaf1",
                             "leaf2",
                             "leaf3",
                             "curveitem",
                             "bulle-bg-weapon",
                             "bulle-bg-grenade",
                             "bulle-bg-monkeylocator",
                             "bulle-pointe2",
                             "shoottarget-out",
                             "shoottarget-over",
                             "game-banana",
                             "game-ananas",
                             "game-shuriken",
                             "anim_banana_light",
                             "banana_hold",
                             "ananas-hold",
                             "shuriken-hold"}) {
        // Names the texture in a failure message; without it the loop would not tell which of the
        // names is absent.
        SCOPED_TRACE(name);
        EXPECT_TRUE(AssetManagerGlobal::am().getTexture(name));
    }
    const platform::Texture weapon = AssetManagerGlobal::am().getTexture("bulle-bg-weapon");
    // These sizes come from the atlas picture, so repacking it with other dimensions breaks the
    // checks here.
    EXPECT_EQ(weapon.width(), 35);
    EXPECT_EQ(weapon.height(), 27);
    EXPECT_EQ(AssetManagerGlobal::am().getTexture("bulle-bg-grenade").width(), 18);
    EXPECT_EQ(AssetManagerGlobal::am().getTexture("bulle-bg-monkeylocator").height(), 42);
    // An unknown name gives an empty texture and no error, so callers have to test the result
    // themselves.
    EXPECT_FALSE(AssetManagerGlobal::am().getTexture("nothing"));
}

TEST(AssetManagerGlobal, AMissingAtlasNamesItsFile) {
    TestRuntime runtime;
    // The file exists but its XML breaks off inside the first tag. init() must fail during the
    // call itself, with a message that names the file.
    runtime.writeData("atlas/atlas.xml", "<TextureAtlas");
    EXPECT_NE(errorOf([] { AssetManagerGlobal::init(); }).find("atlas.xml"), std::string::npos);
}

} // namespace
} // namespace tamblor::gpu
