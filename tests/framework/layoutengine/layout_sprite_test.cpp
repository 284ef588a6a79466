/*
 * Checks the element side of the layout: how margins are read from text or numbers, and what
 * setting a property does to an element besides storing it. Setters can enable the element, queue
 * it or its children for the engine, pick the node that is resized, or draw a background, and a
 * refused value throws with the exact message the tests compare. Many tests use a lone element
 * without any engine; those about queuing put it under a base on the stage, initialise the engine
 * and call update(). There, setSuperX() serves as a marker, because it moves an element without
 * touching its margin.
 */
#include "framework/layoutengine/layout_sprite.hpp"

#include "framework/asxml/class_manager.hpp"
#include "framework/display/clickable_sprite.hpp"
#include "framework/display/interface_sprite.hpp"
#include "framework/layoutengine/layout_engine.hpp"
#include "platform/display_classes.hpp"
#include "platform/filter.hpp"
#include "platform/stage.hpp"
#include "support/test_runtime.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using platform::Value;
using support::errorOf;
using testing::HasSubstr;

TEST(MarginObject, ReadsAmountsAndUnits) {
    struct Case {
        const char* name;
        Value given;
        MarginObject::Type type;
        double value; ///< NaN for unset
        std::optional<std::string> text;
    };
    using T = MarginObject::Type;
    const Case cases[] = {
        {"negative pixels", "-50px", T::Pixel, -50, "-50px"},
        {"a fraction of a percent", "12.5%", T::Percent, 12.5, "12.5%"},
        {"a blank before counts for nothing", " 8px", T::Pixel, 8, "8px"},
        {"a blank after the unit unsets it as a percentage", "8px ", T::Percent, platform::UNSET, std::nullopt},
        {"the number 0 in the default unit", 0, T::Pixel, 0, "0px"},
        {"a whole number has no point", 66, T::Pixel, 66, "66px"},
        {"the empty text unsets", "", T::None, platform::UNSET, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MarginObject margin;
        margin.set(c.given);
        EXPECT_EQ(margin.type(), c.type);
        // NaN is unequal to itself, so EXPECT_EQ could not confirm an unset value.
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(margin.value()));
        } else {
            EXPECT_EQ(margin.value(), c.value);
        }
        EXPECT_EQ(margin.toString(), c.text);
    }
}

TEST(MarginObject, RefusesATextWithoutUnitAndKeepsItsAmount) {
    for (const char* text : {"10 px", "abc", "10"}) {
        SCOPED_TRACE(text);
        MarginObject margin;
        // A valid amount is set first, so that the check after the error can show it was kept and
        // not cleared.
        margin.set("5px");
        EXPECT_EQ(errorOf([&] { margin.set(text); }),
                  "format of layout property must be px or % (" + std::string(text) + ")");
        EXPECT_EQ(margin.toString(), "5px");
    }
    EXPECT_EQ(MarginObject::getType("3%"), MarginObject::Type::Percent);
    EXPECT_EQ(MarginObject::getValue("-4px"), -4);
    EXPECT_THAT(errorOf([] { (void)MarginObject::getValue("4"); }), HasSubstr("must be px or %"));
}

TEST(MarginObject, TakesBareNumbersInTheDefaultUnit) {
    MarginObject margin;
    margin.setDefaultType(MarginObject::Type::Percent);
    margin.set(25);
    EXPECT_EQ(margin.toString(), "25%");
}

class LayoutSpriteTest : public testing::Test {
protected:
    support::TestRuntime runtime;
    std::shared_ptr<LayoutSprite> element = std::make_shared<LayoutSprite>();
};

TEST_F(LayoutSpriteTest, MarginsEnableAndReadBackAsText) {
    element->setProperty("marginTop", "66px");
    EXPECT_EQ(element->getProperty("marginTop").toText(), "66px");
    EXPECT_TRUE(element->enabled());
    element->setProperty("marginTop", "");
    EXPECT_TRUE(element->getProperty("marginTop").isNothing());
    // Clearing the margin does not disable the element again, so the engine goes on placing it.
    EXPECT_TRUE(element->enabled());
    EXPECT_EQ(element->getProperty("margintop_type").isNothing(), true);

    // The default unit applies to bare numbers set from here on, which makes the 25 below a
    // percentage.
    element->setProperty("defaultType", "typePercent");
    element->setProperty("marginLeft", 25);
    EXPECT_EQ(element->getProperty("marginleft_type").toText(), "typePercent");
    EXPECT_EQ(element->getProperty("marginleft_value").toNumber(), 25);
}

TEST_F(LayoutSpriteTest, AMarginThatIsRefusedLeavesTheElementAlone) {
    EXPECT_THAT(errorOf([&] { element->setProperty("marginLeft", "abc"); }), HasSubstr("must be px or % (abc)"));
    // The text is checked before the element is enabled. Otherwise a refused margin would hand the
    // element's position over to the engine.
    EXPECT_FALSE(element->enabled());
}

