/*
 * Checks how the display tree measures itself, moves children between parents, and finds the node
 * under the pointer. The `Pointer` fixture builds one small scene and lets listeners append to a
 * string, so that a test compares the whole order of events at once. The hit test is held against
 * `plainTarget` and `drawnAt`, a slow second version of the same rules, over a grid of points in
 * several trees, each built once in the stage and once in its scene.
 */
#include "platform/error.hpp"
#include "platform/input.hpp"
#include "platform/shape.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace tamblor::platform {
namespace {

SpritePtr addBox(Container& parent, std::string_view name, const Rect& area) {
    auto box = parent.emplaceChild<Sprite>();
    box->setName(name);
    box->graphics().fillRect(area, BLACK, 0);
    return box;
}

TEST(DisplayTree, MeasuresSizesAndWritesThemAsScales) {
    Sprite parent;
    // With no content there is no width to scale, so the request changes nothing.
    parent.setWidth(50);
    EXPECT_EQ(parent.scaleX(), 1);

    // A hidden child still counts towards the size, while an empty one adds nothing wherever it
    // lies, so the width is 20 and not more than 500.
    addBox(parent, "hidden", {10, 0, 20, 4})->setVisible(false);
    addBox(parent, "empty", {})->setX(500);
    EXPECT_EQ(parent.width(), 20);
    parent.setScaleX(-1);
    // The content is 20 wide, so 50 asks for a scale of 2.5, and the sign that was there is kept:
    // -2.5. The local bounds stay as they were, since they leave out the node's own scale.
    parent.setWidth(50);
    EXPECT_EQ(parent.scaleX(), -2.5);
    EXPECT_EQ(parent.localBounds(), (Rect{10, 0, 20, 4}));
    parent.setRotationDegrees(90);
    EXPECT_NEAR(parent.height(), 50, 1e-9);
}

TEST(DisplayTree, MovesChildrenWithoutTheVirtualRemoval) {
    // Adding a child that already has a parent must take it out of there without a call to an
    // overridden `removeChild`, which fails the test here.
    struct Strict : Sprite {
        void removeChild(Node&) override { ADD_FAILURE(); }
    };
    const auto parent = std::make_shared<Strict>();
    const auto a = addBox(*parent, "a", {});
    const auto b = addBox(*parent, "b", {});
    parent->addChild(a);
    EXPECT_EQ(parent->children(), (std::vector<NodePtr>{b, a}));
    b->addChild(a);
    EXPECT_EQ(parent->numChildren(), 1);
    // `a` lies in `b`, which lies in `parent`, so this would close a circle. The next call is
    // refused for its index, since `parent` has one child by now, and `a` must still be in `b`
    // after both.
    EXPECT_THROW(a->addChild(parent), Error);
    EXPECT_THROW(parent->addChildAt(a, 2), Error);
    EXPECT_EQ(a->parent(), b.get());
}

/// A panel over a backdrop, at twice the size. The panel holds a button and a plain shape.
class Pointer : public testing::Test {
protected:
    Pointer() {
        root->setScale(2);
        // With the root doubled, the shape covers x 60 to 80 and y 0 to 20 of the stage, and the
        // button 0 to 40 both ways. So (30, 10) lies on the button and (70, 10) on the shape.
        panel->emplaceChild<Shape>(10, 10, BLACK)->setX(30);
    }

    void record(Node& node, std::initializer_list<std::string_view> types) {
        for (const std::string_view type : types) {
            node.addEventListener(
                type, [this](PointerEvent& event) { log += event.type() + ":" + event.targetNode().name() + " "; });
        }
    }

