/*
 * Draws glows and shadows beneath a picture from its own alpha. The filter's public fields are
 * turned by `look` into whole-pixel radii, offsets and passes; `margin` tells how far the effect
 * reaches, and `applyTo` shifts, blurs and tints the silhouette. A shadow differs from a glow only
 * in its offset.
 */
#include "platform/filter.hpp"

#include "platform/class_builder.hpp"
#include "platform/numeric.hpp"
#include "platform/raster.hpp"

#include <algorithm>
#include <numbers>

namespace tamblor::platform {
namespace {

/// Pixels. Data can ask for anything, and the margin costs memory.
constexpr double MAX_REACH = 64;

// `least` is 0 for a blur radius and -64 for an offset, which may point either way.
int wholePixels(double length, double least) {
    return toInt32(roundHalfUp(std::clamp(length, least, MAX_REACH)));
}

/// Replaces each of `count` values, `stride` apart, by the mean of those within `radius` of it.
void boxBlur(float* values, int count, std::ptrdiff_t stride, int radius) {
    // Running sums make the cost independent of the radius, and let the results overwrite the
    // values they came from.
    std::vector<float> sums(std::size_t(count) + 1);
    for (int i = 0; i < count; ++i) {
        sums[i + 1] = sums[i] + values[i * stride];
    }
    for (int i = 0; i < count; ++i) {
        // The divisor stays the same near the ends, as if zeros lay beyond them: 3 3 3 with radius
        // 1 becomes 2 3 2.
        values[i * stride] =
            (sums[std::min(i + radius + 1, count)] - sums[std::max(i - radius, 0)]) / float(2 * radius + 1);
    }
}

} // namespace

int Filter::Look::margin() const {
    // Each pass spreads the silhouette by another radius. Offset 3, radius 3 and 2 passes need 9
    // pixels; the larger axis serves for both.
    return std::max(std::abs(offsetX) + radiusX * passes, std::abs(offsetY) + radiusY * passes);
}

void Filter::Look::applyTo(Bitmap& picture) const {
    const int width = picture.width();
    const int height = picture.height();
    // Taken in full before any pixel is written, since the result goes into the same bitmap.
    std::vector<float> silhouette;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            silhouette.push_back(float(alphaOf(picture.pixel(x - offsetX, y - offsetY))));
        }
    }
    // Repeating a box blur brings it close to a Gaussian one.
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            boxBlur(silhouette.data() + std::ptrdiff_t(y) * width, width, 1, radiusX);
        }
        for (int x = 0; x < width; ++x) {
            boxBlur(silhouette.data() + x, height, width, radiusY);
        }
    }
    // One pointer runs through the whole picture in step with the silhouette, so the rows must
    // follow each other without padding.
    Argb* pixel = picture.editRow(0);
    // Cover 51 at strength 2 gives 0.4, and with alpha 0.5 an opacity of 0.2. The cap applies
    // before alpha, so a high strength hardens the edge but never exceeds `alpha`.
    for (const float cover : silhouette) {
        *pixel = raster::over(*pixel, withAlpha(color, alphaByte(std::min(cover * strength / 255, 1.0) * alpha)));
        ++pixel;
    }
}

const ClassInfo& Filter::reflection() {
    static const ClassInfo info = ClassBuilder<Filter, Object>("platform.filters.Filter")
                                      .field("color", &Filter::color)
                                      .field("alpha", &Filter::alpha)
                                      .field("blurX", &Filter::blurX)
                                      .field("blurY", &Filter::blurY)
                                      .field("strength", &Filter::strength)
                                      .field("quality", &Filter::quality);
    return info;
}

Filter::Look Filter::look() const {
    // Blur is a full width and the radius half of it: blurX 6 gives radius 3, a window of 7
    // pixels.
    return {
        color, alpha, strength, 0, 0, wholePixels(blurX / 2, 0), wholePixels(blurY / 2, 0), std::clamp(quality, 1, 3)};
}

const ClassInfo& GlowFilter::reflection() {
    static const ClassInfo info = ClassBuilder<GlowFilter, Filter>("platform.filters.GlowFilter");
    return info;
}

GlowFilter::GlowFilter(Rgb glowColor, double opacity, double blur, double glowStrength) {
    // Base class fields cannot stand in this constructor's initializer list, so they are assigned;
    // `quality` keeps its default.
    color = glowColor;
    alpha = opacity;
    blurX = blur;
    blurY = blur;
    strength = glowStrength;
}

const ClassInfo& DropShadowFilter::reflection() {
    static const ClassInfo info = ClassBuilder<DropShadowFilter, Filter>("platform.filters.DropShadowFilter")
                                      .field("distance", &DropShadowFilter::distance)
                                      .field("angle", &DropShadowFilter::angle);
    return info;
}

Filter::Look DropShadowFilter::look() const {
    Look shadow = Filter::look();
    // `angle` is in degrees. Distance 4 at 45 degrees gives 2.83 on each axis, rounded to 3.
    const double radians = angle * std::numbers::pi / 180;
    shadow.offsetX = wholePixels(distance * std::cos(radians), -MAX_REACH);
    shadow.offsetY = wholePixels(distance * std::sin(radians), -MAX_REACH);
    return shadow;
}

} // namespace tamblor::platform
