#pragma once

#include "game/engine/physics/exact_math.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tamblor::platform {
class Bitmap;
}

namespace tamblor::sim {

/// Indexed [x][y] in map pixels; true where no hole can be dug. Empty for a map without girders.
using GirderMatrix = std::vector<std::vector<bool>>;

/// The collision grid: one solid or empty cell per map pixel.
/// Each column has a top, and whatever lies above that row is empty for ever.
class PhysicsMap final {
public:
    /// A grid of no size.
    PhysicsMap() = default;

    /// A grid of empty cells. Throws unless there is one top per column, none of them below the map.
    /// @param tops  the highest row of each column that may be solid; empty puts every top at row 0
    PhysicsMap(int width, int height, std::vector<int> tops = {});

    /// Rebuilds the grid from a picture, whose pixels with any alpha are solid. Throws as the constructor does.
    void construct(const platform::Bitmap& terrain, std::vector<int> tops, GirderMatrix girders);

    /// Drops the cells: everything reads as empty until the next `construct`.
    void reset();

    [[nodiscard]] int width() const { return _width; }
    [[nodiscard]] int height() const { return _height; }

    /// A new size gives a grid of columns that hold no cell, every top at row 0, and no girders; `initVector`
    /// and `addcolumn` then give the columns their cells. A window is built so: size, `initVector`, `addcolumn`
    /// for each column, `set` for each cell.
    void setWidth(int width);
    void setHeight(int height);

    /// Makes `width` columns, none of which holds a cell yet: every cell reads as empty and none can be set.
    void initVector();

    /// Gives column `x` `count` empty cells from its top down: rows below them read as empty and cannot be set.
    /// Ignored for a column off the grid.
    void addcolumn(int x, int count);

    /// True for a solid cell. Everything off the map is empty.
    [[nodiscard]] bool get(int x, int y) const { return holds(x, y) && _cells[indexOf(x, y)] != 0; }

    /// Ignored off the map and above a column's top.
    void set(int x, int y, bool solid) {
        if (holds(x, y) && y - _tops[x] < _rows[x]) {
            _cells[indexOf(x, y)] = solid ? 1 : 0;
        }
    }

    /// True when a move from `a` to `b` may skip its collision walk.
    ///
    /// Only the two end columns count, and an end above or below the map is enough, so a shot can
    /// pass through a thin peak. The opponent's device replays shots with the same test.
    [[nodiscard]] bool isSegmentFree(Pixel a, Pixel b) const {
        for (const Pixel end : {b, a}) {
            if (end.y < 0 || end.y >= _height) {
                return true;
            }
            if (end.x < 0 || end.x >= _width) {
                return false;
            }
        }
        return std::max(a.y, b.y) < std::min(_tops[a.x], _tops[b.x]);
    }

    [[nodiscard]] bool isPixelGirder(int x, int y) const;

private:
    [[nodiscard]] bool holds(int x, int y) const { return x >= 0 && x < _width && y >= _tops[x] && y < _height; }
    [[nodiscard]] std::size_t indexOf(int x, int y) const { return static_cast<std::size_t>(_rowZero[x] + y); }

    int _width = 0;
    int _height = 0;
    std::vector<int> _tops;               ///< Never negative: nothing is solid above the map.
    std::vector<std::ptrdiff_t> _rowZero; ///< Where each column's row 0 would be in `_cells`.
    std::vector<std::uint8_t> _cells;     ///< Column after column, each from its top down.
    /// How many cells each column was given. Room is kept down to the last row all the same, so that a read
    /// needs no test of it: cells that cannot be set stay empty.
    std::vector<int> _rows;
    GirderMatrix _girders;
};

} // namespace tamblor::sim
