/*
 * Drives the static layout engine on a small display tree and compares the positions and sizes it
 * writes with values worked out by hand. A typical test sets margins, paddings or resize types on
 * elements, which queues them, then calls update(), which sizes fitting and stretched elements,
 * places the enabled ones and empties the queues. The engine's state is static and therefore
 * shared, so the fixture sets the stage size and initialises the engine again before each of its
 * tests. Later tests add a style sheet, and the last one goes through markup as well. Unless a
 * test nests its own container, the horizontal room is 480.
 */
#include "framework/layoutengine/layout_engine.hpp"

#include "framework/asxml/object_search.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "framework/test_screen.hpp"
#include "platform/stage.hpp"
#include "support/test_runtime.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using support::errorOf;
using testing::StartsWith;

/// An element that draws a box of that size, so that its drawn size is known.
std::shared_ptr<LayoutSprite> block(double width, double height = 10) {
    // No layout size is set here, so layoutWidth() and layoutHeight() stay NaN and the engine has
    // to fall back on the drawing.
    auto element = std::make_shared<LayoutSprite>();
    element->graphics().fillRect({0, 0, width, height}, 0);
    return element;
}

// Horizontal margins of a test case. An empty text means that the setter is not called at all,
// which differs from a margin of "0%" or "0px".
struct Margins {
    const char* left = "";
    const char* right = "";
};

void setHorizontal(LayoutSprite& element, const Margins& margins) {
    if (*margins.left) {
        element.setMarginLeft(margins.left);
    }
    if (*margins.right) {
        element.setMarginRight(margins.right);
    }
    // Setting a margin already enables an element; the explicit call covers the cases that have no
    // margin to set.
    element.enable();
}

class LayoutEngineTest : public testing::Test {
protected:
    void SetUp() override {
        runtime->stage().addChild(base);
        // The base container is measured by these dimensions and not by what is drawn in it, so
        // the children a test adds do not change the room they are given.
        LayoutEngine::setStageDims(Dimensions{480, 320});
        LayoutEngine::init(runtime->stage(), *base, "");
    }

    void init(std::string_view sheet) { LayoutEngine::init(runtime->stage(), *base, sheet); }

    support::TestRuntime runtime;
    std::shared_ptr<platform::Sprite> base = std::make_shared<platform::Sprite>();
};

