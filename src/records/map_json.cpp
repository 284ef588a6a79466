/*
 * Turns the JSON form of a map into checked records and back. Text passes through `parseJson` into
 * `readContent`, which bounds the numbers of the whole tree before it reads the skyline entry by
 * entry and then the standing points. Faults leave through `refuse` as a `platform::Error` that
 * starts with the path of the field. Writing builds ordered JSON, which keeps keys in the order
 * they are set, and follows the flags that reading stored in each entry, so a fitting's key that
 * was absent, null or empty stays so.
 */
#include "records/map_json.hpp"

#include "framework/json_value.hpp"
#include "platform/error.hpp"
#include "platform/json_text.hpp"
#include "platform/numeric.hpp"
#include "platform/strings.hpp"

#include <nlohmann/json.hpp>

#include <cmath>

namespace tamblor::records {
namespace {

using nlohmann::json;

[[noreturn]] void refuse(const std::string& field, std::string_view fault) {
    throw platform::Error(field + ": " + std::string(fault));
}

json parseJson(std::string_view text, std::string_view what) {
    // Checked before parsing, because `checkNumbers` later calls itself once per level of the
    // parsed tree.
    if (platform::nestsTooDeeply(text)) {
        refuse(std::string(what), "nests deeper than " + std::to_string(platform::MAX_NESTING) + " levels");
    }
    try {
        return json::parse(text);
    } catch (const json::exception& error) {
        // Library exceptions become `platform::Error` here: `readLevel` catches only that type,
        // and would otherwise let a syntax error pass without the number of its level.
        refuse(std::string(what), std::string("is not JSON: ") + error.what());
    }
}

/// Every number of the content, wherever it is, stays within the bounds that drawing and the physics assume.
void checkNumbers(const json& value, const std::string& path) {
    if (value.is_number()) {
        const double number = value.get<double>();
        // A negated `<=` rather than `>`, so that NaN, which fails every comparison, is refused
        // too.
        if (!(std::abs(number) <= MapFormat::MAX_NUMBER)) {
            refuse(path, platform::numberToText(number) + " lies outside -4096 to 4096");
        }
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            checkNumbers(value[i], path + "[" + std::to_string(i) + "]");
        }
    } else if (value.is_object()) {
        for (const auto& [key, item] : value.items()) {
            checkNumbers(item, path + "." + key);
        }
    }
}

// A missing key and a value of another type give the same fault; a number written as a text, such
// as "5", is refused as well.
double numberAt(const json& object, const char* key, const std::string& path, std::string_view fault) {
    const json* value = framework::memberOf(object, key);
    if (value == nullptr || !value->is_number()) {
        refuse(path + "." + key, fault);
    }
    return value->get<double>();
}

// False for NaN but true for an infinity, so a caller that casts the value needs a range check
// besides.
bool isWhole(double value) {
    return std::floor(value) == value;
}

/// Null, an absent key, an empty object, array or text: no bush.
bool isNoBush(const json* value) {
    return value == nullptr || value->is_null() || (value->is_object() && value->empty()) ||
           (value->is_array() && value->empty()) || (value->is_string() && value->get<std::string>().empty());
}

std::optional<Bush> readBush(const json* value, const std::string& path) {
    if (isNoBush(value)) {
        return std::nullopt;
    }
    if (!value->is_object()) {
        refuse(path, "a bush is an object of \"i\", \"x\" and \"y\"");
    }
    const double model = numberAt(*value, MapFormat::KEY_BUSH_INDEX, path, "a bush needs its model number");
    // The range is settled before the cast to `int`: 9 passes, while 9.5, -1 and 10 are refused.
    if (!isWhole(model) || model < 0 || model >= MapFormat::BUSH_MODELS) {
        refuse(path + ".i", "the bush model must be from 0 to 9");
    }
    const double x = numberAt(*value, MapFormat::KEY_X, path, "a bush needs a numeric x");
    const double y = numberAt(*value, MapFormat::KEY_Y, path, "a bush needs a numeric y");
    // The casts drop the fraction toward zero, so an x of 12.7 becomes 12 and -3.5 becomes -3.
    // They cannot overflow, since `checkNumbers` has already held both values within 4096 of 0.
    return Bush{static_cast<int>(model), static_cast<int>(x), static_cast<int>(y)};
}

/// How a key without a bush stands, for writing it back the same way.
NoBush noBushOf(const json* value) {
    // An empty text or array also counts as `Empty`, and so is written back as an empty object. A
    // value that does hold a bush gets `Empty` too, but `writeBush` looks at this only when there
    // is no bush.
    return value == nullptr ? NoBush::Absent : value->is_null() ? NoBush::Null : NoBush::Empty;
}

std::vector<Girder> readGirders(const json* value, const std::string& path) {
    std::vector<Girder> girders;
    // Anything but a list, such as the empty object of a writer that cannot tell it from an empty list, holds none.
    if (value == nullptr || !value->is_array()) {
        return girders;
    }
    for (std::size_t i = 0; i < value->size(); ++i) {
        const std::string at = path + "[" + std::to_string(i) + "]";
        const json& item = (*value)[i];
        if (!item.is_object()) {
            refuse(at, "a girder is an object of \"y\" and \"an\"");
        }
        girders.push_back({numberAt(item, MapFormat::KEY_Y, at, "a girder needs a numeric y"),
                           numberAt(item, MapFormat::KEY_ROTA, at, "a girder needs a numeric angle")});
    }
    return girders;
}

/// The fittings of a tower. A gap keeps whichever of them are well formed, and no reader looks at them.
void readFittings(const json& item, MapEntry& entry, const std::string& path) {
    // Runs one fitting's reader. On a tower its error passes on and refuses the map; on a gap it
    // is swallowed, and the fitting stays as `holdNoFittings` left it, because the readers throw
    // before they assign. Each fitting has its own call, so a gap with "it" at 7 and a good "bl"
    // loses the model but keeps the bush.
    const auto lenient = [&](auto&& read) {
        if (entry.isTower()) {
            read();
            return;
        }
        try {
            read();
        } catch (const platform::Error&) {
        }
    };
    // Must come before the readers: a new `MapEntry` claims to hold "it", "bl" and "br", and a gap
    // whose fitting is then rejected would be written with keys that stand for nothing it read.
    entry.holdNoFittings();
    lenient([&] {
        if (const json* model = framework::memberOf(item, MapFormat::KEY_INDEX_TOWER);
            model != nullptr && !model->is_null()) {
            // A model that is not a number becomes NaN, which `isWhole` rejects, so wrong types
            // and wrong values share one refusal.
            const double value = model->is_number() ? model->get<double>() : platform::UNSET;
            if (!(isWhole(value) && value >= 0 && value < MapFormat::TOWER_MODELS)) {
                refuse(path + ".it", "the tower model must be from 0 to 2");
            }
            entry.model = static_cast<int>(value);
            entry.holdsModel = true;
        }
    });
    lenient([&] {
        const json* bush = framework::memberOf(item, MapFormat::KEY_BUSH_LEFT);
        entry.bushLeft = readBush(bush, path + ".bl");
        entry.noBushLeft = noBushOf(bush);
    });
    lenient([&] {
        const json* bush = framework::memberOf(item, MapFormat::KEY_BUSH_RIGHT);
        entry.bushRight = readBush(bush, path + ".br");
        entry.noBushRight = noBushOf(bush);
    });
    lenient([&] {
        const json* girders = framework::memberOf(item, MapFormat::KEY_GIRDERS);
        entry.girders = readGirders(girders, path + ".gi");
        // True for any value but null, even one that is not a list: `"gi": {}` gives no girders,
        // yet is written back as an empty list.
        entry.holdsGirders = girders != nullptr && !girders->is_null();
    });
}

MapEntry readEntry(const json& item, const std::string& path) {
    if (!item.is_object()) {
        refuse(path, "an entry is an object");
    }
    MapEntry entry;
    const json* type = framework::memberOf(item, MapFormat::KEY_TYPE);
    // Any type but a tower's draws nothing and holds nothing.
    entry.type = type != nullptr && type->is_string() && type->get<std::string>() == MapFormat::TYPE_TOWER
                     ? MapEntry::Type::Tower
                     : MapEntry::Type::Hole;
    const double width = numberAt(item, MapFormat::KEY_WIDTH, path, "an entry needs a numeric width");
    // Zero and negative widths are refused, so each entry moves the running sum in `readContent`
    // forward by at least 1.
    if (!(isWhole(width) && width > 0)) {
        refuse(path + ".w", "the width must be a whole number above 0");
    }
    entry.width = static_cast<int>(width);
    // A gap's height is optional and stays 0 when it is absent or not a number. The writer puts
    // out "h" for every entry, so such a gap comes back with a height of 0.
    if (entry.isTower()) {
        entry.height = numberAt(item, MapFormat::KEY_HEIGHT, path, "a tower needs a numeric height");
    } else if (const json* height = framework::memberOf(item, MapFormat::KEY_HEIGHT);
               height != nullptr && height->is_number()) {
        entry.height = height->get<double>();
    }
    // Needs `entry.type` to be set already, since that decides whether a bad fitting throws.
    readFittings(item, entry, path);
    return entry;
}

MapContent readContent(const json& value) {
    const std::string root = "content";
    if (!value.is_object()) {
        refuse(root, "the map content is an object of \"pos\" and \"dataMap\"");
    }
    // Comes first because the casts to `int` further down rely on its bounds. It also covers keys
    // that nothing here reads, so an extra key holding 5000 refuses the map.
    checkNumbers(value, root);

    const std::string skylinePath = root + ".dataMap";
    const json* skyline = framework::memberOf(value, "dataMap");
    if (skyline == nullptr || !skyline->is_object()) {
        refuse(skylinePath, "the skyline is missing");
    }
    MapContent content;
    const double height = numberAt(*skyline, "mapHeight", skylinePath, "the map height must be 420");
    if (height != MapFormat::MAP_HEIGHT) {
        refuse(skylinePath + ".mapHeight", "the map height must be 420");
    }
    const double width = numberAt(*skyline, "mapWidth", skylinePath, "the map width must be a number");
    if (!(isWhole(width) && width >= 1 && width <= MapFormat::MAX_NUMBER)) {
        refuse(skylinePath + ".mapWidth", "the map width must be a whole number from 1 to 4096");
    }
    const json* entries = framework::memberOf(*skyline, "mapdesc");
    if (entries == nullptr || !entries->is_array()) {
        refuse(skylinePath + ".mapdesc", "the list of towers and gaps is missing");
    }
    double sum = 0;
    for (std::size_t i = 0; i < entries->size(); ++i) {
        MapEntry entry = readEntry((*entries)[i], skylinePath + ".mapdesc[" + std::to_string(i) + "]");
        sum += entry.width;
        // Stops at once on a list that is far too long, before it fills memory.
        if (sum > width) {
            break;
        }
        content.dataMap.mapdesc.push_back(std::move(entry));
    }
    // Whole numbers of this size are exact in a double, so the comparison needs no tolerance. With
    // a map width of 300 and widths 120, 100 and 100, the sums run 120, 220, 320; the loop stops
    // at 320, and the message says "or more" because later entries were not added. An empty list
    // sums to 0 and is refused, as the map width is at least 1.
    if (sum != width) {
        refuse(skylinePath + ".mapWidth", platform::numberToText(width) + " is not the sum of the widths, " +
                                              platform::numberToText(sum) + (sum > width ? " or more" : ""));
    }
    content.dataMap.mapWidth = static_cast<int>(width);
    content.dataMap.mapHeight = MapFormat::MAP_HEIGHT;

    const json* pos = framework::memberOf(value, "pos");
    if (pos == nullptr || !pos->is_array() || pos->size() != 4) {
        refuse(root + ".pos", "the standing points are four numbers");
    }
    // All four types are checked before any value is taken, since `get<double>` on another type
    // would throw the library's own exception.
    for (std::size_t i = 0; i < 4; ++i) {
        if (!(*pos)[i].is_number()) {
            refuse(root + ".pos[" + std::to_string(i) + "]", "the standing points are four numbers");
        }
    }
    // The list is flat, x and y in turn: the second point takes elements 2 and 3. Only x is tied
    // to this map, both edges included; y has just the general bound of `checkNumbers`.
    for (std::size_t i = 0; i < 2; ++i) {
        const double x = (*pos)[2 * i].get<double>();
        if (!(x >= 0 && x <= width)) {
            refuse(root + ".pos[" + std::to_string(2 * i) + "]", "a standing x must lie from 0 to the map width");
        }
        content.pos[i] = {x, (*pos)[2 * i + 1].get<double>()};
    }
    return content;
}

// A whole double would be dumped with a decimal point, 12 as 12.0, so it is handed over as an
// integer. Below 1e15 the cast fits 64 bits and loses nothing. NaN and the infinities stay
// doubles, which the library dumps as null.
nlohmann::ordered_json numberJson(double value) {
    if (isWhole(value) && std::abs(value) < 1e15) {
        return static_cast<std::int64_t>(value);
    }
    return value;
}

// A bush that is present wins over `none`. `Absent` matches no branch, which leaves the key out
// altogether.
void writeBush(nlohmann::ordered_json& item, const char* key, const std::optional<Bush>& bush, NoBush none) {
    if (bush) {
        item[key] = {
            {MapFormat::KEY_BUSH_INDEX, bush->model}, {MapFormat::KEY_X, bush->x}, {MapFormat::KEY_Y, bush->y}};
    } else if (none == NoBush::Empty) {
        item[key] = nlohmann::ordered_json::object();
    } else if (none == NoBush::Null) {
        item[key] = nullptr;
    }
}

/// The wind of a record: a number, or a text that holds one. "" and the number 0 are no fixed wind; the text "0"
/// is a fixed calm, as the levels' file writes it.
double readWind(const json* value) {
    if (value == nullptr || value->is_null()) {
        return platform::UNSET;
    }
    // NaN plays two parts here. Returned early, it means no fixed wind; still standing at the
    // range check, it marks a value of another type, such as `true`, and is refused there.
    double wind = platform::UNSET;
    if (value->is_number()) {
        wind = value->get<double>();
        if (wind == 0) {
            return platform::UNSET;
        }
    } else if (value->is_string()) {
        const std::string text = value->get<std::string>();
        if (platform::trim(text).empty()) {
            return platform::UNSET;
        }
        wind = platform::parseNumber(text);
    }
    if (!(wind >= -1 && wind <= 1)) {
        refuse("wind", "must be from -1 to 1, or empty for no fixed wind");
    }
    return wind;
}

int readBackground(const json* value) {
    if (value == nullptr || value->is_null()) {
        return 0;
    }
    double bg = platform::UNSET;
    if (value->is_number()) {
        bg = value->get<double>();
    } else if (value->is_string()) {
        const std::string text = value->get<std::string>();
        bg = platform::trim(text).empty() ? 0 : platform::parseNumber(text);
    }
    // NaN differs from both 0 and 1, so a value of another type is refused here as well, and the
    // cast only ever sees 0 or 1.
    if (bg != 0 && bg != 1) {
        refuse("bg", "the background must be 0 or 1");
    }
    return static_cast<int>(bg);
}

} // namespace

