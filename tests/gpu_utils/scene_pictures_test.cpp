/*
 * Tests the building blocks that scenes are drawn with: bitmap conversion, frame animation, the
 * speech bubble with its tip, and the stretchable skin. Animations are driven by advancing the
 * test runtime, either in milliseconds or in frames, and judged by which child is visible and when
 * "complete" is heard. Bubbles and skins are laid out directly and judged by the position, size
 * and number of their children.
 */
#include "gpu_utils/asset_manager_global.hpp"
#include "gpu_utils/bulle_gpu.hpp"
#include "gpu_utils/gpu_conversion.hpp"
#include "gpu_utils/skin.hpp"
#include "gpu_utils/sprite_anim_gpu.hpp"
#include "platform/bitmap.hpp"
#include "platform/class_info.hpp"
#include "platform/loop.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace tamblor::gpu {
namespace {

using support::errorOf;
using support::TestRuntime;

std::vector<std::shared_ptr<const platform::Bitmap>> frames(int count, int width = 20, int height = 12) {
    std::vector<std::shared_ptr<const platform::Bitmap>> list;
    for (int i = 0; i < count; ++i) {
        // The index goes into the lowest colour bits, so each bitmap is opaque and differs from
        // the others.
        list.push_back(std::make_shared<platform::Bitmap>(width, height, 0xFF000000 | static_cast<unsigned>(i)));
    }
    return list;
}

// The animation keeps one child per frame; this lists their visibility in frame order, so a single
// true marks the current frame.
std::vector<bool> shown(const SpriteAnimGpu& anim) {
    std::vector<bool> visible;
    for (const auto& child : anim.children()) {
        visible.push_back(child->visible());
    }
    return visible;
}

TEST(GpuConversion, MakesUnsmoothedCopies) {
    platform::Bitmap bitmap(3, 2, 0xFFFF0000);
    const platform::PicturePtr picture = GpuConversion::bitmapData_2_image(bitmap);
    // Wiping the source pixel after the conversion proves that the picture holds its own copy.
    bitmap.setPixel(0, 0, 0);
    EXPECT_FALSE(picture->smoothing());
    EXPECT_EQ(picture->texture().bitmap()->pixel(0, 0), 0xFFFF0000U);
    EXPECT_EQ(picture->width(), 3);
}

TEST(SpriteAnimGpu, ATimedRunCompletesOnceOneStepAfterItsLastFrame) {
    TestRuntime runtime;
    auto anim = std::make_shared<SpriteAnimGpu>();
    anim->setListbmpd(frames(4));
    EXPECT_EQ(anim->width(), 20);
    EXPECT_EQ(anim->height(), 12);
    anim->setFps(30);
    std::vector<double> completions;
    anim->addEventListener(platform::Event::COMPLETE, [&] { completions.push_back(platform::Loop::nowMs()); });
    const double started = platform::Loop::nowMs();
    anim->gotoImg(0);
    anim->play();
    // At 30 frames a second the period is 33 whole milliseconds. The first step shows frame 0, so
    // the fourth, at 4 * 33 = 132, shows frame 3.
    runtime->advance(132);
    EXPECT_EQ(shown(*anim), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(completions.empty());
    runtime->advance(1000);
    ASSERT_EQ(completions.size(), 1U);
    // The run ends one step after the last frame, at 5 * 33 = 165, which leaves that frame on
    // screen for a full period.
    EXPECT_EQ(completions[0] - started, 165);
    EXPECT_EQ(shown(*anim), (std::vector<bool>{false, false, false, false}));
    EXPECT_EQ(anim->curimg(), 0);

    // Played again, it keeps the period that it was made with.
    anim->setFps(10);
    anim->gotoImg(0);
    anim->play();
    // A second run at the old 33 ms period ends after 165 ms, within these 200. At 10 frames a
    // second, five steps would take 500 ms.
    runtime->advance(200);
    EXPECT_EQ(completions.size(), 2U);
}

TEST(SpriteAnimGpu, AFrameByFrameRunCanKeepItsLastFrame) {
    TestRuntime runtime;
    auto anim = std::make_shared<SpriteAnimGpu>();
    anim->setListbmpd(frames(3));
    anim->setShowLastImg(true);
    int completions = 0;
    anim->addEventListener(platform::Event::COMPLETE, [&] { ++completions; });
    anim->gotoImg(0);
    anim->play();
    // A second play() must not add a second stepper: with two steps a frame, the run would already
    // be over within the three frames below.
    anim->play();
    runtime->advanceFrames(3);
    EXPECT_EQ(completions, 0);
    runtime->advanceFrames(1);
    EXPECT_EQ(completions, 1);
    // Frames 0, 1 and 2 take three steps. The fourth completes at index 3 and then still counts on
    // to 4, so curimg() ends beyond the list.
    EXPECT_EQ(anim->curimg(), 4);
    EXPECT_EQ(shown(*anim), (std::vector<bool>{false, false, true}));
    runtime->advanceFrames(10);
    EXPECT_EQ(completions, 1);
}

TEST(SpriteAnimGpu, CompletesBeforeCountingItsLastStep) {
    for (const bool keepLast : {false, true}) {
        SCOPED_TRACE(keepLast);
        TestRuntime runtime;
        auto anim = std::make_shared<SpriteAnimGpu>();
        anim->setListbmpd(frames(3));
        anim->setShowLastImg(keepLast);
        std::vector<int> seen;
        anim->addEventListener(platform::Event::COMPLETE, [&] { seen.push_back(anim->curimg()); });
        anim->gotoImg(0);
        anim->play();
        // Four frames are enough to complete; the fifth shows that no second event follows.
        runtime->advanceFrames(5);
        // While "complete" is heard: past the last frame, or -1 with every frame hidden. One more afterwards.
        EXPECT_EQ(seen, std::vector<int>{keepLast ? 3 : -1});
        EXPECT_EQ(anim->curimg(), keepLast ? 4 : 0);
    }
}

TEST(SpriteAnimGpu, ALoopShowsEveryFrameOnceACycleAndNeverCompletes) {
    TestRuntime runtime;
    auto anim = std::make_shared<SpriteAnimGpu>();
    anim->setListbmpd(frames(3));
    anim->setLoop(true);
    anim->addEventListener(platform::Event::COMPLETE, [] { ADD_FAILURE() << "a loop completed"; });
    anim->gotoImg(0);
    anim->play();
    std::vector<int> seen;
    for (int frame = 0; frame < 7; ++frame) {
        runtime->advanceFrames(1);
        const std::vector<bool> visible = shown(*anim);
        // If no frame were visible, find() would reach the end and yield 3, so a blank step
        // between two cycles would show up in the list.
        seen.push_back(static_cast<int>(std::find(visible.begin(), visible.end(), true) - visible.begin()));
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 0, 1, 2, 0}));
    anim->stop();
    runtime->advanceFrames(3);
    EXPECT_EQ(shown(*anim), (std::vector<bool>{true, false, false}));
}

