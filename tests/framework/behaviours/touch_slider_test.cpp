/*
 * Drags and throws a strip of 50 px cells with a TouchSlider and checks where its owner stands
 * after each frame. Strip puts the owner on the stage, starts the behaviour and turns layout
 * pixels into stage pixels for the pointer. The speed of a throw is the distance the pointer
 * covered since the last frame, so the tests place their frames between the moves with care. The
 * owner's x may run from 0, the near bound, to the window size less the content width, the far
 * bound.
 */
#include "framework/behaviours/touch_slider.hpp"
#include "framework/display/interface_sprite.hpp"
#include "platform/input.hpp"
#include "platform/stage.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using platform::Point;
using support::errorOf;
using support::TestRuntime;

/// A strip of cells 50 wide, in a window of `visible` pixels starting at x = 0 of a base scaled by the UI scale.
class Strip {
public:
    Strip(TestRuntime& runtime, int cellCount, double visible, int uiScale = 1) : _runtime(runtime), _scale(uiScale) {
        auto base = std::make_shared<platform::Sprite>();
        base->setScale(uiScale);
        runtime->stage().addChild(base);
        owner = std::make_shared<InterfaceSprite>();
        slider = std::make_shared<TouchSlider>();
        slider->setVisiblesize(visible);
        owner->addBehaviour(slider);
        for (int i = 0; i < cellCount; ++i) {
            auto cell = std::make_shared<platform::Sprite>();
            cell->graphics().fillRect({0, 0, 50, 20}, 0x2266AA);
            cell->setX(i * 50);
            owner->addChild(cell);
            cells.push_back(cell);
        }
        base->addChild(owner);
        // The start comes last: init throws without a visible size, and by now the owner is on the
        // stage with its cells in place.
        slider->init();
    }

    /// In layout pixels.
    void press(double x) { _runtime->input().press(stagePoint(x)); }
    void move(double x) { _runtime->input().move(stagePoint(x)); }
    void release(double x) { _runtime->input().release(stagePoint(x)); }

    std::shared_ptr<InterfaceSprite> owner;
    std::shared_ptr<TouchSlider> slider;
    std::vector<std::shared_ptr<platform::Sprite>> cells;

private:
    // Both coordinates are scaled, so y = 10 stays halfway down the 20 px high cells at every
    // scale.
    [[nodiscard]] Point stagePoint(double x) const { return {x * _scale, 10.0 * _scale}; }

    // Only a reference is held, so the runtime must outlive the strip; the tests declare it first,
    // which destroys it last.
    TestRuntime& _runtime;
    int _scale;
};

TEST(TouchSlider, ThrowsWithFriction) {
    TestRuntime runtime;
    // Twenty cells make 1000 px, so the far bound is 400 - 1000 = -600 and the throw ends well
    // before it.
    Strip strip(runtime, 20, 400);
    strip.press(300);
    runtime->advanceFrames(1);
    strip.move(200);
    runtime->advanceFrames(1);
    // No frame passes between this move and the release, so the throw takes its speed from these
    // last 25 px and not from the 100 px before them.
    strip.move(175);
    EXPECT_EQ(strip.owner->x(), -125) << "the owner follows the pointer";
    strip.release(175);
    std::vector<double> places;
    for (int i = 0; i < 4; ++i) {
        runtime->advanceFrames(1);
        places.push_back(strip.owner->x());
    }
    EXPECT_EQ(places, (std::vector<double>{-145, -157, -157, -157})) << "25 px a frame gives 20, then 12";
}

TEST(TouchSlider, PullsBackPastABound) {
    struct Case {
        const char* name;
        int cells;
        double pressAt;
        double dragTo;
        std::vector<double> places;
    };
    // The far bound in a window of 100 px is 100 - 50 x cells: -900 for 20 cells, +50 for one and
    // -50 for three. With a single cell it therefore lies to the right of the near bound, and the
    // owner ends at 50.
    const Case cases[] = {
        {"30 px past the near bound", 20, 60, 90, {30, 0, 0}},
        {"content shorter than its window goes to the far bound", 1, 20, 20, {0, 50, 50}},
        // At 10 past the near bound, the pull of 70 carries it to -60, below the far bound at -50: the near return
        // ends at 0 and, in the same frame, the far one that began there ends at -50.
        {"thrown back past both bounds in one frame", 3, 60, 70, {10, -50, -50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestRuntime runtime;
        Strip strip(runtime, c.cells, 100);
        strip.press(c.pressAt);
        strip.move(c.dragTo);
        // This frame takes in the drag, so the pointer has no speed at the release, and what moves
        // the owner afterwards is the pull of the bounds alone.
        runtime->advanceFrames(1);
        strip.release(c.dragTo);
        std::vector<double> places;
        for (std::size_t i = 0; i < c.places.size(); ++i) {
            runtime->advanceFrames(1);
            places.push_back(strip.owner->x());
        }
        EXPECT_EQ(places, c.places);
    }
}

TEST(TouchSlider, DragsInTheParentsPixelsAtEveryScale) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        TestRuntime runtime;
        Strip strip(runtime, 20, 100, scale);
        strip.press(60);
        // At scale 2 the pointer travels 40 stage pixels, but the owner's x counts in its parent's
        // pixels and changes by 20.
        strip.move(40);
        EXPECT_EQ(strip.owner->x(), -20);
        runtime->advanceFrames(1);
        strip.move(30);
        runtime->advanceFrames(1);
        strip.move(20);
        strip.release(20);
        runtime->advanceFrames(1);
        // The whole drag from 60 to 20 gives -40, and the first frame of the throw adds 0.8 x 10 =
        // 8.
        EXPECT_EQ(strip.owner->x(), -48) << "released at 10 px a frame: velocity 8";
    }
}

