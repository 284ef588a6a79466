#include "framework/debug/cross_debug.hpp"

namespace tamblor::framework {
namespace {

constexpr double ARM = 5; ///< Pixels from the centre to each end.

/// An invisible square that takes clicks, under two lines.
void drawCross(platform::Graphics& graphics, platform::Rgb color) {
    graphics.fillRect({-ARM, -ARM, 2 * ARM, 2 * ARM}, 0x00FF00, 0);
    // Lines 1 pixel thick, centred on the axes.
    constexpr double HALF_LINE = 0.5;
    graphics.fillRect({-HALF_LINE, -ARM, 2 * HALF_LINE, 2 * ARM}, color);
    graphics.fillRect({-ARM, -HALF_LINE, 2 * ARM, 2 * HALF_LINE}, color);
}

} // namespace

CrossDebug::CrossDebug(double x, double y, platform::Rgb color) {
    drawCross(graphics(), color);
    setPosition(x, y);
}

CrossDebugTree::CrossDebugTree(double x, double y, platform::Rgb color) {
    drawCross(graphics(), color);
    setPosition(x, y);
}

} // namespace tamblor::framework
