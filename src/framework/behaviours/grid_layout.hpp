#pragma once

#include "framework/behaviours/behaviour.hpp"

namespace tamblor::framework {

/// Puts the children in the cells of a fixed grid, row by row. A `Spacer` is an empty cell.
class GridLayout final : public Behaviour {
    TAMBLOR_REFLECTED

public:
    /// Cells in a row, truncated. Throws for fewer than 1 (NaN included), and keeps the previous count.
    void setColumn(double count);
    [[nodiscard]] int column() const { return _column; }

    /// Pixels from one column, or row, to the next.
    void setSpace(double pitch) { _space = pitch; }
    void setInterline(double pitch) { _interline = pitch; }

    /// Of the first cell, in the owner.
    void setX(double x) { _origin.x = x; }
    void setY(double y) { _origin.y = y; }

    void update() override;

private:
    int _column = 3;
    double _space = 100;
    double _interline = 100;
    platform::Point _origin;
};

} // namespace tamblor::framework