MapContent readMapContent(std::string_view text) {
    return readContent(parseJson(text, "content"));
}

std::string writeMapContent(const MapContent& content) {
    using ordered = nlohmann::ordered_json;
    ordered entries = ordered::array();
    for (const MapEntry& entry : content.dataMap.mapdesc) {
        ordered item;
        item[MapFormat::KEY_TYPE] = entry.isTower() ? MapFormat::TYPE_TOWER : MapFormat::TYPE_HOLE;
        item[MapFormat::KEY_WIDTH] = entry.width;
        item[MapFormat::KEY_HEIGHT] = numberJson(entry.height);
        // The keys that the entry holds, a gap's included: the editor keeps a tower's fittings on the gap made of it.
        if (entry.holdsModel) {
            item[MapFormat::KEY_INDEX_TOWER] = entry.model;
        }
        writeBush(item, MapFormat::KEY_BUSH_LEFT, entry.bushLeft, entry.noBushLeft);
        writeBush(item, MapFormat::KEY_BUSH_RIGHT, entry.bushRight, entry.noBushRight);
        if (entry.holdsGirderList()) {
            ordered girders = ordered::array();
            for (const Girder& girder : entry.girders) {
                // The library turns a list of pairs that each begin with a text into one object.
                // The angle skips `numberJson`, so a level girder is written with 0.0, while a
                // whole y has no decimal point.
                girders.push_back({{MapFormat::KEY_Y, numberJson(girder.y)}, {MapFormat::KEY_ROTA, girder.angle}});
            }
            item[MapFormat::KEY_GIRDERS] = std::move(girders);
        }
        entries.push_back(std::move(item));
    }
    ordered pos = ordered::array();
    for (const platform::Point& point : content.pos) {
        pos.push_back(numberJson(point.x));
        pos.push_back(numberJson(point.y));
    }
    ordered root;
    root["pos"] = std::move(pos);
    root["dataMap"] = {{"mapWidth", content.dataMap.mapWidth},
                       {"mapHeight", content.dataMap.mapHeight},
                       {"mapdesc", std::move(entries)}};
    return root.dump();
}

void validateMapContent(const MapContent& content) {
    // The parsed copy is dropped; only the throw matters. A tower whose height is NaN is caught
    // this way, since it is dumped as null and then fails as not numeric. Each call costs a full
    // write and parse.
    static_cast<void>(readMapContent(writeMapContent(content)));
}

MapRecord readMapRecord(const nlohmann::json& record) {
    // A text is parsed and read again as a record, so a text within a text is unwrapped too. This
    // ends, because each step removes at least the quotes.
    if (record.is_string()) {
        return readMapRecord(parseJson(record.get<std::string>(), "map record"));
    }
    if (!record.is_object()) {
        refuse("map record", "is an object of \"content\", \"wind\" and \"bg\"");
    }
    MapRecord result;
    const json* content = framework::memberOf(record, "content");
    if (content == nullptr) {
        refuse("content", "the map content is missing");
    }
    // The content may be nested JSON or a text that holds it; both end in `readContent` and meet
    // the same checks. `curvePoints` is left empty by this function.
    result.content = content->is_string() ? readMapContent(content->get<std::string>()) : readContent(*content);
    result.wind = readWind(framework::memberOf(record, "wind"));
    result.bg = readBackground(framework::memberOf(record, "bg"));
    return result;
}

} // namespace tamblor::records
