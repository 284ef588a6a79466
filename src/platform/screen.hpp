#pragma once

#include "platform/painter.hpp"

namespace tamblor::platform {

class Stage;

/// The picture of the stage. Each update compares what there is to draw with what there was, and draws again
/// only the rectangles in which they differ.
class Screen final {
public:
    /// @param canvas  where to draw, rather than in a bitmap of the screen's own, if it has the stage's size: a
    ///                window's own surface, say. A canvas other than the last is drawn whole.
    /// @return the rectangles that changed, apart from each other (they may overlap); empty for a still screen.
    ///         Valid until the next update.
    const std::vector<PixelRect>& update(const Stage& stage, const BitmapPtr& canvas = nullptr);

    /// Valid from the first update until the next.
    [[nodiscard]] const Bitmap& frame() const { return *_frame; }

private:
    /// Squares of the frame in which the items below `_keptCount` are kept composed alone, so that a rectangle
    /// drawn again starts from a copy of them rather than from every layer of the scene.
    struct KeptTile {
        int index = -1; ///< In the grid of tiles across the frame; -1 while unused.
        std::uint64_t usedAt = 0;
        std::vector<Argb> pixels;
    };

    /// Draws the items from `begin` to `end` within `area`, from the last of them that hides it.
    void drawItems(Bitmap& target, const PixelRect& area, std::size_t begin, std::size_t end) const;
    void compose(const PixelRect& changed);
    void keepFrom(std::size_t unchanged);
    [[nodiscard]] KeptTile* takeTile(int index);

    BitmapPtr _frame;
    bool _onCanvas = false; ///< `_frame` is a canvas that was given.
    DrawList _drawn;
    std::vector<PixelRect> _drawnBounds; ///< Of `_drawn`, item by item.
    std::vector<PixelRect> _changed;
    std::size_t _keptCount = 0; ///< 0 while nothing is kept.
    std::vector<KeptTile> _tiles;
    std::vector<int> _tileAt; ///< For each square of the grid, its tile in `_tiles`, or -1.
    std::uint64_t _updates = 0;
};

/// Rectangles that together hold every pixel of `rects`, fewer where one is cheaper to draw than two apart: a
/// rectangle costs its pixels and `overheadPixels` more. Empty rectangles are left out.
[[nodiscard]] std::vector<PixelRect> mergeDamage(std::vector<PixelRect> rects, int overheadPixels);

} // namespace tamblor::platform