// With a child of 100 in 480, the free room is 380. A right margin of 20px gives 480 - 100 - 20 =
// 360. Two percentages share the free room in proportion: 25% and 75% give 380 * 25 / 100 = 95,
// and two zeros are treated as equal shares, 190. A single percentage is taken of the whole
// container instead: 10% is 48 from the left, or 480 - 100 - 48 = 332 from the right. A left
// margin in pixels decides alone, whatever the right one says.
TEST_F(LayoutEngineTest, PlacesAChildFromItsMargins) {
    struct Case {
        const char* name;
        Margins margins;
        double x;
    };
    const Case cases[] = {
        {"left", {"20px"}, 20},
        {"right", {"", "20px"}, 360},
        {"the left wins", {"20px", "40px"}, 20},
        {"centred", {"50%", "50%"}, 190},
        {"a quarter of the room before", {"25%", "75%"}, 95},
        {"two zero percentages centre", {"0%", "0%"}, 190},
        {"a percentage alone", {"10%"}, 48},
        {"a right percentage alone", {"", "10%"}, 332},
        {"pixels and a percentage", {"10px", "25%"}, 10},
        {"no margin", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto child = block(100);
        base->addChild(child);
        setHorizontal(*child, c.margins);
        // The case without margins calls no margin setter and adding a child queues nothing, so
        // the child is queued by hand.
        LayoutEngine::invalid(*child);
        LayoutEngine::update();
        EXPECT_EQ(child->x(), c.x);
        // The child is taken out again so that the next case lays out its own child alone.
        base->removeChild(*child);
    }
}

// A stretched child takes what its margins leave: 480 - 10 - 30 = 440, or 480 - 48 - 48 = 384.
// Once the maximum width applies, the spare 480 - 300 = 180 is divided in proportion to the
// margins, so 10px and 30px give 180 * 10 / 40 = 45. With one margin or none the capped child is
// centred at 90, and the single 10px is not kept as a distance.
TEST_F(LayoutEngineTest, StretchesAChildToItsContainer) {
    struct Case {
        const char* name;
        Margins margins;
        double maxWidth;
        double width;
        double x;
    };
    // An unset maximum means no cap. It is NaN, so code that handles it has to test for NaN and
    // not compare.
    const double none = platform::UNSET;
    const Case cases[] = {
        {"pixels", {"10px", "30px"}, none, 440, 10},
        {"percentages", {"10%", "10%"}, none, 384, 48},
        {"capped between two margins", {"10px", "30px"}, 300, 300, 45},
        {"capped with one margin", {"10px"}, 300, 300, 90},
        {"capped without margins", {}, 300, 300, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto child = block(100);
        base->addChild(child);
        setHorizontal(*child, c.margins);
        child->setMaxWidth(c.maxWidth);
        child->setWidthResizeType(LayoutSprite::ResizeType::Child2Parent);
        LayoutEngine::update();
        EXPECT_EQ(child->layoutWidth(), c.width);
        EXPECT_EQ(child->x(), c.x);
        base->removeChild(*child);
    }
}

TEST_F(LayoutEngineTest, PaddingsNarrowTheInnerBox) {
    auto box = block(480);
    box->setLayoutWidth(480);
    box->setPaddingLeft("10px");
    box->setPaddingRight("10%");
    base->addChild(box);
    auto child = block(100);
    box->addChild(child);
    // The paddings take 10 and 10% of 480 = 48, which leaves an inner box of 422 starting at 10.
    // The centred child then stands at 10 + (422 - 100) / 2 = 171.
    setHorizontal(*child, {"50%", "50%"});
    LayoutEngine::update();
    EXPECT_EQ(child->x(), 171);
}

TEST_F(LayoutEngineTest, RoundsTheBoxDownAndPositionsHalfUp) {
    auto box = std::make_shared<LayoutSprite>();
    // The fraction is dropped before the margins are applied: 480 - 100 - 20 = 360. Keeping 480.7
    // would give 360.7, which rounds to 361.
    box->setLayoutWidth(480.7);
    base->addChild(box);
    auto child = block(100);
    box->addChild(child);
    setHorizontal(*child, {"", "20px"});
    auto wide = block(100);
    // The minimum size replaces the container's smaller width for this child alone, so it stands
    // at 600 - 100 - 20 = 480 while its siblings still reckon with 480 of room.
    wide->setContainerMinSize(Axis::Horizontal, 600);
    box->addChild(wide);
    setHorizontal(*wide, {"", "20px"});
    auto half = block(100);
    box->addChild(half);
    half->setMarginLeft("10.5px");
    auto negative = block(100);
    box->addChild(negative);
    // Half up means towards positive infinity, so 10.5 becomes 11 but -0.5 becomes 0. Rounding
    // halves away from zero would give -1 here.
    negative->setMarginLeft("-0.5px");
    LayoutEngine::update();
    EXPECT_EQ(child->x(), 360);
    EXPECT_EQ(wide->x(), 480);
    EXPECT_EQ(half->x(), 11);
    EXPECT_EQ(negative->x(), 0);
}

TEST_F(LayoutEngineTest, AChildThatIsNotEnabledKeepsItsPlaceButIsStretched) {
    auto child = block(100);
    base->addChild(child);
    child->setMarginLeft("10px");
    child->setWidthResizeType(LayoutSprite::ResizeType::Child2Parent);
    // This must follow setMarginLeft(), since setting a margin enables the element again.
    child->disable();
    // Moves the element without touching its margin. The 33 then shows that placement was skipped,
    // although the margin still counts for the stretched width: 480 - 10 = 470.
    child->setSuperX(33);
    LayoutEngine::update();
    EXPECT_EQ(child->x(), 33);
    EXPECT_EQ(child->layoutWidth(), 470);
}

TEST_F(LayoutEngineTest, APlainContainerGivesItsDrawnSizeWithoutPaddings) {
    auto plain = std::make_shared<platform::Sprite>();
    plain->graphics().fillRect({0, 0, 200, 50}, 0);
    base->addChild(plain);
    auto child = block(100);
    plain->addChild(child);
    // A plain sprite has no layout size, so its drawn 200 is the room: 200 - 100 - 0 = 100. Using
    // the stage width would give 380.
    setHorizontal(*child, {"", "0px"});
    LayoutEngine::update();
    EXPECT_EQ(child->x(), 100);
}

TEST_F(LayoutEngineTest, EachChildTakesTheBoxAsTheChildrenBeforeItLeftIt) {
    // The plain container is as wide as its children: 40 before the first one moves 50 to the right, 90 after.
    // The last child stands against the right edge of that box.
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "moved by a placement below a plain child" : "moved as a direct child");
        auto plain = std::make_shared<platform::Sprite>();
        base->addChild(plain);
        auto first = block(40);
        if (nested) {
            auto holder = std::make_shared<platform::Sprite>();
            plain->addChild(holder);
            holder->addChild(first);
        } else {
            plain->addChild(first);
        }
        // Once moved, this block covers 50 to 90, so the last child belongs at 90 - 30 = 60. A box
        // measured once before the loop over the children would still be 40 wide and give 10.
        setHorizontal(*first, {"50px"});
        auto last = block(30);
        plain->addChild(last);
        setHorizontal(*last, {"", "0px"});
        LayoutEngine::update();
        EXPECT_EQ(first->x(), 50);
        EXPECT_EQ(last->x(), 60);
        base->removeChild(*plain);
    }
}

