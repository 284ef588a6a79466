/*
 * Drives the developer aids through simulated keys, clicks and frames: a console that runs typed
 * instructions, a panel that selects and moves elements, trace output copied into a zone of the
 * markup, and page reloads when watched files change. DebugScreen builds a small scene at UI scale
 * 2 for the console and panel tests, while the trace tests build their own markup and the refresh
 * tests use a bare runtime. The aids keep static state that outlives a test, so tests that
 * redirect traces, install the zone or watch files put these back before they end.
 */
#include "framework/asxml/asxml.hpp"
#include "framework/asxml/object_search.hpp"
#include "framework/behaviours/scrollbar.hpp"
#include "framework/debug/as_pannel.hpp"
#include "framework/debug/debug_aids.hpp"
#include "framework/debug/debug_pannel.hpp"
#include "framework/debug/profiler.hpp"
#include "framework/debug/real_time_refresh.hpp"
#include "framework/debug/trace_zone.hpp"
#include "framework/parser/style_sheet2.hpp"
#include "framework/test_screen.hpp"
#include "framework/text/text.hpp"
#include "framework/text/text_stylesheet_converter.hpp"
#include "framework/url_loader_manager.hpp"
#include "platform/clip.hpp"
#include "platform/input.hpp"
#include "platform/input_events.hpp"
#include "platform/loop.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"
#include "support/recorders.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

// The sizes matter to the scroll test: the handle is 40 high and the two buttons take 20 each from
// the height of the bar.
constexpr std::string_view LIBRARY = R"(
    <symbol name="ScrollParts">
        <clip name="mcHandle"><rect width="10" height="40"/></clip>
        <clip name="mcTrack"><rect width="10" height="100"/></clip>
        <clip name="mcBtnup"><rect width="10" height="20"/></clip>
        <clip name="mcBtndown"><rect width="10" height="20"/></clip>
    </symbol>
    <symbol name="Block"><rect width="40" height="20" color="#3366AA"/></symbol>)";

/// A scroll area far from the panels, and a block two levels below the base.
constexpr std::string_view MARKUP = R"(
    <Scrollbar id="bar" template="ScrollParts" width="100" height="200" x="300" y="100">
        <is layoutWidth="80" layoutHeight="1000"/>
    </Scrollbar>
    <is id="outer" x="300" y="20"><is id="inner"><Block id="block" x="10"/></is></is>)";

class DebugScreen {
public:
    // Scrollbar has to be registered before build(), because the markup names it as a tag.
    // Start-up is then declared complete, so that a bad console instruction ends up as a logged
    // warning the test can read.
    DebugScreen() : screen(2) {
        screen.setLibrary(LIBRARY);
        ASXML::registerClass(Scrollbar::reflection());
        screen.build(MARKUP);
        platform::Loop::startupComplete();
    }

    void key(int code) { screen.runtime().tap(code); }

    // The click gives the console the focus, the text goes in through the normal input path, and
    // ENTER runs it. Text already in the input is not cleared, so a second instruction needs an
    // empty input first.
    void typeInConsole(std::string_view text) {
        screen.runtime().click(*ASPannel::input());
        screen->input().type(text);
        key(platform::key::ENTER);
    }

    TestScreen screen;
};

TEST(ASPannel, ExistsOnlyInDeveloperMode) {
    struct Case {
        const char* isOnline;
        bool installed;
    };
    // Developer mode needs exactly "0": an empty value counts as online, just like "1".
    for (const Case c : {Case{"1", false}, Case{"", false}, Case{"0", true}}) {
        SCOPED_TRACE(c.isOnline);
        DebugScreen s;
        ObjectSearch::setHostvarsObject({{"is_online", c.isOnline}});
        EXPECT_EQ(installDebugAids(s.screen->stage()), c.installed);
        s.key(ASPannel::KEYCODE);
        EXPECT_EQ(ASPannel::visible(), c.installed);
        s.key(DebugPannel::KEYCODE);
        EXPECT_EQ(DebugPannel::enabled(), c.installed);
        if (c.installed) {
            break; // The aids stay for the life of the program: developer mode comes last.
        }
    }
}

