#include "framework/asxml/constantes.hpp"
#include "platform/runtime.hpp"
#include "support/driver/app_driver.hpp"
#include "support/recorders.hpp"
#include "support/server/stand_in_server.hpp"

#include <gtest/gtest.h>

namespace tamblor::journeys {
namespace {

struct DeviceCase {
    const char* kind;
    const char* ads; ///< The kind's key in the constants under "ads"; empty for a device without adverts.
};

// Turns the device kind into the test's name suffix, which therefore has to be unique and free of
// spaces.
std::string kindOf(const testing::TestParamInfo<DeviceCase>& param) {
    return param.param.kind;
}

class AdvertsAtStartUp : public testing::TestWithParam<DeviceCase> {};

TEST_P(AdvertsAtStartUp, OnlyAPhoneStartsTheAdvertisingService) {
    const DeviceCase c = GetParam();
    support::StandInServer server;
    support::AppDriver::Options options;
    options.device = c.kind;
    options.server = server.address();
    support::AppDriver game(options);
    // In place before the launch, which runs on a later turn of the loop.
    auto adverts = std::make_shared<support::AdvertRecorder>();
    game.runtime().settings().adverts = adverts;
    game.reachHome();
    // Leaves time for late calls, which matters most for the computer, where the list must stay
    // empty.
    game.wait(2000);

    std::vector<std::string> expected;
    // Looks at the first character, so an empty key leaves the expected list empty.
    if (*c.ads != 0) {
        const std::string key = std::string("ads.") + c.ads;
        expected = {"start " + framework::Constantes::get(key + "_APP_ID").toText() + " " +
                        framework::Constantes::get(key + "_SIGNATURE").toText(),
                    "cache on"};
    }
    EXPECT_EQ(adverts->calls, expected);
    EXPECT_EQ(game.errors(), 0);
}

INSTANTIATE_TEST_SUITE_P(EachDevice, AdvertsAtStartUp,
                         testing::Values(DeviceCase{"computer", ""}, DeviceCase{"android", "ANDROID"},
                                         DeviceCase{"ios", "IOS"}),
                         kindOf);

} // namespace
} // namespace tamblor::journeys
