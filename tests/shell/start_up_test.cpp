#include "shell/main_interface.hpp"

#include "support/driver/app_driver.hpp"

#include "framework/asxml/object_search.hpp"
#include "platform/node.hpp"
#include "platform/runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::shell {
namespace {

TEST(StartUp, FitsTheDesignToTheScreenAtAWholeScale) {
    struct Case {
        double width;
        double height;
        double scale;
    };
    const Case cases[] = {
        {960, 640, 2}, {1024, 768, 2},  {800, 480, 2},
        {600, 400, 1}, {1920, 1080, 3}, {200, 150, 1}, // Below half the design, which would round to 0.
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(MainInterface::uiScaleFor(c.width, c.height), c.scale);
    }
}

/// A refused data file stops start-up with its own error, which names the file.
TEST(StartUp, ARefusedDataFileStopsStartUpNamingTheFile) {
    struct Case {
        const char* file;
        const char* content;
        const char* fault;
    };
    const Case cases[] = {
        {"interface-runtime/layout.css", "#home{glow:1;}", "glow"},
        {"interface-runtime/effects.css", "fadeEffect:FadeEffect{time:0.2;shine:1;}", "shine"},
        {"interface-runtime/states.xml", "<states><root/>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EXIT(
            {
                support::AppDriver::Options options;
                options.data[c.file] = c.content;
                support::AppDriver game(options);
                try {
                    game.runtime().advance(3000);
                } catch (const std::exception& error) {
                    const std::string message = error.what();
                    std::exit(message.find(c.file) != std::string::npos && message.find(c.fault) != std::string::npos
                                  ? 3
                                  : 4);
                }
                std::exit(5);
            },
            testing::ExitedWithCode(3), "");
    }
}

/// A host that names a state that does not exist gets its game all the same.
TEST(StartUp, AnUnknownStartStateIsLoggedAndStartUpGoesOn) {
    support::AppDriver::Options options;
    options.hostvars["RUB_ID"] = "nowhere";
    support::AppDriver game(options);
    game.wait(3000);
    EXPECT_EQ(game.screen(), "popup_init");
    EXPECT_EQ(game.errors(), 0);
}

TEST(StartUp, AHostThatAsksForTheDebugModeGetsItAndItsGame) {
    support::AppDriver::Options options;
    options.hostvars["is_online"] = "0";
    support::AppDriver game(options);
    game.wait(3000);
    EXPECT_TRUE(MainInterface::debugMode());
    EXPECT_EQ(game.screen(), "popup_init");
    EXPECT_EQ(game.errors(), 0);
}

TEST(StartUp, TheCoverShowsUntilTheLaunch) {
    support::AppDriver game;
    const auto shown = [](const char* id) {
        return std::dynamic_pointer_cast<platform::Node>(framework::ObjectSearch::getID(id))->visible();
    };
    game.wait(1000);
    EXPECT_EQ(game.screen(), "none");
    EXPECT_TRUE(shown("mainLoadingScreen"));
    EXPECT_TRUE(shown("mainLoadingTxt"));
    game.wait(1500);
    EXPECT_EQ(game.screen(), "popup_init");
    EXPECT_TRUE(shown("mainLoadingScreen")) << "the background of the menus";
    EXPECT_FALSE(shown("mainLoadingTxt"));
    EXPECT_FALSE(MainInterface::debugMode());
}

} // namespace
} // namespace tamblor::shell
