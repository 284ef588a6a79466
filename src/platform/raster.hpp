#pragma once

#include "platform/bitmap.hpp"

// The pixel loops behind `Bitmap` and the screen. One set serves every machine, so all draw alike.
namespace tamblor::platform::raster {

/// `source` over `behind`.
[[nodiscard]] Argb over(Argb source, Argb behind);

void drawBitmap(Bitmap& target, const Bitmap& source, const Matrix& transform, const DrawOptions& options);

/// Fills the unit square, as `shape` transforms it, with the options' tint and alpha.
void fillShape(Bitmap& target, const Matrix& shape, const DrawOptions& options);

} // namespace tamblor::platform::raster
