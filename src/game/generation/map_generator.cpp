/*
 * Supplies the map records of a match, either read from stored level texts or generated as a
 * random row of towers and holes. `init` stores the levels that the lookups share and builds the
 * models that generation and drawing read. Generation lays entries from left to right until the
 * target width is covered, and only then picks the two standing points, which may turn a hole into
 * a tower. An entry's left edge is found by summing the widths before it, so changing a width
 * moves everything to its right.
 */
#include "game/generation/map_generator.hpp"

#include "framework/math2.hpp"
#include "game/generation/map_models.hpp"
#include "platform/error.hpp"
#include "platform/numeric.hpp"
#include "platform/random.hpp"
#include "platform/service_state.hpp"
#include "records/const.hpp"
#include "records/level_file.hpp"

#include <cmath>

namespace tamblor::play {
namespace {

using framework::Math2;
using records::MapEntry;

// No list means that maps are generated; a list that is present but empty makes `getDataMap`
// refuse every index unless a debug width is given.
std::optional<std::vector<records::LevelText>>& levels() {
    static platform::ServiceState<std::optional<std::vector<records::LevelText>>> list;
    return *list;
}

/// The middle wall: three tall entries near the centre, mostly towers.
constexpr double WALL_FREQUENCY_TOWER = 0.9;
// The ordinary range ends where this one starts: 105 plus the 100 hidden rows is 205. The upper
// limit is 307.5.
constexpr double WALL_HEIGHTS[2] = {205 * 1.0, 205 * 1.5};
constexpr double WALL_SMALLEST_TOWER = 45 + (65 - 45) * 0.8;
constexpr double WALL_SMALLEST_HOLE = 45 + (65 - 45) * 0.7;
/// The wall starts past half the width less 1.6 times the mean tower width.
constexpr double WALL_START_SHIFT = (45 + 65) / 2.0 * 1.6;

/// A bush at one end of a roof, more likely on a wider tower, never on one 45 wide.
std::optional<records::Bush> getDataBushes(bool left, double width) {
    // Rises from -0.2 at width 45 to 0.8 at 65 and is cut off at 0: a width of 55 asks for 0.3,
    // one of 49 or less for no bush.
    const double p = std::max(0.0, -0.2 + (0.8 - (-0.2)) * (width - 45) / (65 - 45));
    if (!MapGenerator::getRandProbability(p)) {
        return std::nullopt;
    }
    const auto& bushes = mapModels().bushes;
    int index = 0;
    // Ends only because the list has models for both sides. The bounds 0 and 9 match its ten
    // bushes and must follow its length.
    do {
        index = static_cast<int>(Math2::random(0, 9));
    } while (!(left ? bushes[index].leftside : bushes[index].rightside));
    const MapItem& bush = bushes[index];
    const int margin = static_cast<int>(Math2::random(bush.marginsides[0], bush.marginsides[1]));
    const int anchorX = static_cast<int>(bush.offset.x);
    // Places the picture's corner relative to the tower's left edge and roof, so that its anchor
    // lies `margin` inside the end. With offset (12, 7) and margin 3 on the left, x is -9 and y is
    // -7; with offset (10, 12), margin 4 and width 65 on the right, x is 51 and the anchor is at
    // 61.
    return records::Bush{index, left ? margin - anchorX : static_cast<int>(width) - anchorX - margin,
                         -static_cast<int>(bush.offset.y)};
}

MapEntry makeTower(double smallestWidth, const double (&heights)[2]) {
    MapEntry entry;
    entry.type = MapEntry::Type::Tower;
    entry.width = static_cast<int>(Math2::random(smallestWidth, MapGenerator::BLOCK_WIDTHS[1], 5));
    entry.height = Math2::random(heights[0], heights[1], 5);
    entry.model = MapGenerator::getIndexTowerRand();
    entry.bushLeft = getDataBushes(true, entry.width);
    entry.bushRight = getDataBushes(false, entry.width);
    entry.holdsGirders = true;
    return entry;
}

MapEntry makeHole(double smallestWidth) {
    MapEntry entry;
    entry.type = MapEntry::Type::Hole;
    entry.width = static_cast<int>(Math2::random(smallestWidth, MapGenerator::HOLE_WIDTHS[1], 5));
    entry.holdNoFittings();
    return entry;
}

/// The entry under the player's first x, or the nearest tower in its half; the half's end entry becomes a tower
/// when there is none.
platform::Point getCorrectPosPlayer(double x, std::vector<MapEntry>& entries, double width) {
    const int count = static_cast<int>(entries.size());
    const double mid = count / 2.0 - 1;
    const int start = MapGenerator::getIndexTowerByPos(x, entries);
    const bool leftHalf = x < width / 2;
    const int outward = leftHalf ? -1 : 1;
    int found = -1;
    for (int i = start; i >= 0 && i < count && found < 0; i += outward) {
        found = entries[i].isTower() ? i : -1;
    }
    // The search toward the edge found no tower, so this one goes back toward the centre and stops
    // at the half's limit, to keep a player out of the other half. Of 9 entries, `mid` is 3.5: 0
    // to 3 are the left half, 4 to 8 the right.
    for (int i = start; found < 0 && i >= 0 && i < count && (leftHalf ? i <= mid : i > mid); i -= outward) {
        found = entries[i].isTower() ? i : -1;
    }
    // The width stays as it is, so no other entry moves. The height must be set before the
    // standing point is computed from it.
    if (found < 0) {
        found = leftHalf ? 0 : count - 1;
        MapEntry& end = entries[found];
        end.type = MapEntry::Type::Tower;
        end.model = MapGenerator::getIndexTowerRand();
        end.holdsModel = true;
        end.bushLeft.reset();
        end.bushRight.reset();
        end.noBushLeft = records::NoBush::Empty;
        end.noBushRight = records::NoBush::Empty;
        end.girders.clear();
        end.holdsGirders = false;
        end.height = Math2::random(MapGenerator::TOWER_HEIGHTS[0], MapGenerator::TOWER_HEIGHTS[1], 5);
    }
    return MapGenerator::getPositionTowerPlayer(found, entries);
}

records::MapRecord generate(int debugWidth, bool middleWall) {
    const double width = debugWidth > 0
                             ? debugWidth
                             : Math2::random(MapGenerator::MAP_WIDTH_SLICE[0], MapGenerator::MAP_WIDTH_SLICE[1], 10);

    // The first standing x, A on the left a little less often than on the right.
    const double distance = MapGenerator::DISTANCE_PLAYERS * width;
    // For a width of 700 the distance is 490, and the two x are 595 and 105.
    double xA = width / 2 + distance / 2;
    double xB = xA - distance;
    if (MapGenerator::getRandProbability(0.5)) {
        xA = width / 2 - distance / 2;
        xB = xA + distance;
    }

    std::vector<MapEntry> entries;
    double total = 0;
    int step = -1;     // Of the middle wall: -1 before it, 0 to 2 in it, 3 after it.
    int previous = -1; // The step of the entry before.
    const double wallStart = width / 2 - WALL_START_SHIFT;
    while (true) {
        // `total` is the left edge of the entry about to be made. At width 700 the wall starts
        // with the first entry whose edge lies past 262; `previous` then carries `step` through 1
        // and 2 to 3, where it stays, so there is one wall at most.
        if (middleWall && step == -1 && total > wallStart) {
            step = 0;
        }
        if (previous >= 0 && previous <= 2) {
            step = previous + 1;
        }
        const bool inWall = step >= 0 && step <= 2;
        const bool tower =
            MapGenerator::getRandProbability(inWall ? WALL_FREQUENCY_TOWER : MapGenerator::FREQUENCY_TOWER);
        if (tower) {
            entries.push_back(inWall ? makeTower(WALL_SMALLEST_TOWER, WALL_HEIGHTS)
                                     : makeTower(MapGenerator::BLOCK_WIDTHS[0], MapGenerator::TOWER_HEIGHTS));
        } else {
            entries.push_back(makeHole(inWall ? WALL_SMALLEST_HOLE : MapGenerator::HOLE_WIDTHS[0]));
        }
        total += entries.back().width + MapGenerator::MARGIN_STEP_X;
        // The last entry may reach past the target width, never short of it, so both standing x
        // lie over an entry and the lookup by x does not throw.
        if (total >= width) {
            break;
        }
        previous = step;
    }

    records::MapRecord record;
    record.content.dataMap.mapWidth = static_cast<int>(total);
    record.content.dataMap.mapHeight = MapGenerator::MAP_HEIGHT;
    // Both calls may change `entries`, so they must come before it is moved into the record.
    const platform::Point a = getCorrectPosPlayer(xA, entries, total);
    const platform::Point b = getCorrectPosPlayer(xB, entries, total);
    record.content.dataMap.mapdesc = std::move(entries);
    record.content.pos = {a, b};
    record.wind = platform::UNSET;
    record.bg = static_cast<int>(Math2::random(0, records::Const::NB_BG_MAP - 1, 1));
    return record;
}

} // namespace

void MapGenerator::init(std::optional<std::vector<records::LevelText>> predefined) {
    levels() = std::move(predefined);
    // Called for its effect: the models are built on the first call and kept.
    static_cast<void>(mapModels());
}

bool MapGenerator::isPredefined(int index) {
    return levels() && index >= 0 && index < static_cast<int>(levels()->size());
}

std::vector<std::optional<std::string>> MapGenerator::windTexts() {
    std::vector<std::optional<std::string>> texts;
    if (levels()) {
        for (const records::LevelText& level : *levels()) {
            // A level without a text still gets an element, which keeps positions equal to level
            // indexes.
            texts.push_back(level.hasTextwind ? std::optional(level.textwind) : std::nullopt);
        }
    }
    return texts;
}

std::optional<records::MapRecord> MapGenerator::getDataMap(int index, int debugWidth, bool middleWall) {
    if (debugWidth > 0) {
        return generate(debugWidth, middleWall);
    }
    if (levels()) {
        if (!isPredefined(index)) {
            return std::nullopt;
        }
        return records::readLevel((*levels())[index], index);
    }
    return generate(0, middleWall);
}

int MapGenerator::getIndexTowerByPos(double x, const std::vector<MapEntry>& entries) {
    double start = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // With widths 45 and 50, x = 45 gives entry 0 and x = 95 entry 1; a negative x or one
        // above 95 throws.
        if (start <= x && x <= start + entries[i].width) {
            return static_cast<int>(i);
        }
        start += entries[i].width;
    }
    throw platform::Error("indextower not found for pos " + platform::numberToText(x));
}

