/*
 * Turns a direction and two distances into one definition for x and one for y, relative to where
 * the target stands when init runs. The direction becomes a cosine and a sine, from the table for
 * a word or by trigonometry for degrees, and each distance is multiplied by them. Defaults and
 * converted distances are written back to the settings, so the next init finds them set.
 */
#include "framework/effects/slide_effect.hpp"

#include "platform/class_builder.hpp"

#include <array>
#include <numbers>

namespace tamblor::framework {
namespace {

struct Way {
    std::string_view word;
    double cos;
    double sin; ///< y grows downwards.
};

// Exact for the words, so that a straight slide leaves the other axis exactly where it was.
constexpr double HALF_SQRT2 = std::numbers::sqrt2 / 2;
constexpr std::array<Way, 8> WAYS{{
    {"right", 1, 0},
    {"bottomright", HALF_SQRT2, HALF_SQRT2},
    {"bottom", 0, 1},
    {"bottomleft", -HALF_SQRT2, HALF_SQRT2},
    {"left", -1, 0},
    {"topleft", -HALF_SQRT2, -HALF_SQRT2},
    {"top", 0, -1},
    {"topright", HALF_SQRT2, -HALF_SQRT2},
}};

} // namespace

const platform::ClassInfo& SlideEffect::reflection() {
    static const platform::ClassInfo info =
        platform::ClassBuilder<SlideEffect, Effect>("framework.effects.SlideEffect");
    return info;
}

void SlideEffect::init() {
    reset();
    // A direction in degrees also counts as set and keeps the default word out.
    if (!directionWord() && std::isnan(directionDegrees())) {
        keepDirectionWord("right");
    }
    keepAmountpx(std::isnan(amountpxStart()) ? -200 : amountpxStart(), std::isnan(amountpxEnd()) ? 0 : amountpxEnd());
    const platform::Node* target = realTarget();
    if (!target) {
        return;
    }
    double cosine = 0;
    double sine = 0;
    if (directionWord()) {
        for (const Way& way : WAYS) {
            if (way.word == *directionWord()) {
                cosine = way.cos;
                sine = way.sin;
            }
        }
        const std::string& word = *directionWord();
        const bool vertical = word == "top" || word == "bottom";
        const bool horizontal = word == "left" || word == "right";
        if (vertical || horizontal) {
            // Each amount is replaced on its own: with "left", a width of 300 and only a start of
            // 0.5, the start becomes 150 pixels and the end keeps its pixel amount. The start then
            // lies at x - 150, since the cosine is -1.
            const double size = vertical ? target->height() : target->width();
            keepAmountpx(std::isnan(amountpercentStart()) ? amountpxStart() : size * amountpercentStart(),
                         std::isnan(amountpercentEnd()) ? amountpxEnd() : size * amountpercentEnd());
        }
    } else {
        // As y grows downwards, 90 degrees slides towards the bottom. Amounts in percent are not
        // read on this branch.
        const double radians = directionDegrees() * std::numbers::pi / 180;
        cosine = std::cos(radians);
        sine = std::sin(radians);
    }
    const double x = target->x();
    const double y = target->y();
    // With the defaults and x at 50, the target runs from -150 to 50, its present place.
    addDef("x", x + cosine * amountpxStart(), x + cosine * amountpxEnd(), 0.4, 0);
    addDef("y", y + sine * amountpxStart(), y + sine * amountpxEnd(), 0.4, 0);
}

} // namespace tamblor::framework
