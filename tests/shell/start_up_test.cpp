#include "shell/main_interface.hpp"

#include "support/driver/app_driver.hpp"
#include "support/loopback_server.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/debug/as_pannel.hpp"
#include "framework/debug/debug_pannel.hpp"
#include "framework/display/touch_button.hpp"
#include "framework/easy_sound.hpp"
#include "framework/sound_player.hpp"
#include "platform/class_info.hpp"
#include "platform/container.hpp"
#include "platform/files.hpp"
#include "platform/library.hpp"
#include "platform/node.hpp"
#include "platform/object.hpp"
#include "platform/picture.hpp"
#include "platform/runtime.hpp"
#include "platform/settings.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"
#include "records/data_global.hpp"
#include "records/screen_size_derir.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <set>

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
        records::ScreenSizeDerir::fitScreen(c.width, c.height);
        EXPECT_EQ(records::DataGlobal::scale(), c.scale);
    }
}

/// The shipped text with the text of the nth element of that name (from 0) replaced.
std::string withNth(std::string text, const std::string& name, int nth, const std::string& value) {
    std::size_t start = 0;
    for (int seen = 0; seen <= nth; ++seen) {
        start = text.find("<" + name + ">", start);
        if (start == std::string::npos) {
            throw std::runtime_error("the fixture has too few " + name);
        }
        start += name.size() + 2;
    }
    text.replace(start, text.find("</" + name + ">", start) - start, value);
    return text;
}

