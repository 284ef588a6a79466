#pragma once

#include "platform/node.hpp"
#include "platform/texture.hpp"

#include <array>

namespace tamblor::platform {

/// The nine pieces of a picture's `area` with the given borders, row by row. Some may be empty.
[[nodiscard]] std::array<Rect, 9> nineSlices(const Rect& area, double top, double right, double bottom, double left);

/// A picture whose borders keep their size when it, or the container that it is in, is stretched.
class NineSlice final : public Node {
    TAMBLOR_REFLECTED

public:
    NineSlice(Texture texture, const Insets& insets, double width, double height);

    [[nodiscard]] Rect drawingBounds() const override { return _box; }
    void paint(Painter& painter) const override;

private:
    Texture _texture;
    Insets _insets;
    Rect _box;
};

} // namespace tamblor::platform
