/*
 * Reads the level colours from the game data and paints the grey headbands in them, one set of
 * frames per level. `checkColors` validates a text without touching the table, whereas `addColors`
 * parses it again and fills the table through `addColor` and `recolour`. `getListBmpd` and
 * `length` then read that shared table, so they report nothing for levels until colours have been
 * added.
 */
#include "records/level_color.hpp"

#include "framework/color_transformation.hpp"
#include "platform/bitmap.hpp"
#include "platform/error.hpp"
#include "platform/json_text.hpp"
#include "platform/library.hpp"
#include "platform/numeric.hpp"
#include "platform/service_state.hpp"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

namespace tamblor::records {
namespace {

constexpr std::string_view FILE_NAME = "xml/gamedata.json";

/// The grey headbands of the monkey's poses, in the order of `Frames`.
constexpr std::array<std::string_view, 4> HEADBANDS{"Vedera_bandeau_stand", "Vedera_bandeau_stand2",
                                                    "Vedera_bandeau_shoot1", "Vedera_bandeau_shoot2"};

// Ordered by level, which lets `length` take the highest one from the end.
std::map<int, LevelColor::Frames>& table() {
    static platform::ServiceState<std::map<int, LevelColor::Frames>> instance;
    return *instance;
}

[[noreturn]] void refuse(std::string_view fault) {
    throw platform::Error(std::string(FILE_NAME) + ": " + std::string(fault));
}

/// Six hexadecimal digits, in either case.
platform::Rgb colorOf(const nlohmann::json& text) {
    // The size is tested first, so the loop below shifts in exactly 24 bits.
    if (!text.is_string() || text.get_ref<const std::string&>().size() != 6) {
        refuse("a colour \"c\" must be six hexadecimal digits, not " + text.dump());
    }
    platform::Rgb color = 0;
    for (const char digit : text.get_ref<const std::string&>()) {
        // The cast is needed because `isdigit` is undefined for a negative char, which a byte
        // above 127 may be.
        const int value = std::isdigit(static_cast<unsigned char>(digit)) ? digit - '0'
                          : (digit >= 'a' && digit <= 'f')                ? digit - 'a' + 10
                          : (digit >= 'A' && digit <= 'F')                ? digit - 'A' + 10
                                                                          : -1;
        if (value < 0) {
            refuse("a colour \"c\" must be six hexadecimal digits, not " + text.dump());
        }
        // Each digit moves the earlier ones up by four bits: "ff8000" grows from 0xf to 0xff,
        // 0xff8 and at last 0xff8000.
        color = color << 4 | platform::Rgb(value);
    }
    return color;
}

int levelOf(const nlohmann::json& number) {
    if (number == "com") {
        return 0;
    }
    // Compared as long long before the narrowing to int, since 4294967297 could otherwise pass as
    // level 1. A number such as 2.0 is refused too, being stored as floating point.
    if (!number.is_number_integer() || number.get<long long>() < 0 || number.get<long long>() > 1000) {
        refuse("a level \"n\" must be \"com\" or a whole number from 0, not " + number.dump());
    }
    return number.get<int>();
}

struct Entry {
    int level;
    platform::Rgb color;
    double light;
};

/// Every entry, or none: a file with one bad entry is refused whole.
std::vector<Entry> readEntries(std::string_view gamedata) {
    // Tested on the raw text, so that the `dump` calls in the messages below, which recurse, meet
    // a bounded depth.
    if (platform::nestsTooDeeply(gamedata)) {
        refuse(fmt::format("nests deeper than {} levels", platform::MAX_NESTING));
    }
    const nlohmann::json json = platform::readJson(gamedata);
    if (json.is_discarded()) {
        refuse("is not valid JSON: expected an object with a list \"lvl\"");
    }
    if (!json.is_object() || !json.contains("lvl") || !json["lvl"].is_array()) {
        refuse("expected an object with a list \"lvl\"");
    }
    std::vector<Entry> entries;
    for (const nlohmann::json& entry : json["lvl"]) {
        // The order matters: `[]` on a const object is undefined for a missing key, so the
        // `contains` tests must come before the reads of "l".
        if (!entry.is_object() || !entry.contains("n") || !entry.contains("c") || !entry.contains("l") ||
            !entry["l"].is_number() || !std::isfinite(entry["l"].get<double>())) {
            refuse("each level needs \"n\", \"c\" and a number \"l\": " + entry.dump());
        }
        entries.push_back({levelOf(entry["n"]), colorOf(entry["c"]), entry["l"].get<double>()});
    }
    return entries;
}

} // namespace

std::shared_ptr<const platform::Bitmap> LevelColor::recolour(const platform::Bitmap& grey, platform::Rgb color,
                                                             double light) {
    using framework::ColorTransformation;
    // Edits go to a clone, so the same grey headband can be recoloured for the next level.
    platform::BitmapPtr copy = grey.clone();
    // A headband has few shades: each is worked out once.
    std::unordered_map<platform::Rgb, platform::Rgb> shades;
    for (int y = 0; y < copy->height(); ++y) {
        platform::Argb* pixel = copy->editRow(y);
        for (int x = 0; x < copy->width(); ++x, ++pixel) {
            if (*pixel == 0) {
                continue;
            }
            // Without the alpha, pixels that differ only in opacity share one entry in `shades`;
            // each pixel's own alpha is put back when it is written.
            const platform::Rgb shade = *pixel & platform::WHITE;
            auto found = shades.find(shade);
            if (found == shades.end()) {
                // The grey supplies the shading and `color` the tint: a shade whose light is 0.8,
                // with a factor of 0.5, asks for `color` at light 0.4.
                const double target = ColorTransformation::getLightColor(shade) * light;
                found = shades.emplace(shade, ColorTransformation::setLightColor(color, target)).first;
            }
            *pixel = platform::withAlpha(found->second, platform::alphaOf(*pixel));
        }
    }
    return copy;
}

void LevelColor::checkColors(std::string_view gamedata) {
    std::set<int> coloured;
    for (const Entry& entry : readEntries(gamedata)) {
        coloured.insert(entry.level);
    }
    // Every level is clamped from 1 to the highest, and the computer draws with 0: a monkey of a level left out
    // cannot be drawn.
    const int highest = coloured.empty() ? 1 : std::max(1, *coloured.rbegin());
    // Levels 0, 1 and 3 give a highest of 3 and are refused for lacking 2. An empty list is
    // refused at level 0, and one with "com" alone at level 1.
    for (int level = 0; level <= highest; ++level) {
        if (!coloured.contains(level)) {
            refuse(fmt::format("level {} has no colour", level == 0 ? std::string("\"com\"") : std::to_string(level)));
        }
    }
}

// The entries are all read before the first is added, so a malformed one throws with the table
// unchanged. Gaps between levels are not looked for here; that is the work of `checkColors`.
void LevelColor::addColors(std::string_view gamedata) {
    for (const Entry& entry : readEntries(gamedata)) {
        addColor(entry.level, entry.color, entry.light);
    }
}

// The frames follow the order of `HEADBANDS`, so a frame's index stands for its pose. They are
// complete before the table is touched, and a level added again has its frames replaced.
void LevelColor::addColor(int level, platform::Rgb color, double light) {
    Frames frames;
    for (const std::string_view name : HEADBANDS) {
        frames.push_back(recolour(*platform::Library::bitmap(name), color, light));
    }
    table().insert_or_assign(level, std::move(frames));
}

// Null for a level without colours. Adding other levels leaves the pointer valid, as map entries
// do not move, but adding the same level changes the frames it points to.
const LevelColor::Frames* LevelColor::getListBmpd(int level) {
    const auto found = table().find(level);
    return found == table().end() ? nullptr : &found->second;
}

// One more than the highest level, not a count of entries: levels 0, 1 and 3 give 4.
// `LevelCalculation::getLevel` relies on this when it takes `length() - 1` as the top level.
int LevelColor::length() {
    return table().empty() ? 0 : table().rbegin()->first + 1;
}

} // namespace tamblor::records
