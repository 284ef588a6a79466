#include "records/screen_size_derir.hpp"

#include "framework/math2.hpp"
#include "framework/resize_calculation.hpp"
#include "records/const.hpp"
#include "records/data_global.hpp"

#include <algorithm>

namespace tamblor::records {
namespace {

double g_width = Const::SCREEN_SIZE_DERIR.x;
double g_height = Const::SCREEN_SIZE_DERIR.y;

} // namespace

void ScreenSizeDerir::fitScreen(double screenWidth, double screenHeight) {
    const platform::Point fitted = framework::ResizeCalculation::getResize(
        framework::ResizeCalculation::BORDER, Const::SCREEN_SIZE_DERIR, {screenWidth, screenHeight});
    // A screen smaller than half the design would round to 0 and divide the layout by it: it gets the design at
    // scale 1, clipped.
    const double scale = std::max(1.0, framework::Math2::round(fitted.x / Const::SCREEN_SIZE_DERIR.x, 1));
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