TEST_F(LayoutEngineTest, AFittingParentGrowsToItsGreatestNeed) {
    auto parent = block(200, 200);
    // The parent's own drawing of 200 must not count towards its need, which is the wider child's
    // 120.
    parent->setWidthResizeType(LayoutSprite::ResizeType::Parent2Child);
    base->addChild(parent);
    auto wide = block(120);
    auto narrow = block(80);
    parent->addChild(wide);
    parent->addChild(narrow);
    LayoutEngine::invalid(*wide); // adding a child invalidates nothing
    LayoutEngine::update();
    EXPECT_EQ(parent->layoutWidth(), 120);
    EXPECT_TRUE(std::isnan(parent->layoutHeight())) << "the height does not fit";

    parent->setPaddingLeft("5px");
    parent->setPaddingRight("10%");
    narrow->setMarginLeft("10px");
    narrow->setMarginRight("20%");
    narrow->graphics().clear();
    narrow->graphics().fillRect({0, 0, 100, 10}, 0);
    LayoutEngine::invalid(*narrow);
    LayoutEngine::update();
    // Pixels are added and percentages divided out, from the inside outwards. The narrow child
    // needs 10 + 100 = 110, which is 80% of the inner box beside its 20% margin, so that box is
    // 110 / 0.8 = 137.5, more than the other child's 120. The left padding makes 142.5, which is
    // 90% of the parent beside its 10% padding, so the parent is about 158.33 wide.
    EXPECT_NEAR(parent->layoutWidth(), (110 / 0.8 + 5) / 0.9, 1e-9);
}

TEST_F(LayoutEngineTest, WhatNeverSizesAFittingParent) {
    auto parent = block(50, 50);
    parent->setWidthResizeType(LayoutSprite::ResizeType::Parent2Child);
    base->addChild(parent);
    auto plain = std::make_shared<platform::Sprite>();
    plain->graphics().fillRect({0, 0, 300, 10}, 0);
    parent->addChild(plain);
    auto centred = block(400);
    // Margins of 50% and 50% leave no share for the element itself, so the fitting formula would
    // divide 400 by 1 - 1 = 0. Such a child is left out, as is the plain sprite, and the parent's
    // width stays unset.
    centred->setMarginLeft("50%");
    centred->setMarginRight("50%");
    parent->addChild(centred);
    LayoutEngine::invalid(*plain);
    LayoutEngine::update();
    EXPECT_TRUE(std::isnan(parent->layoutWidth()));
}

TEST_F(LayoutEngineTest, AnInnerFittingElementGrowsFirst) {
    auto outer = std::make_shared<LayoutSprite>();
    outer->setWidthResizeType(LayoutSprite::ResizeType::Parent2Child);
    base->addChild(outer);
    auto inner = std::make_shared<LayoutSprite>();
    inner->setWidthResizeType(LayoutSprite::ResizeType::Parent2Child);
    inner->setMarginLeft("10px");
    outer->addChild(inner);
    auto leaf = block(70);
    inner->addChild(leaf);
    leaf->setMarginRight("5px");
    // The elements were queued for layout before they were put together, as markup does; the sheet then invalidates
    // them again once the tree stands.
    LayoutEngine::update();
    // Invalidating the leaf also queues the fitting ancestors above it, which is how both inner
    // and outer get measured again.
    LayoutEngine::invalid(*leaf);
    LayoutEngine::update();
    // The leaf needs 70 + 5 = 75, and the inner element with its own margin needs 75 + 10 = 85 of
    // the outer one. Measuring the outer element first would use an inner width that is not known
    // yet.
    EXPECT_EQ(inner->layoutWidth(), 75);
    EXPECT_EQ(outer->layoutWidth(), 85);
}

