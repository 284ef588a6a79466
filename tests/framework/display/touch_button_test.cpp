/*
 * Drives touch buttons and their invisible hit areas with simulated pointer input and reads back
 * the look shown, the texts bound and the node that receives the pointer. A button is given its
 * template and properties first, then initialised, and its hit area is measured last, around the
 * finished contents. The helper screen converts layout pixels to stage pixels, so tests can use
 * the same points at different scales. The mouse-down hook is shared by all buttons, so a test
 * that sets it also clears it.
 */
#include "framework/display/clickable_sprite.hpp"
#include "framework/display/touch_button.hpp"
#include "platform/clip.hpp"
#include "platform/input.hpp"
#include "platform/stage.hpp"
#include "platform/text/text_field.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using platform::Point;
using support::errorOf;
using support::TestRuntime;

// TestButton has all three looks, and its text field other exists only in out. PlainButton lacks
// disabled and mc, and NoOver lacks a look that is required, so each can trigger its own error.
constexpr std::string_view LIBRARY = R"(<library>
    <symbol name="TestButton">
        <sprite name="out"><rect width="100" height="30"/><text name="tf" width="100" height="20"/>
            <text name="other" width="10" height="20"/></sprite>
        <sprite name="over"><rect width="100" height="30"/><text name="tf" width="100" height="20"/></sprite>
        <sprite name="disabled"><rect width="100" height="30"/></sprite>
        <clip name="mc"><frame label="none"/><frame label="locked"><rect width="5" height="5"/></frame></clip>
    </symbol>
    <symbol name="PlainButton">
        <sprite name="out"><rect width="60" height="20"/></sprite>
        <sprite name="over"><rect width="60" height="20"/></sprite>
    </symbol>
    <symbol name="NoOver"><sprite name="out"><rect width="60" height="20"/></sprite></symbol>
</library>)";

/// A runtime whose interface is scaled by the UI scale, as the game's is, with the test library.
class Screen {
public:
    // The stage is told the scale and the base sprite is enlarged by it. Buttons are added under
    // the base, so they keep layout coordinates while their stage size follows the scale.
    explicit Screen(int uiScale = 1) {
        runtime.writeData("library/library.xml", LIBRARY);
        runtime->stage().setUiScale(uiScale);
        base->setScale(uiScale);
        runtime->stage().addChild(base);
    }

    // The button comes back placed but not initialised, so that a test can still set texts, labels
    // or a margin before initTouchButton uses them.
    std::shared_ptr<TouchButton> button(std::string_view symbol, Point at = {20, 40}) {
        auto made = std::make_shared<TouchButton>();
        made->setTemplate(std::string(symbol));
        made->setPosition(at.x, at.y);
        base->addChild(made);
        return made;
    }

    /// In layout pixels.
    void press(Point at) { runtime->input().press(stage(at)); }
    void release(Point at) { runtime->input().release(stage(at)); }
    void move(Point at) { runtime->input().move(stage(at)); }
    // At scale 2 the layout point (70, 55) becomes the stage point (140, 110).
    [[nodiscard]] Point stage(Point at) const { return {at.x * base->scaleX(), at.y * base->scaleY()}; }

    TestRuntime runtime;
    platform::SpritePtr base = std::make_shared<platform::Sprite>();
};

TEST(TouchButton, ChangesLookUnderThePointerAtEachScale) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        Screen screen(scale);
        const auto button = screen.button("TestButton");
        button->initTouchButton();
        ClickableSprite::updateClickable(*button);
        std::vector<TouchButton*> pressed;
        // The hook is static and captures this round's local list by reference. It has to be
        // cleared before the list goes out of scope, or a later press would write to a dead
        // object.
        TouchButton::setEvt_onMouseDown([&](TouchButton& which) { pressed.push_back(&which); });

        EXPECT_EQ(button->state(), "out");
        screen.move({70, 55});
        EXPECT_EQ(button->state(), "over");
        screen.press({70, 55});
        EXPECT_EQ(pressed, std::vector<TouchButton*>{button.get()});
        screen.release({70, 55});
        // A release brings back out even though the pointer has not left the button.
        EXPECT_EQ(button->state(), "out");
        screen.move({300, 300});
        EXPECT_EQ(button->state(), "out");

        // Within the hit margin of 7 px, beyond the drawing.
        screen.press({125, 75});
        EXPECT_EQ(pressed.size(), 2U);
        screen.release({125, 75});
        screen.press({129, 40});
        EXPECT_EQ(pressed.size(), 2U) << "beyond the margin";
        screen.release({129, 40});
        TouchButton::setEvt_onMouseDown(nullptr);
    }
}