platform::Point MapGenerator::getPositionTowerPlayer(int index, const std::vector<MapEntry>& entries) {
    if (index < 0 || index >= static_cast<int>(entries.size())) {
        return {0, 0};
    }
    double start = 0;
    for (int i = 0; i < index; ++i) {
        start += entries[i].width;
    }
    const MapEntry& entry = entries[index];
    return {start + entry.width / 2.0, MAP_HEIGHT - entry.height - MARGIN_TOP_POSPLAYER};
}

bool MapGenerator::getRandProbability(double p) {
    // Also refuses NaN, and keeps 0 out of the division below.
    if (!(p > 0)) {
        return false;
    }
    // For p = 0.5 the range is 2, and 10 of the 21 steps from 0 to 2 truncate to 0. Even p = 1 can
    // fail, on a draw of exactly 1.
    const double range = Math2::round(1 / p, 0.1);
    return std::trunc(Math2::random(0, range, 0.1)) == 0;
}

int MapGenerator::getIndexTowerRand() {
    const double draw = platform::Random::next();
    const auto& towers = mapModels().towers;
    double sum = 0;
    for (std::size_t i = 0; i < towers.size(); ++i) {
        sum += towers[i].frequency;
        // Shares of 0.41, 0.27 and 0.32 add up to 0.41, 0.68 and 1, so a draw of 0.5 picks model
        // 1.
        if (sum > draw) {
            return static_cast<int>(i);
        }
    }
    // Reached when rounding leaves the sum of the shares at or below the draw.
    return 0;
}

} // namespace tamblor::play