TEST_F(LayoutEngineTest, ClipsWithOneMaskAtTheElement) {
    auto child = block(300, 300);
    child->setMarginLeft("15px");
    child->setOverflowHidden(true);
    // The height is left out on purpose, because clipping needs both layout dimensions and must
    // refuse to guess the other from the drawing of 300.
    child->setLayoutWidth(100);
    base->addChild(child);
    const std::string error = errorOf([] { LayoutEngine::update(); });
    EXPECT_EQ(error, "you must define property layoutWidth and layoutHeight if you set overflowHidden to true");
    // The queues keep their entries, so the error comes back until the element is fixed.
    EXPECT_EQ(errorOf([] { LayoutEngine::update(); }), error);
    child->setLayoutHeight(40);
    LayoutEngine::update();
    const platform::NodePtr mask = child->mask();
    ASSERT_TRUE(mask);
    // The mask is a sibling of the element and not its child, so its position is in the
    // container's coordinates and has to follow the element at each placement.
    EXPECT_EQ(mask->parent(), base.get());
    EXPECT_EQ(mask->x(), 15);
    EXPECT_EQ(mask->localBounds(), (platform::Rect{0, 0, 100, 40}));
    child->setMarginLeft("25px");
    LayoutEngine::update();
    // The same node is moved and reused. A new mask at each update would pile up nodes in the
    // container.
    EXPECT_EQ(child->mask(), mask);
    EXPECT_EQ(mask->x(), 25);
}

TEST_F(LayoutEngineTest, AFrameWithoutWorkDoesNothing) {
    auto child = block(100);
    child->setBackgroundColor("red");
    child->setMarginLeft("4px");
    base->addChild(child);
    // No frame has been advanced when the position is read below, so the first layout is done by
    // this call itself.
    LayoutEngine::start();
    EXPECT_EQ(child->x(), 4);
    // Two markers for work that should not happen: a placement would put x back to 4, and a
    // redraw, no longer finding the drawing under its usual name, would add a new graphics_sprite.
    child->setSuperX(77);
    child->childByName("graphics_sprite")->setName("drawn");
    runtime->advanceFrames(3);
    EXPECT_EQ(child->x(), 77) << "nothing was laid out";
    EXPECT_FALSE(child->childByName("graphics_sprite")) << "nothing was redrawn";
    child->setMarginLeft("6px");
    runtime->advanceFrames(1);
    EXPECT_EQ(child->x(), 6) << "the frame handler lays out what was invalidated";
}

TEST_F(LayoutEngineTest, AnUpdateBelowAnotherBaseEmptiesBothQueues) {
    auto left = std::make_shared<LayoutSprite>();
    auto right = std::make_shared<LayoutSprite>();
    base->addChild(left);
    base->addChild(right);
    auto a = block(10);
    auto b = block(10);
    left->addChild(a);
    right->addChild(b);
    a->setMarginLeft("5px");
    b->setMarginLeft("5px");
    // Lays out the elements below left, yet drops the entry of b too. The update of the whole tree
    // that follows finds nothing queued, so b stays at 0 despite its 5px margin. A caller that
    // updates a part of the tree has to invalidate the rest again.
    LayoutEngine::update(left.get());
    LayoutEngine::update();
    EXPECT_EQ(a->x(), 5);
    EXPECT_EQ(b->x(), 0);
}

TEST_F(LayoutEngineTest, InvalidationQueuesTheChainOfFittingAncestors) {
    auto top = std::make_shared<LayoutSprite>();    // not fitting: ends the chain
    auto middle = std::make_shared<LayoutSprite>(); // fitting
    auto bottom = std::make_shared<LayoutSprite>(); // fitting
    top->setWidthResizeType(LayoutSprite::ResizeType::None);
    middle->setWidthResizeType(LayoutSprite::ResizeType::Parent2Child);
    bottom->setHeightResizeType(LayoutSprite::ResizeType::Parent2Child);
    base->addChild(top);
    top->addChild(middle);
    middle->addChild(bottom);
    auto leaf = block(10);
    bottom->addChild(leaf);
    // Empties the queues first, because an element that is still queued would not be reset by the
    // invalidation below.
    LayoutEngine::update();
    // Queuing an element sets its minimum to 0, so a 50 that survives shows that the element was
    // not queued by the call.
    middle->setMinimum(Axis::Horizontal, 50);
    bottom->setMinimum(Axis::Vertical, 50);
    top->setMinimum(Axis::Horizontal, 50);
    // The walk goes up from the leaf through parents that fit on either axis, here bottom by
    // height and middle by width, and stops at top, which fits on neither.
    LayoutEngine::invalid(*leaf);
    EXPECT_EQ(middle->box(Axis::Horizontal).minimum, 0);
    EXPECT_EQ(bottom->box(Axis::Vertical).minimum, 0);
    EXPECT_EQ(top->box(Axis::Horizontal).minimum, 50);
    // In both queues already: nothing is set to 0 again.
    middle->setMinimum(Axis::Horizontal, 50);
    LayoutEngine::invalid(*bottom);
    EXPECT_EQ(middle->box(Axis::Horizontal).minimum, 50);
}