TEST_F(LayoutSpriteTest, ResizeTypesAreChecked) {
    element->setProperty("widthResizeType", "child2parent");
    EXPECT_EQ(errorOf([&] { element->setProperty("widthResizeType", "stretch"); }),
              "wrong value for param widthResizeType (stretch), possible values : none, parent2child, child2parent");
    EXPECT_EQ(element->getProperty("widthResizeType").toText(), "child2parent");
    // The comparison is exact, so a leading blank makes a known name unknown.
    EXPECT_THAT(errorOf([&] { element->setProperty("heightResizeType", " none"); }),
                HasSubstr("heightResizeType ( none)"));
}

TEST_F(LayoutSpriteTest, XAndYSetTheirMargins) {
    // Assigning x moves the element at once and also stores the left margin, so a later layout
    // does not undo the move. The super_ form below moves it without a margin.
    element->setProperty("x", 12.5);
    EXPECT_EQ(element->x(), 12.5);
    EXPECT_EQ(element->marginLeft(), "12.5px");
    EXPECT_TRUE(element->enabled());
    element->setProperty("super_y", 30);
    EXPECT_EQ(element->y(), 30);
    EXPECT_FALSE(element->marginTop());
}

TEST_F(LayoutSpriteTest, WidthIsTheLayoutWidthElseTheDrawnOne) {
    element->graphics().fillRect({0, 0, 80, 20}, 0);
    EXPECT_EQ(element->width(), 80);
    // With no resize object there is no node to resize, so the call changes nothing and raises no
    // error.
    element->setWidth(100); // the resize object is "none"
    EXPECT_EQ(element->width(), 80);
    element->setProperty("resizeObject", "self");
    element->setWidth(100);
    EXPECT_DOUBLE_EQ(element->width(), 100);
    // From here the drawn 100 no longer shows: the layout width is returned whenever it is set.
    element->setLayoutWidth(120);
    EXPECT_EQ(element->width(), 120);
}

TEST_F(LayoutSpriteTest, AResizeObjectPathMustFindANode) {
    auto inner = std::make_shared<LayoutSprite>();
    inner->setName("pic");
    inner->graphics().fillRect({0, 0, 10, 10}, 0);
    element->addChild(inner);
    // The path is resolved when it is set, so the named child has to be in the tree by then; a
    // path that finds nothing is refused and the old one stays.
    element->setProperty("resizeObject", "*pic");
    element->layout_resize_width(50);
    EXPECT_DOUBLE_EQ(inner->width(), 50);
    // The target ends up with itself as resize object. With the default "none" its own width
    // setter would have had no effect.
    EXPECT_EQ(inner->resizeObject(), "self");
    EXPECT_THAT(errorOf([&] { element->setProperty("resizeObject", "*nothing"); }), HasSubstr("was not found"));
    EXPECT_EQ(element->resizeObject(), "*pic");
}

TEST_F(LayoutSpriteTest, BackgroundsAndBordersAreChecked) {
    struct Case {
        const char* property;
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"backgroundColor", "red,50%", "wrong format for alpha option in LayoutSprite.backgroundColor (50%)"},
        {"border", "2", "wrong format for border-width (2), must be '2px'"},
        {"border", "2px,dashed", "LayoutSprite.border-style : only solid exists for the moment"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Set again for each case because a refused background or border still resets the resize
        // object to "none". The failed call is thus not without effect on the element.
        element->setProperty("resizeObject", "self");
        EXPECT_EQ(errorOf([&] { element->setProperty(c.property, c.text); }), c.error);
        EXPECT_EQ(element->resizeObject(), "none");
    }
}

TEST_F(LayoutSpriteTest, DrawsItsBoxWithoutTheHitArea) {
    // Mended: the hit area grows around the background, and must not make it grow at each update.
    auto element2 = std::make_shared<InterfaceSprite>();
    auto content = std::make_shared<platform::Sprite>();
    content->graphics().fillRect({0, 0, 100, 40}, 0);
    element2->addChild(content);
    element2->setBackgroundColor("#00FF00,0.5");
    // The hit area has to exist before the drawing is redone, or the loop below could not show
    // whether it is measured.
    ClickableSprite::updateClickable(*element2);
    for (int update = 0; update < 3; ++update) {
        element2->clearGraphics();
        element2->updateGraphics();
    }
    auto drawing = std::dynamic_pointer_cast<platform::Sprite>(element2->childByName("graphics_sprite"));
    ASSERT_TRUE(drawing);
    // The drawing goes to the bottom of the list, so that the background lies behind the content.
    EXPECT_EQ(element2->childIndex(*drawing), 0);
    EXPECT_EQ(drawing->graphics().bounds(), (platform::Rect{0, 0, 100, 40}));
    const platform::NodePtr hit = element2->childByName(ClickableSprite::CLICKABLE_SPRITE_NAME);
    ASSERT_TRUE(hit);
    // The hit area reaches 7 beyond the content on each side: 100 + 14 = 114 and 40 + 14 = 54. Had
    // it been measured as content, the background would have taken that size.
    EXPECT_EQ(hit->boundsIn(*element2), (platform::Rect{-7, -7, 114, 54}));
}

