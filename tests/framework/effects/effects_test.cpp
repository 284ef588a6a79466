/*
 * Checks the visual effects on small boxes placed on a simulated stage. The usual path is to
 * configure an effect, give it a target with setTarget, call init and then play or rewind; the
 * start state is applied inside that call, and the clock of the TestRuntime carries the tween and
 * any delayed show or hide. Tests look at the target's alpha, scale, position, rotation and
 * visibility rather than at the effect. Later tests cover how an effect picks a child as its real
 * target and how composite effects pass settings on to their members.
 */
#include "framework/effects/fade_effect.hpp"
#include "framework/effects/m_effect.hpp"
#include "framework/effects/rotation_effect.hpp"
#include "framework/effects/slide_effect.hpp"
#include "framework/effects/zoom_effect.hpp"
#include "framework/layoutengine/layout_sprite.hpp"
#include "platform/shape.hpp"
#include "platform/sprite.hpp"
#include "platform/stage.hpp"
#include "support/test_runtime.hpp"

#include <gtest/gtest.h>

namespace tamblor::framework {
namespace {

using platform::Point;
using support::errorOf;
using support::TestRuntime;

/// A box of that size at that place, with its origin at its top-left corner, on the stage.
platform::SpritePtr box(TestRuntime& runtime, Point at, double width = 100, double height = 60) {
    // The filled rectangle is what gives the sprite a size; zoom and slide distances are worked
    // out from it.
    auto made = std::make_shared<platform::Sprite>();
    made->graphics().fillRect({0, 0, width, height}, 0x884422);
    made->setPosition(at.x, at.y);
    runtime->stage().addChild(made);
    return made;
}

/// Runs the clock well past every tween of these tests.
void settle(TestRuntime& runtime) {
    // Delays and durations are set in seconds, whereas the clock advances in milliseconds, so this
    // is one full second.
    runtime->advance(1000);
}

// The start alpha of 0 is set at once, but the target turns visible only when the 0.3 second delay
// is over. At 250 ms it is still hidden, at 350 ms it is visible and partly faded in, and by 800
// ms the fade is complete.
TEST(FadeEffect, ShowsAfterItsDelay) {
    TestRuntime runtime;
    const auto target = box(runtime, {0, 0});
    target->setVisible(false);
    FadeEffect fade;
    fade.setTarget(target);
    fade.setDelay(0.3);
    fade.init();
    fade.play(true);
    EXPECT_EQ(target->alpha(), 0);
    runtime->advance(250);
    EXPECT_FALSE(target->visible());
    runtime->advance(100);
    EXPECT_TRUE(target->visible());
    EXPECT_LT(target->alpha(), 1);
    runtime->advance(450);
    EXPECT_EQ(target->alpha(), 1);
}

TEST(FadeEffect, HidesWhenRewoundToTheEnd) {
    TestRuntime runtime;
    const auto target = box(runtime, {0, 0});
    FadeEffect fade;
    fade.setTarget(target);
    fade.setDelay(0);
    fade.init();
    // The second argument asks for the target to be hidden at the end. Visibility must outlast the
    // fade, so it is still true at 200 ms and drops only once alpha has reached 0.
    fade.rewind(false, true);
    EXPECT_EQ(target->alpha(), 1);
    runtime->advance(200);
    EXPECT_TRUE(target->visible());
    runtime->advance(300);
    EXPECT_EQ(target->alpha(), 0);
    EXPECT_FALSE(target->visible());
}

// The 100 x 60 box at (10, 20) has its centre at (60, 50). At half scale it measures 50 x 30, so
// its corner must sit at (60 - 25, 50 - 15) = (35, 35) for the centre to stay put.
TEST(ZoomEffect, KeepsTheCentreInPlace) {
    TestRuntime runtime;
    const auto target = box(runtime, {10, 20});
    ZoomEffect zoom;
    zoom.setTarget(target);
    zoom.init();
    zoom.play();
    EXPECT_EQ(target->scaleX(), 0.5);
    EXPECT_EQ(target->x(), 35);
    EXPECT_EQ(target->y(), 35);
    settle(runtime);
    EXPECT_EQ(target->scaleY(), 1);
    EXPECT_EQ(target->x(), 10);
    EXPECT_EQ(target->y(), 20);
}

// At scale 0 the box collapses onto its centre (60, 50). The effect is then initialised again in
// that state, where the visible size is nothing, and must still find the way back to (10, 20). A
// sprite without content has no centre to keep, so its position does not change.
TEST(ZoomEffect, WorksFromScaleZeroAndFromNoContent) {
    TestRuntime runtime;
    const auto target = box(runtime, {10, 20});
    ZoomEffect zoom;
    zoom.setAmountpercent_start(0);
    zoom.setTarget(target);
    zoom.init();
    zoom.rewind();
    settle(runtime);
    EXPECT_EQ(target->scaleX(), 0);
    EXPECT_EQ(target->x(), 60);
    EXPECT_EQ(target->y(), 50);
    zoom.init();
    zoom.play();
    settle(runtime);
    EXPECT_EQ(target->scaleX(), 1);
    EXPECT_EQ(target->x(), 10);
    EXPECT_EQ(target->y(), 20);

    auto empty = std::make_shared<platform::Sprite>();
    empty->setPosition(5, 6);
    zoom.setTarget(empty);
    zoom.init();
    zoom.play();
    EXPECT_EQ(empty->x(), 5);
    EXPECT_EQ(empty->y(), 6);
}

// Lists where a slide begins relative to its resting place. A percentage scales the box's own size
// along the axis: -1 with bottom gives -60 from the height, 0.5 with left gives -50 from the
// width. Diagonals ignore the percentage and keep the 200 pixels, split as 200 x 0.7071, about
// 141.4 on each axis.
TEST(SlideEffect, StartsBehindItsPlace) {
    struct Case {
        const char* name;
        platform::Value direction;
        double percentStart;
        Point start;
    };
    const double unset = platform::UNSET;
    const double diagonal = -200 * std::sqrt(0.5);
    const Case cases[] = {
        {"the defaults", platform::Value(), unset, {-200, 0}},
        {"bottom, by the height", "bottom", -1, {0, -60}},
        {"left, by the width", "left", 0.5, {-50, 0}},
        {"45 degrees as bottomright", 45, unset, {diagonal, diagonal}},
        {"a diagonal keeps pixels", "bottomright", -1, {diagonal, diagonal}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestRuntime runtime;
        const auto target = box(runtime, {0, 0});
        SlideEffect slide;
        // A case without a direction leaves the effect's default untouched instead of setting an
        // empty one.
        if (!c.direction.isNothing()) {
            slide.setDirection(c.direction);
        }
        slide.setAmountpercent_start(c.percentStart);
        slide.setTarget(target);
        slide.init();
        slide.play();
        // The diagonal offsets come from irrational factors, so places are compared with a
        // tolerance instead of exactly.
        EXPECT_NEAR(target->x(), c.start.x, 1e-9);
        EXPECT_NEAR(target->y(), c.start.y, 1e-9);
        settle(runtime);
        EXPECT_NEAR(target->x(), 0, 1e-9);
        EXPECT_NEAR(target->y(), 0, 1e-9);
    }
}

// The slide works on x alone. After it settles, the element has no left margin and reads as not
// enabled, so a slide must not leave layout settings behind.
TEST(SlideEffect, MovesLayoutElementsWithoutTheirMargins) {
    TestRuntime runtime;
    auto element = std::make_shared<LayoutSprite>();
    runtime->stage().addChild(element);
    SlideEffect slide;
    slide.setTarget(element);
    slide.init();
    slide.play();
    EXPECT_EQ(element->x(), -200);
    settle(runtime);
    EXPECT_EQ(element->x(), 0);
    EXPECT_FALSE(element->marginLeft().has_value());
    EXPECT_FALSE(element->enabled());
}

// Turning by 90 against the clock from 10 degrees gives -80, and rewinding returns to 10. The
// third argument applies the end state within the call, which is why the clock never moves here.
TEST(RotationEffect, TurnsEitherWay) {
    TestRuntime runtime;
    const auto target = box(runtime, {0, 0});
    target->setRotationDegrees(10);
    RotationEffect turn;
    turn.setSensRotation("unclock");
    turn.setAmountRotation(90);
    turn.setTarget(target);
    turn.init();
    turn.play(false, false, true);
    EXPECT_NEAR(target->rotationDegrees(), -80, 1e-9);
    turn.rewind(false, false, true);
    EXPECT_NEAR(target->rotationDegrees(), 10, 1e-9);
}

// Skipping the tween does not skip the hide's wait: alpha is final at once, yet the target is
// still visible at 300 ms and hidden by 500 ms.
TEST(Effect, StraightSetsTheEndAtOnce) {
    TestRuntime runtime;
    const auto target = box(runtime, {0, 0});
    FadeEffect fade;
    fade.setTarget(target);
    fade.init();
    fade.play(false, true, true);
    EXPECT_EQ(target->alpha(), 1);
    EXPECT_EQ(fade.waitingTimers(), 1) << "only the hide waits";
    runtime->advance(300);
    EXPECT_TRUE(target->visible());
    runtime->advance(200);
    EXPECT_FALSE(target->visible());
}

// One effect is pointed at two targets in turn, so when it is stopped it has a running tween, a
// pending hide and a delayed start. stopEffect must cancel all of these, including those of the
// target it no longer points to.
TEST(Effect, StopsEverythingItStarted) {
    TestRuntime runtime;
    const auto first = box(runtime, {0, 0});
    const auto second = box(runtime, {0, 0});
    second->setVisible(false);
    FadeEffect fade;
    for (const auto& [target, delay] : {std::pair{first, 0.0}, std::pair{second, 0.5}}) {
        fade.setTarget(target);
        fade.setDelay(delay);
        fade.init();
        fade.play(true, true);
    }
    runtime->advance(200);
    const double reached = first->alpha();
    EXPECT_GT(reached, 0);
    EXPECT_LT(reached, 1);
    fade.stopEffect();
    EXPECT_EQ(fade.waitingTimers(), 0);
    settle(runtime);
    EXPECT_EQ(first->alpha(), reached);
    EXPECT_TRUE(first->visible()) << "no pending hide fires";
    EXPECT_FALSE(second->visible()) << "the waiting start never ran";
    // play had already put the second target at its start alpha of 0 before the delay began, and
    // stopping does not undo that.
    EXPECT_EQ(second->alpha(), 0);
}

TEST(Effect, WithoutDefinitionsOnlyHides) {
    TestRuntime runtime;
    const auto target = box(runtime, {3, 4});
    // The base class has no tween of its own, so playing it moves nothing and only the requested
    // hide remains.
    Effect plain;
    plain.setTarget(target);
    plain.init();
    plain.play(false, true);
    EXPECT_TRUE(target->visible()) << "the hide comes from a timer";
    runtime->advance(1);
    EXPECT_FALSE(target->visible());
    EXPECT_EQ(target->x(), 3);
}

TEST(Effect, FindsItsRealTarget) {
    TestRuntime runtime;
    const auto holder = box(runtime, {0, 0});
    std::vector<platform::NodePtr> children;
    for (int i = 0; i < 3; ++i) {
        children.push_back(holder->emplaceChild<platform::Sprite>());
    }
    Effect effect;
    // Subindex counts down from the topmost child, the reverse of the order in which children were
    // added: with three children, 0 is children[2] and 3 is already out of range.
    effect.setSubindex(0);
    effect.setTarget(holder);
    EXPECT_EQ(effect.realTarget(), children[2].get()) << "0 is the top of the list";
    EXPECT_TRUE(effect.isSubtarget());

    struct Case {
        const char* name;
        int subindex;
        platform::NodePtr target;
        std::string error;
    };
    const auto shape = std::make_shared<platform::Shape>();
    const Case cases[] = {
        {"too few children", 3, holder, "subindex 3 is out of bounds in dobj [object Sprite]"},
        {"below -1", -2, holder, "subindex -2 is out of bounds in dobj [object Sprite]"},
        {"no container", 1, shape, "target dobj [object Shape] must be a DisplayObjectContainer if you use subtarget"},
    };
    // Each case must fail before the effect takes over the new target, so the child found earlier
    // remains the real one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effect.setSubindex(c.subindex);
        EXPECT_EQ(errorOf([&] { effect.setTarget(c.target); }), c.error);
        EXPECT_EQ(effect.realTarget(), children[2].get()) << "the real target stays";
    }

    children[0]->setName("face");
    Effect byPath;
    // The path finds the child by the name after the star. One that matches nothing makes
    // setTarget fail and keeps the previous real target.
    byPath.setSubpath("*face");
    byPath.setTarget(holder);
    EXPECT_EQ(byPath.realTarget(), children[0].get());
    byPath.setSubpath("*nothing");
    EXPECT_EQ(errorOf([&] { byPath.setTarget(holder); }), "subtarget with path *nothing must be a DisplayObject");
    EXPECT_EQ(byPath.realTarget(), children[0].get());
}

// Direction depends on the type of the value: the number 45 is accepted as an angle, the text "45"
// is looked up as a name and refused. An easing given by name is resolved to the function itself.
TEST(Effect, RefusesBadSettings) {
    Effect effect;
    EXPECT_EQ(errorOf([&] { effect.setProperty("sensRotation", "left"); }),
              "wrong value for arg sensRotation (left), possible values are clock or unclock");
    EXPECT_EQ(errorOf([&] { effect.setProperty("direction", "up"); }), "wrong value for param Effect.direction : up");
    EXPECT_EQ(errorOf([&] { effect.setProperty("direction", "45"); }), "wrong value for param Effect.direction : 45");
    EXPECT_EQ(errorOf([&] { effect.setProperty("side", "both"); }), "wrong value for param Effect.side : both");
    EXPECT_EQ(errorOf([&] { effect.setProperty("direction", 45); }), "(no error)");
    EXPECT_EQ(errorOf([&] { effect.setProperty("effect", "back.out"); }), "(no error)");
    EXPECT_EQ(effect.effect(), &platform::easing::backOut);
}

// A composite holds shared pointers to its members and forwards settings and calls to them, so
// setting the time on it shows on the fade the test still holds. The straight play leaves both end
// states in place at once: full alpha and the default turn of 20 degrees.
TEST(MEffect, RunsItsMembersInOrder) {
    TestRuntime runtime;
    const auto target = box(runtime, {0, 0});
    auto fade = std::make_shared<FadeEffect>();
    auto turn = std::make_shared<RotationEffect>();
    MEffect both;
    both.add(fade);
    both.add(turn);
    both.setTime(0.1);
    EXPECT_EQ(fade->time(), 0.1) << "the members are shared";
    both.setTarget(target);
    both.init();
    both.play(false, false, true);
    EXPECT_EQ(target->alpha(), 1);
    EXPECT_NEAR(target->rotationDegrees(), 20, 1e-9);
    EXPECT_FALSE(both.isSubtarget());
}

// The target needs children named unselected and selected, one for each fade, which is why the
// effect reports a subtarget before any target is set. The new look starts at alpha 0 and the
// exchange is finished within 200 ms.
TEST(ToogleEffect, CrossFadesItsTargetsLooks) {
    TestRuntime runtime;
    const auto button = box(runtime, {0, 0});
    const auto unselected = button->emplaceChild<platform::Sprite>();
    unselected->setName("unselected");
    const auto selected = button->emplaceChild<platform::Sprite>();
    selected->setName("selected");
    ToogleEffect toggle;
    EXPECT_TRUE(toggle.isSubtarget());
    toggle.setTarget(button);
    toggle.init();
    toggle.play();
    EXPECT_EQ(selected->alpha(), 0);
    runtime->advance(200);
    EXPECT_EQ(unselected->alpha(), 0);
    EXPECT_EQ(selected->alpha(), 1);

    const auto bare = box(runtime, {0, 0});
    bare->emplaceChild<platform::Sprite>()->setName("unselected");
    // The names are checked before any member is changed, so a target with only one of the two
    // looks leaves the members on the first button.
    EXPECT_EQ(errorOf([&] { toggle.setTarget(bare); }), "MEffect must have target with names : unselected,selected");
    EXPECT_EQ(toggle.members().front()->realTarget(), unselected.get()) << "the members keep their target";
}

TEST(SlideFadeEffect, SlidesAndFades) {
    TestRuntime runtime;
    const auto target = box(runtime, {0, 0});
    SlideFadeEffect effect;
    effect.setDirection("top");
    // One setting feeds both members: the fade starts at alpha 0.5 and the slide starts half the
    // 60 pixel height above its place, at y = -30.
    effect.setAmountpercent_start(0.5);
    effect.setTarget(target);
    effect.init();
    effect.play();
    EXPECT_EQ(target->alpha(), 0.5);
    EXPECT_NEAR(target->y(), -30, 1e-9);
    settle(runtime);
    EXPECT_EQ(target->alpha(), 1);
    EXPECT_NEAR(target->y(), 0, 1e-9);
}

} // namespace
} // namespace tamblor::framework
