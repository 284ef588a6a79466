/*
 * Cuts a template bitmap into up to nine pictures and lays them out again at a requested size, or
 * scales a template node as one piece. `init` creates the template by name and decides between the
 * two; `_symbol` is set only in the second case, and `resize` branches on it. The slices keep
 * their own pixels, so each resize starts from the source sizes and repeated calls do not add up
 * errors.
 */
#include "gpu_utils/skin.hpp"

#include "gpu_utils/gpu_conversion.hpp"
#include "platform/class_info.hpp"
#include "platform/error.hpp"
#include "platform/numeric.hpp"

#include <algorithm>
#include <cmath>

namespace tamblor::gpu {
namespace {

// Row by row, as `_slices` is filled: the index is row * 3 + column, so `R` is 1 * 3 + 2 = 5.
enum Slice { TL, T, TR, L, M, R, BL, B, BR };

double extent(const platform::PicturePtr& slice, bool horizontal) {
    if (!slice) {
        return 0;
    }
    return horizontal ? slice->texture().width() : slice->texture().height();
}

} // namespace

void Skin::init() {
    _slices = {};
    _symbol.reset();
    removeChildren();
    if (_template.empty()) {
        throw platform::Error("you must set Skin.template property");
    }
    // An unknown name gives a null instance, which fails both casts and ends in the same error as
    // a wrong type.
    const platform::ClassInfo* info = platform::ClassCatalog::find(_template);
    const platform::ObjectPtr instance = info != nullptr ? info->create() : nullptr;
    if (auto bitmap = std::dynamic_pointer_cast<platform::Bitmap>(instance)) {
        slice(bitmap);
    } else if (auto node = std::dynamic_pointer_cast<platform::Node>(instance)) {
        _symbol = node;
        addChild(node);
    } else {
        throw platform::Error("wrong type for template (Bitmap or DisplayObject)");
    }
}

void Skin::slice(const platform::BitmapPtr& source) {
    const int w = source->width();
    const int h = source->height();
    // Until a resize gives a side, the bitmap's own size stands for it.
    _width = w;
    _height = h;
    // The columns and rows where the right and bottom borders begin.
    const int right = w - _insets.right;
    const int bottom = h - _insets.bottom;
    // A width of 30 with insets 8 and 10 gives columns 0 to 8, 8 to 20 and 20 to 30.
    const int xs[] = {0, _insets.left, right, w};
    const int ys[] = {0, _insets.top, bottom, h};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const int x1 = xs[column];
            const int x2 = xs[column + 1];
            const int y1 = ys[row];
            const int y2 = ys[row + 1];
            // A zero inset leaves its slots null, and no picture of size zero reaches the
            // divisions in `resize`.
            if (x2 <= x1 || y2 <= y1) {
                continue;
            }
            platform::Bitmap piece(x2 - x1, y2 - y1);
            for (int y = y1; y < y2; ++y) {
                for (int x = x1; x < x2; ++x) {
                    piece.setPixel(x - x1, y - y1, source->pixel(x, y));
                }
            }
            auto& slot = _slices[static_cast<std::size_t>(row * 3 + column)];
            slot = GpuConversion::bitmapData_2_image(piece);
            addChild(slot);
        }
    }
}

void Skin::resize(double width, double height) {
    if (_symbol) {
        if (!std::isnan(width)) {
            _symbol->setWidth(width);
        }
        if (!std::isnan(height)) {
            _symbol->setHeight(height);
        }
        return;
    }
    if (!std::isnan(width)) {
        _width = width;
    }
    if (!std::isnan(height)) {
        _height = height;
    }
    const double left = extent(_slices[L], true);
    const double top = extent(_slices[T], false);
    const double right = extent(_slices[R], true);
    const double bottom = extent(_slices[B], false);
    // At width 100, borders of 8 and 10 leave 82 for the middle. Below 18 the middle is 0 and the
    // corners keep their size, so the panel is wider than asked.
    const double innerWidth = std::max(0.0, platform::roundHalfUp(_width - right - left));
    const double innerHeight = std::max(0.0, platform::roundHalfUp(_height - top - bottom));
    const double xs[] = {0, left, left + innerWidth};
    const double ys[] = {0, top, top + innerHeight};
    for (std::size_t index = 0; index < _slices.size(); ++index) {
        const platform::PicturePtr& slice = _slices[index];
        if (!slice) {
            continue;
        }
        const std::size_t column = index % 3;
        const std::size_t row = index / 3;
        slice->setPosition(xs[column], ys[row]);
        // Scaled, from the slice's own size: writing a picture's size changes its scale.
        slice->setScaleX(column == 1 ? innerWidth / slice->texture().width() : 1);
        slice->setScaleY(row == 1 ? innerHeight / slice->texture().height() : 1);
    }
}

void Skin::layout_resize_width(double width) {
    resize(width, platform::UNSET);
}

void Skin::layout_resize_height(double height) {
    resize(platform::UNSET, height);
}

} // namespace tamblor::gpu
