#pragma once

#include "platform/geometry.hpp"
#include "platform/numeric.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <tuple>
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

/// How a record holds an end of a roof without a bush: all three mean none.
enum class NoBush : std::uint8_t { Absent, Empty, Null };

/// One column of the skyline. A gap may keep the fittings of the tower that it once was: ignore them.
///
/// An entry also remembers which keys of the fittings its record holds, so that it is written with the keys it was
/// read or made with: a generated tower holds an empty girder list, a generated gap none of the fittings, and a gap
/// that the editor made of a tower all of that tower's. An entry made in memory holds "it", and "bl" and "br" as
/// empty objects.
struct MapEntry {
    enum class Type { Tower, Hole };

    Type type = Type::Hole;
    int width = 0;
    double height = 0; ///< Up from the bottom of the map: the roof is row `MAP_HEIGHT - height`.
    int model = 0;     ///< 0 also when "it" is absent.
    std::optional<Bush> bushLeft{};
    std::optional<Bush> bushRight{};
    std::vector<Girder> girders{}; ///< The lower one first. Only two count.

    bool holdsModel = true;
    NoBush noBushLeft = NoBush::Empty; ///< When `bushLeft` is none.
    NoBush noBushRight = NoBush::Empty;
    bool holdsGirders = false; ///< Holds "gi" even while it is empty.

    [[nodiscard]] bool isTower() const { return type == Type::Tower; }
    [[nodiscard]] bool holdsGirderList() const { return holdsGirders || !girders.empty(); }

    /// A gap's fittings as the generator makes it: none.
    void holdNoFittings() {
        holdsModel = false;
        noBushLeft = NoBush::Absent;
        noBushRight = NoBush::Absent;
        holdsGirders = false;
    }

    /// Both ends without a bush, held as null.
    void dropBushes() {
        bushLeft.reset();
        bushRight.reset();
        noBushLeft = NoBush::Null;
        noBushRight = NoBush::Null;
    }

    /// Alike when they are written alike.
    friend bool operator==(const MapEntry& a, const MapEntry& b) {
        const auto fields = [](const MapEntry& e) {
            return std::tie(e.type, e.width, e.height, e.model, e.bushLeft, e.bushRight, e.girders, e.holdsModel);
        };
        const auto keys = [](const MapEntry& e) {
            return std::tuple(e.bushLeft ? NoBush::Empty : e.noBushLeft, e.bushRight ? NoBush::Empty : e.noBushRight,
                              e.holdsGirderList());
        };
        return fields(a) == fields(b) && keys(a) == keys(b);
    }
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
