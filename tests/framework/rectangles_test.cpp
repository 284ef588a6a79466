/*
 * Draws the rectangle helpers on a test runtime and checks their sizes and their pixels. Pixels
 * are compared through 0xFFFFFF, which leaves the colour without its alpha. An OutlineRectangle
 * keeps its settings and draws them only at update, so the steps of that test depend on their
 * order.
 */
#include "framework/debug/cross_debug.hpp"
#include "framework/filled_rectangle.hpp"
#include "framework/outline_rectangle.hpp"
#include "platform/bitmap.hpp"
#include "platform/stage.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using support::errorOf;
using support::TestRuntime;

TEST(FilledRectangle, IsAHundredSquareThatOwnersScale) {
    TestRuntime runtime;
    auto mask = std::make_shared<FilledRectangle>(0x336699);
    EXPECT_EQ(mask->width(), 100);
    mask->setWidth(55);
    mask->setHeight(20);
    EXPECT_DOUBLE_EQ(mask->scaleX(), 0.55);
    EXPECT_DOUBLE_EQ(mask->height(), 20);
    runtime->stage().addChild(mask);
    EXPECT_EQ(runtime->drawFrame().pixel(10, 10) & 0xFFFFFF, 0x336699U);
}

TEST(OutlineRectangle, PutsItsStrokeInsideOrOutsideTheSize) {
    TestRuntime runtime;
    auto frame = std::make_shared<OutlineRectangle>();
    frame->setWidth(100);
    frame->setHeight(50);
    frame->lineStyle(4, 0xFFFFFF);
    EXPECT_EQ(frame->width(), 0);
    frame->update();
    EXPECT_DOUBLE_EQ(frame->width(), 100);
    EXPECT_DOUBLE_EQ(frame->height(), 50);

    // Outside, the stroke's inner edge runs along the size, so the drawing is one thickness wider on each side.
    frame->setType(OutlineRectangle::EXTERNAL);
    frame->update();
    // The stroke of 4 lies outside on both sides: 100 + 2 * 4 here and 50 + 2 * 4 below.
    EXPECT_DOUBLE_EQ(frame->width(), 108);
    EXPECT_DOUBLE_EQ(frame->height(), 58);
    frame->setPosition(10, 10);
    runtime->stage().addChild(frame);
    const platform::Bitmap& drawn = runtime->drawFrame();
    // With the frame at x = 10, the left stroke covers 6 to 9 and the right one starts at 110, so
    // the checks sit on either side of each inner edge.
    EXPECT_EQ(drawn.pixel(9, 30) & 0xFFFFFF, 0xFFFFFFU);
    EXPECT_EQ(drawn.pixel(10, 30) & 0xFFFFFF, 0U);
    EXPECT_EQ(drawn.pixel(109, 30) & 0xFFFFFF, 0U);
    EXPECT_EQ(drawn.pixel(110, 30) & 0xFFFFFF, 0xFFFFFFU);

    // Without `update`, the drawing stays.
    frame->setWidth(300);
    EXPECT_DOUBLE_EQ(frame->width(), 108);
    EXPECT_EQ(errorOf([&] { frame->setType("middle"); }),
              R"(OutlineRectangle.type : possible values are ["internal" / "external"])");
    frame->update();
    // The refused type left the external one in force: 300 + 2 * 4.
    EXPECT_DOUBLE_EQ(frame->width(), 308);
}

TEST(CrossDebug, MarksAPointWithATenPixelSquare) {
    TestRuntime runtime;
    auto cross = std::make_shared<CrossDebugTree>(40, 30, 0x0000FF);
    runtime->stage().addChild(cross);
    EXPECT_EQ(cross->x(), 40);
    EXPECT_DOUBLE_EQ(cross->width(), 10);
    // The point is in the square from 35 to 45 by 25 to 35 but off the drawn lines, so the empty
    // corner takes the pointer too.
    EXPECT_EQ(&runtime->stage().pointerTarget({44, 26}), cross.get());
    const platform::Bitmap& frame = runtime->drawFrame();
    // A line centred on x = 40 may land in the column on either side, so the two pixels are joined
    // with OR.
    EXPECT_EQ((frame.pixel(39, 33) | frame.pixel(40, 33)) & 0xFFFFFF, 0x0000FFU);
    EXPECT_EQ((frame.pixel(43, 29) | frame.pixel(43, 30)) & 0xFFFFFF, 0x0000FFU);
    EXPECT_EQ(frame.pixel(43, 33) & 0xFFFFFF, 0U);

    const CrossDebug scene(5, 6);
    EXPECT_EQ(scene.y(), 6);
}

} // namespace
} // namespace tamblor::framework
