/*
 * Builds a Scrollbar from markup, drives it by pointer, wheel, frames and method calls, and checks
 * that handle, content and scroll ratio move together. Most expected numbers come from one
 * geometry: a 200 px bar less a 40 px handle leaves 160 px of handle travel, and 1000 px of
 * content in a 200 px box leaves 800 px, so one handle pixel moves the content by five. Holds,
 * throws and the wheel filter depend on time, which passes only when a test advances the screen,
 * so the order of moves and frames matters.
 */
#include "framework/behaviours/scrollbar.hpp"

#include "framework/asxml/asxml.hpp"
#include "framework/test_screen.hpp"
#include "platform/clip.hpp"
#include "platform/input.hpp"
#include "platform/stage.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace tamblor::framework {
namespace {

/// A handle 10 x 40 with a highlighted frame, a track drawn 100 high, and arrows of 10 x 20.
constexpr std::string_view LIBRARY = R"(
    <symbol name="ScrollParts">
        <clip name="mcHandle">
            <frame label="rest"><rect width="10" height="40" color="#888888"/></frame>
            <frame label="over"><rect width="10" height="40" color="#CCCCCC"/></frame>
        </clip>
        <clip name="mcTrack"><rect width="10" height="100" color="#333333"/></clip>
        <clip name="mcBtnup"><rect width="10" height="20" color="#555555"/></clip>
        <clip name="mcBtndown"><rect width="10" height="20" color="#555555"/></clip>
    </symbol>
    <symbol name="NoTrack"><clip name="mcHandle"><rect width="10" height="40"/></clip></symbol>)";

/// A bar 100 x 200 at the top left of the layout, over content 80 wide.
std::string bar(std::string_view attributes, double contentHeight) {
    // The attributes go unchanged into the opening tag, so they must be complete name="value"
    // text. The content height becomes the layoutHeight of the single child that the bar scrolls.
    return R"(<Scrollbar id="bar" template="ScrollParts" width="100" height="200" )" + std::string(attributes) +
           R"(><is id="content" layoutWidth="80" layoutHeight=")" + platform::numberToText(contentHeight) +
           R"("/></Scrollbar>)";
}

class ScrollbarScreen {
public:
    // With the default scale of 2, layout pixels and stage pixels differ, so code that confuses
    // the two misses the expected positions.
    explicit ScrollbarScreen(std::string_view attributes = "", double contentHeight = 1000, int uiScale = 2)
        : screen(uiScale) {
        // The markup refers to the ScrollParts template and to the Scrollbar class by name, so the
        // library and the class are registered before it is built.
        screen.setLibrary(LIBRARY);
        ASXML::registerClass(Scrollbar::reflection());
        screen.build(bar(attributes, contentHeight));
        scrollbar = screen.get<Scrollbar>("bar");
    }

    [[nodiscard]] double handleY() const { return scrollbar->handle()->y(); }
    [[nodiscard]] double contentY() const { return scrollbar->content()->y(); }

    TestScreen screen;
    std::shared_ptr<Scrollbar> scrollbar;
};