TEST(TouchButton, IgnoresThePointerWhileItsMouseIsDisabled) {
    Screen screen;
    const auto button = screen.button("TestButton");
    button->initTouchButton();
    int presses = 0;
    TouchButton::setEvt_onMouseDown([&](TouchButton&) { ++presses; });
    // The look is set to over first so that a reaction would show: if the button still listened,
    // moving the pointer away would turn it back to out.
    button->setState(TouchButton::OVER);
    button->setDisableMouse(true);
    screen.runtime.click(*button);
    screen.move({300, 300});
    EXPECT_EQ(button->state(), "over");
    EXPECT_EQ(presses, 0);

    button->setDisableMouse(false);
    button->setInvert(true);
    screen.move({70, 55});
    EXPECT_EQ(button->state(), "out") << "inverted: hovering shows out";
    // Inversion swaps only the looks, so the release shows over where it would otherwise show out.
    // The press still reaches the hook once.
    screen.press({70, 55});
    screen.release({70, 55});
    EXPECT_EQ(button->state(), "over");
    EXPECT_EQ(presses, 1);
    TouchButton::evt_onMouseDown()(*button);
    EXPECT_EQ(presses, 2) << "the hook reads back as the one set";
    TouchButton::setEvt_onMouseDown(nullptr);
    EXPECT_FALSE(TouchButton::evt_onMouseDown());
}

TEST(TouchButton, ShowsOneLookAtATime) {
    struct Case {
        const char* symbol;
        const char* look;
        const char* shows;
        const char* error;
    };
    // A look the template does not have, such as pressed, is accepted without an error. Only
    // disabled is checked for, and PlainButton, which has no such sprite, is refused.
    const Case cases[] = {
        {"TestButton", "over", "over", "(no error)"},
        {"TestButton", "disabled", "disabled", "(no error)"},
        {"TestButton", "pressed", "", "(no error)"},
        {"PlainButton", "disabled", "", "can't disable TouchButton if 'disabled' subsprite wasn't defined"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.symbol) + " " + c.look);
        Screen screen;
        const auto button = screen.button(c.symbol);
        button->initTouchButton();
        EXPECT_EQ(errorOf([&] { button->setState(c.look); }), c.error);
        EXPECT_EQ(button->state(), c.shows);
    }
}

TEST(TouchButton, BindsTextsAndLabels) {
    Screen screen;
    const auto button = screen.button("TestButton");
    // The part after text_ is the name of the field to fill. The same name is filled in each look
    // that has it, while other exists in just one look and its absence elsewhere is no error.
    button->setProperty("text_tf", "Play");
    button->setProperty("text_other", "More");
    button->setMclabel("locked");
    button->initTouchButton();
    const auto& looks = button->objtpl();
    const auto textOf = [&](std::string_view look, std::string_view field) {
        const auto holder = looks->requireChild<platform::Sprite>(look);
        return holder->requireChild<platform::TextField>(field)->text();
    };
    EXPECT_EQ(textOf("out", "tf"), "Play");
    EXPECT_EQ(textOf("over", "tf"), "Play");
    EXPECT_EQ(textOf("out", "other"), "More");
    EXPECT_EQ(looks->requireChild<platform::Clip>("mc")->currentLabel(), "locked");

    const auto listed = screen.button("TestButton");
    listed->setProperty("text_tf", "Go");
    listed->setProperty("text_other", "Never");
    // With listkey set, the names in it decide which text properties are used, although both were
    // given.
    listed->setProperty("listkey", "text_tf,text_other");
    listed->initTouchButton();
    EXPECT_EQ(listed->objtpl()->requireChild<platform::Sprite>("out")->requireChild<platform::TextField>("tf")->text(),
              "Go");
    EXPECT_EQ(
        listed->objtpl()->requireChild<platform::Sprite>("out")->requireChild<platform::TextField>("other")->text(), "")
        << "only the first name of the list is bound";
}

TEST(TouchButton, RefusesIncompleteTemplates) {
    Screen screen;
    // The looks are checked during initialisation, so an incomplete template fails there and not
    // at the first hover.
    EXPECT_EQ(errorOf([&] { screen.button("NoOver")->initTouchButton(); }),
              "TouchButton must contain 'out', 'over' and optionnaly 'disabled' sub sprite");
    const auto plain = screen.button("PlainButton");
    EXPECT_EQ(errorOf([&] { plain->initTouchButton(); }), "(no error)") << "an empty label needs no clip";
    // The label is set after initialisation here, so updateMcLabel is called by hand to apply it.
    // With a label to show, the missing mc clip becomes an error.
    plain->setMclabel("locked");
    EXPECT_EQ(errorOf([&] { plain->updateMcLabel(); }), "TouchButton must contain 'mc' if you set property 'mclabel'");
}