TEST_F(LayoutEngineTest, AResizeQueuesTheWholeTreeAndKeepsTheLayoutSize) {
    auto child = block(100);
    child->setMarginRight("0px");
    base->addChild(child);
    LayoutEngine::update();
    // Any position other than the margin's would do: it shows that the resize alone queued the
    // child, since no margin is set afterwards.
    child->setSuperX(1);
    runtime->stage().resize(800, 600);
    LayoutEngine::update();
    // The layout still reckons with 480: 480 - 100 - 0 = 380. Taking the new stage width of 800
    // would give 700.
    EXPECT_EQ(child->x(), 380);
}

TEST_F(LayoutEngineTest, SizesLeaveTheHitAreaOut) {
    auto element = block(80);
    element->setLayoutWidth(120);
    // A layout size wins over the drawn 80.
    EXPECT_EQ(LayoutEngine::getObjectDimensions(*element).width, 120);
    EXPECT_EQ(LayoutEngine::getObjectDimensions(*base), (Dimensions{480, 320}));
    auto clickable = block(50, 20);
    auto hit = std::make_shared<platform::Sprite>();
    hit->setName("clickable_sprite");
    hit->graphics().fillRect({-30, -30, 200, 200}, 0);
    clickable->addChild(hit);
    clickable->addChild(std::make_shared<platform::Sprite>());
    EXPECT_EQ(LayoutEngine::getObjectDimensions(*clickable), (Dimensions{50, 20}));
    // The hit area was added first, at index 0, and is found behind the other child afterwards.
    // Measuring therefore changes the order of the children, so an index taken before the call may
    // no longer hold.
    EXPECT_EQ(clickable->childAt(1), hit);
}

