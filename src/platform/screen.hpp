#pragma once

#include "platform/painter.hpp"

namespace tamblor::platform {

class Stage;

/// The picture of the stage. Each update compares what there is to draw with what there was, and draws again
/// only the rectangle in which they differ.
class Screen final {
public:
    /// @return the pixels that changed; empty for a still screen
    PixelRect update(const Stage& stage);

    /// Valid from the first update until the next.
    [[nodiscard]] const Bitmap& frame() const { return *_frame; }

private:
    BitmapPtr _frame;
    DrawList _drawn;
};

} // namespace tamblor::platform
