#include "records/level_file.hpp"

#include "framework/math2.hpp"
#include "platform/error.hpp"
#include "platform/numeric.hpp"
#include "platform/strings.hpp"
#include "platform/xml.hpp"
#include "records/map_json.hpp"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace tamblor::records {
namespace {

constexpr const char* LEVELS_FILE = "xml/maps.xml";

/// A repeated child keeps the last one, as the list of levels has always read it.
pugi::xml_node lastChild(pugi::xml_node element, const char* name) {
    pugi::xml_node found;
    for (const pugi::xml_node child : platform::elementsOf(element)) {
        if (std::string_view(child.name()) == name) {
            found = child;
        }
    }
    return found;
}

std::string childText(pugi::xml_node element, const char* name) {
    const pugi::xml_node found = lastChild(element, name);
    return found ? platform::textOf(found) : std::string();
}

std::vector<platform::Point> readCurve(const std::string& text) {
    // Counted before the text is split: each dot of a curve is drawn, revealed and dropped at the player's turn.
    if (std::ranges::count(text, ';') >= MAX_CURVE_POINTS) {
        throw platform::Error(
            fmt::format("curvePoints: more than {} points, the steps of the longest flight", MAX_CURVE_POINTS));
    }
    std::vector<platform::Point> points;
    for (const std::string& pair : platform::split(text, ";")) {
        const std::vector<std::string> parts = platform::split(pair, ",");
        const double x = platform::parseNumber(parts[0]);
        const double y = parts.size() > 1 ? platform::parseNumber(parts[1]) : platform::UNSET;
        if (parts.size() != 2 || !std::isfinite(x) || !std::isfinite(y) || platform::trim(parts[0]).empty() ||
            platform::trim(parts[1]).empty()) {
            throw platform::Error("curvePoints: \"" + pair + "\" is not a pair of numbers \"x,y\"");
        }
        points.push_back({x, y});
    }
    return points;
}

double readLevelWind(const std::string& text) {
    if (platform::trim(text).empty()) {
        throw platform::Error("wind: a level needs a fixed wind");
    }
    const double wind = platform::parseNumber(text);
    if (!(wind >= -1 && wind <= 1)) {
        throw platform::Error("wind: \"" + text + "\" is not a number from -1 to 1");
    }
    return wind;
}

int readLevelBackground(const std::string& text) {
    if (platform::trim(text).empty()) {
        return 0;
    }
    const double bg = platform::parseNumber(text);
    if (bg != 0 && bg != 1) {
        throw platform::Error("bg: \"" + text + "\" is not 0 or 1");
    }
    return static_cast<int>(bg);
}

std::string pointText(double value) {
    return platform::numberToText(framework::Math2::round(value, 1));
}

} // namespace

std::vector<LevelText> readLevelFile(std::string_view xml) {
    const platform::XmlDocument document(xml, LEVELS_FILE);
    std::vector<LevelText> levels;
    for (const pugi::xml_node element : platform::elementsOf(document.root())) {
        if (std::string_view(element.name()) != "map") {
            continue;
        }
        levels.push_back({childText(element, "content"), childText(element, "wind"), childText(element, "bg"),
                          childText(element, "curvePoints"), childText(element, "textwind"),
                          static_cast<bool>(lastChild(element, "textwind"))});
    }
    return levels;
}

MapRecord readLevel(const LevelText& level, int index) {
    try {
        MapRecord record;
        record.content = readMapContent(level.content);
        record.wind = readLevelWind(level.wind);
        record.bg = readLevelBackground(level.bg);
        record.curvePoints = readCurve(level.curvePoints);
        if (record.curvePoints.size() < 2) {
            throw platform::Error("curvePoints: a level needs at least two points");
        }
        return record;
    } catch (const platform::Error& error) {
        throw platform::Error(std::string(LEVELS_FILE) + ", level " + std::to_string(index) + ": " + error.what());
    }
}

MapRecord readPastedLevel(std::string_view xml) {
    const platform::XmlDocument document(xml, "pasted level");
    const pugi::xml_node root = document.root();
    MapRecord record;
    record.content = readMapContent(childText(root, "content"));
    // Any number: the editor clamps the wind as it sets it, so an out-of-range one is not lost with the map.
    const std::string wind(platform::trim(childText(root, "wind")));
    record.wind = wind.empty() ? 0 : platform::parseNumber(wind);
    // A text that is not a number is refused rather than read as NaN: a NaN wind would carry NaN into every flight
    // that the editor traces or tests, and reading it as a calm would load the level under a wind nobody wrote.
    if (!std::isfinite(record.wind)) {
        throw platform::Error("wind: \"" + wind + "\" is not a number");
    }
    return record;
}

std::string exportLevel(const MapContent& content, double wind, const std::vector<platform::Point>& curvePoints) {
    std::vector<std::string> points;
    points.reserve(curvePoints.size());
    for (const platform::Point& point : curvePoints) {
        points.push_back(pointText(point.x) + "," + pointText(point.y));
    }
    // The shortest text of the rounded number, so three tenths may read 0.30000000000000004: it reads back the same.
    const double rounded = framework::Math2::round(wind, 0.1);
    return "<map>\n\t<content><![CDATA[" + writeMapContent(content) + "]]></content>\n\t<wind>" +
           platform::numberToText(rounded) + "</wind>\n\t<bg>0</bg>\n\t<curvePoints>" + platform::join(points, ";") +
           "</curvePoints>\n</map>";
}

} // namespace tamblor::records
