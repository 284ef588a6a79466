/*
 * Checks how the device kind is read from a manufacturer text and how ScreenSize derives a width
 * and height from that kind, the stage and the portrait flag. ScreenSize has no size until init
 * has run, and a further init works the size out again.
 */
#include "framework/device_type.hpp"
#include "framework/screen_size.hpp"
#include "platform/stage.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tamblor::framework {
namespace {

using support::TestRuntime;

TEST(DeviceType, ReadsTheManufacturerInOrderAndIgnoringCase) {
    struct Case {
        const char* manufacturer;
        std::string_view kind;
    };
    // The order of the checks decides texts that hold two names: Amazon wins over iOS, and Android
    // over Linux.
    const Case cases[] = {
        {"Android Linux", DeviceType::ANDROID},
        {"Amazon iOS", DeviceType::ANDROID},
        {"iOS", DeviceType::IOS},
        {"Linux", DeviceType::COMPUTER},
        {"Windows", DeviceType::COMPUTER},
        {"ANDROID LINUX", DeviceType::ANDROID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.manufacturer);
        EXPECT_EQ(DeviceType::fromManufacturer(c.manufacturer), c.kind);
    }
}

TEST(DeviceType, IsWorkedOutOnce) {
    platform::Settings settings;
    settings.deviceKind = "ios";
    {
        TestRuntime runtime(settings);
        EXPECT_EQ(DeviceType::getType(), DeviceType::IOS);
    }
    TestRuntime runtime;
    // This runtime has default settings, yet the kind found under the first one stays.
    EXPECT_EQ(DeviceType::getType(), DeviceType::IOS);
}

TEST(ScreenSize, APhoneGivesItsLongerSideAsTheWidthInLandscape) {
    platform::Settings settings;
    settings.deviceKind = "android";
    settings.width = 640;
    settings.height = 960;
    TestRuntime runtime(settings);
    EXPECT_TRUE(std::isnan(ScreenSize::width()));
    ScreenSize::init(runtime->stage(), false);
    EXPECT_EQ(ScreenSize::width(), 960);
    EXPECT_EQ(ScreenSize::height(), 640);
    ScreenSize::init(runtime->stage(), true);
    EXPECT_EQ(ScreenSize::width(), 640);
    EXPECT_EQ(ScreenSize::height(), 960);
}

TEST(ScreenSize, AComputerSwapsTheStageInPortraitWhateverItsShape) {
    platform::Settings settings;
    settings.width = 480;
    settings.height = 1280;
    TestRuntime runtime(settings);
    ScreenSize::init(runtime->stage(), false);
    // Landscape leaves a computer's stage as it is, even when it is taller than wide; portrait
    // swaps the sides, here to 1280 by 480.
    EXPECT_EQ(ScreenSize::width(), 480);
    ScreenSize::init(runtime->stage(), true);
    EXPECT_EQ(ScreenSize::width(), 1280);
    EXPECT_EQ(ScreenSize::height(), 480);
}

} // namespace
} // namespace tamblor::framework