TEST(ASPannel, DoesNothingUntilInstalled) {
    DebugScreen s;
    s.key(ASPannel::KEYCODE);
    s.key(DebugPannel::KEYCODE);
    EXPECT_FALSE(ASPannel::installed());
    EXPECT_FALSE(DebugPannel::installed());
    // Neither key may have put a panel on the stage, which leaves the base as its one child.
    EXPECT_EQ(s.screen->stage().numChildren(), 1) << "nothing but the base on the stage";
}

TEST(ASPannel, RunsAClickInstructionAndSurvivesABadOne) {
    DebugScreen s;
    ASPannel::init(s.screen->stage());
    EXPECT_FALSE(ASPannel::visible());
    s.key(ASPannel::KEYCODE);
    ASSERT_TRUE(ASPannel::visible());
    EXPECT_EQ(ASPannel::panel()->parent(), &s.screen->stage());

    // Target, method and argument are set two spaces apart. The target exists and the method does
    // not, so the single warning must name the method.
    s.typeInConsole("#bar  nothingLikeThis  1");
    const std::vector<std::string> warnings = s.screen.runtime().takeWarnings();
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("nothingLikeThis"), std::string::npos) << warnings[0];

    ASPannel::input()->setText("");
    s.typeInConsole("#bar  scrollTo  50");
    // The numbers fit a bar 200 high: less two buttons of 20 the track is 160, the handle of 40
    // can travel 120, and 50 percent of that plus the upper button gives 60 + 20 = 80.
    EXPECT_EQ(s.screen.get<Scrollbar>("bar")->handle()->y(), 80) << "the console goes on after a bad instruction";
    EXPECT_EQ(ASPannel::input()->text(), "#bar  scrollTo  50") << "the input keeps its text";

    // The key goes down, a letter is typed and the key comes up, as on a real keyboard. With the
    // focus in the console the key must not close it.
    s.screen->input().keyDown(ASPannel::KEYCODE);
    s.screen->input().type("a");
    s.screen->input().keyUp(ASPannel::KEYCODE);
    EXPECT_TRUE(ASPannel::visible()) << "A typed in the console is a letter";
    EXPECT_EQ(ASPannel::input()->text(), "#bar  scrollTo  50a");

    // Once nothing has the focus, the same key is a shortcut again and takes the panel off the
    // stage.
    s.screen->stage().setFocus(nullptr);
    s.key(ASPannel::KEYCODE);
    EXPECT_FALSE(ASPannel::visible());
    EXPECT_EQ(ASPannel::panel()->parent(), nullptr);
}

TEST(DebugPannel, SelectsClimbsAndMovesElements) {
    DebugScreen s;
    DebugPannel::init(s.screen->stage());
    s.key(DebugPannel::KEYCODE);
    ASSERT_TRUE(DebugPannel::enabled());
    const auto block = s.screen.get<platform::Node>("block");
    const auto inner = s.screen.get<platform::Node>("inner");
    const auto outer = s.screen.get<platform::Node>("outer");

    // The block lies at layout (310, 20) to (350, 40).
    const std::vector<const platform::Node*> expected{block.get(), inner.get(), outer.get(), &s.screen.base(),
                                                      &s.screen.base()};
    std::vector<const platform::Node*> selections;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        s.screen.press({320, 30});
        s.screen.release({320, 30});
        selections.push_back(DebugPannel::selected().get());
    }
    EXPECT_EQ(selections, expected) << "each click without moving climbs, up to a child of the stage";

    // The track is not part of the climb made so far, so this press replaces the selection instead
    // of going one level up.
    s.screen.press({395, 150});
    s.screen.release({395, 150});
    EXPECT_EQ(DebugPannel::selected().get(), s.screen.get<Scrollbar>("bar")->track().get());
    s.screen.press({320, 30});
    s.screen.release({320, 30});
    EXPECT_EQ(DebugPannel::selected().get(), block.get()) << "a press on another element starts the climb again";

    // The block starts at (10, 0) in its parent and the pointer moves by (10, 20), which gives
    // (20, 20). Since the pointer moved, the release does not climb, and the arrows below still
    // act on the block.
    s.screen.press({320, 30});
    s.screen.move({330, 50});
    s.screen->advanceFrames(1);
    s.screen.release({330, 50});
    EXPECT_EQ(block->x(), 20) << "the block follows the pointer at UI scale 2";
    EXPECT_EQ(block->y(), 20);
    EXPECT_NE(DebugPannel::textField()->text().find("x : 20  y : 20"), std::string::npos)
        << DebugPannel::textField()->text();

    // An arrow shifts the selection by one unit: left takes x from 20 to 19, and down takes y from
    // 20 to 21, as y grows downwards.
    s.key(platform::key::LEFT);
    s.key(platform::key::DOWN);
    EXPECT_EQ(block->x(), 19);
    EXPECT_EQ(block->y(), 21);
    EXPECT_NE(DebugPannel::textField()->text().find("x : 19  y : 21"), std::string::npos);

    s.key(DebugPannel::KEYCODE);
    EXPECT_FALSE(DebugPannel::enabled());
    EXPECT_EQ(DebugPannel::panel()->parent(), nullptr);
    s.key(platform::key::LEFT);
    EXPECT_EQ(block->x(), 19) << "off, the arrows do nothing";
}

