/*
 * Steps one MapBG through its backgrounds by counting children: a fresh one holds two, setBG(1)
 * leaves one, setBG(2) and resetBG() leave none, and going back to index 1 brings back the very
 * same node.
 */
#include "game/map/map_bg.hpp"

#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::sim {
namespace {

TEST(MapBG, ShowsOneBackgroundAtATime) {
    support::TestRuntime runtime;
    MapBG backgrounds;
    EXPECT_EQ(backgrounds.numChildren(), 2);
    backgrounds.setBG(0);
    backgrounds.setBG(1);
    ASSERT_EQ(backgrounds.numChildren(), 1);
    const platform::NodePtr second = backgrounds.childAt(0);
    EXPECT_TRUE(second->visible());
    backgrounds.setBG(2);
    EXPECT_EQ(backgrounds.numChildren(), 0);
    backgrounds.setBG(1);
    EXPECT_EQ(backgrounds.childAt(0), second);
    backgrounds.resetBG();
    EXPECT_EQ(backgrounds.numChildren(), 0);
}

} // namespace
} // namespace tamblor::sim
