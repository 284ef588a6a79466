/*
 * Shifts layers against the pointer to give a scene depth. A pointer move just stores a position
 * between -1 and 1 for each axis; the frame listener `step` reads it and eases the layers towards
 * their offset minus that position times `zindex`. `initParallax` connects both listeners. The
 * state commands merely switch the easing on and off, so the stored position stays current while
 * the scene is inactive.
 */
#include "framework/display/parallax_container.hpp"

#include "framework/display/parallax_child.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/input_events.hpp"
#include "platform/loop.hpp"
#include "platform/numeric.hpp"
#include "platform/stage.hpp"

namespace tamblor::framework {

using platform::roundHalfUp;

const platform::ClassInfo& ParallaxChild::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<ParallaxChild, InterfaceSprite>("framework.display.ParallaxChild")
            .property("offsetx", &ParallaxChild::offsetx, &ParallaxChild::setOffsetx)
            .property("offsety", &ParallaxChild::offsety, &ParallaxChild::setOffsety)
            .property("zindex", &ParallaxChild::zindex, &ParallaxChild::setZindex);
    return info;
}

// Rest position and actual position change together, so the next `step` eases from the new place.
void ParallaxChild::setOffsetx(double x) {
    _offsetx = x;
    setX(x);
}

void ParallaxChild::setOffsety(double y) {
    _offsety = y;
    setY(y);
}

const platform::ClassInfo& ParallaxContainer::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<ParallaxContainer, InterfaceSprite>("framework.display.ParallaxContainer")
            .writeOnly("ralent", &ParallaxContainer::setRalent)
            .command("state_activate", &ParallaxContainer::state_activate)
            .command("state_deactivate", &ParallaxContainer::state_deactivate);
    return info;
}

// The negated test refuses NaN too, and a refused value leaves the old divisor in place.
void ParallaxContainer::setRalent(double divisor) {
    // Each frame divides the remaining way by it: 0 or less would never settle.
    if (!(divisor > 0)) {
        throw platform::Error("wrong value for property ralent (" + platform::numberToText(divisor) +
                              "), it must be greater than 0");
    }
    _ralent = divisor;
}

void ParallaxContainer::initParallax(platform::Stage& stage) {
    _enabled = true;
    // 0 is the middle of the stage: the layers stay at their offsets until the first pointer move.
    _percentX = 0;
    _percentY = 0;
    _stage = &stage;
    stage.addEventListener(platform::PointerEvent::MOUSE_MOVE, {this, &ParallaxContainer::onPointerMove});
    platform::Loop::addFrameListener({this, &ParallaxContainer::step});
}

// The type check comes first, so a refused child, null included, changes nothing.
void ParallaxContainer::addChild(platform::NodePtr child) {
    auto layer = std::dynamic_pointer_cast<ParallaxChild>(child);
    if (!layer) {
        throw platform::Error("ParallaxContainer can only contain ParallaxChild");
    }
    _layers.emplace_back(layer.get());
    InterfaceSprite::addChild(std::move(child));
}

void ParallaxContainer::onPointerMove(platform::PointerEvent& event) {
    const platform::Stage* stage = _stage.get();
    // A stage without a size would mean dividing by 0; the last position is kept instead.
    if (!stage || stage->stageWidth() == 0 || stage->stageHeight() == 0) {
        return;
    }
    // On a stage 800 wide, a pointer at 600 gives 600 / 800 * 2 - 1 = 0.5.
    _percentX = event.position.x / stage->stageWidth() * 2 - 1;
    _percentY = event.position.y / stage->stageHeight() * 2 - 1;
}

void ParallaxContainer::step() {
    if (!_enabled) {
        return;
    }
    for (const platform::Weak<ParallaxChild>& weak : _layers) {
        ParallaxChild* layer = weak.get();
        // A destroyed layer leaves an empty entry behind in the list.
        if (!layer) {
            continue;
        }
        // With `offsetx` 100, `zindex` 16 and `_percentX` 0.5 the target is 92.
        const double targetX = roundHalfUp(layer->offsetx() - _percentX * layer->zindex());
        const double targetY = roundHalfUp(layer->offsety() - _percentY * layer->zindex());
        // From 100 towards 92, a `_ralent` of 4 gives a step of -2. A step under half a pixel
        // rounds to 0, so a layer may come to rest just short of its target.
        layer->setX(layer->x() + roundHalfUp((targetX - layer->x()) / _ralent));
        layer->setY(layer->y() + roundHalfUp((targetY - layer->y()) / _ralent));
    }
}

} // namespace tamblor::framework
