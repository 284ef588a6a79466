#include "platform/error.hpp"
#include "platform/input.hpp"
#include "platform/shape.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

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
    parent.setWidth(50);
    EXPECT_EQ(parent.scaleX(), 1);

    addBox(parent, "hidden", {10, 0, 20, 4})->setVisible(false);
    addBox(parent, "empty", {})->setX(500);
    EXPECT_EQ(parent.width(), 20);
    parent.setScaleX(-1);
    parent.setWidth(50);
    EXPECT_EQ(parent.scaleX(), -2.5);
    EXPECT_EQ(parent.localBounds(), (Rect{10, 0, 20, 4}));
    parent.setRotationDegrees(90);
    EXPECT_NEAR(parent.height(), 50, 1e-9);
}

TEST(DisplayTree, MovesChildrenWithoutTheVirtualRemoval) {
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
    EXPECT_THROW(a->addChild(parent), Error);
    EXPECT_THROW(parent->addChildAt(a, 2), Error);
    EXPECT_EQ(a->parent(), b.get());
}

/// A panel over a backdrop, at twice the size. The panel holds a button and a plain shape.
class Pointer : public testing::Test {
protected:
    Pointer() {
        root->setScale(2);
        panel->emplaceChild<Shape>(10, 10, BLACK)->setX(30);
    }

    void record(Node& node, std::initializer_list<std::string_view> types) {
        for (const std::string_view type : types) {
            node.addEventListener(
                type, [this](PointerEvent& event) { log += event.type() + ":" + event.targetNode().name() + " "; });
        }
    }

    support::TestRuntime runtime;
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
    EXPECT_EQ(targets(), "button panel");
    panel->setMouseEnabled(false);
    EXPECT_EQ(targets(), "button backdrop");
    panel->setMouseChildren(false);
    EXPECT_EQ(targets(), "backdrop backdrop");
    panel->setMouseEnabled(true);
    EXPECT_EQ(targets(), "panel panel");
    panel->setMask(addBox(*root, "mask", {25, 0, 50, 50}));
    EXPECT_EQ(targets(), "backdrop panel");
    panel->setVisible(false);
    EXPECT_EQ(targets(), "backdrop backdrop");
}

TEST_F(Pointer, ClicksOnlyWhenPressAndReleaseShareATarget) {
    root->setMouseEnabled(false);
    record(*root, {PointerEvent::MOUSE_UP, PointerEvent::CLICK});
    runtime.click(*button);
    input.press({10, 10});
    input.release({150, 150});
    input.press({10, 10});
    input.cancel();
    EXPECT_EQ(log, "mouseUp:button click:button mouseUp:backdrop mouseUp:button ");
}

TEST_F(Pointer, RollsOverWholeSubtrees) {
    record(*panel, {PointerEvent::ROLL_OVER, PointerEvent::ROLL_OUT, PointerEvent::MOUSE_OVER});
    input.move({10, 10});
    input.move({70, 10});
    panel->setVisible(false);
    runtime->advanceFrames();
    EXPECT_EQ(log, "rollOver:panel mouseOver:button mouseOver:panel rollOut:panel ");
}

TEST_F(Pointer, AlsoTouchesTheSceneAndKeepsItsTarget) {
    const SpritePtr layer = addBox(runtime->stage().scene(), "layer", {});
    const SpritePtr zone = addBox(*layer, "zone", {0, 0, 40, 40});
    addBox(*layer, "cover", {0, 0, 40, 40})->setTouchable(false);
    record(*button, {PointerEvent::MOUSE_DOWN});
    layer->addEventListener(TouchEvent::TOUCH, [&](TouchEvent& event) {
        log +=
            std::to_string(event.touch.id) + event.touch.target->name() + std::to_string(int(event.touch.phase)) + " ";
    });
    input.press({10, 10});
    input.press({12, 12}, 7);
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
