/*
 * Draws a texture at its own size from the node's origin, and exposes the smoothing switch as a
 * reflected property.
 */
#include "platform/picture.hpp"

#include "platform/class_builder.hpp"
#include "platform/painter.hpp"

namespace tamblor::platform {

const ClassInfo& Picture::reflection() {
    static const ClassInfo info = ClassBuilder<Picture, Node>("platform.Picture")
                                      .property("smoothing", &Picture::smoothing, &Picture::setSmoothing);
    return info;
}

Rect Picture::drawingBounds() const {
    return {0, 0, double(_texture.width()), double(_texture.height())};
}

// Filling exactly `drawingBounds()` is what keeps `paintsWithinDrawingBounds` true.
void Picture::paint(Painter& painter) const {
    painter.drawTexture(_texture, drawingBounds(), _smoothing);
}

} // namespace tamblor::platform