TEST(TouchSlider, HidesCellsOutsideTheWindow) {
    TestRuntime runtime;
    Strip strip(runtime, 6, 100);
    strip.cells[5]->setVisible(false);
    runtime->advanceFrames(2);
    EXPECT_FALSE(strip.cells[5]->visible()) << "nothing changes before the first press";
    strip.press(60);
    strip.move(35);
    // A cell that overlaps the window only in part stays visible: cell 2 reaches from 75 to 125
    // and is shown, while cell 3 begins at 125 and is hidden.
    std::vector<bool> shown;
    for (const auto& cell : strip.cells) {
        shown.push_back(cell->visible());
    }
    // The owner at -25: cells span [-25, 25), [25, 75), [75, 125), ... against the window [0, 100).
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false}));
}

TEST(TouchSlider, SlidesAnOwnerWithoutChildren) {
    TestRuntime runtime;
    Strip strip(runtime, 0, 100);
    // The drawing is made after init has run, so the slider cannot rely on a width measured there.
    // With 300 px of content the far bound is -200, which this throw does not reach.
    strip.owner->graphics().fillRect({0, 0, 300, 20}, 0x2266AA);
    strip.press(60);
    // The pointer does not move here; the frame after it sets the point from which the next 20 px
    // are measured, and 0.8 x 20 gives the velocity of 16.
    strip.move(60);
    runtime->advanceFrames(1);
    strip.move(40);
    strip.release(40);
    runtime->advanceFrames(3);
    EXPECT_EQ(strip.owner->x(), -20 - 16 - 8) << "velocity 16 after the drag, then friction";

    // A tap without motion leaves it where it is.
    strip.press(60);
    runtime->advanceFrames(1);
    strip.release(60);
    runtime->advanceFrames(3);
    EXPECT_EQ(strip.owner->x(), -44);
}

TEST(TouchSlider, CatchesThePointerInTheGapsBetweenItsChildren) {
    TestRuntime runtime;
    Strip strip(runtime, 10, 100);
    for (std::size_t i = 0; i < strip.cells.size(); ++i) {
        strip.cells[i]->setX(static_cast<double>(i) * 80); // 50 wide: gaps from 50 to 80, 130 to 160, ...
    }
    strip.owner->updateGraphics(); // as a layout pass does
    // At x = 65 there is no cell, so the drag can only begin through the owner itself.
    strip.press(65);
    strip.move(45);
    EXPECT_EQ(strip.owner->x(), -20) << "a press in a gap starts a drag";
    // The drag keeps the pressed point of the owner under the pointer: 45 + 20 and -10 + 75 both
    // give 65.
    strip.move(-10);
    EXPECT_EQ(strip.owner->x(), -75) << "and goes on while the pointer stays over the gap";
}

TEST(TouchSlider, NeedsAVisibleSizeAndAKnownMode) {
    const TestRuntime runtime;
    auto owner = std::make_shared<InterfaceSprite>();
    auto slider = std::make_shared<TouchSlider>();
    owner->addBehaviour(slider);
    EXPECT_EQ(errorOf([&] { slider->init(); }), "you must set param visiblesize for Behaviour TouchSlider");
    slider->setProperty("mode", "vertical");
    EXPECT_EQ(errorOf([&] { slider->setProperty("mode", "diagonal"); }),
              "wrong value for TouchSlider.mode (horizontal or vertical)");
    // The refused value has left the earlier one in place, so a mode must be checked before it is
    // stored.
    EXPECT_EQ(slider->getProperty("mode").toText(), "vertical");
}

} // namespace
} // namespace tamblor::framework
