/*
 * Scales both axes and moves x and y along with them, because scaling works about the target's
 * origin and would otherwise shift its centre. The definitions share one duration and offset,
 * which keeps the centre still throughout the tween.
 */
#include "framework/effects/zoom_effect.hpp"

#include "platform/class_builder.hpp"

namespace tamblor::framework {

const platform::ClassInfo& ZoomEffect::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<ZoomEffect, Effect>("framework.effects.ZoomEffect");
    return info;
}

void ZoomEffect::init() {
    reset();
    const platform::Node* target = realTarget();
    if (!target) {
        return;
    }
    const double from = std::isnan(amountpercentStart()) ? 0.5 : amountpercentStart();
    const double to = std::isnan(amountpercentEnd()) ? 1 : amountpercentEnd();
    // Worked from the unscaled bounds, so that a target at scale 0 or without content still gets real numbers.
    const platform::Rect bounds = target->localBounds();
    const double unscaledWidth = bounds.width;
    const double unscaledHeight = bounds.height;
    const double width = unscaledWidth * target->scaleX();
    const double height = unscaledHeight * target->scaleY();
    // The share of the width that lies left of the origin: 0 for an origin at the left edge, 0.5
    // in the middle, where no shift is needed. An empty width takes 0.5 to avoid dividing by zero.
    const double cx = unscaledWidth == 0 ? 0.5 : -bounds.x / bounds.width;
    const double cy = unscaledHeight == 0 ? 0.5 : -bounds.y / bounds.height;
    const double x = target->x();
    const double y = target->y();
    addDef("scaleX", from, to, 0.2, 0);
    addDef("scaleY", from, to, 0.2, 0);
    // With x at 10, scale 1, width 100 and the origin at the left edge, x runs from 35 to 10 while
    // the scale goes from 0.5 to 1; the centre stays at 60.
    addDef("x", x + (cx - 0.5) * unscaledWidth * from - (cx - 0.5) * width,
           x + (cx - 0.5) * unscaledWidth * to - (cx - 0.5) * width, 0.2, 0);
    addDef("y", y + (cy - 0.5) * unscaledHeight * from - (cy - 0.5) * height,
           y + (cy - 0.5) * unscaledHeight * to - (cy - 0.5) * height, 0.2, 0);
}

} // namespace tamblor::framework
