/*
 * Produces encoded map records, from fixed numbers or from the levels of an XML text, and the
 * default clock of the settings.
 */
#include "support/server/server_settings.hpp"

#include "platform/error.hpp"
#include "support/server/wire.hpp"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <chrono>

namespace tamblor::support {

std::string flatMap(const std::string& wind) {
    // Ten times w 60 gives the mapWidth of 600, so these numbers have to change together.
    const std::vector<Json> towers(10, Json{{"ty", "to"}, {"w", 60}, {"h", 200}, {"it", 0}});
    const Json skyline = {{"mapWidth", 600}, {"mapHeight", 420}, {"mapdesc", towers}};
    const Json content = {{"pos", {90, 219, 510, 219}}, {"dataMap", skyline}};
    return encode({{"content", content}, {"bg", 0}, {"wind", wind}});
}

std::vector<std::string> readLevelMaps(const std::string& xml) {
    pugi::xml_document document;
    if (const pugi::xml_parse_result result = document.load_string(xml.c_str()); !result) {
        throw platform::Error(std::string("maps: ") + result.description());
    }
    std::vector<std::string> maps;
    for (const pugi::xml_node level : document.child("maps").children("map")) {
        // With exceptions off, bad or missing JSON gives a discarded value, which is no object and
        // so fails the check below. Levels count from 0 there: a bad third map is level 2.
        const Json content = Json::parse(level.child_value("content"), nullptr, false);
        if (!content.is_object()) {
            throw platform::Error("maps: level " + std::to_string(maps.size()) + " has no readable content");
        }
        maps.push_back(encode({{"content", content}, {"bg", level.child("bg").text().as_int()}, {"wind", ""}}));
    }
    if (maps.empty()) {
        throw platform::Error("maps: no level");
    }
    return maps;
}

// This is wall-clock time, so it can jump when the system time is set.
std::int64_t systemTimeMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace tamblor::support