TEST(SpriteAnimGpu, NewFramesReplaceTheOld) {
    TestRuntime runtime;
    auto anim = std::make_shared<SpriteAnimGpu>();
    anim->setListbmpd(frames(4));
    // A weak pointer, so that the test itself does not keep the old frame alive and expiry shows
    // that the animation let it go.
    const std::weak_ptr<platform::Node> old = anim->children().front();
    anim->gotoImg(2);
    anim->setListbmpd(frames(2, 8, 6));
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(anim->numChildren(), 2);
    // The index is kept even though the new list only has 0 and 1, and the new frames all start
    // visible. Callers need gotoImg() again to pick one.
    EXPECT_EQ(anim->curimg(), 2);
    EXPECT_EQ(shown(*anim), (std::vector<bool>{true, true}));
    EXPECT_EQ(anim->width(), 8);
}

class Bubble : public testing::Test {
protected:
    Bubble() {
        // The atlas has to be loaded before the bubble is initialised. The runtime member is
        // declared first, so it already exists here and outlives the bubble.
        AssetManagerGlobal::init();
        bubble->init(std::make_shared<platform::Sprite>(), 44, 42, true, BulleGpu::LEFT, 0);
    }

    // The second child is present only when the bubble was initialised with a tip; without one,
    // childAt(1) is not valid.
    [[nodiscard]] platform::Node& holder() const { return *bubble->childAt(1); }

    TestRuntime runtime;
    std::shared_ptr<BulleGpu> bubble = std::make_shared<BulleGpu>();
};

TEST_F(Bubble, PlacesAndTurnsItsTipBySide) {
    constexpr double PI = std::numbers::pi;
    struct Case {
        std::string_view side;
        double position;
        platform::Point at;
        double rotation;
    };
    // The position is a fraction of the side's length and the tip sits 4 pixels inside the edge.
    // For the right side at 0.5 that is x = 44 - 4 = 40 and y = 0.5 * 42 = 21. The bottom needs no
    // turn, and an unknown side leaves the tip at the origin.
    const Case cases[] = {
        {BulleGpu::LEFT, 0, {4, 0}, PI / 2},       {BulleGpu::LEFT, 1, {4, 42}, PI / 2},
        {BulleGpu::RIGHT, 0.5, {40, 21}, -PI / 2}, {BulleGpu::TOP, 0.5, {22, 4}, PI},
        {BulleGpu::BOTTOM, 0.25, {11, 38}, 0},     {"middle", 0.5, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.side) + " " + std::to_string(c.position));
        bubble->init(std::make_shared<platform::Sprite>(), 44, 42, true, c.side, c.position);
        // The same bubble is initialised again for each case, so two children also means that the
        // previous ones were replaced.
        ASSERT_EQ(bubble->numChildren(), 2);
        EXPECT_EQ(holder().x(), c.at.x);
        EXPECT_EQ(holder().y(), c.at.y);
        EXPECT_DOUBLE_EQ(holder().rotation(), c.rotation);
    }
}

