/*
 * Checks how a screen size becomes a whole-number scale and a layout size, both held in static
 * state that each fitScreen call replaces.
 */
#include "records/data_global.hpp"
#include "records/screen_size_derir.hpp"

#include <gtest/gtest.h>

namespace tamblor::records {
namespace {

TEST(ScreenSizeDerir, FitsTheDesignAtAWholeScale) {
    struct Case {
        double width;
        double height;
        double scale;
        double layoutWidth;
        double layoutHeight;
    };
    // The scale is the smaller of width / 480 and height / 320, rounded down but at least 1: 1920
    // x 1080 gives min(4, 3.375), so 3.
    const Case cases[] = {
        {1024, 768, 2, 512, 384}, {1136, 640, 2, 568, 320}, {1920, 1080, 3, 640, 360}, {960, 640, 2, 480, 320},
        {480, 320, 1, 480, 320},  {200, 150, 1, 200, 150}, // Below the design size the scale would be 0.
        {100, 600, 1, 100, 600},
    };
    // True only before the first fitScreen call, so this must stay ahead of the loop.
    EXPECT_EQ(DataGlobal::scale(), 1);
    EXPECT_EQ(ScreenSizeDerir::width(), 480);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        ScreenSizeDerir::fitScreen(c.width, c.height);
        EXPECT_EQ(DataGlobal::scale(), c.scale);
        EXPECT_EQ(ScreenSizeDerir::width(), c.layoutWidth);
        EXPECT_EQ(ScreenSizeDerir::height(), c.layoutHeight);
    }
}

} // namespace
} // namespace tamblor::records
