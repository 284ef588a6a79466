#include "records/screen_size_derir.hpp"

#include "platform/numeric.hpp"
#include "records/const.hpp"
#include "records/data_global.hpp"

#include <algorithm>

namespace tamblor::records {
namespace {

double g_width = Const::SCREEN_SIZE_DERIR.x;
double g_height = Const::SCREEN_SIZE_DERIR.y;

} // namespace

void ScreenSizeDerir::fitScreen(double screenWidth, double screenHeight) {
    const double designWidth = Const::SCREEN_SIZE_DERIR.x;
    const double designHeight = Const::SCREEN_SIZE_DERIR.y;
    // The design fitted inside the screen: a screen relatively wider than the design takes the design's
    // proportions at the screen's height, any other at the screen's width.
    const bool wider = screenWidth / screenHeight > designWidth / designHeight;
    const double fittedWidth = wider ? screenHeight * (designWidth / designHeight) : screenWidth;
    // A screen smaller than the design would round to 0 and divide the layout by it.
    const double scale = std::max(1.0, platform::roundHalfUp(fittedWidth / designWidth));
    DataGlobal::setScale(scale);
    g_width = screenWidth / scale;
    g_height = screenHeight / scale;
}

double ScreenSizeDerir::width() {
    return g_width;
}

double ScreenSizeDerir::height() {
    return g_height;
}

void ScreenSizeDerir::setWidth(double width) {
    g_width = width;
}

void ScreenSizeDerir::setHeight(double height) {
    g_height = height;
}

} // namespace tamblor::records