TEST(DebugPannel, KeepsItsHoldOnTheElementsItWalkedWhileOff) {
    DebugScreen s;
    DebugPannel::init(s.screen->stage());
    const auto block = s.screen.get<platform::Node>("block");
    const auto outer = s.screen.get<platform::Node>("outer");
    int outerPresses = 0;
    // Counts the presses that bubble up from the block, which shows whether the panel stops them
    // on the way.
    outer->addEventListener(platform::PointerEvent::MOUSE_DOWN, platform::Handler([&] { ++outerPresses; }));

    s.screen.release({320, 30});
    EXPECT_EQ(DebugPannel::selected(), nullptr) << "a release without a press selects nothing";
    s.screen.press({320, 30});
    s.screen.release({320, 30});
    EXPECT_EQ(outerPresses, 1) << "before the first switch on, presses reach the ancestors";
    EXPECT_EQ(DebugPannel::selected(), nullptr);

    // On and off again: the first switch on is what makes the panel take hold of presses, and
    // switching off does not release them.
    s.key(DebugPannel::KEYCODE);
    s.key(DebugPannel::KEYCODE);
    ASSERT_FALSE(DebugPannel::enabled());
    s.screen.press({320, 30});
    s.screen.release({320, 30});
    EXPECT_EQ(DebugPannel::selected(), block) << "off, a press still selects";
    EXPECT_EQ(outerPresses, 1) << "and still stops at the element pressed";
    EXPECT_EQ(DebugPannel::panel()->parent(), nullptr) << "silently";
    s.key(platform::key::RIGHT);
    EXPECT_EQ(block->x(), 10) << "the arrows wait for the switch";
}

TEST(ASPannel, TheKeysReachBothAidsFromAnyTextInput) {
    DebugScreen s;
    ASXML::registerClass(Text::reflection());
    // Text must be registered before this second build, which adds an input field belonging to the
    // game rather than to the aids.
    s.screen.build(R"(<Text id="field" type="input" x="20" y="200" width="120"/>)");
    ObjectSearch::setHostvarsObject({{"is_online", "0"}});
    ASSERT_TRUE(installDebugAids(s.screen->stage()));
    const auto field = s.screen.get<Text>("field")->textField();
    s.screen.runtime().click(*field);
    // Without this check the loop could pass with nothing focused, where the keys would act as
    // plain shortcuts.
    ASSERT_EQ(s.screen->stage().focus(), field.get());
    // The console's own input holds its shortcut back, but a game field does not: the letter is
    // typed and the aid opens as well.
    for (const int code : {ASPannel::KEYCODE, DebugPannel::KEYCODE}) {
        s.screen->input().keyDown(code);
        s.screen->input().type(code == ASPannel::KEYCODE ? "a" : "p");
        s.screen->input().keyUp(code);
    }
    EXPECT_TRUE(ASPannel::visible());
    EXPECT_TRUE(DebugPannel::enabled());
    EXPECT_EQ(field->text(), "ap") << "the letters are typed as well";
}

