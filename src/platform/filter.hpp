#pragma once

#include "platform/color.hpp"
#include "platform/object.hpp"

namespace tamblor::platform {

class Bitmap;

/// A blurred, coloured silhouette behind a node. It changes neither the node's size nor its hits.
/// Lengths are stage pixels, whatever the node's scale. The fields are also properties, by the same names.
class Filter : public Object {
    TAMBLOR_REFLECTED

public:
    /// Everything that decides the result, for the renderer.
    struct Look {
        Rgb color;
        double alpha;
        double strength;
        int offsetX;
        int offsetY;
        int radiusX;
        int radiusY;
        int passes;

        /// How far the silhouette can reach beyond the drawing.
        [[nodiscard]] int margin() const;

        /// Puts the silhouette of `picture` behind it. The picture must already have the margin.
        void applyTo(Bitmap& picture) const;

        friend bool operator==(const Look&, const Look&) = default;
    };

    Rgb color = BLACK;
    double alpha = 1;
    double blurX = 4;
    double blurY = 4;
    double strength = 1; ///< Multiplies the blurred alpha: 10 or so turns a glow into an outline.
    int quality = 1;     ///< Passes of the blur, 1 to 3.

    [[nodiscard]] virtual Look look() const;
};

using FilterPtr = std::shared_ptr<Filter>;

class GlowFilter final : public Filter {
    TAMBLOR_REFLECTED

public:
    explicit GlowFilter(Rgb glowColor = 0xFF0000, double opacity = 1, double blur = 6, double glowStrength = 2);
};

class DropShadowFilter final : public Filter {
    TAMBLOR_REFLECTED

public:
    double distance = 4;
    double angle = 45; ///< Degrees, clockwise from the right.

    [[nodiscard]] Look look() const override;
};

} // namespace tamblor::platform
