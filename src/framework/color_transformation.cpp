/*
 * Measures a colour's light and rescales its three channels by one common factor to reach another
 * light, which keeps their proportions until a channel hits the cap.
 */
#include "framework/color_transformation.hpp"

#include <cmath>

namespace tamblor::framework {
namespace {

/// NaN, from a black colour, gives 0.
std::uint32_t channel(double value) {
    if (!(value > 0)) {
        return 0;
    }
    return value >= 255 ? 255 : static_cast<std::uint32_t>(std::floor(value));
}

} // namespace

double ColorTransformation::getLightColor(platform::Rgb color) {
    const double sum = ((color >> 16) & 255) + ((color >> 8) & 255) + (color & 255);
    return sum / 765;
}

platform::Rgb ColorTransformation::setLightColor(platform::Rgb color, double light) {
    const double red = (color >> 16) & 255;
    const double green = (color >> 8) & 255;
    const double blue = color & 255;
    // Doubling the light of 0x102030 gives a factor of 2 and 0x204060. Black divides by zero here,
    // and its zero channels then make each product NaN.
    const double factor = light / ((red + green + blue) / 765);
    return RGB2hex(channel(factor * red), channel(factor * green), channel(factor * blue));
}

} // namespace tamblor::framework