TEST(Scrollbar, KeepsHandleContentAndRatioTogether) {
    // The percent goes to scrollTo and may lie outside 0 to 100; scroll is the ratio read back,
    // which stays within 0 to 1. For 50 percent the handle stands at 0.5 x 160 = 80 and the
    // content at -0.5 x 800 = -400.
    struct Case {
        const char* name;
        const char* attributes;
        double percent;
        double handleY;
        double contentY;
        double scroll;
    };
    // Without arrows the travel is 200 - 40 = 160 px for 800 px of content; with arrows 160 - 40 = 120 px.
    const Case cases[] = {
        {"halfway", "", 50, 80, -400, 0.5},
        {"beyond the end is clamped", "", 150, 160, -800, 1},
        {"before the start is clamped", "", -10, 0, 0, 0},
        {"arrows narrow the travel", R"(arrow="true")", 0, 20, 0, 0},
        {"to the lower arrow", R"(arrow="true")", 100, 140, -800, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollbarScreen s(c.attributes);
        s.scrollbar->scrollTo(c.percent);
        EXPECT_EQ(s.handleY(), c.handleY);
        EXPECT_EQ(s.contentY(), c.contentY);
        EXPECT_EQ(s.scrollbar->scroll(), c.scroll);
    }
    // The arrows take 20 px at each end, so the track runs from 20 to 180. The handle therefore
    // starts at 20 and ends at 20 + 120 = 140.
    ScrollbarScreen arrows(R"(arrow="true")");
    EXPECT_EQ(arrows.scrollbar->track()->y(), 20);
    EXPECT_EQ(arrows.scrollbar->track()->height(), 160);
    EXPECT_EQ(arrows.scrollbar->upArrow()->y(), 0);
    EXPECT_EQ(arrows.scrollbar->downArrow()->y(), 180);
}

TEST(Scrollbar, TellsWhetherScrollingIsNeeded) {
    struct Case {
        const char* name;
        double contentHeight;
        bool needed;
        double layoutHeight;
    };
    // The bar takes the smaller of content height and box height as its own layout height: 120
    // stays 120, while 200.2 gives 200. The excess of 0.2 px already counts as a need to scroll,
    // so the comparison must not round.
    const Case cases[] = {
        {"content as tall as the box", 200, false, 200},
        {"content a fifth of a pixel taller", 200.2, true, 200},
        {"short content gives its own height", 120, false, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollbarScreen s("", c.contentHeight);
        int shows = 0;
        int hides = 0;
        // The listeners are attached after the build, so whatever the bar sent while being built
        // is not counted.
        s.scrollbar->addEventListener(ScrollbarEvent::SCROLL_SHOW, platform::Handler([&] { ++shows; }));
        s.scrollbar->addEventListener(ScrollbarEvent::SCROLL_HIDE, platform::Handler([&] { ++hides; }));
        s.scrollbar->update();
        // The resize brings about the second evaluation, after the explicit update, which makes up
        // the expected count of two.
        s.screen->stage().resize(960, 640);
        EXPECT_EQ(s.scrollbar->scrollneeded(), c.needed);
        EXPECT_EQ(c.needed ? shows : hides, 2) << "every evaluation tells, also when nothing changed";
        EXPECT_EQ(c.needed ? hides : shows, 0);
        EXPECT_EQ(s.scrollbar->handle()->visible(), c.needed);
        EXPECT_EQ(s.scrollbar->layoutHeight(), c.layoutHeight);
        EXPECT_EQ(s.contentY(), 0);
    }
}

TEST(Scrollbar, DragsItsHandleUnderThePointer) {
    ScrollbarScreen s;
    // The point x = 95 lies in the 10 px column at the right edge of the box, where the handle
    // covers y from 0 to 40.
    s.screen.press({95, 10});
    EXPECT_EQ(s.scrollbar->handle()->currentFrame(), 1) << "highlighted while dragged";
    // The pointer goes down 40 px and takes the handle with it: 40 / 160 is a quarter of the
    // travel, and a quarter of 800 px puts the content at -200.
    s.screen.move({95, 50});
    EXPECT_EQ(s.handleY(), 40);
    EXPECT_EQ(s.contentY(), -200);
    s.screen.move({300, 300});
    EXPECT_EQ(s.handleY(), 160) << "clamped at the bottom, even with the pointer off the bar";
    s.screen.release({300, 300});
    // The pointer returns to where the drag began, but the handle now covers 160 to 200, so it
    // neither follows nor stays highlighted.
    s.screen.move({95, 10});
    EXPECT_EQ(s.handleY(), 160) << "the release ends the drag";
    EXPECT_EQ(s.scrollbar->handle()->currentFrame(), 0);
}

TEST(Scrollbar, PagesAlongTheHeldTrackUntilTheHandleIsUnderThePointer) {
    ScrollbarScreen s;
    // The press lands on the track below the handle, which still covers 0 to 40, so each page
    // moves the handle down by 40 px.
    s.screen.press({95, 150});
    std::vector<double> places;
    for (int frame = 0; frame < 16; ++frame) {
        s.screen->advanceFrames(1);
        places.push_back(s.handleY());
    }
    // A step in the first frame, a pause of ten, then a step a frame until 120-160 covers y = 150.
    const std::vector<double> expected{40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 80, 120, 120, 120, 120};
    EXPECT_EQ(places, expected);
    s.screen.release({95, 150});
}

TEST(Scrollbar, HeldArrowStepsPausesThenRepeats) {
    ScrollbarScreen s(R"(arrow="true")");
    // The lower arrow covers 180 to 200. A step moves the handle 5 px from its start at 20, then
    // ten frames pass before the steps follow one another in each frame.
    s.screen.press({95, 190});
    std::vector<double> places;
    for (int frame = 0; frame < 13; ++frame) {
        s.screen->advanceFrames(1);
        places.push_back(s.handleY());
    }
    const std::vector<double> expected{25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 25, 30, 35};
    EXPECT_EQ(places, expected);
    // The button stays pressed; only leaving the 10 px wide arrow ends the repeat.
    s.screen.move({50, 190});
    s.screen->advanceFrames(3);
    EXPECT_EQ(s.handleY(), 35) << "leaving the arrow ends the hold";
}

TEST(Scrollbar, AHoldStopsWhenScrollingIsNoLongerNeeded) {
    ScrollbarScreen s(R"(arrow="true")");
    s.screen.press({95, 190});
    s.screen->advanceFrames(1);
    EXPECT_EQ(s.handleY(), 25);
    // The layout height can only be set through LayoutSprite, so the cast relies on the content
    // being one; otherwise it would yield null. At 100 px the content fits the box of 200.
    std::dynamic_pointer_cast<LayoutSprite>(s.scrollbar->content())->setLayoutHeight(100);
    s.scrollbar->update();
    // Fifteen frames outlast the pause of ten after the first step, so a repeat that was still
    // running would show as a moved handle. The button is held all the while.
    s.screen->advanceFrames(15);
    EXPECT_EQ(s.handleY(), 20) << "the arrows' repeat is heard only while scrolling is needed";
    EXPECT_EQ(s.contentY(), 0);
    s.screen.release({95, 190});
}

TEST(Scrollbar, WheelScrollsOnlyOverTheBoxWithATimeFilter) {
    ScrollbarScreen s;
    // The handle starts at 80, which leaves room both ways, so no wheel step is cut off by a
    // bound: 80 + 3 x 6 = 98.
    s.scrollbar->scrollTo(50);
    // Over the lower right of the box: at UI scale 2 that lies beyond 100 x 200 stage pixels.
    s.screen.move({80, 180});
    s.screen->input().wheel(-3);
    EXPECT_EQ(s.handleY(), 98) << "three lines down, 6 px each";
    s.screen->advance(4);
    s.screen->input().wheel(-3);
    EXPECT_EQ(s.handleY(), 98) << "4 ms later it is ignored";
    s.screen->advance(20);
    s.screen.move({300, 100});
    s.screen->input().wheel(3);
    EXPECT_EQ(s.handleY(), 98) << "outside the box nothing moves";
    // Only 4 ms have passed since the wheel event outside the box, so the next one is dropped
    // although the pointer is back over the content. After 20 ms more a wheel event counts again
    // and takes the handle from 98 back to 80.
    s.screen->advance(4);
    s.screen.move({50, 100});
    s.screen->input().wheel(3);
    EXPECT_EQ(s.handleY(), 98) << "the event outside still opened a new window";
    s.screen->advance(20);
    s.screen->input().wheel(3);
    EXPECT_EQ(s.handleY(), 80);
}

TEST(Scrollbar, TouchDragMovesTheContentAndThrowsIt) {
    ScrollbarScreen s(R"(touchMode="true")");
    // The press lands on the content at x = 40 and not on the handle. Dragging up by 100 px moves
    // the content by the same 100 px and the handle by 100 / 5 = 20 px the other way.
    s.screen.press({40, 150});
    s.screen->advanceFrames(1);
    s.screen.move({40, 50});
    EXPECT_EQ(s.contentY(), -100) << "the content follows the pointer";
    EXPECT_EQ(s.handleY(), 20);
    // One frame follows each move because the pointer is sampled once a frame; several moves
    // within a frame would leave a single sample and change the speed of the throw.
    for (const double y : {46.0, 40.0, 32.0, 22.0}) {
        s.screen.move({40, y});
        s.screen->advanceFrames(1);
    }
    // Read after the last move, so that the difference below holds the first frame of the throw
    // and nothing of the drag.
    const double before = s.handleY();
    s.screen.release({40, 22});
    s.screen->advanceFrames(1);
    // Samples end 46, 40, 32, 22: the throw starts at -0.4 x (22 - 46) = 9.6 handle pixels a frame.
    EXPECT_NEAR(s.handleY() - before, 9.6, 1e-9);
    s.screen->advanceFrames(40);
    const double stopped = s.handleY();
    // The places are compared exactly, so the throw has to end in a full stop and not in ever
    // smaller steps.
    s.screen->advanceFrames(5);
    EXPECT_EQ(s.handleY(), stopped) << "the throw slows down to a stop";
}

TEST(Scrollbar, AFlickOfTwoFramesThrowsFromWhereItWasPressed) {
    ScrollbarScreen s(R"(touchMode="true")");
    s.screen.press({40, 150});
    s.screen->advanceFrames(1);
    s.screen.move({40, 100});
    s.screen->advanceFrames(1);
    // The 50 px of drag have put the handle at 50 / 5 = 10, and the first frame of the throw takes
    // it to 30.
    const double before = s.handleY();
    s.screen.release({40, 100});
    s.screen->advanceFrames(1);
    // Sampled from the first frame after the press on: 150, then 100. The first sample stands in for the one three
    // places back, so the throw starts at -0.4 x (100 - 150) = 20 handle pixels a frame.
    EXPECT_NEAR(s.handleY() - before, 20, 1e-9);
}

TEST(Scrollbar, NeverStoresANonNumber) {
    {
        SCOPED_TRACE("content as tall as the box, dragged in touch mode");
        // Content and box are both 200 high, so the content has no travel. A ratio taken from the
        // drag would divide by zero, and the bar must stay at 0 instead.
        ScrollbarScreen s(R"(touchMode="true")", 200);
        s.screen.press({40, 100});
        s.screen->advanceFrames(1);
        s.screen.move({40, 60});
        EXPECT_EQ(s.scrollbar->scroll(), 0);
        EXPECT_EQ(s.contentY(), 0);
        s.screen.release({40, 60});
    }
    {
        SCOPED_TRACE("an empty content with a handle that sizes itself");
        // With no content the handle grows to the full 200 px of the track, so here the travel of
        // the handle is zero too, and scrollTo has nothing to divide by.
        ScrollbarScreen s(R"(handleAutoSize="true")", 0);
        EXPECT_EQ(s.scrollbar->handle()->height(), 200) << "the handle fills the track";
        s.scrollbar->scrollTo(50);
        EXPECT_EQ(s.scrollbar->scroll(), 0) << "no travel, no ratio";
        EXPECT_FALSE(std::isnan(s.contentY()));
    }
}

TEST(Scrollbar, RefusesABadSetUp) {
    struct Case {
        const char* name;
        std::string markup;
        const char* error;
    };
    const Case cases[] = {
        {"two children", R"(<Scrollbar template="ScrollParts"><is/><is/></Scrollbar>)",
         "Scrollbar :: you can only add 1 child (interface-runtime/main.xml:1, element <is>)"},
        {"no template", R"(<Scrollbar><is/></Scrollbar>)", "Scrollbar : you must set template property"},
        {"no content", R"(<Scrollbar template="ScrollParts"/>)",
         "Scrollbar :: you must addChild something before use method init"},
        {"a part missing", R"(<Scrollbar template="NoTrack"><is/></Scrollbar>)",
         "Scrollbar : template must contain occurences named mcHandle, mcTrack, mcBtnup, mcBtndown"},
        {"a track shorter than the handle", R"(<Scrollbar template="ScrollParts" height="30"><is/></Scrollbar>)",
         "Scrollbar :: if !handleAutoSize, property height must be > than handle.height (the handle's height is "
         "the one drawn in the template)"},
    };
    // Whole messages are compared, including the markup position that ends the one about two
    // children. Each case gets a new screen, so a failed build leaves nothing behind for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestScreen screen;
        screen.setLibrary(LIBRARY);
        ASXML::registerClass(Scrollbar::reflection());
        EXPECT_EQ(screen.errorOf(c.markup), c.error);
    }
    // This bar has neither template nor content, yet the null stage is what gets reported, so that
    // check must come before the others.
    Scrollbar lone;
    EXPECT_EQ(support::errorOf([&] { lone.init(nullptr); }), "Scrollbar :: arg stage is null in method init()");
}

} // namespace
} // namespace tamblor::framework
