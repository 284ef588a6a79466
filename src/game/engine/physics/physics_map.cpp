/*
 * Stores the collision grid as packed columns, each running from its own top to the last row, so
 * that no memory goes to rows that can never be solid. A full build copies a picture's alpha into
 * the cells, while a window starts with columns of no cells and is filled column by column.
 */
#include "game/engine/physics/physics_map.hpp"

#include "platform/bitmap.hpp"
#include "platform/error.hpp"

#include <fmt/format.h>

namespace tamblor::sim {

PhysicsMap::PhysicsMap(int width, int height, std::vector<int> tops) {
    if (width < 0 || height < 0) {
        throw platform::Error(fmt::format("a collision grid cannot be {} x {}", width, height));
    }
    if (tops.empty()) {
        tops.assign(static_cast<std::size_t>(width), 0);
    }
    if (tops.size() != static_cast<std::size_t>(width)) {
        throw platform::Error(fmt::format("{} column tops given for a grid {} wide", tops.size(), width));
    }
    _width = width;
    _height = height;
    _tops = std::move(tops);
    _rowZero.resize(_tops.size());
    std::ptrdiff_t filled = 0;
    for (std::size_t x = 0; x < _tops.size(); ++x) {
        // A top equal to the height is allowed and gives a column without cells.
        if (_tops[x] > height) {
            throw platform::Error(
                fmt::format("column {} has its top at row {}, below the map's {} rows", x, _tops[x], height));
        }
        // A top above the map holds only rows that read as empty anyway.
        _tops[x] = std::max(_tops[x], 0);
        // May be negative. With 100 rows and tops 60 and 30, the offsets are 0 - 60 = -60 and 40 -
        // 30 = 10, so row 30 of the second column is cell 40, right after the first column's 40
        // cells.
        _rowZero[x] = filled - _tops[x];
        filled += height - _tops[x];
    }
    _cells.assign(static_cast<std::size_t>(filled), 0);
    _rows.resize(_tops.size());
    for (std::size_t x = 0; x < _tops.size(); ++x) {
        _rows[x] = height - _tops[x];
    }
}

void PhysicsMap::setWidth(int width) {
    *this = PhysicsMap(width, _height);
    // The constructor grants each column all its rows; this takes them back.
    initVector();
}

void PhysicsMap::setHeight(int height) {
    *this = PhysicsMap(_width, height);
    initVector();
}

void PhysicsMap::initVector() {
    std::fill(_cells.begin(), _cells.end(), 0);
    std::fill(_rows.begin(), _rows.end(), 0);
}

void PhysicsMap::addcolumn(int x, int count) {
    if (x < 0 || x >= _width) {
        return;
    }
    const auto column = static_cast<std::size_t>(x);
    _rows[column] = std::max(count, 0);
    const std::ptrdiff_t first = _rowZero[column] + _tops[column];
    // Clears the whole column, rows past `count` included, because `get` does not test the count.
    std::fill_n(_cells.begin() + first, _height - _tops[column], 0);
}

void PhysicsMap::construct(const platform::Bitmap& terrain, std::vector<int> tops, GirderMatrix girders) {
    *this = PhysicsMap(terrain.width(), terrain.height(), std::move(tops));
    _girders = std::move(girders);
    for (int x = 0; x < _width; ++x) {
        // Starts at the column's top, so picture pixels above it are dropped, even opaque ones.
        for (int y = _tops[x]; y < _height; ++y) {
            _cells[indexOf(x, y)] = platform::alphaOf(terrain.pixel(x, y)) != 0 ? 1 : 0;
        }
    }
}

void PhysicsMap::reset() {
    // Size, tops and girders stay, so `isSegmentFree` answers as before.
    std::fill(_cells.begin(), _cells.end(), 0);
}

bool PhysicsMap::isPixelGirder(int x, int y) const {
    if (x < 0 || x >= _width || y < 0 || y >= _height) {
        return false;
    }
    const auto column = static_cast<std::size_t>(x);
    const auto row = static_cast<std::size_t>(y);
    return column < _girders.size() && row < _girders[column].size() && _girders[column][row];
}

} // namespace tamblor::sim