TEST_F(LayoutEngineTest, GivesAPositionAsAMargin) {
    auto child = block(100);
    base->addChild(child);
    child->setSuperX(300);
    struct Case {
        const char* property;
        MarginObject::Type unit;
        double value;
    };
    using T = MarginObject::Type;
    // The inverse of placement: with x = 300 and a width of 100, the right margin is 480 - 300 -
    // 100 = 80. Percentages are of the whole container, 300 / 480 = 62.5%, as for a margin that
    // stands alone.
    const Case cases[] = {
        {"marginLeft", T::Pixel, 300},
        {"marginRight", T::Pixel, 80},
        {"marginLeft", T::Percent, 62.5},
        {"marginRight", T::Percent, 80.0 / 480 * 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        EXPECT_DOUBLE_EQ(LayoutEngine::getChildPositionInUnit(*child, c.property, c.unit), c.value);
    }
    EXPECT_EQ(errorOf([&] { (void)LayoutEngine::getChildPositionInUnit(*child, "x", T::Pixel); }),
              "wrong value for property (x)");
}

TEST_F(LayoutEngineTest, TheSheetAppliesClassThenNameThenId) {
    // All three kinds of rule match this element. They are applied from class to name to id, so
    // margin-top ends as 3px whatever the order in the sheet, and the 10px left margin of the
    // class survives because no later rule sets it.
    auto button = block(100);
    button->setName("go");
    button->setId("play");
    auto other = block(100);
    // With a class of its own, this element no longer answers to .LayoutSprite and so gets neither
    // of that rule's margins.
    other->setClassname("hcenter");
    base->addChild(button);
    base->addChild(other);
    init(".LayoutSprite{margin-top:1px;margin-left:10px;}*go{margin-top:2px;}#play{margin-top:3px;}"
         ".hcenter{margin-left:50%;margin-right:50%;}");
    LayoutEngine::update();
    EXPECT_EQ(button->marginTop(), "3px");
    EXPECT_EQ(button->x(), 10);
    EXPECT_EQ(button->y(), 3);
    EXPECT_FALSE(other->marginTop()) << "a markup class replaces the class name";
    EXPECT_EQ(other->x(), 190);
}

TEST_F(LayoutEngineTest, TheSheetConvertsItsValues) {
    auto element = block(100);
    element->setProperty("resizeObject", "self");
    base->addChild(element);
    init("#a{overflow-hidden:yes;layout-width:;layout-height:abc;}");
    element->setId("a");
    // The element had no id when init() went over the tree, so the sheet has to be applied again
    // for the #a rule to match.
    LayoutEngine::applyCSS(*base);
    EXPECT_TRUE(element->overflowHidden());
    // An empty number becomes 0, which is a real width, while text that is no number becomes NaN,
    // which leaves the height unset.
    EXPECT_EQ(element->layoutWidth(), 0);
    EXPECT_TRUE(std::isnan(element->layoutHeight()));
}

TEST_F(LayoutEngineTest, RefusesWhatTheSheetCannotSay) {
    auto element = block(100);
    element->setId("a");
    base->addChild(element);
    struct Case {
        const char* sheet;
        std::string error;
    };
    // Blanks are not trimmed. One before the brace becomes part of the selector, one before the
    // colon part of the property name, and one after the colon part of the value, so each of them
    // makes the rule fail. A selector also needs its leading sign and may hold no hyphen.
    const Case cases[] = {
        {".btn {margin-left:10px;}", "invalid stylename .btn , "},
        {"#my-id{margin-left:10px;}", "invalid stylename #my-id, "},
        {"a{margin-left:10px;}", "invalid stylename a, "},
        {"#a{margin-left : 10px;}", "property marginLeft  not available on LayoutSprite. Available properties are : \n"
                                    "widthResizeType\nheightResizeType\nresizeObject\nmarginLeft\n"},
        {"#a{widthResizeType: none;}", "wrong value for param widthResizeType ( none)"},
        {"#a{color:red;}", "property color not available"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sheet);
        // Just the start of the message is compared, because the list of available properties goes
        // on after the part given here.
        EXPECT_THAT(errorOf([&] { init(c.sheet); }), StartsWith(c.error));
    }
}

} // namespace
} // namespace tamblor::framework

namespace tamblor::framework {
namespace {

// Repeats sums of the engine tests with values that arrive as text from markup and sheet, so a
// difference here but not there points at parsing or at the order in which things are applied. For
// instance, the fitting parent is again (110 / 0.8 + 5) / 0.9, about 158.33, with its child's
// margins coming from markup and its own paddings from the sheet.
TEST(LayoutFromMarkup, PlacesAndSizesWhatTheSheetSays) {
    struct Case {
        const char* name;
        const char* markup;
        const char* sheet;
        double x;
        double width;
    };
    const Case cases[] = {
        {"centred by two percentages", R"(<is id="e" layoutWidth="100" layoutHeight="10"/>)",
         "#e{margin-left:50%;margin-right:50%;}", 190, 100},
        {"paddings in pixels and percent",
         R"(<is id="box" layoutWidth="480" layoutHeight="100"><is id="e" layoutWidth="100" layoutHeight="10"/></is>)",
         "#box{padding-left:10px;padding-right:10%;}#e{margin-left:50%;margin-right:50%;}", 171, 100},
        {"stretched and capped", R"(<is id="e"/>)",
         "#e{width-resize-type:child2parent;max-width:300;margin-left:10px;margin-right:30px;}", 45, 300},
        {"a fitting parent",
         R"(<is id="e" widthResizeType="parent2child"><is layoutWidth="100" layoutHeight="10"
                                                     marginLeft="10px" marginRight="20%"/></is>)",
         "#e{padding-left:5px;padding-right:10%;margin-left:0px;}", 0, (110 / 0.8 + 5) / 0.9},
        {"the id wins over the class", R"(<is id="e" class="c" layoutWidth="10"/>)",
         ".c{margin-left:5px;}#e{margin-left:7px;}", 7, 10},
        {"x writes the left margin", R"(<is id="e" x="12" layoutWidth="10"/>)", "", 12, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new screen for each case, since the cases reuse the same ids.
        TestScreen screen;
        // No update() follows, so the build has to leave the tree laid out.
        screen.build(c.markup, c.sheet);
        const auto element = screen.get<LayoutSprite>("e");
        EXPECT_EQ(element->x(), c.x);
        EXPECT_NEAR(element->width(), c.width, 1e-9);
    }
}

} // namespace
} // namespace tamblor::framework
