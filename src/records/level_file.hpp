#pragma once

#include "records/map_record.hpp"

// The XML form of a map: the practice levels' file, and the `map` element that the editor exports for it.

namespace tamblor::records {

/// The children of one `map` element, still as text, so that one bad level does not take the others with it.
struct LevelText {
    std::string content;
    std::string wind; ///< Each is empty when absent.
    std::string bg;
    std::string curvePoints;
    std::string textwind;     ///< The coach's hint for the first turn.
    bool hasTextwind = false; ///< Even an empty element shows the hint's frame, with no text.
};

/// The most points of a level's help curve: a killing throw gives one point per step, and every flight stops at its
/// 1,800th step.
inline constexpr int MAX_CURVE_POINTS = 1800;

/// The levels of a `maps` document, level 0 first. Throws for a text that is not XML.
[[nodiscard]] std::vector<LevelText> readLevelFile(std::string_view xml);

/// Throws an error that names the level and the field when the map is not valid, has no wind, or has fewer than
/// two curve points or more than `MAX_CURVE_POINTS`.
[[nodiscard]] MapRecord readLevel(const LevelText& level, int index);

/// The content and the wind (0 when there is none) of one pasted `map` element; `bg`, `curvePoints` and `textwind`
/// are ignored. The wind may be any number: the editor clamps it. Throws when the content is not a valid map or the
/// wind is not a number.
[[nodiscard]] MapRecord readPastedLevel(std::string_view xml);

/// One `map` element, with the wind rounded to a tenth, the curve to whole pixels, and background 0.
[[nodiscard]] std::string exportLevel(const MapContent& content, double wind,
                                      const std::vector<platform::Point>& curvePoints);

} // namespace tamblor::records
