#pragma once

#include "platform/container.hpp"
#include "platform/graphics.hpp"

namespace tamblor::platform {

/// The ordinary container, of the scene and of the interface. Its own drawing lies behind its children.
class Sprite : public Container {
    TAMBLOR_REFLECTED

public:
    [[nodiscard]] Graphics& graphics() { return _graphics; }

    /// Whether the pointer becomes a hand over the sprite.
    [[nodiscard]] bool buttonMode() const { return _buttonMode; }
    void setButtonMode(bool hand) { _buttonMode = hand; }

    /// Makes the sprite follow the pointer, through `setX` and `setY`, until `stopDrag`.
    void startDrag();
    void stopDrag();

    [[nodiscard]] Rect drawingBounds() const final { return _graphics.bounds(); }
    [[nodiscard]] bool drawingContains(Point point) const override { return _graphics.contains(point); }
    void paint(Painter& painter) const final { _graphics.paint(painter); }
    [[nodiscard]] bool paintsWithinDrawingBounds() const final { return true; }
    [[nodiscard]] std::optional<Cursor> cursor() const override;

private:
    [[nodiscard]] Point pointerInParent() const;
    void followPointer();

    Graphics _graphics;
    bool _buttonMode = false;
    Point _dragOffset;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace tamblor::platform