TEST_F(Bubble, CanDoWithoutItsTipAndRefusesOneOffTheSide) {
    bubble->init(std::make_shared<platform::Sprite>(), 18, 18, false);
    EXPECT_EQ(bubble->numChildren(), 1);
    EXPECT_EQ(errorOf([&] { bubble->init(std::make_shared<platform::Sprite>(), 18, 18, true, BulleGpu::TOP, 1.5); }),
              "positionTip must be in interval [0,1]");
    // The refused call adds no tip.
    EXPECT_EQ(bubble->numChildren(), 1);
}

/// A 10 x 10 bitmap that data can name.
const platform::ClassInfo& squareClass() {
    // One static object serves each call, so both tests that register the class pass the same
    // description.
    static platform::ClassInfo info("test.Square", nullptr);
    info.setFactory([] { return std::make_shared<platform::Bitmap>(10, 10, 0xFF112233); });
    return info;
}

TEST(Skin, KeepsItsCornersAndStretchesTheRest) {
    TestRuntime runtime;
    platform::ClassCatalog::add(squareClass());
    auto skin = std::make_shared<Skin>();
    skin->setTemplate("test.Square");
    skin->setTop(3);
    skin->setLeft(3);
    skin->setBottom(3);
    skin->setRight(3);
    skin->init();
    skin->resize(30, 20);
    ASSERT_EQ(skin->numChildren(), 9);
    // The pieces are numbered row by row from the top left, so 4 is the centre and 8 the bottom
    // right corner.
    const auto& tl = *skin->childAt(0);
    const auto& t = *skin->childAt(1);
    const auto& m = *skin->childAt(4);
    const auto& br = *skin->childAt(8);
    EXPECT_EQ(tl.width(), 3);
    EXPECT_EQ(br.x(), 27);
    EXPECT_EQ(br.y(), 17);
    EXPECT_EQ(br.width(), 3);
    // Corners keep their 3 pixels, and the rest takes what is left: 30 - 3 - 3 = 24 across and 20
    // - 3 - 3 = 14 down. The source's own middle is only 4 wide, so it is stretched six times.
    EXPECT_DOUBLE_EQ(t.width(), 24);
    EXPECT_EQ(t.x(), 3);
    EXPECT_DOUBLE_EQ(m.width(), 24);
    EXPECT_DOUBLE_EQ(m.height(), 14);
    EXPECT_DOUBLE_EQ(skin->width(), 30);
    EXPECT_DOUBLE_EQ(skin->height(), 20);

    skin->layout_resize_height(40);
    EXPECT_DOUBLE_EQ(skin->width(), 30);
    EXPECT_DOUBLE_EQ(skin->height(), 40);
}

TEST(Skin, WithoutInsetsHasOnlyItsCentre) {
    TestRuntime runtime;
    platform::ClassCatalog::add(squareClass());
    auto skin = std::make_shared<Skin>();
    skin->setTemplate("test.Square");
    skin->init();
    skin->resize(50, 25);
    // Edges and corners of zero size are not created at all.
    ASSERT_EQ(skin->numChildren(), 1);
    EXPECT_DOUBLE_EQ(skin->width(), 50);
    EXPECT_DOUBLE_EQ(skin->height(), 25);
}

TEST(Skin, NeedsATemplateOfABitmapOrANode) {
    TestRuntime runtime;
    auto skin = std::make_shared<Skin>();
    EXPECT_EQ(errorOf([&] { skin->init(); }), "you must set Skin.template property");
    skin->setTemplate("platform.filters.Filter");
    // The class named here gives neither a bitmap nor a node, so init() must throw; which message
    // it uses is left open.
    EXPECT_NE(errorOf([&] { skin->init(); }), "(no error)");
    skin->setTemplate("ShootProgressBar");
    // The same skin recovers from both failures once it has a usable template.
    skin->init();
    skin->layout_resize_width(77);
    EXPECT_DOUBLE_EQ(skin->width(), 77);
}

} // namespace
} // namespace tamblor::gpu