TEST(ASXMLTracer, WritesItsValueAsOneTraceLineEvenWhenEmpty) {
    TestScreen screen;
    std::vector<std::string> lines;
    // Keeps only the lines with the tracer's prefix, so other traces written during the build
    // cannot disturb the comparison.
    const TraceSink previous = setTraceSink([&](std::string_view line) {
        if (line.starts_with("@trace")) {
            lines.emplace_back(line);
        }
    });
    // Both tag names reach the same tracer. The empty value still writes its line, which is the
    // prefix followed by a space.
    screen.build(R"(<trace value="one"/><ASXMLTracer value=""/>)");
    setTraceSink(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"@trace one", "@trace "}));
}

TEST(TraceZone, CopiesTracesIntoTheZoneOfTheMarkup) {
    TestScreen screen;
    screen.setLibrary(LIBRARY);
    ASXML::registerClass(Scrollbar::reflection());
    ASXML::registerClass(Text::reflection());
    std::vector<std::string> lines;
    const TraceSink previous = setTraceSink([&](std::string_view line) { lines.emplace_back(line); });
    // The first switch copies traces into the zone and the second enables the double click. No
    // zone exists yet, so the line traced next reaches the sink but is not kept for the zone.
    TraceZone::install(true, false);
    tr("before the zone");
    EXPECT_EQ(TraceZone::text(), "");
    screen.build(R"(<is id="trace_zone"><Scrollbar id="trace_zone_scroll" template="ScrollParts" height="60">
                      <Text id="trace_zone_text" multiline="true" width="80"/></Scrollbar></is>
                    <is id="btns_debug"/>)");
    StyleSheet2 sheet;
    sheet.parseCSS("body{font-size:12}.debug{color:0x333333}");
    TextStylesheetConverter::init(sheet);
    for (int i = 0; i < 6; ++i) {
        tr("line " + std::to_string(i));
    }
    EXPECT_EQ(TraceZone::text().substr(0, 22), "line 0<br />line 1<br ");
    const auto bar = screen.get<Scrollbar>("trace_zone_scroll");
    EXPECT_NE(screen.get<Text>("trace_zone_text")->textField()->text().find("line 5"), std::string::npos);
    // Six lines of 12-unit text need at least 72 units, more than the 60 of the bar, so the zone
    // has to scroll.
    EXPECT_TRUE(bar->scrollneeded());
    EXPECT_EQ(bar->scroll(), 1) << "the zone shows the last line";
    EXPECT_EQ(lines.front(), "before the zone");
    EXPECT_EQ(lines.back(), "line 5") << "every line still reaches the trace output";
    // The zone and the sink outlive this test; left in place, later traces would go to elements
    // and a local list that are gone.
    TraceZone::reset();
    setTraceSink(previous);
    EXPECT_EQ(Profiler::getBilan(), "");
}

TEST(TraceZone, ADoubleClickOnTheStageShowsAndHidesTheZone) {
    TestScreen screen;
    screen.setLibrary(LIBRARY);
    ASXML::registerClass(Scrollbar::reflection());
    ASXML::registerClass(Text::reflection());
    // No sink is needed here, as the test looks at visibility alone.
    const TraceSink previous = setTraceSink(nullptr);
    TraceZone::install(false, true);
    screen.build(R"(<is id="trace_zone"><Scrollbar id="trace_zone_scroll" template="ScrollParts" height="60">
                      <Text id="trace_zone_text" multiline="true" width="80"/></Scrollbar></is>
                    <is id="btns_debug"/>)");
    // The zone is looked up when something is traced, so one line has to pass after the build
    // before clicks can show or hide it.
    tr("binds the zone");
    const auto zone = screen.get<platform::Node>("trace_zone");
    const auto buttons = screen.get<platform::Node>("btns_debug");
    // Milliseconds since the click before, and whether the zone shows after this one.
    struct Click {
        double afterMs;
        bool visible;
    };
    // Two clicks less than 250 ms apart form a double click, which uses both up. The second click
    // hides the zone, the third starts a new pair and changes nothing, and the fourth, 249 ms
    // later, shows it. The fifth starts again, the sixth comes at exactly 250 ms and is too late,
    // so it opens a new pair that the seventh completes by hiding the zone.
    const Click clicks[] = {{0, true}, {100, false}, {100, false}, {249, true}, {100, true}, {250, true}, {10, false}};
    for (const Click& c : clicks) {
        SCOPED_TRACE(c.afterMs);
        screen->advance(c.afterMs);
        screen.runtime().click({400, 300});
        EXPECT_EQ(zone->visible(), c.visible);
        EXPECT_EQ(buttons->visible(), c.visible);
    }
    EXPECT_EQ(TraceZone::text(), "") << "without the copy switch, nothing goes into the zone";
    TraceZone::reset();
    setTraceSink(previous);
}

