/*
 * Runs states, fades and a hover effect together on a screen built from markup, at two interface
 * scales. One shared function builds the elements, loads the state tree over them and then
 * alternates between a change of state or pointer position and an advance of the clock, reading
 * the elements after each. Both scales must give the same results, because sizes and positions are
 * stated in layout pixels.
 */
#include "framework/asxml/class_manager.hpp"
#include "framework/effects/fade_effect.hpp"
#include "framework/effects/zoom_effect.hpp"
#include "framework/states/state_engine.hpp"
#include "framework/states/state_parser.hpp"
#include "framework/test_screen.hpp"
#include "platform/stage.hpp"
#include "platform/xml.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

// The button is a child of home, so it can be reached by the pointer while home is shown.
constexpr std::string_view MARKUP = R"(<is id="home"><is id="btn"/></is><is id="ranking"/>)";

// Puts the button at x 10 to 60 and y 10 to 30 within home, which the pointer positions below rely
// on.
constexpr std::string_view LAYOUT =
    "#home{layout-width:200;layout-height:100;margin-left:0px;margin-top:0px;}"
    "#btn{layout-width:50;layout-height:20;margin-left:10px;margin-top:10px;background-color:#FF0000;}"
    "#ranking{layout-width:200;layout-height:100;margin-left:0px;margin-top:0px;}";

constexpr std::string_view TREE = R"(<states><root default="none">
<effect_def><effect>fadeEffect</effect><tempo>0</tempo></effect_def>
<none/><home><dobj>#home</dobj></home><ranking><dobj>#ranking</dobj></ranking>
</root></states>)";

constexpr std::string_view EFFECTS = "fadeEffect:FadeEffect{time:0.2;}"
                                     "grow:ZoomEffect{time:0.1;amountpercent_start:1;amountpercent_end:1.2;}"
                                     "#btn{effectover:grow;}";

/// The whole state layer over a built screen: screens change with their fades, and a hover button grows under the
/// real pointer.
void changeScreensAndRollAButton(int uiScale) {
    TestScreen screen(uiScale);
    ClassManager::registerClasses<FadeEffect, ZoomEffect>();
    // The elements must exist before the state parser starts, since the tree and the sheet refer
    // to them by id.
    screen.build(MARKUP, LAYOUT);
    const platform::XmlDocument tree(TREE, "states.xml");
    StateParser::init(screen->stage(), screen.base(), tree, EFFECTS);
    StateEngine::registerPropertySet();
    screen->advance(20);
    EXPECT_EQ(StateEngine::getState("root"), "none");
    const auto home = screen.get("home");
    const auto ranking = screen.get("ranking");
    const auto button = screen.get("btn");
    EXPECT_FALSE(home->visible());
    EXPECT_FALSE(ranking->visible());
    EXPECT_EQ(button->scaleX(), 1);

    StateParser::gotoState("root", "home");
    // Longer than the fade of 0.2, so the alpha is read at its end value.
    screen->advance(500);
    EXPECT_TRUE(home->visible());
    EXPECT_EQ(home->alpha(), 1);
    EXPECT_FALSE(ranking->visible());

    // Lies inside the button; at scale 2 the same point reaches the input as (60, 40).
    screen.move({30, 20});
    screen->advance(300);
    EXPECT_DOUBLE_EQ(button->scaleX(), 1.2);
    // Outside home but still on the 480 x 320 layout, so the pointer leaves the button and the
    // effect runs back.
    screen.move({400, 300});
    screen->advance(300);
    EXPECT_DOUBLE_EQ(button->scaleX(), 1);

    StateParser::gotoState("root", "ranking");
    screen->advance(500);
    EXPECT_FALSE(home->visible());
    EXPECT_TRUE(ranking->visible());
    EXPECT_TRUE(screen.runtime().takeWarnings().empty());
}

TEST(StateScreen, ChangesScreensAndRollsAButtonAtScale1) {
    changeScreensAndRollAButton(1);
}

// The stage is 960 x 640 here, yet the expected numbers stay the same.
TEST(StateScreen, ChangesScreensAndRollsAButtonAtScale2) {
    changeScreensAndRollAButton(2);
}

} // namespace
} // namespace tamblor::framework
