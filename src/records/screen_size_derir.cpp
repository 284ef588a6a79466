#include "records/screen_size_derir.hpp"

#include "framework/math2.hpp"
#include "framework/resize_calculation.hpp"
#include "platform/service_state.hpp"
#include "records/const.hpp"
#include "records/data_global.hpp"

#include <algorithm>

namespace tamblor::records {
namespace {

struct State {
    double width = Const::SCREEN_SIZE_DERIR.x;
    double height = Const::SCREEN_SIZE_DERIR.y;
};

State& state() {
    // Never destroyed: objects that go at exit still reach it.
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

} // namespace

void ScreenSizeDerir::fitScreen(double screenWidth, double screenHeight) {
    const platform::Point fitted = framework::ResizeCalculation::getResize(
        framework::ResizeCalculation::BORDER, Const::SCREEN_SIZE_DERIR, {screenWidth, screenHeight});
    // A screen smaller than half the design (240 x 160) would round to 0, and the layout size, divided by it,
    // would be infinite: it gets the design at scale 1, clipped.
    const double scale = std::max(1.0, framework::Math2::round(fitted.x / Const::SCREEN_SIZE_DERIR.x, 1));
    DataGlobal::setScale(scale);
    state().width = screenWidth / scale;
    state().height = screenHeight / scale;
}

double ScreenSizeDerir::width() {
    return state().width;
}

double ScreenSizeDerir::height() {
    return state().height;
}

void ScreenSizeDerir::setWidth(double width) {
    state().width = width;
}

void ScreenSizeDerir::setHeight(double height) {
    state().height = height;
}

} // namespace tamblor::records
