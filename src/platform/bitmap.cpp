/*
 * Holds a grid of pixels, owned or borrowed, and answers questions about it or draws into it.
 * Reads and writes go through `_data`, whichever memory that points at. The answers about opacity
 * and visible columns are stored with the revision they were found at, so a change makes them
 * stale without anything having to clear them. The offset overload of draw, the nine-slice drawing
 * and the masked copy all end in the matrix overload, which hands over to the rasteriser.
 */
#include "platform/bitmap.hpp"

#include "platform/class_builder.hpp"
#include "platform/error.hpp"
#include "platform/nine_slice.hpp"
#include "platform/painter.hpp"
#include "platform/raster.hpp"

#include <fmt/core.h>

#include <algorithm>

namespace tamblor::platform {

const ClassInfo& Bitmap::reflection() {
    static const ClassInfo info = ClassBuilder<Bitmap, Object>("platform.Bitmap")
                                      .readOnly("width", &Bitmap::width)
                                      .readOnly("height", &Bitmap::height);
    return info;
}

namespace {

// Zero is allowed. The limit keeps width times height at 268,435,456 or less, which still fits an
// int.
void checkSides(int width, int height) {
    if (width < 0 || height < 0 || width > Bitmap::MAX_SIDE || height > Bitmap::MAX_SIDE) {
        throw Error(fmt::format("a bitmap cannot be {} x {}", width, height));
    }
}

} // namespace

Bitmap::Bitmap(int width, int height, Argb fill) : _width(width), _height(height) {
    checkSides(width, height);
    // The sides must be checked before this, since a negative one would become a huge std::size_t.
    // `_data` is taken only once the vector has its memory.
    _pixels.assign(std::size_t(width) * std::size_t(height), fill);
    _data = _pixels.data();
}

BitmapPtr Bitmap::over(int width, int height, Argb* pixels) {
    checkSides(width, height);
    // Built as 0 x 0 so that no pixels are allocated. The constructor therefore checks only zeros,
    // and the real sides need the check above.
    auto bitmap = std::make_shared<Bitmap>(0, 0);
    bitmap->_width = width;
    bitmap->_height = height;
    bitmap->_data = pixels;
    return bitmap;
}

BitmapPtr Bitmap::clone() const {
    // The copy owns its pixels even when this bitmap borrows them.
    auto copy = std::make_shared<Bitmap>(_width, _height);
    std::copy_n(_data, std::size_t(_width) * std::size_t(_height), copy->_data);
    return copy;
}

bool Bitmap::isOpaque(const PixelRect& area) const {
    // Only one answer is kept, so asking about two areas in turn scans each time. An empty area
    // counts as opaque.
    if (!_opacity || _opacity->revision != _revision || _opacity->area != area) {
        bool opaque = true;
        for (int y = area.y; y < area.bottom() && opaque; ++y) {
            const Argb* pixels = row(y) + area.x;
            opaque = std::all_of(pixels, pixels + area.width, [](Argb pixel) { return alphaOf(pixel) == 255; });
        }
        _opacity = Opacity{_revision, area, opaque};
    }
    return _opacity->opaque;
}

const std::pair<int, int>* Bitmap::visibleColumns() const {
    if (_columnsFoundAt != _revision) {
        // With the revision at 5, the first request finds an older value or none here, leaves 5
        // and returns null. The second finds 5 and goes on to scan.
        if (std::exchange(_columnsAskedAt, _revision) != _revision) {
            return nullptr;
        }
        _columns.assign(std::size_t(_height), {0, 0});
        for (int row = 0; row < _height; ++row) {
            const Argb* pixels = this->row(row);
            const auto visible = [](Argb pixel) { return alphaOf(pixel) != 0; };
            const Argb* first = std::find_if(pixels, pixels + _width, visible);
            if (first != pixels + _width) {
                const Argb* last = std::find_if(std::make_reverse_iterator(pixels + _width),
                                                std::make_reverse_iterator(first), visible)
                                       .base();
                // A row that is clear, visible, visible, clear gives {1, 3}: base() of the reverse
                // search points just after the last visible pixel.
                _columns[std::size_t(row)] = {int(first - pixels), int(last - pixels)};
            }
        }
        _columnsFoundAt = _revision;
    }
    return _columns.data();
}

void Bitmap::fill(const PixelRect& area, Argb value, Blend blend) {
    // The unit square is stretched over the part of the area that lies inside the bitmap. The
    // value's alpha and colour travel separately.
    raster::fillShape(*this, Matrix::mapping({0, 0, 1, 1}, toRect(area.intersection(rect()))),
                      {.blend = blend, .alpha = alphaOf(value), .tint = value & WHITE});
}

void Bitmap::draw(const Bitmap& source, int x, int y, const DrawOptions& options) {
    draw(source, Matrix::translation(x, y), options);
}

void Bitmap::draw(const Bitmap& source, const Matrix& transform, const DrawOptions& options) {
    // Drawing a bitmap onto itself reads from a copy, or it would pick up pixels already
    // overwritten. The temporary lives until the call returns.
    raster::drawBitmap(*this, &source == this ? *clone() : source, transform, options);
}

void Bitmap::draw(const Node& node, const Matrix& transform) {
    DrawList list;
    Painter::record(node, transform, rect(), list);
    for (const DrawItem& item : list) {
        item.drawOn(*this, rect());
    }
}

void Bitmap::drawNineSlice(const Bitmap& source, const Insets& insets, const PixelRect& area) {
    const auto from = nineSlices(toRect(source.rect()), insets.top, insets.right, insets.bottom, insets.left);
    const auto to = nineSlices(toRect(area), insets.top, insets.right, insets.bottom, insets.left);
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (!from[i].empty() && !to[i].empty()) {
            // The `source` option makes the slice's corner the origin, so the mapping starts at 0,
            // 0 and not at the slice's place in the picture. A middle slice 10 wide that goes to
            // 80 is scaled by 8.
            draw(source, Matrix::mapping({0, 0, from[i].width, from[i].height}, to[i]),
                 {.source = coveredPixels(from[i])});
        }
    }
}

BitmapPtr Bitmap::maskedCopy(const PixelRect& area, const Bitmap& mask) const {
    auto copy = std::make_shared<Bitmap>(area.width, area.height);
    // The clip leaves everything beyond the mask clear. The second draw does not reach those
    // pixels, so without it they would keep their full alpha.
    copy->draw(*this, 0, 0, {.blend = Blend::Replace, .source = area, .clip = mask.rect()});
    copy->draw(mask, 0, 0, {.blend = Blend::Keep});
    return copy;
}

} // namespace tamblor::platform
