#include "records/game_data.hpp"

#include "framework/json_value.hpp"
#include "platform/json_text.hpp"
#include "platform/numeric.hpp"
#include "records/map_json.hpp"

#include <nlohmann/json.hpp>

namespace tamblor::records {
namespace {

/// Present, and neither null nor "".
bool isGiven(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && !found->is_null() &&
           !(found->is_string() && found->get_ref<const std::string&>().empty());
}

/// The opponent's move: an object, or a JSON text that holds one, as the move poll sends it. Any other value is
/// read as an object without the five keys, which gives a fuse of 0.
RemoteAction actionOf(const nlohmann::json& action) {
    RemoteAction move;
    if (action.is_string()) {
        const nlohmann::json decoded = platform::readJson(action.get_ref<const std::string&>());
        if (decoded.is_object()) {
            move.update(decoded);
            return move;
        }
    }
    move.update(action);
    return move;
}

} // namespace

void GameData::reset() {
    id = 0;
    data_map.reset();
    wind = platform::UNSET;
    repeat_wind = -1;
    op_action.reset();
    bonus_ptsA = 0;
    bonus_ptsB = 0;
    malus_ptsA = 0;
    malus_ptsB = 0;
    draw_ptsA = 0;
    draw_ptsB = 0;
    date_update = 0;
    id_hero.clear();
}

void GameData::update(const nlohmann::json& object) {
    using framework::intField;
    // Read first: a map that cannot be played changes nothing.
    std::optional<MapRecord> map;
    if (isGiven(object, "data_map")) {
        map = readMapRecord(object.at("data_map"));
    }
    id = intField(object, "id");
    data_map = std::move(map);
    wind = framework::realField(object, "wind" + id_hero);
    repeat_wind = intField(object, "repeat_wind");
    // Points are added to the player's total, so they are held where no sum can overflow. A malus is what the
    // match costs: one above 0 would pay the player for playing.
    const auto points = [&](const char* key, int most = platform::OUTSIDE_NUMBER_LIMIT) {
        return platform::clampToInt(framework::realField(object, key), -platform::OUTSIDE_NUMBER_LIMIT, most);
    };
    bonus_ptsA = points("bonus_ptsA");
    bonus_ptsB = points("bonus_ptsB");
    malus_ptsA = points("malus_ptsA", 0);
    malus_ptsB = points("malus_ptsB", 0);
    draw_ptsA = points("draw_ptsA");
    draw_ptsB = points("draw_ptsB");
    date_update = intField(object, "date_update");
    op_action = isGiven(object, "action") ? actionOf(object.at("action")) : RemoteAction();
}

std::string GameData::toString() const {
    return "GameData : \nid : " + std::to_string(id) + ", id_hero : " + id_hero +
           ", wind : " + platform::numberToText(wind) + ", repeat_wind : " + std::to_string(repeat_wind) +
           ", op_action : " + (op_action ? op_action->toString() : "null") + ", malus : " + std::to_string(malus) +
           ", bonus : " + std::to_string(bonus) + ", date_update : " + std::to_string(date_update) + ", ";
}

} // namespace tamblor::records
