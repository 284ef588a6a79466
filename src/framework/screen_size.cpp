/*
 * Measures the display once in init and keeps the two sides in one shared state, from which width
 * and height read; init therefore has to run before either is of use, and running it again
 * replaces both values.
 */
#include "framework/screen_size.hpp"

#include "framework/device_type.hpp"
#include "platform/host.hpp"
#include "platform/numeric.hpp"
#include "platform/service_state.hpp"
#include "platform/stage.hpp"

#include <algorithm>

namespace tamblor::framework {
namespace {

struct State {
    double measuredWidth = platform::UNSET;
    double measuredHeight = platform::UNSET;
};

State& state() {
    // Never destroyed: objects that go at exit still reach it.
    static auto& instance = *new platform::ServiceState<State>;
    return *instance;
}

} // namespace

void ScreenSize::init(const platform::Stage& stage, bool portrait) {
    double first = 0;
    double second = 0;
    if (DeviceType::getType() == DeviceType::COMPUTER) {
        // Without a display of its own, the program is measured by its stage instead of the whole
        // screen.
        if (platform::Host::ownsDisplay()) {
            const platform::Host::ScreenSize screen = platform::Host::screenSize();
            first = screen.width;
            second = screen.height;
        } else {
            first = stage.stageWidth();
            second = stage.stageHeight();
        }
        // Swapped whichever is longer: the editor asks for it on a window that is already tall.
        if (portrait) {
            std::swap(first, second);
        }
    } else {
        const platform::Host::ScreenSize screen = platform::Host::screenSize();
        // The sides are sorted first, so the result does not depend on how the device reports
        // them: 1080 by 1920 and 1920 by 1080 both give 1920 by 1080 when portrait is false.
        const double shorter = std::min(screen.width, screen.height);
        const double longer = std::max(screen.width, screen.height);
        first = portrait ? shorter : longer;
        second = portrait ? longer : shorter;
    }
    state().measuredWidth = first;
    state().measuredHeight = second;
}

double ScreenSize::width() {
    return state().measuredWidth;
}

double ScreenSize::height() {
    return state().measuredHeight;
}

} // namespace tamblor::framework