TEST_F(LayoutSpriteTest, ABorderLiesInsideTheBox) {
    element->setLayoutWidth(100);
    element->setLayoutHeight(40);
    element->setBorder("2px");
    element->updateGraphics();
    auto drawing = std::dynamic_pointer_cast<platform::Sprite>(element->childByName("graphics_sprite"));
    ASSERT_TRUE(drawing);
    // The stroke is centred on (1, 1, 98, 38), so it covers the box exactly.
    EXPECT_EQ(drawing->graphics().bounds(), (platform::Rect{0, 0, 100, 40}));
}

TEST_F(LayoutSpriteTest, NoBackgroundNoDrawing) {
    // Without background or border, no empty drawing node is left among the children.
    element->updateGraphics();
    EXPECT_FALSE(element->childByName("graphics_sprite"));
}

TEST_F(LayoutSpriteTest, PaddingsQueueTheChildContainersOnly) {
    auto base = std::make_shared<platform::Sprite>();
    runtime->stage().addChild(base);
    base->addChild(element);
    auto child = std::make_shared<LayoutSprite>();
    element->addChild(child);
    element->setMarginLeft("30px");
    child->setMarginLeft("0px");
    LayoutEngine::setStageDims(Dimensions{480, 320});
    LayoutEngine::init(runtime->stage(), *base, "");
    LayoutEngine::update();
    EXPECT_EQ(element->x(), 30);
    element->setSuperX(99);
    // A padding changes the room inside the element and not its own place, so the child is queued
    // and moves to 5 while the marker of 99 stays.
    element->setPaddingLeft("5px");
    LayoutEngine::update();
    EXPECT_EQ(child->x(), 5);
    EXPECT_EQ(element->x(), 99) << "the element itself was not queued";
}

TEST_F(LayoutSpriteTest, InvalidationCanBeHeldOff) {
    auto base = std::make_shared<platform::Sprite>();
    runtime->stage().addChild(base);
    base->addChild(element);
    LayoutEngine::setStageDims(Dimensions{480, 320});
    LayoutEngine::init(runtime->stage(), *base, "");
    LayoutEngine::update();
    // Drawn after the first update, so the width of 100 is new to the engine at the next layout.
    element->graphics().fillRect({0, 0, 100, 10}, 0);
    element->setEnableInvalid(false);
    element->setMarginRight("20px");
    LayoutEngine::update();
    EXPECT_EQ(element->x(), 0);
    element->setEnableInvalid(true);
    // The margin set while invalidation was off was stored but not queued. Queuing the element now
    // brings it into effect: 480 - 100 - 20 = 360.
    element->invalidLayout();
    LayoutEngine::update();
    EXPECT_EQ(element->x(), 360);
}

TEST_F(LayoutSpriteTest, StretchedSizesAreForgotten) {
    element->setWidthResizeType(LayoutSprite::ResizeType::Child2Parent);
    element->setLayoutWidth(10);
    element->setLayoutHeight(20);
    // The width is stretched to the parent and so can be worked out again; the height has no such
    // type, is a given value, and must be kept.
    element->invalidLayoutDimensions();
    EXPECT_TRUE(std::isnan(element->layoutWidth()));
    EXPECT_EQ(element->layoutHeight(), 20);
}

TEST_F(LayoutSpriteTest, AFilterReplacesTheOthers) {
    platform::addDisplayClasses();
    // The filter's type arrives as text, so its class is registered before the text names it.
    ClassManager::registerClass(platform::GlowFilter::reflection());
    element->setFilter("type:DropShadow,distance:2");
    element->setFilter("type:Glow,color:0x00FF00,blurX:3");
    ASSERT_EQ(element->filters().size(), 1U);
    const auto* glow = dynamic_cast<const platform::GlowFilter*>(element->filters()[0].get());
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->color, 0x00FF00U);
    EXPECT_EQ(glow->blurX, 3);
    EXPECT_THAT(errorOf([&] { element->setFilter("color:1"); }), HasSubstr("type"));
    // The text without a type was refused before the list was touched, so the previous filter is
    // still in place.
    EXPECT_EQ(element->filters().size(), 1U);
}

} // namespace
} // namespace tamblor::framework