    support::TestRuntime runtime;
    // The members from here on are initialised in this order, and each box is added to one made
    // before it, so they cannot be reordered freely.
    Input& input = runtime->input();
    SpritePtr root = addBox(runtime->stage(), "root", {});
    SpritePtr backdrop = addBox(*root, "backdrop", {0, 0, 100, 100});
    SpritePtr panel = addBox(*root, "panel", {});
    SpritePtr button = addBox(*panel, "button", {0, 0, 20, 20});
    std::string log;
};

TEST_F(Pointer, FindsItsTarget) {
    const auto targets = [&] {
        return runtime->stage().pointerTarget({30, 10}).name() + " " + runtime->stage().pointerTarget({70, 10}).name();
    };
    // A plain shape is not a target itself, so a hit on it goes to the panel that holds it.
    EXPECT_EQ(targets(), "button panel");
    panel->setMouseEnabled(false);
    EXPECT_EQ(targets(), "button backdrop");
    panel->setMouseChildren(false);
    EXPECT_EQ(targets(), "backdrop backdrop");
    panel->setMouseEnabled(true);
    EXPECT_EQ(targets(), "panel panel");
    // On the stage the mask covers x 50 to 150, so it cuts away the button's point at 30 and keeps
    // the shape's at 70. The mask lies on top of everything, yet is no target.
    panel->setMask(addBox(*root, "mask", {25, 0, 50, 50}));
    EXPECT_EQ(targets(), "backdrop panel");
    panel->setVisible(false);
    EXPECT_EQ(targets(), "backdrop backdrop");
}

/// The hit test as the rules say it, one node at a time from the stage's coordinates, with none of the walk's
/// shortcuts. @return whether a drawing of `node` or of a shown child contains `global`
bool drawnAt(const Node& node, Point global) {
    if (node.drawingContains(node.globalToLocal(global))) {
        return true;
    }
    if (const Container* container = node.asContainer()) {
        for (const NodePtr& child : container->children()) {
            // A child that serves as a mask is not drawn itself. Whether the mask is visible is
            // not asked, so a hidden one still cuts.
            if (child->visible() && !child->isMask() && (!child->mask() || drawnAt(*child->mask(), global)) &&
                drawnAt(*child, global)) {
                return true;
            }
        }
    }
    return false;
}

/// @return the node that a press targets, as `Stage::pointerTarget` or `Stage::touchTarget` gives it, or null
Node* plainTarget(Node& node, Point global, bool touch) {
    const bool takesHits = touch || node.mouseEnabled();
    if (const Container* container = node.asContainer()) {
        // Later children are drawn over earlier ones, so the walk goes from the last to the first
        // and the topmost hit wins.
        for (auto child = container->children().rbegin(); child != container->children().rend(); ++child) {
            Node& next = **child;
            if (!next.visible() || next.isMask() || (touch && !next.touchable()) ||
                (next.mask() && !drawnAt(*next.mask(), global))) {
                continue;
            }
            // Such a child is searched for a target of its own, and when it gives none the walk
            // goes on to the siblings below it. Any other child counts as part of this node's
            // drawing, and a hit on it is a hit on this node.
            if (touch || (container->mouseChildren() && next.isInteractive())) {
                if (Node* hit = plainTarget(next, global, touch)) {
                    return hit;
                }
            } else if (takesHits && drawnAt(next, global)) {
                return &node;
            }
        }
    }
    return takesHits && node.drawingContains(node.globalToLocal(global)) ? &node : nullptr;
}

TEST(HitTest, FindsWhatThePlainRulesFind) {
    struct Case {
        const char* name;
        std::function<void(Container& root)> build;
    };
    // Drawings sit on whole pixels and the points between them, so that no case rests on the last bit.
    const auto box = [](Container& parent, std::string_view name, const Rect& area) {
        return addBox(parent, name, area);
    };
    const Case cases[] = {
        {"moved boxes in boxes",
         [&](Container& root) {
             const SpritePtr a = box(root, "a", {0, 0, 40, 40});
             a->setPosition(10, 20);
             const SpritePtr b = box(*a, "b", {5, 5, 30, 10});
             b->setPosition(20, -10);
             box(*b, "c", {-30, 0, 20, 60})->setPosition(3, 7);
         }},
        {"scaled, mirrored and flattened",
         [&](Container& root) {
             const SpritePtr a = box(root, "a", {0, 0, 20, 20});
             a->setScale(2);
             const SpritePtr b = box(*a, "b", {0, 0, 16, 8});
             b->setScaleX(-1);
             b->setPosition(30, 4);
             const SpritePtr c = box(*b, "c", {0, 0, 8, 8});
             c->setScaleY(0.5);
             box(*a, "flat", {0, 0, 50, 50})->setScaleY(0);
         }},
        {"turned",
         [&](Container& root) {
             const SpritePtr a = box(root, "a", {0, 0, 30, 10});
             a->setPosition(50, 10);
             a->setRotationDegrees(90);
             const SpritePtr b = box(*a, "b", {0, 0, 20, 20});
             b->setPosition(10, 0);
             b->setRotationDegrees(30);
         }},
        {"masked by a sibling, by a child and by a hidden mask",
         [&](Container& root) {
             const SpritePtr a = box(root, "a", {0, 0, 80, 80});
             const SpritePtr sibling = box(root, "siblingMask", {10, 10, 30, 30});
             a->setMask(sibling);
             const SpritePtr b = box(root, "b", {0, 0, 60, 60});
             b->setPosition(20, 20);
             const SpritePtr child = box(*b, "childMask", {0, 0, 20, 40});
             child->setPosition(15, 0);
             child->setVisible(false);
             b->setMask(child);
             box(*b, "inB", {0, 0, 10, 10})->setPosition(18, 18);
         }},
        {"hidden nodes over shown ones",
         [&](Container& root) {
             box(root, "under", {0, 0, 90, 90});
             const SpritePtr hidden = box(root, "hidden", {0, 0, 90, 90});
             hidden->setVisible(false);
             box(*hidden, "underHidden", {0, 0, 50, 50});
             const SpritePtr shown = box(root, "shown", {});
             box(*shown, "inShown", {30, 30, 20, 20})->setVisible(false);
             box(*shown, "alsoInShown", {40, 40, 20, 20});
         }},
        {"mouse-disabled nodes and hit areas",
         [&](Container& root) {
             const SpritePtr button = box(root, "button", {0, 0, 50, 50});
             button->setMouseChildren(false);
             // The face reaches x 70 while the button's own drawing ends at 50. With
             // `mouseChildren` off, the part that sticks out must still give the button.
             box(*button, "buttonFace", {10, 10, 60, 20});
             const SpritePtr off = box(root, "off", {40, 0, 40, 90});
             off->setMouseEnabled(false);
             box(*off, "onInOff", {50, 50, 10, 10});
             off->emplaceChild<Shape>(20, 20, BLACK)->setPosition(60, 10);
             const SpritePtr area = box(root, "area", {});
             area->emplaceChild<Shape>(30, 30, BLACK)->setPosition(5, 60);
             box(*area, "offInArea", {0, 70, 20, 20})->setMouseEnabled(false);
         }},
        {"untouchable parts of the scene",
         [&](Container& root) {
             const SpritePtr a = box(root, "a", {0, 0, 60, 60});
             const SpritePtr cover = box(root, "cover", {20, 20, 60, 60});
             cover->setTouchable(false);
             box(*a, "inA", {10, 10, 20, 20})->setTouchable(false);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::TestRuntime runtime;
        Stage& stage = runtime->stage();
        const SpritePtr interfaceRoot = addBox(stage, "interface", {});
        interfaceRoot->setPosition(4, 2);
        const SpritePtr sceneRoot = addBox(stage.scene(), "scene", {});
        sceneRoot->setPosition(4, 2);
        c.build(*interfaceRoot);
        c.build(*sceneRoot);
        int hits = 0;
        // Steps of 1.5 from -4.3 give fractions of .2 and .7, or .3 and .8 below zero, so no point
        // falls on a whole or half pixel. That makes 77 by 77 points for each tree.
        for (double y = -4.3; y < 110; y += 1.5) {
            for (double x = -4.3; x < 110; x += 1.5) {
                SCOPED_TRACE(testing::Message() << "at " << x << ", " << y);
                Node* expected = plainTarget(stage, {x, y}, false);
                ASSERT_EQ(&stage.pointerTarget({x, y}), expected ? expected : &stage);
                expected = plainTarget(stage.scene(), {x, y}, true);
                ASSERT_EQ(&stage.touchTarget({x, y}), expected ? expected : &stage.scene());
                // Counts the touch hits only, since `expected` was set anew above. A count of 0
                // would mean that the case compared nothing but misses.
                hits += expected != nullptr;
            }
        }
        EXPECT_GT(hits, 0);
    }
}

TEST_F(Pointer, ClicksOnlyWhenPressAndReleaseShareATarget) {
    root->setMouseEnabled(false);
    record(*root, {PointerEvent::MOUSE_UP, PointerEvent::CLICK});
    runtime.click(*button);
    input.press({10, 10});
    // Released over the backdrop, which gets the `mouseUp`; as the press was on the button, no
    // click follows. Cancelling the next press sends its `mouseUp` to the button, also without a
    // click.
    input.release({150, 150});
    input.press({10, 10});
    input.cancel();
    EXPECT_EQ(log, "mouseUp:button click:button mouseUp:backdrop mouseUp:button ");
}

TEST_F(Pointer, RollsOverWholeSubtrees) {
    record(*panel, {PointerEvent::ROLL_OVER, PointerEvent::ROLL_OUT, PointerEvent::MOUSE_OVER});
    input.move({10, 10});
    // The pointer passes from the button to the shape, both within the panel, so there is a new
    // `mouseOver` but no roll. Hiding the panel then sends `rollOut` at the next frame although
    // the pointer rests.
    input.move({70, 10});
    panel->setVisible(false);
    runtime->advanceFrames();
    EXPECT_EQ(log, "rollOver:panel mouseOver:button mouseOver:panel rollOut:panel ");
}

TEST_F(Pointer, FollowsATargetThatMovesToAnotherParentUnderIt) {
    const SpritePtr other = addBox(*root, "other", {});
    record(*panel, {PointerEvent::ROLL_OVER, PointerEvent::ROLL_OUT});
    record(*other, {PointerEvent::ROLL_OVER, PointerEvent::ROLL_OUT, PointerEvent::MOUSE_OVER});
    input.move({10, 10});
    // Under the pointer still, and still the target: the move sends nothing, but leaving later leaves the new parent.
    other->addChild(button);
    runtime->advanceFrames();
    log += "| ";
    input.move({150, 150});
    // `other` hears a `rollOut` without having had a `rollOver`, and `panel`, under which the
    // button was entered, hears nothing more.
    EXPECT_EQ(log, "rollOver:panel | rollOut:other ");
}

TEST_F(Pointer, AlsoTouchesTheSceneAndKeepsItsTarget) {
    const SpritePtr layer = addBox(runtime->stage().scene(), "layer", {});
    const SpritePtr zone = addBox(*layer, "zone", {0, 0, 40, 40});
    addBox(*layer, "cover", {0, 0, 40, 40})->setTouchable(false);
    record(*button, {PointerEvent::MOUSE_DOWN});
    layer->addEventListener(TouchEvent::TOUCH, [&](TouchEvent& event) {
        // An entry is the touch's id, its target's name and the phase as a number, such as
        // `7zone0` for the start of touch 7.
        log +=
            std::to_string(event.touch.id) + event.touch.target->name() + std::to_string(int(event.touch.phase)) + " ";
    });
    input.press({10, 10});
    input.press({12, 12}, 7);
    // Far outside the zone, yet the touch still reports `zone`. It does so even once the zone has
    // left the layer, and the layer goes on hearing both touches until they end.
    input.move({500, 500});
    zone->removeFromParent();
    input.cancel();
    EXPECT_EQ(log, "mouseDown:button 0zone0 7zone0 0zone1 0zone2 7zone2 ");
}

TEST_F(Pointer, MovesTheFocusBeforeTheClickAndTabMovesItToo) {
    struct Field : Sprite {
        [[nodiscard]] bool acceptsFocus() const override { return true; }
    };
    const auto last = root->emplaceChild<Field>();
    const auto first = root->emplaceChild<Field>();
    // A node with a tab index comes before one without, so `first` gets the focus although it was
    // added second.
    first->setTabIndex(1);
    runtime.tap(key::TAB);
    EXPECT_EQ(runtime->stage().focus(), first.get());
    runtime.tap(key::TAB);
    EXPECT_EQ(runtime->stage().focus(), last.get());

    last->addEventListener(FocusEvent::FOCUS_OUT, [&] { log += "focusOut "; });
    record(*button, {PointerEvent::CLICK});
    runtime.click(*button);
    EXPECT_EQ(log, "focusOut click:button ");
}

} // namespace
} // namespace tamblor::platform
