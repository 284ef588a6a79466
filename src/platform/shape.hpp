#pragma once

#include "platform/graphics.hpp"
#include "platform/node.hpp"

namespace tamblor::platform {

/// A vector drawing with no children.
class Shape : public Node {
    TAMBLOR_REFLECTED

public:
    Shape() = default;

    /// A quad: one filled rectangle with its top-left corner at the origin.
    Shape(double width, double height, Rgb color) { _graphics.fillRect({0, 0, width, height}, color); }

    [[nodiscard]] Graphics& graphics() { return _graphics; }

    [[nodiscard]] Rect drawingBounds() const final { return _graphics.bounds(); }
    [[nodiscard]] bool drawingContains(Point point) const override { return _graphics.contains(point); }
    void paint(Painter& painter) const final { _graphics.paint(painter); }
    [[nodiscard]] bool paintsWithinDrawingBounds() const final { return true; }

private:
    Graphics _graphics;
};

} // namespace tamblor::platform
