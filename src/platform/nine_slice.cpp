/*
 * Cuts a picture and a box into matching grids of three by three and draws each piece of the one
 * into its counterpart in the other. `paint` works out how far the node and its parent stretch the
 * box, and thins the borders by as much beforehand, so that they come out at their own size.
 */
#include "platform/nine_slice.hpp"

#include "platform/class_builder.hpp"
#include "platform/container.hpp"
#include "platform/painter.hpp"

#include <algorithm>
#include <cmath>

namespace tamblor::platform {

std::array<Rect, 9> nineSlices(const Rect& area, double top, double right, double bottom, double left) {
    // The middle takes what the borders leave: a width of 100 with borders 10 and 20 gives columns
    // 10, 70 and 20. Borders wider than the area leave a middle of 0, not a negative one.
    const double widths[] = {left, std::max(0.0, area.width - left - right), right};
    const double heights[] = {top, std::max(0.0, area.height - top - bottom), bottom};
    std::array<Rect, 9> slices;
    auto* slice = slices.begin();
    double y = area.y;
    for (const double height : heights) {
        double x = area.x;
        for (const double width : widths) {
            *slice++ = {x, y, width, height};
            x += width;
        }
        y += height;
    }
    return slices;
}

const ClassInfo& NineSlice::reflection() {
    static const ClassInfo info = ClassBuilder<NineSlice, Node>("platform.NineSlice");
    return info;
}

NineSlice::NineSlice(Texture texture, const Insets& insets, double width, double height)
    : _texture(std::move(texture)), _insets(insets), _box{0, 0, width, height} {}

void NineSlice::paint(Painter& painter) const {
    const double stretchX = std::abs(scaleX() * (parent() ? parent()->scaleX() : 1));
    const double stretchY = std::abs(scaleY() * (parent() ? parent()->scaleY() : 1));
    // The borders undo the stretch, unless they would then overflow the box.
    const double shrinkX = std::max(stretchX, (_insets.left + _insets.right) / _box.width);
    const double shrinkY = std::max(stretchY, (_insets.top + _insets.bottom) / _box.height);
    const auto from = nineSlices(toRect(_texture.region()), _insets.top, _insets.right, _insets.bottom, _insets.left);
    // At a stretch of 2 a border of 10 is laid out as 5 and shows as 10 again.
    const auto to = nineSlices(_box, _insets.top / shrinkY, _insets.right / shrinkX, _insets.bottom / shrinkY,
                               _insets.left / shrinkX);
    for (std::size_t i = 0; i < from.size(); ++i) {
        painter.drawTexture({_texture.bitmap(), coveredPixels(from[i])}, to[i]);
    }
}

} // namespace tamblor::platform
