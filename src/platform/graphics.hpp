#pragma once

#include "platform/color.hpp"
#include "platform/geometry.hpp"

#include <vector>

namespace tamblor::platform {

class Painter;

/// The vector drawing of a sprite or a shape. What is drawn at alpha 0 still has its size and is still hit.
class Graphics final {
public:
    void clear() { _fills.clear(); }

    void fillRect(const Rect& rect, Rgb color, double alpha = 1);

    /// The line is centred on the rectangle's edges, with square corners.
    void strokeRect(const Rect& rect, double thickness, Rgb color, double alpha = 1);

    void line(Point from, Point to, double thickness, Rgb color, double alpha = 1);

    [[nodiscard]] Rect bounds() const;
    [[nodiscard]] bool contains(Point point) const;
    void paint(Painter& painter) const;

private:
    struct Fill {
        Matrix shape; ///< Applied to the unit square.
        Argb color;
    };

    std::vector<Fill> _fills;
};

} // namespace tamblor::platform
