#pragma once

#include "platform/color.hpp"
#include "platform/node.hpp"
#include "platform/texture.hpp"

namespace tamblor::platform {

/// Shows a texture or a bitmap, with its top-left corner at the origin. Its whole rectangle is hit.
class Picture : public Node {
    TAMBLOR_REFLECTED

public:
    explicit Picture(Texture texture = {}, bool smoothing = false)
        : _texture(std::move(texture)), _smoothing(smoothing) {}

    [[nodiscard]] const Texture& texture() const { return _texture; }
    void setTexture(Texture texture) { _texture = std::move(texture); }

    [[nodiscard]] bool smoothing() const { return _smoothing; }
    void setSmoothing(bool smoothing) { _smoothing = smoothing; }

    [[nodiscard]] Rect drawingBounds() const final;
    void paint(Painter& painter) const final;
    [[nodiscard]] bool paintsWithinDrawingBounds() const final { return true; }

private:
    Texture _texture;
    bool _smoothing;
};

using PicturePtr = std::shared_ptr<Picture>;

} // namespace tamblor::platform
