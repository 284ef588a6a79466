/*
 * Draws a resizable background from a template, in one of two ways chosen by what the library
 * returns. A bitmap is cut by `init` into up to nine pictures, which `resize` then places and
 * scales; a display object becomes a single child whose width and height are set directly.
 * `_bitmapKind` records the choice, and the later methods branch on it. The layout engine sends
 * width and height in separate calls, so `_size` remembers the axis that a call leaves out.
 */
#include "framework/display/skin.hpp"

#include "framework/display/library_object.hpp"
#include "platform/bitmap.hpp"
#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/picture.hpp"

namespace tamblor::framework {

const platform::ClassInfo& Skin::reflection() {
    static const platform::ClassInfo info = platform::ClassBuilder<Skin, LayoutSprite>("framework.display.Skin")
                                                .writeOnly("template", &Skin::setTemplate)
                                                .writeOnly("top", &Skin::setTop)
                                                .writeOnly("left", &Skin::setLeft)
                                                .writeOnly("bottom", &Skin::setBottom)
                                                .writeOnly("right", &Skin::setRight)
                                                .command("init", &Skin::init)
                                                .command("resize", &Skin::resize);
    return info;
}

namespace {

// Turns an unset inset, which is NaN, into 0.
double orZero(double value) {
    return std::isnan(value) ? 0 : value;
}

} // namespace

// Needs the template and the insets beforehand, since the bitmap is cut here, once, with the
// values of this moment.
void Skin::init() {
    if (!_template) {
        throw platform::Error("you must set Skin.template property");
    }
    setResizeObject(RESIZE_OBJECT_SELF);
    const platform::ObjectPtr made = createLibraryObject(*_template);
    if (const auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(made)) {
        _bitmapKind = true;
        // Until the layout sends a size, the skin counts as large as its bitmap. A size recorded
        // earlier is overwritten.
        _size = {static_cast<double>(bitmap->width()), static_cast<double>(bitmap->height())};
        // The insets are replaced for good, not just for the cut: `resize` places the columns and
        // rows by them, and a NaN would spread into the positions.
        _top = orZero(_top);
        _left = orZero(_left);
        _bottom = orZero(_bottom);
        _right = orZero(_right);
        cut(*bitmap);
    } else if (auto node = std::dynamic_pointer_cast<platform::Node>(made)) {
        _bitmapKind = false;
        _object = std::move(node);
        addChild(_object);
    } else {
        throw platform::Error("wrong type for template (Bitmap or DisplayObject)");
    }
}

// Makes the pictures without placing them; that is left to `resize`.
void Skin::cut(const platform::Bitmap& source) {
    const int width = source.width();
    const int height = source.height();
    // The cut lines of each axis. A width of 30 with insets 10 and 8 gives 0, 10, 22, 30, so
    // columns of 10, 12 and 8 pixels.
    const std::array<int, 4> columns{0, platform::toInt32(_left), width - platform::toInt32(_right), width};
    const std::array<int, 4> rows{0, platform::toInt32(_top), height - platform::toInt32(_bottom), height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int x = columns[static_cast<std::size_t>(column)];
            const int y = rows[static_cast<std::size_t>(row)];
            const int sliceWidth = columns[static_cast<std::size_t>(column) + 1] - x;
            const int sliceHeight = rows[static_cast<std::size_t>(row) + 1] - y;
            // An inset of 0 leaves an empty row or column. Its slices stay null, which the other
            // methods check for; with no insets at all, the whole bitmap becomes `Middle`.
            if (sliceWidth == 0 || sliceHeight == 0) {
                continue;
            }
            // Insets larger than the bitmap leave a negative side, which the bitmap refuses.
            auto slice = std::make_shared<platform::Bitmap>(sliceWidth, sliceHeight);
            // Drawing the source at -x, -y brings the slice's top left corner to the origin of the
            // small bitmap.
            slice->draw(source, -x, -y, {.blend = platform::Blend::Replace});
            auto picture = std::make_shared<platform::Picture>(platform::Texture(slice));
            // Row by row, the order of the enum `Slice`: row 1, column 2 is index 5, `Right`.
            // Changing one order means changing the other.
            _slices[static_cast<std::size_t>(row * 3 + column)] = picture;
            addChild(picture);
        }
    }
}

// A slice that was never cut counts as 0, so `resize` can subtract it like the others.
double Skin::sliceWidth(Slice slice) const {
    const auto& picture = _slices[slice];
    return picture ? picture->texture().width() : 0;
}

double Skin::sliceHeight(Slice slice) const {
    const auto& picture = _slices[slice];
    return picture ? picture->texture().height() : 0;
}

void Skin::resize(double width, double height) {
    if (!_bitmapKind) {
        return;
    }
    // An axis passed as NaN takes the recorded size, not the one last passed to `resize`.
    const double w = std::isnan(width) ? _size.width : width;
    const double h = std::isnan(height) ? _size.height : height;
    // The middle gets what the edges leave: at width 100, with edges of 10 and 8, it is 82. The
    // lower bound of 0 keeps the scale from turning negative and mirroring the slices.
    const double middleWidth = std::max(0.0, platform::roundHalfUp(w - sliceWidth(Right) - sliceWidth(Left)));
    const double middleHeight = std::max(0.0, platform::roundHalfUp(h - sliceHeight(Top) - sliceHeight(Bottom)));
    const std::array<double, 3> columnWidths{sliceWidth(Left), middleWidth, sliceWidth(Right)};
    const std::array<double, 3> rowHeights{sliceHeight(Top), middleHeight, sliceHeight(Bottom)};
    // The last column starts where the middle ends: 10 + 82 = 92, and its 8 pixels reach 100.
    const std::array<double, 3> columnX{0, _left, _left + middleWidth};
    const std::array<double, 3> rowY{0, _top, _top + middleHeight};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const auto& picture = _slices[row * 3 + column];
            if (!picture) {
                continue;
            }
            // Corners keep their size; edges stretch along one axis, the middle along both.
            picture->setScaleX(column == 1 ? columnWidths[1] / picture->texture().width() : 1);
            // The scale is relative to the slice's own pixels: a middle row cut 20 high and laid
            // out at 50 gets 2.5.
            picture->setScaleY(row == 1 ? rowHeights[1] / picture->texture().height() : 1);
            picture->setPosition(columnX[column], rowY[row]);
        }
    }
}

// Recorded before anything is resized, because the call for the height reads this width back from
// `_size`.
void Skin::layout_resize_width(double width) {
    _size.width = width;
    if (_bitmapKind) {
        resize(width, platform::UNSET);
    } else if (_object) {
        _object->setWidth(width);
    }
}

void Skin::layout_resize_height(double height) {
    _size.height = height;
    if (_bitmapKind) {
        resize(platform::UNSET, height);
    } else if (_object) {
        _object->setHeight(height);
    }
}

// The earliest moment at which the template and all insets from the markup are known, whatever
// their order there.
void Skin::onAttributesSet() {
    LayoutSprite::onAttributesSet();
    init();
}

} // namespace tamblor::framework