TEST(TouchButton, EnablesAndDisablesThePointer) {
    Screen screen;
    const auto button = screen.button("TestButton");
    button->initTouchButton();
    ClickableSprite::updateClickable(*button);
    // Starting from over tells the two kinds of disabling apart: with false the look is left
    // alone, and without an argument it changes to disabled.
    button->setState(TouchButton::OVER);
    button->disableButton(false);
    EXPECT_EQ(button->state(), "over") << "the look stays";
    EXPECT_TRUE(button->disableMouse());
    // The addresses are compared to see which node gets the pointer. While the button is disabled,
    // its hit area must no longer be the one found at this point.
    EXPECT_NE(&screen.runtime->stage().pointerTarget(screen.stage({70, 55})),
              button->childByName("clickable_sprite").get());

    button->enableButton();
    EXPECT_EQ(button->state(), "out");
    EXPECT_EQ(&screen.runtime->stage().pointerTarget(screen.stage({70, 55})),
              button->childByName("clickable_sprite").get());
    button->disableButton();
    EXPECT_EQ(button->state(), "disabled");
}

TEST(ClickableSprite, CoversTheBoundsAndAMargin) {
    struct Case {
        const char* name;
        double margin;
        platform::Rect hit;
    };
    // The margin is added on each side of the 100 by 30 drawing. UNSET selects the default of 7,
    // giving 100 + 14 = 114 by 30 + 14 = 44. A margin of 0 is a real value and not the same as
    // unset, so the hit area then equals the drawing.
    const Case cases[] = {
        {"the default margin", platform::UNSET, {-7, -7, 114, 44}},
        {"no margin", 0, {0, 0, 100, 30}},
        {"a margin of 3", 3, {-3, -3, 106, 36}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen screen;
        const auto button = screen.button("TestButton");
        button->setClickableMargin(c.margin);
        button->initTouchButton();
        ClickableSprite::updateClickable(*button);
        const platform::NodePtr hit = button->childByName(ClickableSprite::CLICKABLE_SPRITE_NAME);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->localBounds(), c.hit);
        EXPECT_EQ(hit->alpha(), 0);
        // The hit area has to be the last child, in front of the looks, or they would receive the
        // pointer instead. It can lie there because its alpha of 0 keeps it from being seen.
        EXPECT_EQ(button->children().back(), hit);
        EXPECT_TRUE(ClickableSprite::isClickable(*button));
    }
}

TEST(ClickableSprite, MeasuresAgainOnEachUpdate) {
    Screen screen;
    auto box = std::make_shared<platform::Sprite>();
    screen.base->addChild(box);
    box->graphics().fillRect({0, 0, 50, 50}, 0x112233);
    ClickableSprite::updateClickable(*box);
    const platform::NodePtr first = box->childByName(ClickableSprite::CLICKABLE_SPRITE_NAME);
    // The new child is added after the hit area and so lies in front of it until the next update
    // moves the hit area back to the end.
    auto wider = box->emplaceChild<platform::Sprite>();
    wider->graphics().fillRect({0, 0, 80, 10}, 0x112233);
    ClickableSprite::updateClickable(*box);
    EXPECT_EQ(box->childByName(ClickableSprite::CLICKABLE_SPRITE_NAME), first);
    EXPECT_EQ(box->numChildren(), 2);
    EXPECT_EQ(box->children().back(), first);
    // The contents now span 80 by 50, the wider child giving the width and the box's own drawing
    // the height. With 7 px on each side that makes 94 by 64. The old hit area is left out of the
    // measurement, or the margin would be added on top of itself.
    EXPECT_EQ(first->localBounds(), (platform::Rect{-7, -7, 94, 64}));
    // The update also switches off the mouse on the other child, so that the pointer goes to the
    // hit area alone.
    EXPECT_FALSE(wider->mouseEnabled());

    ClickableSprite::hideAll();
    EXPECT_FALSE(ClickableSprite::isClickable(*box));
    // Hiding drops the hit area but not the knowledge that the box had one, so updateAll can bring
    // it back without being given the box. A pointer kept from before refers to the old node.
    ClickableSprite::updateAll();
    EXPECT_TRUE(ClickableSprite::isClickable(*box));
    EXPECT_NE(box->childByName(ClickableSprite::CLICKABLE_SPRITE_NAME), first) << "a fresh hit area";
}

TEST(ClickableSprite, SwitchesWholeSubtrees) {
    Screen screen;
    const auto button = screen.button("TestButton");
    button->initTouchButton();
    ClickableSprite::updateClickable(*button);
    const platform::NodePtr hit = button->childByName(ClickableSprite::CLICKABLE_SPRITE_NAME);
    const Point inside = screen.stage({70, 55});

    // True blocks the pointer for the button and what lies inside it, including the hit area and
    // the template's instance.
    ClickableSprite::preventMouseEvent(*button, true);
    EXPECT_NE(&screen.runtime->stage().pointerTarget(inside), hit.get());
    EXPECT_FALSE(button->objtpl()->mouseEnabled());

    // Switching back on also enables the template's instance, which an update of the hit area
    // would have left off. The pointer still finds the hit area first because the order of the
    // children is unchanged.
    ClickableSprite::preventMouseEvent(*button, false);
    EXPECT_TRUE(button->objtpl()->mouseEnabled()) << "switching on reaches every child";
    EXPECT_EQ(&screen.runtime->stage().pointerTarget(inside), hit.get()) << "the hit area still lies on top";
}

} // namespace
} // namespace tamblor::framework
