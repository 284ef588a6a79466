#pragma once

namespace tamblor::records {

class LevelCalculation final {
public:
    LevelCalculation() = delete;

    /// One level for each stored "level_slice_pts", from 1 up to the last level that has a colour.
    [[nodiscard]] static int getLevel(int points);
};

} // namespace tamblor::records
