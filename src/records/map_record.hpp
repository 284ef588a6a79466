#pragma once

#include "platform/geometry.hpp"
#include "platform/numeric.hpp"

#include <array>
#include <optional>
#include <vector>

namespace tamblor::records {

/// The limits of a map, and the words of its JSON form. Coordinates are map pixels, with y growing downward.
struct MapFormat {
    static constexpr double MAP_PADDING_BOTTOM = 100; ///< Rows below the 320 visible ones.
    static constexpr int MAP_HEIGHT = 420;
    static constexpr int MAX_NUMBER = 4096; ///< Bounds the width, and every other number either side of 0.
    static constexpr int TOWER_MODELS = 3;
    static constexpr int BUSH_MODELS = 10;

    static constexpr const char* TYPE_TOWER = "to";
    static constexpr const char* TYPE_HOLE = "ho";
    static constexpr const char* KEY_TYPE = "ty";
    static constexpr const char* KEY_WIDTH = "w";
    static constexpr const char* KEY_HEIGHT = "h";
    static constexpr const char* KEY_INDEX_TOWER = "it";
    static constexpr const char* KEY_GIRDERS = "gi";
    static constexpr const char* KEY_X = "x";
    static constexpr const char* KEY_Y = "y";
    static constexpr const char* KEY_ROTA = "an";
    static constexpr const char* KEY_BUSH_LEFT = "bl";
    static constexpr const char* KEY_BUSH_RIGHT = "br";
    static constexpr const char* KEY_BUSH_INDEX = "i";
};

/// A bush at one end of a roof, placed by its top-left corner from the tower's.
struct Bush {
    int model = 0;
    int x = 0;
    int y = 0;

    friend bool operator==(const Bush&, const Bush&) = default;
};

/// A beam that cannot be dug. One cuts the tower away above it; two hollow it out between them.
struct Girder {
    double y = 0;     ///< Below the roof, at the tower's left edge.
    double angle = 0; ///< Radians; a positive one descends to the right.

    friend bool operator==(const Girder&, const Girder&) = default;
};

/// One column of the skyline. A gap may keep the fittings of the tower that it once was: ignore them.
struct MapEntry {
    enum class Type { Tower, Hole };

    Type type = Type::Hole;
    int width = 0;
    double height = 0; ///< Up from the bottom of the map: the roof is row `MAP_HEIGHT - height`.
    int model = 0;
    std::optional<Bush> bushLeft{};
    std::optional<Bush> bushRight{};
    std::vector<Girder> girders{}; ///< The lower one first. Only two count.

    [[nodiscard]] bool isTower() const { return type == Type::Tower; }

    friend bool operator==(const MapEntry&, const MapEntry&) = default;
};

struct Skyline {
    int mapWidth = 0; ///< The sum of the entries' widths.
    int mapHeight = MapFormat::MAP_HEIGHT;
    std::vector<MapEntry> mapdesc; ///< Side by side from x = 0.

    friend bool operator==(const Skyline&, const Skyline&) = default;
};

struct MapContent {
    std::array<platform::Point, 2> pos{}; ///< Where "A" and "B" stand.
    Skyline dataMap;

    friend bool operator==(const MapContent&, const MapContent&) = default;
};

/// One map with its settings, as the levels file, the server, the generator and the editor share it.
struct MapRecord {
    MapContent content;
    double wind = platform::UNSET; ///< Of every turn, from -1 to 1; NaN for no fixed wind.
    int bg = 0;
    std::vector<platform::Point> curvePoints; ///< A killing throw of "A"; practice levels only.
};

} // namespace tamblor::records