/// A refused data file stops start-up with its own error, which names the file, and for a level the level and field.
TEST(StartUp, ARefusedDataFileStopsStartUpNamingTheFile) {
    struct Case {
        const char* file;
        std::string content;
        const char* fault;
    };
    std::string unknownClass = platform::Files::read("interface-runtime/main.xml");
    unknownClass.insert(unknownClass.find("<asxml>") + 7, "<Nowhere id=\"nowhere\"/>");
    std::string takenId = platform::Files::read("interface-runtime/main.xml");
    takenId.insert(takenId.find("<asxml>") + 7, "<is id=\"home\"/>");
    const std::string levels = platform::Files::read("xml/maps.xml");
    const std::string layout = platform::Files::read("interface-runtime/layout.css");
    const Case cases[] = {
        {"interface-runtime/main.xml", unknownClass, "\"Nowhere\" is not registered"},
        {"interface-runtime/main.xml", takenId, "id #home is allready defined"},
        {"interface-runtime/layout.css", layout + "#home{glow:1;}", "glow"},
        {"interface-runtime/effects.css", "fadeEffect:FadeEffect{time:0.2;shine:1;}", "shine"},
        {"interface-runtime/states.xml", "<states><root/>", ""},
        // Read only at a match or at the launch before: a black match screen, or an account stuck at its nickname.
        {"xml/maps.xml", withNth(levels, "wind", 3, "7"), "level 3: wind"},
        {"xml/maps.xml", withNth(levels, "curvePoints", 5, "57,242"), "level 5: curvePoints"},
        {"xml/maps.xml", withNth(levels, "content", 0, "<![CDATA[{\"pos\":[1,2,3,4]}]]>"), "level 0: "},
        {"xml/maps.xml", "<maps><map>", "malformed XML"},
        {"xml/gamedata.json", R"({"lvl":[{"n":"com","c":"12345G","l":1}]})", "colour"},
        {"xml/gamedata.json", "{\"lvl\":[", "lvl"},
        // Well formed, and a monkey of the uncoloured level cannot be drawn: the first nickname's OK fails, or a match.
        {"xml/gamedata.json", R"({"lvl":[]})", "has no colour"},
        {"xml/gamedata.json", R"({"lvl":[{"n":"com","c":"b82f32","l":1.5},{"n":1,"c":"FFFFFF","l":3.4},
                                 {"n":3,"c":"ff7800","l":1.9}]})",
         "level 2 has no colour"},
        {"xml/gamedata.json", R"({"lvl":[{"n":1,"c":"FFFFFF","l":3.4}]})", "level \"com\" has no colour"},
        // Neither is malformed, and either leaves the boxes of the markup piled at the corner.
        {"interface-runtime/layout.css", "", "no rule for the classes of the markup .fullscreen"},
        {"interface-runtime/layout.css", layout.substr(0, layout.find('\n', layout.size() / 2) + 1), "no rule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + ": " + c.fault);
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

/// A damaged preloaded file stops start-up, naming the file, when the markup reads it, and stops nothing when the
/// markup does not: the shipped markup reads the constants alone.
TEST(StartUp, ADamagedPreloadedFileStopsStartUpWhenTheMarkupReadsIt) {
    const std::string damaged = "<ranking><i>";
    EXPECT_EXIT(
        {
            support::AppDriver::Options options;
            options.data["xml/ranking-empty.xml"] = damaged;
            std::string markup = platform::Files::read("interface-runtime/main.xml");
            markup.insert(markup.find("<asxml>") + 7,
                          R"(<dynamiclist xmlList="{file:xml/ranking-empty.xml}" xmlitem="i"></dynamiclist>)");
            options.data["interface-runtime/main.xml"] = markup;
            support::AppDriver game(options);
            try {
                game.runtime().advance(3000);
            } catch (const std::exception& error) {
                const std::string message = error.what();
                std::exit(message.find("xml/ranking-empty.xml") != std::string::npos &&
                                  message.find("malformed XML") != std::string::npos
                              ? 3
                              : 4);
            }
            std::exit(5);
        },
        testing::ExitedWithCode(3), "");
    // After the death test: its child process must start from a runtime that no game has used.
    support::AppDriver::Options options;
    options.data["xml/ranking-empty.xml"] = damaged;
    support::AppDriver game(options);
    game.wait(3000);
    EXPECT_EQ(game.screen(), "popup_init");
    EXPECT_EQ(game.errors(), 0);
}

/// Markup and style sheets may name the two fonts of the data as "Font1" and "Font2".
TEST(StartUp, NamesTheTwoFontsOfTheData) {
    const auto widthIn = [](std::string_view family) {
        platform::TextField field;
        field.setBaseFormat({.family = std::string(family), .size = 20});
        field.setText("WAITING 1234");
        return field.textWidth();
    };
    support::AppDriver game;
    game.wait(3000);
    EXPECT_EQ(widthIn("Font1"), widthIn(platform::TextFormat::TEXT_FONT));
    EXPECT_EQ(widthIn("font 2"), widthIn(platform::TextFormat::TITLE_FONT));
    EXPECT_NE(widthIn("Font2"), widthIn("Font1"));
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
    EXPECT_TRUE(framework::ASPannel::installed());
    EXPECT_TRUE(framework::DebugPannel::installed());
    EXPECT_EQ(game.screen(), "popup_init");
    EXPECT_EQ(game.errors(), 0);
}

/// What a game served from a web server asked it for, or what went wrong.
std::string requestsOfAServedStartUp(const std::vector<std::string>& queue, const std::string& online) {
    support::LoopbackServer server;
    for (const std::string& file : queue) {
        server.answer("/game/" + file, platform::Files::read(file));
    }
    support::AppDriver::Options options;
    options.hostvars["is_online"] = online;
    support::AppDriver game(options);
    game.runtime().settings().programAddress = server.url("/game/tamblor");
    try {
        game.wait(3000);
        return "start-up went on without the markup's own files";
    } catch (const std::exception&) {
        // The markup's own files are not served: start-up ends there, before any server is asked for an account.
    }
    std::string asked;
    for (const support::LoopbackServer::Request& request : server.requests()) {
        const bool nocache = std::ranges::any_of(
            request.fields, [](const auto& field) { return field.first == "nocache" && !field.second.empty(); });
        asked += request.path + (nocache ? " nocache\n" : "\n");
    }
    return asked;
}

/// A game served from a web server reads its data files from there, in their order, and takes no default parameters
/// from the data; in the debug mode each request carries the time, so that no cache answers it.
TEST(StartUp, ServedFromTheWebItReadsItsFilesFromThereInOrder) {
    const std::vector<std::string> queue = {"interface-runtime/text.css",
                                            "interface-runtime/layout.css",
                                            "interface-runtime/states.xml",
                                            "interface-runtime/effects.css",
                                            "interface-runtime/main.xml",
                                            "xml/maps.xml",
                                            "xml/gamedata.json"};
    for (const std::string online : {"0", "1"}) {
        SCOPED_TRACE(online);
        std::string expected;
        for (const std::string& file : queue) {
            expected += "/game/" + file + (online == "0" ? " nocache\n" : "\n");
        }
        // Not the default parameters: the markup's first file comes next, which is not of the queue.
        expected += "/game/xml/constantes.xml\n";
        // One game per process: the registry of ids lasts for the life of the program.
        EXPECT_EXIT(
            {
                const std::string asked = requestsOfAServedStartUp(queue, online);
                if (asked != expected) {
                    std::cerr << "asked for:\n" << asked;
                    std::exit(4);
                }
                std::exit(3);
            },
            testing::ExitedWithCode(3), "");
    }
}

TEST(StartUp, WithoutTheDebugModeThereAreNoDeveloperPanels) {
    for (const char* online : {"1", ""}) {
        SCOPED_TRACE(online);
        EXPECT_EXIT(
            {
                support::AppDriver::Options options;
                options.hostvars["is_online"] = online;
                support::AppDriver game(options);
                game.wait(3000);
                std::exit(!MainInterface::debugMode() && !framework::ASPannel::installed() &&
                                  !framework::DebugPannel::installed() && game.screen() == "popup_init"
                              ? 3
                              : 4);
            },
            testing::ExitedWithCode(3), "");
    }
}

/// The developer traces go to standard error in the debug mode alone.
TEST(StartUp, TracesGoToStandardErrorInTheDebugModeAlone) {
    const auto start = [](const char* online) {
        support::AppDriver::Options options;
        options.hostvars["is_online"] = online;
        support::AppDriver game(options);
        game.wait(3000);
        std::exit(3);
    };
    EXPECT_EXIT(start("0"), testing::ExitedWithCode(3), testing::HasSubstr("ASXML.onConstructorComplete\n"));
    EXPECT_EXIT(start("1"), testing::ExitedWithCode(3), testing::Not(testing::HasSubstr("ASXML.")));
}

/// Every element class of the markup is registered, and each but the static sound player can be made by name.
TEST(StartUp, RegistersTheMarkupClassesAndMakesEachByName) {
    support::AppDriver game;
    game.wait(500);
    const auto names = markupClasses();
    ASSERT_EQ(names.size(), 46U);
    EXPECT_EQ(names[15], "platform.filters.DropShadowFilter");
    EXPECT_EQ(names[16], "platform.filters.GlowFilter");
    EXPECT_EQ(names[12], "framework.behaviours.Scrollbar");
    for (std::string_view name : names) {
        SCOPED_TRACE(std::string(name));
        const platform::ClassInfo* info = platform::ClassCatalog::find(name);
        ASSERT_NE(info, nullptr);
        if (name == "framework.SoundPlayer") {
            EXPECT_THROW((void)info->create(), std::exception);
        } else {
            EXPECT_NE(info->create(), nullptr);
        }
    }
}

/// An attribute that a class does not declare becomes a field of its own on the classes that take free fields, and
/// stops the build on every other.
TEST(StartUp, OnlyTheClassesThatTakeFreeFieldsKeepAnUnknownAttribute) {
    const std::set<std::string_view> takingFreeFields = {"framework.asxml.DynamicStateDef",
                                                         "framework.display.TouchButton",
                                                         "framework.behaviours.Scrollbar", "shell.ASCodeWeapon"};
    support::AppDriver::Options options;
    std::string markup = platform::Files::read("interface-runtime/main.xml");
    const std::string weapon = "<ASCodeWeapon id=\"ascodeweapon\"/>";
    ASSERT_NE(markup.find(weapon), std::string::npos);
    markup.replace(markup.find(weapon), weapon.size(), "<ASCodeWeapon id=\"ascodeweapon\" note=\"kept\"/>");
    options.data["interface-runtime/main.xml"] = markup;
    support::AppDriver game(options);
    game.wait(3000);
    EXPECT_EQ(game.screen(), "popup_init");
    EXPECT_EQ(framework::ObjectSearch::getID("ascodeweapon")->getProperty("note").toText(), "kept");
    for (std::string_view name : markupClasses()) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(platform::ClassCatalog::find(name)->keepsExtraFields(), takingFreeFields.contains(name));
    }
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

/// The menus stand on the first scenery of the matches, from the cover's first showing on.
TEST(StartUp, TheMenusStandOnTheFirstSceneryOfTheMatches) {
    support::AppDriver game;
    game.wait(1000);
    const auto background = std::dynamic_pointer_cast<platform::Container>(support::AppDriver::element("backgroundUI"));
    ASSERT_NE(background, nullptr);
    ASSERT_EQ(background->numChildren(), 1);
    const auto picture = std::dynamic_pointer_cast<platform::Picture>(background->childAt(0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->texture().bitmap(), platform::Library::bitmap("background_game1"));
    EXPECT_EQ(picture->x(), 0);
    EXPECT_EQ(picture->y(), 0);
}

/// Every press sounds: the sound that the button's `cdata` names, else the common one, quieter.
TEST(StartUp, APressPlaysTheSoundOfItsButton) {
    struct Case {
        const char* sound; ///< null: no entry
        const char* played;
        double volume;
    };
    const Case cases[] = {
        {"notification.mp3", "sound/ui/notification.mp3", 1},
        {"", "sound/ui/btn_big.mp3", 0.7},
        {nullptr, "sound/ui/btn_big.mp3", 0.7},
    };
    support::AppDriver game;
    game.wait(2500);
    ASSERT_TRUE(framework::TouchButton::evt_onMouseDown());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound ? c.sound : "no entry");
        for (const char* key : {"sound/ui/notification.mp3", "sound/ui/btn_big.mp3"}) {
            if (framework::SoundPlayer::exists(key)) {
                framework::SoundPlayer::get(key)->stop();
                framework::SoundPlayer::get(key)->setVolume(0.1);
            }
        }
        framework::TouchButton button;
        if (c.sound) {
            button.cdata().setProperty("sound", platform::Value(std::string(c.sound)));
        }
        framework::TouchButton::evt_onMouseDown()(button);
        const framework::EasySound* played = framework::SoundPlayer::get(c.played);
        ASSERT_NE(played, nullptr);
        EXPECT_TRUE(played->isPlaying());
        EXPECT_DOUBLE_EQ(played->volume(), c.volume);
        const std::string other =
            std::string_view(c.played).ends_with("btn_big.mp3") ? "sound/ui/notification.mp3" : "sound/ui/btn_big.mp3";
        EXPECT_FALSE(framework::SoundPlayer::exists(other) && framework::SoundPlayer::get(other)->isPlaying());
    }
}

