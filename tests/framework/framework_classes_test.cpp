/*
 * Registers the framework's classes in the shared catalog and then looks them up by name, the way
 * data refers to them.
 */
#include "framework/framework_classes.hpp"
#include "framework/outline_rectangle.hpp"
#include "framework/sound_player.hpp"
#include "platform/class_info.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

TEST(FrameworkClasses, LetDataNameTheServicesAndTheDrawings) {
    support::TestRuntime runtime;
    registerFrameworkClasses();
    const platform::ClassInfo* sound = platform::ClassCatalog::find("framework.SoundPlayer");
    // Assertions rather than expectations are used for the lookups, because the lines after them
    // dereference the pointer and must not run when it is null.
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(sound->findCommand("playChannel"), nullptr);
    const platform::ClassInfo* frame = platform::ClassCatalog::find("framework.OutlineRectangle");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(std::dynamic_pointer_cast<OutlineRectangle>(frame->create()));
    // The folders' own classes come with them.
    EXPECT_NE(platform::ClassCatalog::find("platform.Sprite"), nullptr);
    EXPECT_NE(platform::ClassCatalog::find("framework.layoutengine.LayoutSprite"), nullptr);
}

} // namespace
} // namespace tamblor::framework
