#pragma once

#include "game/map/rendered_map.hpp"
#include "records/level_file.hpp"
#include "records/map_record.hpp"

#include <optional>
#include <string>
#include <vector>

namespace tamblor::play {

/// The maps of a match: the practice levels, new random skylines, and the drawing of a skyline into a terrain.
/// Coordinates are map pixels, y growing downward; heights count up from the map's bottom row, 420.
class MapGenerator final {
public:
    MapGenerator() = delete;

    static constexpr double MAP_PADDING_BOTTOM = records::MapFormat::MAP_PADDING_BOTTOM;
    static constexpr int MAP_HEIGHT = records::MapFormat::MAP_HEIGHT;

    // What a generated skyline is made of. Widths and heights in pixels; the heights include the 100 hidden rows.
    static constexpr double MAP_WIDTH_SLICE[2] = {700 * 0.7, 1300 * 0.7};
    static constexpr double TOWER_HEIGHTS[2] = {43 + MAP_PADDING_BOTTOM, 105 + MAP_PADDING_BOTTOM};
    static constexpr double BLOCK_WIDTHS[2] = {45, 65};
    static constexpr double HOLE_WIDTHS[2] = {45, 65};
    static constexpr double FREQUENCY_TOWER = 0.5;
    static constexpr double DISTANCE_PLAYERS = 0.7; ///< Between the two first standing x, as a share of the width.
    static constexpr double MARGIN_STEP_X = 0;
    static constexpr double MARGIN_TOP_POSPLAYER = 1; ///< A monkey stands this far above its roof.

    /// Builds the models of towers and bushes, and keeps the levels, if there are any: without them every lookup
    /// generates a map.
    static void init(std::optional<std::vector<records::LevelText>> predefined = std::nullopt);

    /// Whether there is a level of that index.
    [[nodiscard]] static bool isPredefined(int index);

    /// The text of the coach's wind hint of each level, by index; empty for an empty element, and nothing without one.
    [[nodiscard]] static std::vector<std::optional<std::string>> windTexts();

    /// A level's record, read anew on every call, or a generated map.
    /// @param debugWidth  above 0: a generated map about that wide, whatever the index
    /// @return nothing for an index past the levels
    /// Throws an error that names the level and the field when the level's record is not valid.
    [[nodiscard]] static std::optional<records::MapRecord> getDataMap(int index, int debugWidth, bool middleWall);

    /// The entry under x; a border belongs to the entry on its left. Throws when no entry covers x.
    [[nodiscard]] static int getIndexTowerByPos(double x, const std::vector<records::MapEntry>& entries);

    /// Where a monkey stands on an entry: in the middle, one pixel above the roof. (0, 0) past the list.
    [[nodiscard]] static platform::Point getPositionTowerPlayer(int index,
                                                                const std::vector<records::MapEntry>& entries);

    /// Draws the skyline. A tower cut by one girder loses its bushes, in `content` itself.
    /// Whatever the numbers, nothing is written outside the bitmap, the girder matrix or the column tops.
    /// The bitmap is valid until the next call, which releases it; the terrain copies it.
    [[nodiscard]] static sim::RenderedMap getBitmapData(records::MapContent& content);

    /// True a little less often than asked: 1 / (round(1 / p, 0.1) + 0.1). The generator is tuned to these odds.
    [[nodiscard]] static bool getRandProbability(double p);

    /// A tower model, by the share of each.
    [[nodiscard]] static int getIndexTowerRand();
};

} // namespace tamblor::play