TEST(RealTimeRefresh, ReloadsThePageWhenAWatchedFileChanges) {
    auto page = std::make_shared<support::PageRecorder>();
    platform::Settings settings;
    settings.page = page;
    support::TestRuntime runtime(settings);
    runtime.writeData("watched.txt", "one");
    RealTimeRefresh::add("watched.txt");
    // In this mode a check runs when the stage is activated, which is why the test dispatches
    // ACTIVATE before it advances.
    RealTimeRefresh::init(false, RealTimeRefresh::MODE_FOCUS, runtime->stage());
    RealTimeRefresh::initDownload();
    // Gives the download time to finish; its content becomes the state that later checks compare
    // with.
    runtime->advance(100);
    EXPECT_TRUE(page->calls.empty()) << "the first check only records the files";
    runtime->stage().dispatchEvent(platform::Stage::ACTIVATE);
    runtime->advance(100);
    EXPECT_TRUE(page->calls.empty()) << "nothing changed";
    int othersHeard = 0;
    // Added after two checks have passed, so it hears the two that follow, one with a change and
    // one without. A check that cleared all the listeners of the shared loader would leave the
    // count lower.
    URLLoaderManager::addEventListener(platform::Event::COMPLETE, platform::Handler([&] { ++othersHeard; }));
    runtime.writeData("watched.txt", "two");
    runtime->stage().dispatchEvent(platform::Stage::ACTIVATE);
    runtime->advance(100);
    ASSERT_EQ(page->calls.size(), 1u);
    EXPECT_EQ(page->calls[0].function, "window.location.reload");
    runtime->stage().dispatchEvent(platform::Stage::ACTIVATE);
    runtime->advance(100);
    EXPECT_EQ(othersHeard, 2) << "another user of the loader keeps its listener through the checks";
    // The loader is shared and static, and this listener refers to a local counter, so it must not
    // stay behind.
    URLLoaderManager::resetEventListeners();
    RealTimeRefresh::reset();
}

/// Once the game has started, a watched file that cannot be read costs one logged line, and the game goes on.
TEST(RealTimeRefresh, AWatchedFileThatFailsAfterStartUpIsOnlyLogged) {
    auto page = std::make_shared<support::PageRecorder>();
    platform::Settings settings;
    settings.page = page;
    support::TestRuntime runtime(settings);
    // Declared before the first download, so the missing file is treated as a failure during play
    // and not during start-up.
    platform::Loop::startupComplete();
    RealTimeRefresh::add("gone.txt");
    RealTimeRefresh::init(false, RealTimeRefresh::MODE_FOCUS, runtime->stage());
    RealTimeRefresh::initDownload();
    runtime->advance(100);
    runtime->stage().dispatchEvent(platform::Stage::ACTIVATE);
    runtime->advance(100);
    // The first download and the activation are two occasions to fail, yet one error is counted
    // and one warning logged.
    EXPECT_EQ(platform::Loop::errorCount(), 1);
    const std::vector<std::string> warnings = runtime.takeWarnings();
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_NE(warnings[0].find("gone.txt"), std::string::npos) << warnings[0];
    // A file that cannot be read is not taken for a changed one, so the page is not reloaded.
    EXPECT_TRUE(page->calls.empty());
    RealTimeRefresh::reset();
}

} // namespace
} // namespace tamblor::framework