/// A stage with no size yet: start-up waits for a resize that gives both sides, then fits the design to it.
TEST(StartUp, WaitsForAStageWithBothSides) {
    platform::Settings settings;
    settings.window = platform::Settings::Window::None;
    settings.width = 0;
    settings.height = 0;
    platform::Runtime runtime(settings);
    registerShellClasses();
    const auto document = std::make_shared<MainInterface>();
    runtime.stage().addChild(document);
    document->start(runtime.stage());
    runtime.advance(500);
    EXPECT_EQ(document->step(), "stage");
    runtime.stage().resize(1024, 0);
    runtime.advance(500);
    EXPECT_EQ(document->step(), "stage");
    runtime.stage().resize(1024, 768);
    runtime.advance(0);
    EXPECT_NE(document->step(), "stage");
    EXPECT_EQ(records::DataGlobal::scale(), 2);
    EXPECT_EQ(records::ScreenSizeDerir::width(), 512);
    EXPECT_EQ(records::ScreenSizeDerir::height(), 384);
}

/// The debug mode is the host's choice alone: the default parameters of the data come after it, though the launch
/// sees their values.
TEST(StartUp, TheDefaultParametersComeAfterTheDebugMode) {
    support::AppDriver::Options options;
    options.data["interface-runtime/hostvars.xml"] =
        "<hostvars><is_online>0</is_online><RUB_ID></RUB_ID><exclude_share>c</exclude_share></hostvars>";
    options.hostvars["exclude_share"] = "a,b";
    support::AppDriver game(options);
    game.wait(3000);
    EXPECT_FALSE(MainInterface::debugMode());
    EXPECT_FALSE(framework::ASPannel::installed());
    EXPECT_EQ(framework::ObjectSearch::hostvars("is_online"), "0");
    EXPECT_EQ(framework::ObjectSearch::hostvars("exclude_share"), "c") << "the data's value over the host's";
    EXPECT_EQ(game.errors(), 0);
}

} // namespace
} // namespace tamblor::shell
